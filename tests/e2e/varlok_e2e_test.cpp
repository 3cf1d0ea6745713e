// Whole runs of the built program, as a script drives it: answers from a file,
// standard output captured. Each case checks the whole transcript, the exit
// status and the files left in a fresh directory.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/file_text.h"
#include "support/process_run.h"
#include "support/prompts.h"
#include "support/run_texts.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::CrlfLines;
using test::kSceneHeader;
using test::OpeningLines;
using test::ProcessOptions;
using test::ProcessResult;
using test::ReportRow;
using test::RunVarlok;
using test::SummaryLines;
using test::WorkingLines;
using test::prompt::kBaseName;
using test::prompt::kBaseX;
using test::prompt::kBaseZ;
using test::prompt::kHeight;
using test::prompt::kHorizontal;
using test::prompt::kLinkRadius;
using test::prompt::kLinks;
using test::prompt::kNodeRadius;
using test::prompt::kNodes;
using test::prompt::kOutputKind;
using test::prompt::kPanes;
using test::prompt::kPaneType;
using test::prompt::kTopX;
using test::prompt::kTopZ;
using test::prompt::kType;
using test::prompt::kVertical;

using Exchange = std::vector<std::pair<std::string, std::string>>;  // prompt, typed line

// The 13 prompts of a default dome, each answered by the given line.
Exchange DomeReplies(std::map<std::string, std::string> replies = {}) {
  // The replies are keyed by prompt text and taken by value, because the lookup below adds an
  // empty line for each prompt the caller left out. An empty line is a bare Enter, which takes the
  // default. A key that is not among the 13 prompts, such as kTopX, is dropped without a word, so
  // runs with other prompts spell out their own Exchange.
  Exchange exchange;
  for (const char* prompt : {kType, kBaseX, kBaseZ, kHeight, kVertical, kHorizontal, kLinks, kNodes, kPanes,
                             kLinkRadius, kNodeRadius, kPaneType, kBaseName}) {
    exchange.emplace_back(prompt, replies[prompt]);
  }
  return exchange;
}

// The lines end in LF alone here, while TranscriptOf expects CR LF after each of them. The last
// line has its line end too, so a case that must break off inside a line adds the rest through
// extraInput.
std::string InputOf(const Exchange& exchange) {
  std::string input;
  for (const auto& [prompt, line] : exchange) input += line + "\n";
  return input;
}

// What a redirected standard output holds: each prompt, the line typed after
// it and a line end.
std::string TranscriptOf(const Exchange& exchange) {
  std::string text = OpeningLines();
  for (const auto& [prompt, line] : exchange) text += prompt + line + "\r\n";
  return text;
}

// One row of the table, filled by position: the order of the members matters to each initializer
// in Cases. The last two may be left out and then mean default options and a transcript built from
// the exchange. The name becomes part of the test's name, so it has to be unique and hold only
// letters, digits and underscores.
struct Case {
  std::string name;
  Exchange exchange;
  std::string extraInput;  // typed after the exchange, without a line end
  std::string ending;      // the transcript after the exchange
  int status;
  // A name mapped to nullptr must exist but its contents are not looked at; an empty map means the
  // run must leave no file.
  std::map<std::string, std::function<void(const std::string&)>> files;  // exactly these files
  ProcessOptions options;
  std::optional<std::string> transcript;  // when set, the transcript in place of the exchange's
};

