// The built program run with options: each set of options writes the same
// bytes as the dialogue run given the same answers on standard input; every
// refusal is one line on standard error with status 2 and touches no file;
// --help and --version answer on standard output.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/argument_run.h"
#include "support/child_run.h"
#include "support/file_text.h"
#include "support/process_run.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::TempDirectory;

using OptionRunResult = test::ArgumentRunResult;
using test::FilesIn;
using test::RunWithArguments;

// One structure, each parameter written as the user would type it; an empty
// text is a parameter not given (an empty reply).
struct Answers {
  // Picks the shape in both forms: reply "2" for the dialogue, --column for the options. A row may
  // set topX or topZ just when this is true: DialogueInput would drop them silently, while Options
  // would pass them on and the run would be refused with "needs --column".
  bool column = false;
  // Kept as text, not as numbers, so that a spelling such as "1E2", ".05" or "&H10" reaches both
  // runs unchanged and their number readers are compared too.
  std::string xRadius, zRadius, height, topX, topZ, rings, sectors;
  bool noLinks = false, noNodes = false, noPanes = false;
  // Leave linkRadius empty with noLinks and nodeRadius empty with noNodes: the option run refuses
  // such a pair, and the dialogue is not asked for the value at all.
  std::string linkRadius, nodeRadius;
  std::string lattice;  // "square", "triangle" or empty
  // Valid with noLinks and noNodes set and noPanes clear; with other settings the options refuse
  // --raw and DialogueInput leaves the reply out.
  bool raw = false;
  std::string name;
};

// The replies the dialogue asks for with these answers, in its order.
std::string DialogueInput(const Answers& a) {
  std::string input;
  // An empty text still adds its newline, and that is how a default is taken. Replies are matched
  // to questions by position alone, so one line too many or too few would shift every later
  // answer.
  const auto reply = [&](const std::string& text) { input += text + "\n"; };
  reply(a.column ? "2" : "");
  reply(a.xRadius);
  reply(a.zRadius);
  reply(a.height);
  // The two top radii are questions of the column alone; sending blank lines for a dome would hand
  // them to the rings and sectors questions.
  if (a.column) {
    reply(a.topX);
    reply(a.topZ);
  }
  reply(a.rings);
  reply(a.sectors);
  // The three refusals use "n" and "N" between them, so both cases of the letter are tried.
  reply(a.noLinks ? "n" : "");
  reply(a.noNodes ? "N" : "");
  reply(a.noPanes ? "n" : "");
  // A part that was turned off is not asked about further, so its reply must be missing here, not
  // blank.
  if (!a.noLinks) reply(a.linkRadius);
  if (!a.noNodes) reply(a.nodeRadius);
  // The dialogue takes a number for the lattice: "triangle" becomes "1", "square" becomes "2", and
  // an empty text takes the default.
  if (!a.noPanes) reply(a.lattice == "triangle" ? "1" : a.lattice == "square" ? "2" : "");
  // The raw question comes up just when panes are all that is left, the same condition under which
  // the options accept --raw.
  if (!a.noPanes && a.noLinks && a.noNodes) reply(a.raw ? "r" : "");
  reply(a.name);
  return input;
}

// The same answers as options; both spellings of a value are used in turn.
std::vector<std::string> Options(const Answers& a) {
  std::vector<std::string> options;
  // Flips with each value given, so one row tries both spellings. Radii "3" and "4" with height
  // "2.25" become "--x-radius=3", then "--z-radius" and "4" as two arguments, then
  // "--height=2.25".
  bool joined = false;
  const auto value = [&](const char* name, const std::string& text) {
    // A parameter left out adds no argument, since "--height=" would be refused and not read as
    // the default. It returns before the flip, so the spellings alternate over the values really
    // given.
    if (text.empty()) return;
    joined = !joined;
    if (joined) {
      options.push_back(std::string(name) + "=" + text);
    } else {
      options.push_back(name);
      options.push_back(text);
    }
  };
  const auto flag = [&](const char* name, bool on) {
    if (on) options.push_back(name);
  };
  flag("--column", a.column);
  value("--x-radius", a.xRadius);
  value("--z-radius", a.zRadius);
  value("--height", a.height);
  value("--top-x-radius", a.topX);
  value("--top-z-radius", a.topZ);
  value("--rings", a.rings);
  value("--sectors", a.sectors);
  flag("--no-links", a.noLinks);
  flag("--no-nodes", a.noNodes);
  flag("--no-panes", a.noPanes);
  value("--link-radius", a.linkRadius);
  value("--node-radius", a.nodeRadius);
  value("--lattice", a.lattice);
  flag("--raw", a.raw);
  value("--name", a.name);
  // Nothing to give: "--" alone still makes it a run with arguments.
  if (options.empty()) options.push_back("--");
  return options;
}

