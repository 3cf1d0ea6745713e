// The parameter dialogue on a redirected console: for each series of replies,
// the prompts asked (in order, each with the reply typed after it) and the
// parameter record the dialogue leaves, every field written out by hand.

#include "app/parameter_dialogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/fatal_error.h"
#include "base/structure_params.h"
#include "console/console_sites.h"
#include "support/fuzz_check.h"
#include "support/prompts.h"
#include "support/run_ends.h"

namespace varlok {
namespace {

namespace prompt = test::prompt;

// The reply is held without a line end, since the input and the transcript each add a different
// one.
struct Exchange {
  const char* prompt;
  std::string reply;
};
using Dialogue = std::vector<Exchange>;

// The redirected input: one reply a line.
std::string InputOf(const Dialogue& dialogue) {
  // The input's lines end in a line feed alone. The replies "2" and "" become "2", a line feed and
  // one more line feed, so an empty reply still takes up a line.
  std::string input;
  for (const Exchange& exchange : dialogue) input += exchange.reply + "\n";
  return input;
}

// What the redirected output holds: each prompt with the line typed after it.
std::string TranscriptOf(const Dialogue& dialogue) {
  // The output ends its lines in a carriage return and a line feed, although the input has only
  // the line feed. A reply of 7.5 is therefore expected as the prompt, 7.5 and both characters.
  std::string text;
  for (const Exchange& exchange : dialogue) text += exchange.prompt + exchange.reply + "\r\n";
  return text;
}

// The record the run gives the dialogue and the record after a dialogue of
// empty replies: a dome of radius and height 5, 10 rings of 20 sectors, every
// element on, square(ish) panes, a scene file named Vimo.
StructureParams DefaultRecord() {
  // Each value is spelled out here instead of being taken from a fresh StructureParams. Otherwise
  // a changed default would move the expected and the actual record together and no test would
  // notice.
  StructureParams p;
  p.structure = StructureKind::Dome;
  p.baseRadiusX = 5.0f;
  p.baseRadiusZ = 5.0f;
  p.height = 5.0f;
  p.topRadiusX = 5.0f;
  p.topRadiusZ = 5.0f;
  p.verticalSections = 10;
  p.horizontalSections = 20;
  p.withLinks = true;
  p.withNodes = true;
  p.withPanes = true;
  p.linkRadius = 0.05f;
  p.nodeRadius = 0.06f;
  p.lattice = LatticeKind::Square;
  p.fileKind = FileKind::Scene;
  p.baseName = "Vimo";
  return p;
}

// Every field of the record; an element radius only while its switch is on
// (it holds no value otherwise).
void ExpectRecord(const StructureParams& actual, const StructureParams& expected) {
  // These are EXPECT checks, so one run reports every field that differs, each under its name. The
  // floats are compared exactly: both sides are singles, and a reply must give the very single the
  // literal gives.
  EXPECT_EQ(actual.structure, expected.structure) << "structure";
  EXPECT_EQ(actual.baseRadiusX, expected.baseRadiusX) << "baseRadiusX";
  EXPECT_EQ(actual.baseRadiusZ, expected.baseRadiusZ) << "baseRadiusZ";
  EXPECT_EQ(actual.height, expected.height) << "height";
  EXPECT_EQ(actual.topRadiusX, expected.topRadiusX) << "topRadiusX";
  EXPECT_EQ(actual.topRadiusZ, expected.topRadiusZ) << "topRadiusZ";
  EXPECT_EQ(actual.verticalSections, expected.verticalSections) << "verticalSections";
  EXPECT_EQ(actual.horizontalSections, expected.horizontalSections) << "horizontalSections";
  EXPECT_EQ(actual.withLinks, expected.withLinks) << "withLinks";
  EXPECT_EQ(actual.withNodes, expected.withNodes) << "withNodes";
  EXPECT_EQ(actual.withPanes, expected.withPanes) << "withPanes";
  // The expected switch decides, not the actual one. A wrong switch is already reported above and
  // cannot make the radius check disappear.
  if (expected.withLinks) {
    EXPECT_EQ(actual.linkRadius, expected.linkRadius) << "linkRadius";
  }
  if (expected.withNodes) {
    EXPECT_EQ(actual.nodeRadius, expected.nodeRadius) << "nodeRadius";
  }
  EXPECT_EQ(actual.lattice, expected.lattice) << "lattice";
  EXPECT_EQ(actual.fileKind, expected.fileKind) << "fileKind";
  EXPECT_EQ(actual.baseName, expected.baseName) << "baseName";
}

// The 13 prompts of a dome with every element on, each with its reply (empty
// unless given).
Dialogue DomeDialogue(const std::string& type = "", const std::string& baseX = "",
                      const std::string& baseZ = "", const std::string& height = "",
                      const std::string& vertical = "", const std::string& horizontal = "",
                      const std::string& linkRadius = "", const std::string& nodeRadius = "",
                      const std::string& paneType = "", const std::string& baseName = "") {
  // The switch replies are fixed as empty, which leaves links, nodes and panes on. That makes both
  // radius prompts and the pane type due and keeps the output kind from being asked. The arguments
  // go by position, so a row that sets a late reply passes empty strings for the earlier ones.
  return {{prompt::kType, type},
          {prompt::kBaseX, baseX},
          {prompt::kBaseZ, baseZ},
          {prompt::kHeight, height},
          {prompt::kVertical, vertical},
          {prompt::kHorizontal, horizontal},
          {prompt::kLinks, ""},
          {prompt::kNodes, ""},
          {prompt::kPanes, ""},
          {prompt::kLinkRadius, linkRadius},
          {prompt::kNodeRadius, nodeRadius},
          {prompt::kPaneType, paneType},
          {prompt::kBaseName, baseName}};
}

// A dome whose three switches get the given replies, the other prompts empty.
Dialogue SwitchDialogue(const std::string& links, const std::string& nodes, const std::string& panes,
                        const std::vector<Exchange>& afterSwitches) {
  // The caller lists the prompts after the switches, because their number depends on the switches:
  // the link radius needs links, the node radius nodes, the pane type panes, and the output kind
  // panes with both others off. The base name comes last in every case. A list that does not match
  // the switches fails the transcript check.
  Dialogue dialogue = {{prompt::kType, ""},     {prompt::kBaseX, ""},    {prompt::kBaseZ, ""},
                       {prompt::kHeight, ""},   {prompt::kVertical, ""}, {prompt::kHorizontal, ""},
                       {prompt::kLinks, links}, {prompt::kNodes, nodes}, {prompt::kPanes, panes}};
  dialogue.insert(dialogue.end(), afterSwitches.begin(), afterSwitches.end());
  return dialogue;
}

// One row of the table: what is typed, and how the record must then differ from the default one.
struct DialogueCase {
  // This becomes part of the test's name, so it must be unique among the rows and hold only
  // letters, digits and underscores.
  const char* name;
  Dialogue dialogue;
  std::function<void(StructureParams&)> change;  // the expected record, from DefaultRecord
  std::function<void(StructureParams&)> before;  // the record the dialogue starts from, when not the default
};

// GoogleTest finds this function by the argument's type and prints the row's name in messages
// instead of the bytes of the struct.
void PrintTo(const DialogueCase& c, std::ostream* out) { *out << c.name; }

// Rows without a fourth member get an empty function for it, which the test skips. To add a row,
// list the prompts in the order they are asked and change only the fields that leave the default.
std::vector<DialogueCase> DialogueCases() {
  return {
      {"EmptyRepliesKeepTheDefaults", DomeDialogue(), [](StructureParams&) {}},
      {"NumbersReplaceTheirFields",
       DomeDialogue("1", "7.5", "2.25", "10abc", "11.5", "10.5", "0.125", "0.1", "1", "Lattice"),
       [](StructureParams& p) {
         p.baseRadiusX = 7.5f;
         p.baseRadiusZ = 2.25f;
         p.height = 10.0f;           // the leading number of 10abc
         p.verticalSections = 12;    // 11.5 to the even neighbour
         p.horizontalSections = 10;  // 10.5 likewise
         p.linkRadius = 0.125f;
         p.nodeRadius = 0.1f;  // the nearest single, 0x3DCCCCCD
         p.lattice = LatticeKind::Staggered;
         p.baseName = "Lattice";
       }},
      {"RefusedNumbersKeepTheDefaults", DomeDialogue("1.5", "-5", "0", "abc", "-2", "0", "0", "-1", "3"),
       [](StructureParams&) {}},
      {"TypeThreeKeepsTheDomeAndPaneTypeZeroTheSquares", DomeDialogue("3", "", "", "", "", "", "", "", "0"),
       [](StructureParams&) {}},
      {"ChoiceOfOnePointZeroIsOne", DomeDialogue("1.0", "", "", "", "", "", "", "", "1.0"),
       [](StructureParams& p) { p.lattice = LatticeKind::Staggered; }},
      {"PositiveSectionsRoundedToZeroAreKept", DomeDialogue("", "", "", "", "0.4", "0.5"),
       [](StructureParams& p) {
         // The check for a positive number comes before the rounding: 0.4 and 0.5 pass it and then
         // become 0, the 0.5 by going to the even neighbour. A typed 0 is refused instead, as the
         // row of refused numbers shows.
         p.verticalSections = 0;
         p.horizontalSections = 0;
       }},
      {"ARadiusBelowTheSmallestSingleIsHeldAsZero", DomeDialogue("", "1E-50"),
       [](StructureParams& p) { p.baseRadiusX = 0.0f; }},
      {"AColumnAsksItsTopRadii",
       {{prompt::kType, "2"},
        {prompt::kBaseX, "4"},
        {prompt::kBaseZ, ""},
        {prompt::kHeight, "10"},
        {prompt::kTopX, "3"},
        {prompt::kTopZ, "2.5"},
        {prompt::kVertical, ""},
        {prompt::kHorizontal, "24"},
        {prompt::kLinks, ""},
        {prompt::kNodes, ""},
        {prompt::kPanes, ""},
        {prompt::kLinkRadius, ""},
        {prompt::kNodeRadius, ""},
        {prompt::kPaneType, "1"},
        {prompt::kBaseName, "Tower"}},
       [](StructureParams& p) {
         // The empty replies leave the Z radius at 5 and the vertical sections at 10. The 4 typed
         // for X is not carried over to Z.
         p.structure = StructureKind::Column;
         p.baseRadiusX = 4.0f;
         p.height = 10.0f;
         p.topRadiusX = 3.0f;
         p.topRadiusZ = 2.5f;
         p.horizontalSections = 24;
         p.lattice = LatticeKind::Staggered;
         p.baseName = "Tower";
       }},
      {"RefusedTopRadiiKeepTheirDefaults",
       {{prompt::kType, "2"},
        {prompt::kBaseX, ""},
        {prompt::kBaseZ, ""},
        {prompt::kHeight, ""},
        {prompt::kTopX, "0"},
        {prompt::kTopZ, "-3"},
        {prompt::kVertical, ""},
        {prompt::kHorizontal, ""},
        {prompt::kLinks, ""},
        {prompt::kNodes, ""},
        {prompt::kPanes, ""},
        {prompt::kLinkRadius, ""},
        {prompt::kNodeRadius, ""},
        {prompt::kPaneType, ""},
        {prompt::kBaseName, ""}},
       [](StructureParams& p) { p.structure = StructureKind::Column; }},
      {"LinksOffSkipTheLinkRadius",
       SwitchDialogue("n", "", "",
                      {{prompt::kNodeRadius, ".5"}, {prompt::kPaneType, ""}, {prompt::kBaseName, ""}}),
       [](StructureParams& p) {
         // The link radius is neither asked for nor compared. The node radius shows that a number
         // may start with its decimal point.
         p.withLinks = false;
         p.nodeRadius = 0.5f;
       }},
      {"NodesOffSkipTheNodeRadius",
       SwitchDialogue("", "N", "",
                      {{prompt::kLinkRadius, ".5"}, {prompt::kPaneType, ""}, {prompt::kBaseName, ""}}),
       [](StructureParams& p) {
         // A capital N switches off just as the small one does in the row before.
         p.withNodes = false;
         p.linkRadius = 0.5f;
       }},
      {"PanesOffSkipThePaneTypeAndTheOutputKind",
       SwitchDialogue("Y", "y", "n",
                      {{prompt::kLinkRadius, ""}, {prompt::kNodeRadius, ""}, {prompt::kBaseName, ""}}),
       [](StructureParams& p) { p.withPanes = false; }},
      {"LinksAndNodesOffOnlyTheNameIsLeft", SwitchDialogue("n", "n", "n", {{prompt::kBaseName, ""}}),
       [](StructureParams& p) { p.withLinks = p.withNodes = p.withPanes = false; }},
      {"PanesAloneAreOfferedTheRawFile",
       SwitchDialogue(
           "n", "n", "y",
           {{prompt::kPaneType, "1"}, {prompt::kOutputKind, "r"}, {prompt::kBaseName, "Raw Dome"}}),
       [](StructureParams& p) {
         // Panes without links and nodes are the one combination here that brings up the output
         // kind, where a single r chooses the raw file. The name keeps its space and its capitals.
         p.withLinks = p.withNodes = false;
         p.lattice = LatticeKind::Staggered;
         p.fileKind = FileKind::Raw;
         p.baseName = "Raw Dome";
       }},
      {"TheRawChoiceTakesOneLetterOnly",
       SwitchDialogue("N", "N", "",
                      {{prompt::kPaneType, ""}, {prompt::kOutputKind, "raw"}, {prompt::kBaseName, ""}}),
       [](StructureParams& p) { p.withLinks = p.withNodes = false; }},
      {"ThePovChoiceKeepsTheSceneFile",
       SwitchDialogue("N", "N", "",
                      {{prompt::kPaneType, ""}, {prompt::kOutputKind, "p"}, {prompt::kBaseName, ""}}),
       [](StructureParams& p) { p.withLinks = p.withNodes = false; }},
      {"NodesAndPanesAreOfferedNoRawFile",
       SwitchDialogue("n", "", "",
                      {{prompt::kNodeRadius, ""}, {prompt::kPaneType, ""}, {prompt::kBaseName, ""}}),
       [](StructureParams& p) { p.withLinks = false; }},
      {"LinksAndPanesAreOfferedNoRawFile",
       SwitchDialogue("", "n", "",
                      {{prompt::kLinkRadius, ""}, {prompt::kPaneType, ""}, {prompt::kBaseName, ""}}),
       [](StructureParams& p) { p.withNodes = false; }},
      {"SwitchRepliesOtherThanOneLetterKeepY",
       SwitchDialogue("yes", "x", "nn",
                      {{prompt::kLinkRadius, ""},
                       {prompt::kNodeRadius, ""},
                       {prompt::kPaneType, ""},
                       {prompt::kBaseName, ""}}),
       [](StructureParams&) {}},
      {"TheBaseNameIsKeptWholeAsTyped", DomeDialogue("", "", "", "", "", "", "", "", "", "my Dome 12345"),
       [](StructureParams& p) { p.baseName = "my Dome 12345"; }},
      // What the dialogue sets itself replaces what the record held: the
      // element radii before their prompts, the output kind, the base name.
      {"ItsOwnDefaultsReplaceWhatTheRecordHeld", DomeDialogue(), [](StructureParams&) {},
       [](StructureParams& p) {
         // Each of these differs from its default, so a field the dialogue failed to set would
         // keep the old value and fail the comparison with the unchanged default record.
         p.linkRadius = 9.0f;
         p.nodeRadius = 9.0f;
         p.fileKind = FileKind::Raw;
         p.baseName = "Old";
       }},
  };
}

// The fixture holds nothing of its own; it only ties the test to its row type.
class DialogueTable : public ::testing::TestWithParam<DialogueCase> {};

// Plays one row: the replies go in as redirected input, then the output is compared with the
// transcript and the record with the expected one.
TEST_P(DialogueTable, AsksThePromptsAndFillsTheRecord) {
  const DialogueCase& c = GetParam();
  // Kept in a variable, so that the bytes behind the pointer stay valid for as long as the console
  // is in use.
  const std::string input = InputOf(c.dialogue);
  fuzz::RedirectedConsole console(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  // A fresh record stands for the one the run hands over. Fields a dialogue does not ask for, such
  // as a dome's top radii, are compared as well.
  StructureParams params;
  if (c.before) c.before(params);
  RunDialogue(console.console(), params);
  // This pins which prompts are asked and in what order. The input holds exactly the listed
  // replies, so a dialogue that asked for one more would run out of input.
  EXPECT_EQ(console.TakeOutput(), TranscriptOf(c.dialogue));
  // Starting from the default record, a row has to state only its differences, and all other
  // fields are checked for staying as they were.
  StructureParams expected = DefaultRecord();
  c.change(expected);
  ExpectRecord(params, expected);
}

// The last argument names each test after its row, as in
// Replies/DialogueTable.AsksThePromptsAndFillsTheRecord/AColumnAsksItsTopRadii; without it the
// rows would carry only their index.
INSTANTIATE_TEST_SUITE_P(Replies, DialogueTable, ::testing::ValuesIn(DialogueCases()),
                         [](const ::testing::TestParamInfo<DialogueCase>& row) { return row.param.name; });

// Replies that end the run: nothing after the reply is asked.
TEST(Dialogue, RepliesThatEndTheRunStopItThere) {
  // The numbers lie just past different limits: 1E400 does not fit a 64-bit real, 3.5E+38 fits one
  // but exceeds the largest single, about 3.4028E+38, and 40000 exceeds a 16-bit integer.
  struct Case {
    const char* name;
    // Ends with the reply that stops the run, unless the unfinished text does so.
    Dialogue dialogue;
    std::string unfinished;  // typed after the dialogue without a line end
    const char* standing;    // the prompt shown last, left without a reply
    uint16_t error;
    // Three cases share the overflow error, and only the site tells which store or reading failed.
    FatalSite site;
  };
  // clang-format off
  const Case cases[] = {
      {"a number beyond the 64-bit reals", {{prompt::kType, ""}, {prompt::kBaseX, "1E400"}}, "", "",
       ErrorNumber::Overflow, ConsoleSite::NumberOverflow},
      {"a radius beyond the largest single", {{prompt::kType, ""}, {prompt::kBaseX, "3.5E+38"}}, "", "",
       ErrorNumber::Overflow, ConsoleSite::SingleStoreOverflow},
      {"sections beyond 32767",
       {{prompt::kType, ""}, {prompt::kBaseX, ""}, {prompt::kBaseZ, ""}, {prompt::kHeight, ""},
        {prompt::kVertical, "40000"}},
       "", "", ErrorNumber::Overflow, ConsoleSite::IntegerStoreOverflow},
      {"an integer mark on a fraction", {{prompt::kType, "1.5%"}}, "", "", ErrorNumber::TypeMismatch,
       ConsoleSite::IntegerMarkMismatch},
      {"the input ending inside a reply", {{prompt::kType, ""}, {prompt::kBaseX, ""}}, "7", prompt::kBaseZ,
       ErrorNumber::InputPastEndOfFile, ConsoleSite::RedirectedInputEnded},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the last case the input is two line feeds and a 7. The first two prompts get empty
    // replies, and the third meets the end of the input before its line is complete.
    const std::string input = InputOf(c.dialogue) + c.unfinished;
    fuzz::RedirectedConsole console(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    StructureParams params;
    // Only the error and its site are checked; the record is there because the dialogue needs one
    // to fill.
    EXPECT_RUN_ENDS(RunDialogue(console.console(), params), c.error, c.site);
    // A reply that ends the run is still shown with its line end, so the transcript includes it.
    // The unfinished 7 is not shown: the output stops right after the standing prompt.
    EXPECT_EQ(console.TakeOutput(), TranscriptOf(c.dialogue) + c.standing);
  }
}

}  // namespace
}  // namespace varlok