// GoogleTest finds this by argument lookup and names the row with it in messages; without it a
// Case would be printed as its raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Lines must match as a whole, blanks included, but their order and number are not checked: one
// occurrence is enough. Each missing line is reported, since EXPECT goes on after a failure.
void CheckHasLines(const std::string& file, const std::vector<std::string>& expected) {
  const std::vector<std::string> lines = CrlfLines(file);
  for (const std::string& line : expected) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << "missing: " << line;
  }
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  // The default dome has 10 rings of 20 nodes and the apex: 10 * 20 + 1 = 201 nodes. Each ring
  // node has one link along its ring and one upwards, 2 * 200 = 400. Nine bands of 20 * 2
  // triangles and 20 triangles at the apex make 380 panes.
  const std::string defaultCounts = "Links=   400 Nodes=   201 Panes=   380";

  cases.push_back({"DefaultRunAsksThirteenPrompts",
                   DomeReplies(),
                   "",
                   SummaryLines(defaultCounts),
                   0,
                   {{"VIMO.INC", [](const std::string& file) {
                       const auto lines = CrlfLines(file);
                       ASSERT_GT(lines.size(), 10u);
                       // The header is 49 characters in two lines, so the first declaration stands
                       // at index 2 of the split file.
                       EXPECT_EQ(file.substr(0, 49), kSceneHeader);
                       EXPECT_EQ(lines[2], "#declare VimoLinks=");
                       EXPECT_EQ(lines[3], "union{");
                       // The first upright link climbs one of the ten 9 degree steps: 5 * cos 9 =
                       // 4.93844 and 5 * sin 9 = 0.78217.
                       EXPECT_EQ(lines[4],
                                 "   cylinder{<  5.00000,  0.00000,  0.00000>,<  4.93844,  0.78217,  "
                                 "0.00000>, 0.050}");
                       // The odd spellings are part of the expected text. The apex is written with
                       // bare zeros, <0,  5.00000,0>, unlike the computed points, and a coordinate
                       // that is a tiny negative number keeps its sign as -0.00000. The links open
                       // with "union{", the nodes with "union {".
                       CheckHasLines(file,
                                     {"   cylinder{<  0.78217,  4.93844,  0.00000>,<0,  5.00000,0>, 0.050}",
                                      "   sphere{<0,  5.00000,0>,  0.06000}",
                                      "   sphere{< -0.00000,  0.00000,  5.00000>,  0.06000}",
                                      "#declare VimoNodes=", "union {",
                                      "#declare VimoPanes=", "  triangle{<  5.00000,  0.00000,  0.00000>,",
                                      "           <  4.93844,  0.78217,  0.00000>,",
                                      "           <  4.69674,  0.78217,  1.52606>}"});
                       EXPECT_EQ(lines.back(), "}");
                     }}}});

  {
    // A column asks for two top radii after the height, so this list has 15 prompts. Its ten
    // sections lie between 11 rings: 11 * 20 links around and 10 * 20 upwards give 420, and 10 *
    // 20 * 2 triangles give 400 panes.
    Exchange column = {{kType, "2"},      {kBaseX, ""},    {kBaseZ, ""},         {kHeight, ""},
                       {kTopX, "3"},      {kTopZ, "3"},    {kVertical, ""},      {kHorizontal, ""},
                       {kLinks, ""},      {kNodes, ""},    {kPanes, ""},         {kLinkRadius, ""},
                       {kNodeRadius, ""}, {kPaneType, ""}, {kBaseName, "Column"}};
    cases.push_back({"ColumnAsksTheTopRadii",
                     column,
                     "",
                     SummaryLines("Links=   420 Nodes=   200 Panes=   400"),
                     0,
                     {{"COLUMN.INC", [](const std::string& file) {
                         EXPECT_EQ(CrlfLines(file)[2], "#declare ColumnLinks=");
                         EXPECT_EQ(file.find("<0,"), std::string::npos) << "a column has no apex";
                         EXPECT_NE(file.find("<  3.00000,  5.00000,  0.00000>"), std::string::npos);
                       }}}});
  }

  // The lattice keeps half of the 200 ring nodes and the apex, hence 101. The file check looks for
  // an empty line between two cylinders, which separates one row of links from the next.
  cases.push_back({"PaneTypeOneIsTheStaggeredLattice",
                   DomeReplies({{kPaneType, "1"}}),
                   "",
                   SummaryLines("Links=   190 Nodes=   101 Panes=   200"),
                   0,
                   {{"VIMO.INC", [](const std::string& file) {
                       EXPECT_NE(file.find("0.050}\r\n\r\n   cylinder"), std::string::npos)
                           << "row breaks between the ring rows";
                     }}}});

  {
    // With links and nodes off, neither radius is asked for, and with panes alone left on the
    // output kind is asked. Both letter cases of a switch reply are tried. The file name takes the
    // first eight characters, "Raw Dome", in upper case, while the title line in the file keeps
    // the whole reply.
    Exchange raw = {{kType, ""},     {kBaseX, ""},      {kBaseZ, ""},       {kHeight, ""},
                    {kVertical, ""}, {kHorizontal, ""}, {kLinks, "n"},      {kNodes, "N"},
                    {kPanes, "Y"},   {kPaneType, ""},   {kOutputKind, "r"}, {kBaseName, "Raw Dome Test"}};
    cases.push_back({"RawTriangleFile",
                     raw,
                     "",
                     SummaryLines("Links=     0 Nodes=     0 Panes=   380"),
                     0,
                     {{"RAW DOME.RAW", [](const std::string& file) {
                         const auto lines = CrlfLines(file);
                         ASSERT_EQ(lines.size(), 381u);
                         EXPECT_EQ(lines[0], "Raw Dome Test");
                         EXPECT_EQ(lines[1],
                                   "  5.00000   0.00000   0.00000   4.93844   0.78217   0.00000   "
                                   "4.69674   0.78217   1.52606");
                         for (std::size_t i = 361; i < 381; ++i) {
                           EXPECT_NE(lines[i].find(" 0   5.00000 0 "), std::string::npos) << lines[i];
                         }
                       }}}});
    // Index 10 is the output kind and 11 the base name, so a prompt put into raw ahead of them
    // would shift both. Only the single letter switches to the raw file: "raw" leaves the include
    // file, here under the default name.
    Exchange kept = raw;
    kept[10].second = "raw";
    kept[11].second = "";
    cases.push_back({"OutputKindRawIsNoSwitch",
                     kept,
                     "",
                     SummaryLines("Links=     0 Nodes=     0 Panes=   380"),
                     0,
                     {{"VIMO.INC", [](const std::string& file) {
                         EXPECT_EQ(CrlfLines(file)[2], "#declare VimoPanes=");
                       }}}});
  }

  {
    // Ten prompts: with all three switches off, no radius, pane type or output kind is asked.
    Exchange off = {{kType, ""},       {kBaseX, ""},  {kBaseZ, ""},  {kHeight, ""}, {kVertical, ""},
                    {kHorizontal, ""}, {kLinks, "n"}, {kNodes, "n"}, {kPanes, "n"}, {kBaseName, ""}};
    cases.push_back({"AllSwitchesOffLeaveTheHeaderOnly",
                     off,
                     "",
                     SummaryLines("Links=     0 Nodes=     0 Panes=     0"),
                     0,
                     {{"VIMO.INC", [](const std::string& file) { EXPECT_EQ(file, kSceneHeader); }}}});
    Exchange nodes = {{kType, ""},     {kBaseX, ""},        {kBaseZ, ""},   {kHeight, ""},
                      {kVertical, ""}, {kHorizontal, ""},   {kLinks, "n"},  {kNodes, "y"},
                      {kPanes, "n"},   {kNodeRadius, ".1"}, {kBaseName, ""}};
    cases.push_back({"NodesOnly",
                     nodes,
                     "",
                     SummaryLines("Links=     0 Nodes=   201 Panes=     0"),
                     0,
                     {{"VIMO.INC", [](const std::string& file) {
                         const auto lines = CrlfLines(file);
                         EXPECT_EQ(lines[2], "#declare VimoNodes=");
                         EXPECT_EQ(lines[3], "union {");
                         EXPECT_EQ(lines[4], "   sphere{<  5.00000,  0.00000,  0.00000>,  0.10000}");
                         EXPECT_EQ(lines[lines.size() - 2], "}");
                         EXPECT_EQ(lines.back(), "");
                         // Two header lines, the declaration and the union line, 201 spheres, then
                         // the closing brace and the empty piece after it: 207.
                         EXPECT_EQ(lines.size(), 2u + 2 + 201 + 2);
                       }}}});
  }

  // Both names are cut to eight characters, but only the file name is upper-cased; the declared
  // name keeps the case as typed.
  cases.push_back({"BaseNameOfTwelveCharacters",
                   DomeReplies({{kBaseName, "LatticeDome1"}}),
                   "",
                   SummaryLines(defaultCounts),
                   0,
                   {{"LATTICED.INC", [](const std::string& file) {
                       EXPECT_EQ(CrlfLines(file)[2], "#declare LatticeDLinks=");
                     }}}});
  cases.push_back({"BaseNameWithABlank",
                   DomeReplies({{kBaseName, "my dome"}}),
                   "",
                   SummaryLines(defaultCounts),
                   0,
                   {{"MY DOME.INC", [](const std::string& file) {
                       EXPECT_EQ(CrlfLines(file)[2], "#declare my_domeLinks=");
                     }}}});
  // The reply is exactly eight characters, so nothing is cut. The file name keeps the punctuation,
  // while in the declared names each such character becomes an underscore and the leading digit
  // gets one in front.
  cases.push_back({"BaseNameWithALeadingDigitAndPunctuation",
                   DomeReplies({{kBaseName, "2dome-x!"}}),
                   "",
                   SummaryLines(defaultCounts),
                   0,
                   {{"2DOME-X!.INC", [](const std::string& file) {
                       CheckHasLines(file, {"#declare _2dome_x_Links=", "#declare _2dome_x_Nodes=",
                                            "#declare _2dome_x_Panes="});
                     }}}});

  // Replies that fail their tests leave the defaults; others are rounded as stored.
  cases.push_back({"RepliesThatFailKeepTheDefaults",
                   DomeReplies({{kType, "1.5"},
                                {kBaseX, "-5"},
                                {kBaseZ, "0"},
                                {kHeight, "abc"},
                                {kLinks, "yes"},
                                {kNodes, "x"},
                                {kPaneType, "3"}}),
                   "",
                   SummaryLines(defaultCounts),
                   0,
                   {{"VIMO.INC", nullptr}}});
  cases.push_back({"ReplyThreeKeepsTheDome",
                   DomeReplies({{kType, "3"}}),
                   "",
                   SummaryLines(defaultCounts),
                   0,
                   {{"VIMO.INC", nullptr}}});
  // A number is read as far as it goes, so "10abc" is 10. Halves round to the even neighbour: 11.5
  // sections become 12 and 10.5 sectors become 10. That gives 12 * 10 + 1 = 121 nodes, 2 * 120 =
  // 240 links and 11 * 20 + 10 = 230 panes, and a first step of 90 / 12 = 7.5 degrees.
  cases.push_back(
      {"LeadingNumbersAndRoundedSections",
       DomeReplies({{kBaseX, "10abc"}, {kBaseZ, "2.5"}, {kVertical, "11.5"}, {kHorizontal, "10.5"}}),
       "",
       SummaryLines("Links=   240 Nodes=   121 Panes=   230"),
       0,
       {{"VIMO.INC", [](const std::string& file) {
           EXPECT_EQ(CrlfLines(file)[4],
                     "   cylinder{< 10.00000,  0.00000,  0.00000>,<  9.91445,  0.65263,  "
                     "0.00000>, 0.050}");
         }}}});

  {
    // The refused line is one more entry for the same prompt, so InputOf types it before the empty
    // reply. TranscriptOf knows nothing of the message between the two prompts, so it is spliced
    // in after the first line, and the result replaces the built transcript.
    Exchange redo = DomeReplies();
    redo.insert(redo.begin(), {kType, "1,5"});
    std::string transcript = TranscriptOf(redo);
    const std::string first = std::string(kType) + "1,5\r\n";
    transcript.replace(transcript.find(first), first.size(), first + "\r\nRedo from start\r\n");
    Case comma{"ACommaAsksAgain", redo, "", SummaryLines(defaultCounts), 0, {{"VIMO.INC", nullptr}}};
    comma.transcript = transcript;
    cases.push_back(comma);
  }

  // Fatal errors a reply can cause.
  {
    // Each of these exchanges stops at the reply that fails, so the transcript also shows that no
    // later prompt appears and the working lines are never reached. 40000 is above 32767, the
    // largest signed 16-bit integer.
    Exchange upToV = {{kType, ""}, {kBaseX, ""}, {kBaseZ, ""}, {kHeight, ""}, {kVertical, "40000"}};
    cases.push_back(
        {"FortyThousandSectionsOverflowAtTheReply", upToV, "", ReportRow("Overflow", "0002:0205"), 255, {}});
    Exchange huge = {{kType, ""}, {kBaseX, "1E400"}};
    cases.push_back(
        {"BeyondTheDoubleRangeIsAnOverflow", huge, "", ReportRow("Overflow", "0002:0201"), 255, {}});
    // 3.5E+38 fits a double but not a single, whose largest value is about 3.4E+38. It therefore
    // fails at another address than 1E400, which is beyond the double range as well.
    Exchange single = {{kType, ""}, {kBaseX, "3.5E+38"}};
    cases.push_back(
        {"BeyondTheLargestSingleIsAnOverflow", single, "", ReportRow("Overflow", "0002:0206"), 255, {}});
    Exchange mark = {{kType, ""}, {kBaseX, "1.5%"}};
    cases.push_back({"AnIntegerMarkOnAFractionIsATypeMismatch",
                     mark,
                     "",
                     ReportRow("Type mismatch", "0002:0202"),
                     255,
                     {}});
  }
  // Shape failures come after the header is written: the new file is removed again.
  cases.push_back({"SectionsRoundedToZeroDivideByZeroAndLeaveNoFile",
                   DomeReplies({{kVertical, "0.4"}}),
                   "",
                   WorkingLines() + ReportRow("Division by zero", "0003:0003"),
                   255,
                   {}});
  cases.push_back({"TwoHundredOneSectorsAreOutOfRange",
                   DomeReplies({{kHorizontal, "201"}}),
                   "",
                   WorkingLines() + ReportRow("Subscript out of range", "0003:0002"),
                   255,
                   {}});
  // All three switches are off, so the failure comes from computing the shape and not from writing
  // elements.
  cases.push_back({"AColumnOfTwoHundredSectionsIsOutOfRange",
                   {{kType, "2"},
                    {kBaseX, ""},
                    {kBaseZ, ""},
                    {kHeight, ""},
                    {kTopX, ""},
                    {kTopZ, ""},
                    {kVertical, "200"},
                    {kHorizontal, ""},
                    {kLinks, "n"},
                    {kNodes, "n"},
                    {kPanes, "n"},
                    {kBaseName, ""}},
                   "",
                   WorkingLines() + ReportRow("Subscript out of range", "0003:0001"),
                   255,
                   {}});
  cases.push_back({"ABaseNameWithADotIsABadFileName",
                   DomeReplies({{kBaseName, "vimo.pov"}}),
                   "",
                   WorkingLines() + ReportRow("Bad file name", "0005:0013"),
                   255,
                   {}});
  // The backslash counts as a directory separator: the report speaks of the path, not of a bad
  // name.
  cases.push_back({"AMissingDirectoryIsPathNotFound",
                   DomeReplies({{kBaseName, "nodir\\v"}}),
                   "",
                   WorkingLines() + ReportRow("Path not found", "0005:0001"),
                   255,
                   {}});
  {
    // The expected files stay empty although the directory VIMO.INC is there, because the run's
    // files do not list directories.
    Case directory{"ADirectoryNamedLikeTheFileIsAnAccessError",
                   DomeReplies(),
                   "",
                   WorkingLines() + ReportRow("Path/File access error", "0005:0001"),
                   255,
                   {}};
    directory.options.prepare = [](const fs::path& dir) { fs::create_directory(dir / "VIMO.INC"); };
    cases.push_back(directory);
  }
  {
    // A size limit of 4096 bytes plays the full disk. The 400 links alone need far more than that,
    // so writing fails in the middle of the file, and the part already written must be gone
    // afterwards.
    Case full{"AFullDiskEndsTheRunAndLeavesNoFile",
              DomeReplies(),
              "",
              WorkingLines() + ReportRow("Disk full", "0005:0002"),
              255,
              {}};
    full.options.fileSizeLimit = 4096;
    cases.push_back(full);
  }
  {
    // The exchange holds finished lines only, as TranscriptOf would put a line end after the third
    // prompt. That prompt therefore belongs to the ending, and the unfinished 7 must not show up
    // in the output.
    Exchange cut = {{kType, ""}, {kBaseX, ""}};
    // The prompt stands with nothing after it: the line was never finished.
    cases.push_back({"InputEndingInsideALine",
                     cut,
                     "7",
                     std::string(kBaseZ) + ReportRow("Input past end of file", "0002:0301"),
                     255,
                     {}});
  }
  return cases;
}