// The same names with the same bytes; a difference is shown by name, size and
// the first differing byte, not by the whole text.
void ExpectSameFileSet(const std::map<std::string, std::string>& got,
                       const std::map<std::string, std::string>& expected) {
  // Maps iterate in key order, so the two name lists can be compared directly. The check is an
  // ASSERT because the loop below calls got.at(name), which throws for a missing name.
  std::vector<std::string> gotNames, expectedNames;
  for (const auto& entry : got) gotNames.push_back(entry.first);
  for (const auto& entry : expected) expectedNames.push_back(entry.first);
  ASSERT_EQ(gotNames, expectedNames);
  for (const auto& [name, text] : expected) {
    const std::string& other = got.at(name);
    // Stops at the end of the shorter text, so when one text is the beginning of the other this
    // ends as the shorter length. For "abc" and "abd" it ends at 2.
    std::size_t at = 0;
    while (at < text.size() && at < other.size() && text[at] == other[at]) ++at;
    EXPECT_TRUE(other == text) << name << ": " << other.size() << " bytes, expected " << text.size()
                               << ", first difference at byte " << at;
  }
}

// Joins with single spaces and no quoting, so an empty argument shows up as a trailing or doubled
// space. It serves as a label in failure messages and is not meant to be pasted into a shell.
std::string Describe(const std::vector<std::string>& options) {
  std::string text = "varlok";
  for (const std::string& option : options) text += " " + option;
  return text;
}

// Runs both ways and compares the files; the option run's summary is the
// dialogue's summary line with LF.
void ExpectSameFiles(const Answers& answers) {
  const std::vector<std::string> options = Options(answers);
  // The table and the generator both pass many sets through here, so each failure has to carry the
  // command line it belongs to.
  SCOPED_TRACE(Describe(options));
  TempDirectory dialogueDir;
  const test::ProcessResult dialogue = test::RunVarlokIn(dialogueDir.path(), DialogueInput(answers));
  // An ASSERT leaves this function but not the calling test, so a caller's loop goes on to its
  // next set unless it checks for failure itself.
  ASSERT_TRUE(dialogue.exited);
  ASSERT_EQ(dialogue.status, 0) << dialogue.output;
  // One file is what the dialogue must have written; without this, two runs that both wrote
  // nothing would compare as equal.
  ASSERT_EQ(dialogue.files.size(), 1u);

  // A directory of its own, so that the option run's files cannot be mixed up with the dialogue's.
  TempDirectory optionDir;
  const OptionRunResult run = RunWithArguments(optionDir.path(), options);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ExpectSameFileSet(FilesIn(optionDir.path()), dialogue.files);
  // The dialogue's output holds its questions as well, so the summary is cut out from this phrase
  // up to the next carriage return. If no return followed, substr would take the rest of the text.
  const std::size_t summaryAt = dialogue.output.find("Elements Generated:");
  ASSERT_NE(summaryAt, std::string::npos);
  const std::string summary =
      dialogue.output.substr(summaryAt, dialogue.output.find('\r', summaryAt) - summaryAt);
  // Exact equality: apart from the summary line and its LF, standard output must be empty.
  EXPECT_EQ(run.out, summary + "\n");
}

// clang-format off
const Answers kAnswerTable[] = {
    {},
    {.column = true},
    {.height = "7.5"},
    {.xRadius = "1E2", .zRadius = ".05", .height = "&H10"},
    {.xRadius = "3", .zRadius = "4", .height = "2.25", .rings = "6", .sectors = "8"},
    {.column = true, .xRadius = "2", .zRadius = "3", .height = "9", .topX = "1", .topZ = ".5"},
    {.column = true, .topX = "7.5", .rings = "199", .sectors = "4", .noNodes = true},
    {.rings = "200", .sectors = "200", .noLinks = true, .noNodes = true},
    {.rings = "1", .sectors = "2"},
    {.rings = "3", .sectors = "5", .lattice = "triangle"},
    {.column = true, .rings = "7", .sectors = "9", .lattice = "triangle"},
    {.lattice = "square", .name = "Dome"},
    {.noLinks = true},
    {.noNodes = true},
    {.noPanes = true},
    {.noLinks = true, .noNodes = true},
    {.noLinks = true, .noPanes = true},
    {.noNodes = true, .noPanes = true},
    {.noLinks = true, .noNodes = true, .noPanes = true},
    {.noLinks = true, .noNodes = true, .raw = true},
    {.noLinks = true, .noNodes = true, .lattice = "triangle", .raw = true, .name = "tri"},
    {.column = true, .noLinks = true, .noNodes = true, .raw = true, .name = "Pillar"},
    {.column = true, .rings = "12", .noLinks = true, .noNodes = true, .lattice = "triangle", .raw = true},
    {.linkRadius = ".01", .nodeRadius = ".2"},
    {.linkRadius = "1E-3", .nodeRadius = "1D-1"},
    {.linkRadius = "&H1", .nodeRadius = "&O2"},
    {.xRadius = "0.1", .zRadius = "123456.789", .height = "3.14159265358979"},
    {.xRadius = "1e2", .height = "5.", .rings = "&HA", .sectors = "&24"},
    {.rings = "1E1", .sectors = "2D1"},
    {.column = true, .height = "0.5E1", .topZ = "6"},
    {.name = "LongerThan8"},
    {.name = "lower"},
    {.name = "My Dome"},
    {.column = true, .xRadius = ".75", .zRadius = "1.25", .height = "12", .topX = "&H3", .topZ = "2.5E0",
     .rings = "15", .sectors = "31", .linkRadius = ".03", .nodeRadius = ".04", .lattice = "triangle", .name = "col"},
};
// clang-format on

TEST(CommandLineRun, WritesTheDialoguesFilesForTheSameAnswers) {
  // Counted so that a table cut down by mistake fails the test and does not pass with next to
  // nothing checked.
  int rows = 0;
  for (const Answers& answers : kAnswerTable) {
    ExpectSameFiles(answers);
    ++rows;
  }
  EXPECT_GE(rows, 30);
}

// Small structures drawn from a fixed seed: every parameter given or left out,
// numbers in each spelling the dialogue reads.
Answers GeneratedAnswers(std::mt19937& random) {
  // The remainder is taken by hand because the standard fixes the numbers std::mt19937 gives but
  // not those of its distributions. This way the seed yields the same sets with every standard
  // library.
  const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  // Both ends are included. pick(1, 40) takes the remainder by 40, which is 0 to 39, and adds 1.
  const auto pick = [&](int from, int to) {
    return from + static_cast<int>(random() % static_cast<unsigned>(to - from + 1));
  };
  const auto real = [&]() -> std::string {
    // Three times in ten the parameter is left out, which tests the default on both sides.
    if (!chance(70)) return "";
    const int whole = pick(1, 40);
    // Each spelling gives a number above 0, because the options refuse zero and negative sizes.
    // The smallest is "1E-2", from a whole of 1 and an exponent of 2.
    switch (pick(0, 4)) {
      case 0: return std::to_string(whole);
      // The digits after the point are not padded, so a draw of 7 after 12 gives "12.7", not
      // "12.007".
      case 1: return std::to_string(whole) + "." + std::to_string(pick(0, 999));
      case 2: return "." + std::to_string(pick(1, 99));
      case 3: return std::to_string(whole) + "E-" + std::to_string(pick(0, 2));
      default: {
        // The largest whole is 40, written "&H28", so sixteen bytes hold any result with its
        // ending zero.
        char hex[16];
        std::snprintf(hex, sizeof hex, "&H%X", whole);
        return hex;
      }
    }
  };
  // A ring holds 2 sectors or more: the options refuse one.
  const auto count = [&](int least) { return chance(70) ? std::to_string(pick(least, 14)) : std::string(); };
  Answers a;
  // The order of these draws is part of the test data: each one takes the next numbers from the
  // shared generator, so adding, removing or moving a draw changes every set that follows.
  a.column = chance(50);
  a.xRadius = real();
  a.zRadius = real();
  a.height = real();
  // Drawn for a column alone, since the options refuse a top radius without --column and the set
  // would then compare a refusal with a good run.
  if (a.column) {
    a.topX = real();
    a.topZ = real();
  }
  // The counts stay at 14 or less, which keeps three hundred pairs of runs quick and far below the
  // limits of 200 and 199.
  a.rings = count(1);
  a.sectors = count(2);
  a.noLinks = chance(40);
  a.noNodes = chance(40);
  a.noPanes = chance(25);
  // The same care as with the top radii: a radius for a part turned off, or a lattice without
  // panes, would be refused.
  if (!a.noLinks) a.linkRadius = real();
  if (!a.noNodes) a.nodeRadius = real();
  if (!a.noPanes && chance(70)) a.lattice = chance(50) ? "triangle" : "square";
  // The conditions come first, so chance(60) draws a number just when a raw file is allowed.
  a.raw = !a.noPanes && a.noLinks && a.noNodes && chance(60);
  if (chance(50)) a.name = "s" + std::to_string(pick(0, 9999));
  return a;
}

TEST(CommandLineRun, GeneratedSetsWriteTheDialoguesFiles) {
  // One generator runs through all the sets, so a set depends on those before it. To repeat a
  // failing one, take its options from the trace or run the loop from the start.
  std::mt19937 random(14);
  for (int set = 0; set < 300; ++set) {
    ExpectSameFiles(GeneratedAnswers(random));
    if (HasFailure()) break;  // one set's report is enough to follow
  }
}

struct RefusalCase {
  // Without the program's name, in the order given. Order matters for cases such as "--" or an
  // option that lacks its value at the end.
  std::vector<std::string> arguments;
  std::string line;  // the refusal: standard error is this line and the pointer to --help
};

// Compared as part of the whole standard error text, so a change to this wording in the program
// has to be made here as well.
const std::string kTryHelp = "Try 'varlok --help' for more information.\n";