// One row of the table: a run, its whole transcript, its exit status and the
// files it leaves.
class WholeRun : public ::testing::TestWithParam<Case> {};

TEST_P(WholeRun, TranscriptStatusAndFiles) {
  const Case& c = GetParam();
  // The ending is appended to a transcript of the case's own as well, so such a transcript must
  // stop where the exchange does.
  const std::string expected = c.transcript.value_or(TranscriptOf(c.exchange)) + c.ending;
  const ProcessResult run = RunVarlok(InputOf(c.exchange) + c.extraInput, c.options);
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.output, expected);
  std::vector<std::string> names;
  for (const auto& [name, contents] : run.files) names.push_back(name);
  std::vector<std::string> expectedNames;
  for (const auto& [name, check] : c.files) expectedNames.push_back(name);
  // Comparing the full lists of names catches a file too many, such as a leftover temporary one,
  // as well as a missing one.
  EXPECT_EQ(names, expectedNames);
  for (const auto& [name, check] : c.files) {
    // A missing file has been reported by the comparison above; the count keeps at() from throwing
    // on it, and a null check must not be called.
    if (check && run.files.count(name)) check(run.files.at(name));
  }
}

// Cases() runs before any of the tests does, so work on a case's own directory has to wait for
// options.prepare.
INSTANTIATE_TEST_SUITE_P(Table, WholeRun, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& row) { return row.param.name; });