// clang-format off
const RefusalCase kRefusals[] = {
    {{"--rings", "500"}, "varlok: --rings: 500 is more than 200\n"},
    {{"--rings=201"}, "varlok: --rings: 201 is more than 200\n"},
    {{"--column", "--rings", "200"}, "varlok: --rings: 200 is more than 199\n"},
    {{"--sectors", "201"}, "varlok: --sectors: 201 is more than 200\n"},
    {{"--rings", "0"}, "varlok: --rings: 0 is less than 1\n"},
    {{"--sectors", "-4"}, "varlok: --sectors: -4 is less than 1\n"},
    {{"--rings", "10.5"}, "varlok: --rings: 10.5 is not a whole number\n"},
    {{"--sectors", "1E9"}, "varlok: --sectors: 1E9 is more than 200\n"},
    {{"--rings", "ten"}, "varlok: --rings: ten is not a number\n"},
    {{"--height", "-3"}, "varlok: --height: -3 is not more than 0\n"},
    {{"--x-radius", "0"}, "varlok: --x-radius: 0 is not more than 0\n"},
    {{"--z-radius=-.5"}, "varlok: --z-radius: -.5 is not more than 0\n"},
    {{"--column", "--top-x-radius", "0"}, "varlok: --top-x-radius: 0 is not more than 0\n"},
    {{"--column", "--top-z-radius", "x"}, "varlok: --top-z-radius: x is not a number\n"},
    {{"--link-radius", "-1"}, "varlok: --link-radius: -1 is not more than 0\n"},
    {{"--node-radius", "0.0"}, "varlok: --node-radius: 0.0 is not more than 0\n"},
    {{"--height", "10abc"}, "varlok: --height: 10abc is not a number\n"},
    {{"--height", "abc"}, "varlok: --height: abc is not a number\n"},
    {{"--height", "2,5"}, "varlok: --height: 2,5 is not a number\n"},
    {{"--height", " 5"}, "varlok: --height:  5 is not a number\n"},
    {{"--height", "5#"}, "varlok: --height: 5# is not a number\n"},
    {{"--height", "1E"}, "varlok: --height: 1E is not a number\n"},
    {{"--height", "&HG"}, "varlok: --height: &HG is not a number\n"},
    {{"--height", "&9"}, "varlok: --height: &9 is not a number\n"},
    {{"--rings", "&O19"}, "varlok: --rings: &O19 is not a number\n"},
    {{"--height", "&o8"}, "varlok: --height: &o8 is not a number\n"},
    {{"--height", "&H"}, "varlok: --height: &H is not a number\n"},
    {{"--height="}, "varlok: --height: '' is not a number\n"},
    {{"--cut-list="}, "varlok: --cut-list: '' is not text, csv, json, svg or html\n"},
    {{"--cut-list=svg", "--output", "x.svg"}, "varlok: --cut-list: the sheet x.svg would replace the --output file\n"},
    {{"--cut-list=html", "--output", "x.html"}, "varlok: --cut-list: the workbook x.html would replace the --output file\n"},
    {{"--height", "1E39"}, "varlok: --height: 1E39 is too large for a single\n"},
    {{"--x-radius", "1E400"}, "varlok: --x-radius: 1E400 is too large\n"},
    {{"--node-radius", "1E-50"}, "varlok: --node-radius: 1E-50 is too small for a single\n"},
    {{"--link-radius", "7e-46"}, "varlok: --link-radius: 7e-46 is too small for a single\n"},
    {{"--x-radius", "1e-40"}, "varlok: --x-radius: 1e-40 is too small: a single holds it only as a denormal\n"},
    {{"--z-radius", "1E-45"}, "varlok: --z-radius: 1E-45 is too small: a single holds it only as a denormal\n"},
    {{"--height", "1.1754942E-38"},
     "varlok: --height: 1.1754942E-38 is too small: a single holds it only as a denormal\n"},
    {{"--column", "--top-x-radius", "1e-39"},
     "varlok: --top-x-radius: 1e-39 is too small: a single holds it only as a denormal\n"},
    {{"--column", "--top-z-radius", "1e-46"}, "varlok: --top-z-radius: 1e-46 is too small for a single\n"},
    {{"--sectors", "1"}, "varlok: --sectors: 1 is less than 2: a ring of one sector has links of zero length\n"},
    {{"--sectors=&H1", "--no-links"},
     "varlok: --sectors: &H1 is less than 2: a ring of one sector has links of zero length\n"},
    {{"--lattice", "hex"}, "varlok: --lattice: hex is not square or triangle\n"},
    {{"--lattice=Square"}, "varlok: --lattice: Square is not square or triangle\n"},
    {{"--raw"}, "varlok: --raw: a raw file holds panes alone: add --no-links\n"},
    {{"--raw", "--no-links"}, "varlok: --raw: a raw file holds panes alone: add --no-nodes\n"},
    {{"--raw", "--no-nodes"}, "varlok: --raw: a raw file holds panes alone: add --no-links\n"},
    {{"--raw", "--no-links", "--no-nodes", "--no-panes"}, "varlok: --raw: a raw file holds panes: drop --no-panes\n"},
    {{"--top-x-radius", "3"}, "varlok: --top-x-radius: needs --column\n"},
    {{"--top-z-radius=3"}, "varlok: --top-z-radius: needs --column\n"},
    {{"--no-links", "--link-radius", ".1"}, "varlok: --link-radius: given with --no-links\n"},
    {{"--no-nodes", "--node-radius", ".1"}, "varlok: --node-radius: given with --no-nodes\n"},
    {{"--no-panes", "--lattice", "square"}, "varlok: --lattice: given with --no-panes\n"},
    {{"--scene", "--raw", "--no-links", "--no-nodes"}, "varlok: --scene: given with --raw: POV-Ray does not read a raw file\n"},
    {{"--scene", "--format", "obj"}, "varlok: --scene: given with --format\n"},
    {{"--scene", "--output", "x.POV"}, "varlok: --scene: the scene x.POV would replace the --output file\n"},
    {{"--scene=yes"}, "varlok: --scene: takes no value\n"},
    {{"--scene", "--output", "-"}, "varlok: --scene: given with --output -: a scene includes its file by name\n"},
    {{"--geodesic", "61"}, "varlok: --geodesic: 61 is more than 60\n"},
    {{"--geodesic", "3", "--fraction", "hemisphere"},
     "varlok: --fraction: hemisphere: an icosahedron of odd frequency has no equator of links: give R/9\n"},
    {{"--geodesic=5", "--fraction=7/14"},
     "varlok: --fraction: 7/14: T must be 15, the rows of an icosahedron of frequency 5\n"},
    {{"--fraction", "sphere"}, "varlok: --fraction: needs --geodesic\n"},
    {{"--geodesic", "2", "--rings", "4"}, "varlok: --rings: given with --geodesic\n"},
    {{"--name", ""}, "varlok: --name: is empty\n"},
    {{"--name", "sub/tower"}, "varlok: --name: sub/tower holds '/': a name is not a path; give the path with --output\n"},
    {{"--name", "C:\\scenes\\tower"},
     "varlok: --name: C:\\scenes\\tower starts with a drive letter: a name is not a path; give the path with --output\n"},
    {{"--output="}, "varlok: --output: is empty\n"},
    {{"--colour"}, "varlok: --colour: unknown option\n"},
    {{"--heigh=5"}, "varlok: --heigh: unknown option\n"},
    {{"-x"}, "varlok: -x: unknown option\n"},
    {{"-help"}, "varlok: -help: unknown option\n"},
    {{"--height"}, "varlok: --height: needs a value\n"},
    {{"--rings", "5", "--name"}, "varlok: --name: needs a value\n"},
    {{"--column=yes"}, "varlok: --column: takes no value\n"},
    {{"--quiet=1"}, "varlok: --quiet: takes no value\n"},
    {{"--height", "5", "--height", "6"}, "varlok: --height: given twice\n"},
    {{"--no-links", "--no-links"}, "varlok: --no-links: given twice\n"},
    {{"--name=a", "--name", "a"}, "varlok: --name: given twice\n"},
    {{"dome"}, "varlok: dome: unexpected argument\n"},
    {{"-"}, "varlok: -: unexpected argument\n"},
    {{"--height", "5", "--", "extra"}, "varlok: extra: unexpected argument\n"},
    {{"--", "--height"}, "varlok: --height: unexpected argument\n"},
};
// clang-format on

TEST(CommandLineRun, RefusesWithOneLineAndStatusTwoTouchingNoFile) {
  // Each case runs twice: in an empty directory, to show that nothing is created, and in one with
  // old files, to show that nothing is replaced or removed.
  for (const RefusalCase& refusal : kRefusals) {
    SCOPED_TRACE(Describe(refusal.arguments));
    TempDirectory empty;
    const OptionRunResult fresh = RunWithArguments(empty.path(), refusal.arguments);
    EXPECT_TRUE(fresh.exited);
    EXPECT_EQ(fresh.status, 2);
    // The whole text is compared, so a second complaint about the same arguments would fail the
    // case.
    EXPECT_EQ(fresh.err, refusal.line + kTryHelp);
    EXPECT_EQ(fresh.out, "");
    EXPECT_TRUE(FilesIn(empty.path()).empty());

    // Every name a refused run could have written, already there.
    TempDirectory used;
    // Names and contents are both compared afterwards, so a file opened and cut to zero length
    // shows up as well as one that is gone.
    const std::map<std::string, std::string> old = {
        {"VIMO.INC", "old include\r\n"}, {"VIMO.RAW", "old raw\r\n"}, {"out.inc", "old out\r\n"}};
    for (const auto& [name, text] : old) std::ofstream(used / name, std::ios::binary) << text;
    std::vector<std::string> arguments = refusal.arguments;
    // Put in front, not at the end. After {"--rings", "5", "--name"} it would become the value of
    // --name, and after "--" it would count as an unexpected argument, so a different refusal
    // would be tested.
    arguments.insert(arguments.begin(), "--output=out.inc");
    // Cases that give --output themselves name it in their refusal; a second --output would turn
    // that refusal into "given twice", so they run unchanged. Lines that mention it just as
    // advice, as for "sub/tower", are run unchanged too.
    const bool outputGiven = refusal.line.find("--output") != std::string::npos;
    const OptionRunResult again = RunWithArguments(used.path(), outputGiven ? refusal.arguments : arguments);
    EXPECT_EQ(again.status, 2);
    EXPECT_EQ(again.err, refusal.line + kTryHelp);
    EXPECT_EQ(FilesIn(used.path()), old);
  }
}