TEST(WholeRuns, EmptyInputEndsAtTheFirstPrompt) {
  const ProcessResult run = RunVarlok("");
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.output, OpeningLines() + kType + ReportRow("Input past end of file", "0002:0301"));
  EXPECT_TRUE(run.files.empty());
}

// The name on the last line shows whether line ends are counted right. Were CR LF taken as two
// ends, the first 12 empty replies would give 24 empty lines, the 13th prompt would get one of
// them, and the file would be VIMO.INC instead of ENDS.INC.
TEST(WholeRuns, CrLfAndCrAnswerFilesGiveTheSameRun) {
  std::string lf = InputOf(DomeReplies({{kBaseName, "Ends"}}));
  std::string crlf, cr;
  for (char c : lf) {
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    cr += c == '\n' ? '\r' : c;
  }
  const ProcessResult a = RunVarlok(lf);
  const ProcessResult b = RunVarlok(crlf);
  const ProcessResult c = RunVarlok(cr);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.output, b.output);
  EXPECT_EQ(a.output, c.output);
  EXPECT_EQ(a.files, b.files);
  EXPECT_EQ(a.files, c.files);
  EXPECT_EQ(a.files.count("ENDS.INC"), 1u);
}

// A directory is found only as typed: the file's own name alone is upper-cased.
TEST(WholeRuns, ABaseNameBelowADirectoryWritesThereUnderItsUpperCasedName) {
  test::TempDirectory dir;
  fs::create_directory(dir.path() / "sub");
  const Exchange exchange = DomeReplies({{kBaseName, "sub/a"}});
  const ProcessResult run = test::RunVarlokIn(dir.path(), InputOf(exchange));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, TranscriptOf(exchange) + SummaryLines("Links=   400 Nodes=   201 Panes=   380"));
  EXPECT_TRUE(run.files.empty()) << "nothing in the current directory itself";
  std::vector<std::string> inSub;
  // The run's files cover only the current directory, so the subdirectory is listed here; a single
  // entry also shows that no temporary file was left in it.
  for (const auto& entry : fs::directory_iterator(dir.path() / "sub")) {
    inSub.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(inSub, std::vector<std::string>{"A.INC"});
  const std::string file = test::ReadFile(dir.path() / "sub" / "A.INC");
  EXPECT_EQ(file.substr(0, 49), kSceneHeader);
  CheckHasLines(file, {"#declare aLinks=", "#declare aNodes=", "#declare aPanes="});
}