// A name whose file the file rules refuse ends before the run, as any bad
// value does, and not with "Bad file name" once the run has started.
TEST(CommandLineRun, RefusesANameTheFileRulesRefuseBeforeTheRun) {
  // Run without --output, so the file name has to be made from the name. The first case shows how:
  // a.b.c is put in capitals and gets .INC, which leaves three points in A.B.C.INC.
  const RefusalCase kNames[] = {
      {{"--name", "a.b.c"},
       "varlok: --name: a.b.c makes the file name A.B.C.INC: a file name may hold one '.' at most\n"},
      {{"--name", "my:dome", "--scene"},
       "varlok: --name: my:dome holds ':', which a file name may not hold\n"},
  };
  for (const RefusalCase& refusal : kNames) {
    SCOPED_TRACE(Describe(refusal.arguments));
    TempDirectory dir;
    const OptionRunResult run = RunWithArguments(dir.path(), refusal.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, refusal.line + kTryHelp);
    EXPECT_TRUE(FilesIn(dir.path()).empty());
  }
}

// Shows that the two options are separate: --output decides where the file goes, and --name
// decides what is written inside it. The dialogue run named Tower supplies the expected bytes,
// though its own file is called TOWER.INC.
TEST(CommandLineRun, OutputNamesTheFileAsGivenAndTheNameDeclares) {
  TempDirectory named;
  // The folder has to be there beforehand: a path through a missing folder ends in "Path not
  // found".
  fs::create_directory(named / "sub");
  const OptionRunResult run =
      RunWithArguments(named.path(), {"--name", "Tower", "--output", "sub/a long name.pov"});
  ASSERT_EQ(run.status, 0) << run.err;
  TempDirectory dialogueDir;
  const test::ProcessResult dialogue =
      test::RunVarlokIn(dialogueDir.path(), DialogueInput({.name = "Tower"}));
  // Must hold before at() is called below, which would throw if the dialogue had used another file
  // name.
  ASSERT_EQ(dialogue.files.count("TOWER.INC"), 1u);
  ExpectSameFileSet(FilesIn(named / "sub"), {{"a long name.pov", dialogue.files.at("TOWER.INC")}});
  EXPECT_EQ(FilesIn(named.path()).size(), 1u);  // only the folder
}

// --output - : standard output is the file, byte for byte, whatever its
// format; the summary and the cut list go to standard error, and nothing is
// created.
TEST(CommandLineRun, OutputDashWritesTheFileToStandardOutput) {
  const std::vector<std::string> kKinds[] = {
      {},
      {"--no-links", "--no-nodes", "--raw"},
      {"--format", "obj"},
      {"--format", "off", "--lattice", "triangle"},
      {"--format", "ply", "--column"},
      {"--format", "stl"},
      {"--format", "stl-binary"},
      {"--format", "glb"},
  };
  for (const std::vector<std::string>& kind : kKinds) {
    std::vector<std::string> arguments = kind;
    // A small structure keeps each format's file short, and the cut list puts a second text beside
    // the summary that must stay out of the file's bytes.
    arguments.insert(arguments.end(), {"--rings", "3", "--sectors", "5", "--cut-list"});
    SCOPED_TRACE(Describe(arguments));
    TempDirectory fileDir;
    std::vector<std::string> toFile = arguments;
    // The same name for every format; it is also the key under which the written bytes are looked
    // up below.
    toFile.insert(toFile.end(), {"--output", "structure"});
    const OptionRunResult file = RunWithArguments(fileDir.path(), toFile);
    ASSERT_EQ(file.status, 0) << file.err;
    const std::map<std::string, std::string> written = FilesIn(fileDir.path());
    ASSERT_EQ(written.size(), 1u);
    ASSERT_FALSE(written.at("structure").empty());

    TempDirectory streamDir;
    std::vector<std::string> toStream = arguments;
    toStream.insert(toStream.end(), {"--output", "-"});
    const OptionRunResult stream = RunWithArguments(streamDir.path(), toStream);
    EXPECT_EQ(stream.status, 0) << stream.err;
    // Compared as a truth value, so that a failure prints two sizes and not the bytes of a binary
    // format.
    EXPECT_TRUE(stream.out == written.at("structure"))
        << stream.out.size() << " bytes on standard output, the file has " << written.at("structure").size();
    // Joins all that the file run printed, because with "-" standard output belongs to the file
    // and both texts have to move to standard error, in the same order.
    EXPECT_EQ(stream.err, file.err + file.out);  // the summary and the cut list
    EXPECT_TRUE(stream.err.starts_with("Elements Generated:")) << stream.err;
    EXPECT_TRUE(FilesIn(streamDir.path()).empty());
  }
}

// varlok run in dir with the arguments, its standard output a full disk (/dev/full).
test::ChildRun RunOntoAFullStandardOutput(const TempDirectory& dir,
                                          const std::vector<std::string>& arguments) {
  // Opened here so that a missing device is reported as a test failure. The close-on-exec flag
  // removes this descriptor when the program starts, while the copy that dup2 makes at 1 does not
  // inherit the flag and stays open.
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  EXPECT_GE(full, 0) << "no /dev/full";
  // Built before the child starts, so that the child has no more to do than set its output and
  // directory and run the program.
  const test::Command varlok(VARLOK_BINARY, arguments);
  const test::ChildRun end = test::RunInChild([&] {
    // 120 means the setup failed, and 121 below means Exec came back, which it does just when the
    // program could not be started. Neither is the status 1 the callers expect, so both show up as
    // failures.
    if (dup2(full, 1) < 0 || chdir(dir.path().c_str()) != 0) return 120;
    varlok.Exec();
    return 121;
  });
  if (full >= 0) close(full);
  return end;
}

// --quiet keeps the summary off standard error, so the one line about the full disk can be
// compared exactly.
TEST(CommandLineRun, OutputDashThatCannotBeWrittenFailsTheRun) {
  TempDirectory dir;
  const test::ChildRun end = RunOntoAFullStandardOutput(dir, {"--output", "-", "--quiet"});
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.err, "varlok: standard output: Disk full\n");
  EXPECT_TRUE(FilesIn(dir.path()).empty());
}

// The dialogue's name checks (one "." a name, no "+,:;<=>[]|") are not the
// command line's: --output takes the name exactly as given, "\\" included.
TEST(CommandLineRun, OutputTakesAnyNameExactlyAsGiven) {
  // The default answers give the bytes expected under every name below, so the test also shows
  // that the output name does not find its way into the file.
  TempDirectory dialogueDir;
  const test::ProcessResult dialogue = test::RunVarlokIn(dialogueDir.path(), DialogueInput({}));
  ASSERT_EQ(dialogue.files.count("VIMO.INC"), 1u);
  // The names try repeated points, punctuation, a drive-like beginning, a backslash and a leading
  // point. The backslash must stay an ordinary character of the name and not split it into a
  // folder and a file.
  for (const std::string name :
       {"dome.obj.obj", "a.b.c.inc", "x+y;z=[1]|w.inc", "c:back\\slash.inc", ".hidden"}) {
    SCOPED_TRACE(name);
    TempDirectory dir;
    const OptionRunResult run = RunWithArguments(dir.path(), {"--output", name});
    EXPECT_EQ(run.status, 0) << run.err;
    ExpectSameFileSet(FilesIn(dir.path()), {{name, dialogue.files.at("VIMO.INC")}});
  }
  // A scene beside such a name is named the same way.
  TempDirectory dir;
  // Just the part after the last point is exchanged: hall.v2.inc gives hall.v2.pov, not hall.pov.
  const OptionRunResult run = RunWithArguments(dir.path(), {"--scene", "--output", "hall.v2.inc"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::map<std::string, std::string> files = FilesIn(dir.path());
  EXPECT_EQ(files.count("hall.v2.inc"), 1u);
  EXPECT_EQ(files.count("hall.v2.pov"), 1u);
}

TEST(CommandLineRun, QuietDropsTheSummary) {
  TempDirectory dir;
  // A successful quiet run prints nothing on either stream, so the file is checked as well to show
  // that the run really did its work.
  const OptionRunResult run = RunWithArguments(dir.path(), {"--quiet", "--rings=2", "--sectors=2"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(FilesIn(dir.path()).count("VIMO.INC"), 1u);
}

// Status 1 stands for a run that was accepted and then failed, unlike the status 2 of refused
// options.
TEST(CommandLineRun, AFileErrorIsReportedOnStandardErrorWithStatusOne) {
  TempDirectory dir;
  const OptionRunResult missing = RunWithArguments(dir.path(), {"--output", "no/such/dir.inc"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "varlok: no/such/dir.inc: Path not found\n");
  EXPECT_TRUE(FilesIn(dir.path()).empty());
}

TEST(CommandLineRun, AFullDiskIsReportedWithTheFileAndKeepsTheOldFile) {
  TempDirectory dir;
  // Old contents under the default name show whether a failed write damages what was there before.
  std::ofstream(dir / "VIMO.INC", std::ios::binary) << "old include\r\n";
  const OptionRunResult full = RunWithArguments(dir.path(), {"--rings", "40"}, 4096);
  EXPECT_TRUE(full.exited);
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.out, "");
  EXPECT_EQ(full.err, "varlok: VIMO.INC: Disk full\n");
  // Comparing the whole directory checks two things at once: the old bytes are kept, and no
  // half-written file is left beside them.
  EXPECT_EQ(FilesIn(dir.path()), (std::map<std::string, std::string>{{"VIMO.INC", "old include\r\n"}}));
}

// Without --quiet the summary goes to standard output, which is full here. The run must then
// report failure even though the structure itself goes to an ordinary file.
TEST(CommandLineRun, ASummaryThatCannotBeWrittenFailsTheRun) {
  TempDirectory dir;
  const test::ChildRun end = RunOntoAFullStandardOutput(dir, {"--rings=2"});
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 1);
  // Exactly one line means that the first newline is also the last character: in "varlok: x\n" it
  // is at 9 of 10. An empty text fails starts_with first, so size() - 1 is not reached with a size
  // of zero.
  EXPECT_TRUE(end.err.starts_with("varlok: ") && end.err.find('\n') == end.err.size() - 1)
      << "one line on standard error: " << end.err;
}

// Held by the pause hook after its first whole block, the run has its new
// file beside the old one; SIGTERM then ends the run, and the old file stays
// as it was, with nothing left beside it.
TEST(CommandLineRun, ASignalWhileWritingKeepsTheOldFile) {
  const std::string old = "old include\r\n";
  TempDirectory dir;
  std::ofstream(dir / "VIMO.INC", std::ios::binary) << old;
  // The largest counts the options take make a file well over one block, so the pause comes while
  // there is still more to write.
  const test::Command varlok(VARLOK_BINARY, {"--rings=200", "--sectors=200"},
                             {{"VARLOK_TEST_PAUSE_BETWEEN_BLOCKS", "1"}});
  // Counts the calls of whenStopped. Without it the test could pass the checks inside the callback
  // simply because they had not run.
  int stops = 0;
  const test::ChildRun end = test::RunInChild(
      [&] {
        if (chdir(dir.path().c_str()) != 0) return 120;
        varlok.Exec();
        return 121;
      },
      {.whenStopped = [&](test::ChildProcess& child) {
        ++stops;
        std::map<std::string, std::string> files = FilesIn(dir.path());
        // With [] a missing file reads as an empty text and fails the comparison, where at() would
        // throw inside the callback.
        EXPECT_EQ(files["VIMO.INC"], old);
        // Once the old file is taken out, the one entry left must be the new file, so the test
        // does not need to know its temporary name.
        files.erase("VIMO.INC");
        ASSERT_EQ(files.size(), 1u) << "the new file beside the old one";
        // 128u << 10 is 131072 bytes: the pause must come with the first block completely in the
        // file.
        EXPECT_EQ(files.begin()->second.size(), 128u << 10) << "one whole block";
        EXPECT_EQ(kill(child.pid(), SIGTERM), 0);  // handled once it is continued
      }});
  EXPECT_EQ(stops, 1);
  // The run has to end by the signal itself and not by an exit of its own; status then holds the
  // signal's number.
  EXPECT_FALSE(end.exited);
  EXPECT_EQ(end.status, SIGTERM);
  EXPECT_EQ(end.out, "");
  // The partly written file seen during the pause must be gone by now, with the old one unchanged.
  EXPECT_EQ(FilesIn(dir.path()), (std::map<std::string, std::string>{{"VIMO.INC", old}}));
}

TEST(CommandLineRun, HelpListsEveryOptionAndVersionThePackageVersion) {
  // Written as the help prints them, values included, so a format or unit added to the help must
  // be added here. The man page check below cuts each entry down to the bare option.
  const char* const kEveryOption[] = {"--column",
                                      "--x-radius",
                                      "--z-radius",
                                      "--top-x-radius",
                                      "--top-z-radius",
                                      "--height",
                                      "--rings",
                                      "--sectors",
                                      "--no-links",
                                      "--no-nodes",
                                      "--no-panes",
                                      "--link-radius",
                                      "--node-radius",
                                      "--lattice square|triangle",
                                      "--raw",
                                      "--name NAME",
                                      "--output PATH",
                                      "--quiet",
                                      "-h, --help",
                                      "--version",
                                      "--format obj|off|ply|stl|stl-binary|glb",
                                      "--scene",
                                      "--cut-list[=text|csv|json|svg|html]",
                                      "--geodesic N",
                                      "--polyhedron icosahedron|octahedron",
                                      "--fraction sphere|hemisphere|R/T",
                                      "--unit mm|cm|m|in|ft",
                                      "--hub-offset LENGTH"};
  // The last case shows that --help is answered even after another option, and that no structure
  // is written for it.
  for (const std::vector<std::string>& asked :
       {std::vector<std::string>{"--help"}, {"-h"}, {"--rings=5", "--help"}}) {
    SCOPED_TRACE(Describe(asked));
    TempDirectory dir;
    const OptionRunResult help = RunWithArguments(dir.path(), asked);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with("Usage: varlok"));
    for (const char* option : kEveryOption) EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_TRUE(FilesIn(dir.path()).empty());
  }
  // The man page documents each one, its dashes escaped as roff wants them.
  const std::string manPage = test::ReadFile(fs::path(VARLOK_SOURCE_DIR) / "man" / "varlok.1");
  // A copy, not a reference, because the text is cut down step by step.
  for (std::string option : kEveryOption) {
    // Drops a short form in front. In "-h, --help" the dashes start at 4 and the space before them
    // is at 3, so the text from 4 on is kept. In "--name NAME" no space is found, npos + 1 wraps
    // to 0, and the whole text stays.
    option = option.substr(option.rfind(' ', option.find("--")) + 1);
    // Drops the value: "--name NAME" becomes "--name" and "--cut-list[=text|csv|json|svg|html]"
    // becomes "--cut-list". With none of these characters present, the option is kept whole.
    option = option.substr(0, option.find_first_of(" [|"));
    std::string escaped;
    // Each dash gets a backslash, so "--x-radius" is looked up as "\-\-x\-radius".
    for (const char c : option) escaped += c == '-' ? "\\-" : std::string(1, c);
    EXPECT_NE(manPage.find(escaped), std::string::npos) << option << " is not in the man page";
  }
  TempDirectory dir;
  const OptionRunResult version = RunWithArguments(dir.path(), {"--version"});
  EXPECT_EQ(version.status, 0);
  // Compared in full, so a change of the version number or of the licence line has to be made here
  // too.
  EXPECT_EQ(version.out, "varlok 1.0.0\nCopyright (c) 2026 the varlok authors, under the MIT License\n");
  EXPECT_EQ(version.err, "");
}

}  // namespace
}  // namespace varlok