// Root may write a read-only file, so the protected file is made immutable.
TEST(WholeRuns, AProtectedFileIsAnAccessError) {
  test::TempDirectory dir;
  const fs::path file = dir.path() / "VIMO.INC";
  std::ofstream(file, std::ios::binary) << "old";
  chmod(file.c_str(), 0444);
  bool immutable = false;
  // The mode 0444 is enough for an ordinary user. As root the test needs the immutable flag and is
  // skipped where the file system or the container does not allow it.
  if (geteuid() == 0) {
    immutable = std::system(("chattr +i '" + file.string() + "' 2>/dev/null").c_str()) == 0;
    if (!immutable) GTEST_SKIP() << "running as root and chattr +i is not available here";
  }
  const ProcessResult run = test::RunVarlokIn(dir.path(), InputOf(DomeReplies()));
  // The flag is taken off before the checks, whatever the run did, because an immutable file could
  // not be deleted with the temporary directory.
  if (immutable) {
    EXPECT_EQ(std::system(("chattr -i '" + file.string() + "'").c_str()), 0);
  }
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.output,
            TranscriptOf(DomeReplies()) + WorkingLines() + ReportRow("Path/File access error", "0005:0001"));
  // The failure cases above remove a file the run itself made; one that was there before must keep
  // its contents.
  EXPECT_EQ(run.files.at("VIMO.INC"), "old");
}

// The write-protected disk of old is a read-only file system here.
TEST(WholeRuns, AReadOnlyFileSystemIsPermissionDenied) {
  test::TempDirectory dir;
  // Mounting needs privileges, so the test is skipped without them. The file system lies over the
  // temporary directory itself, which makes it the run's current directory.
  const std::string mount = "mount -t tmpfs -o ro,size=64k tmpfs '" + dir.path().string() + "' 2>/dev/null";
  if (std::system(mount.c_str()) != 0) GTEST_SKIP() << "cannot mount a read-only file system here";
  const ProcessResult run = test::RunVarlokIn(dir.path(), InputOf(DomeReplies()));
  // Unmounted before the checks, so that the temporary directory can be removed whatever they
  // find. The report has the same address as for a protected file, and only its message tells the
  // two apart.
  EXPECT_EQ(std::system(("umount '" + dir.path().string() + "'").c_str()), 0);
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.output,
            TranscriptOf(DomeReplies()) + WorkingLines() + ReportRow("Permission denied", "0005:0001"));
}

}  // namespace
}  // namespace varlok
