// Reading the options: the values stored are the dialogue's, bit for bit
// (hand-worked singles), a parameter left out keeps what an empty reply keeps,
// and the file name is the dialogue's unless --output names it.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include "base/fatal_error.h"
#include "files/file_name.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace varlok {
namespace {

StructureParams Read(const std::vector<std::string>& arguments) {
  const CommandLine line = ReadCommandLine(arguments);
  EXPECT_EQ(line.kind, CommandLine::Run) << line.refusal;
  return line.request.params;
}

struct SingleCase {
  std::string text;
  uint32_t bits;  // the single nearest the decimal value, worked by hand
};

TEST(CommandLine, NumbersAreStoredAsTheDialogueStoresThem) {
  // clang-format off
  const SingleCase kCases[] = {
      {"7.5", 0x40F00000},  {"1E2", 0x42C80000}, {".05", 0x3D4CCCCD}, {"&H10", 0x41800000},
      {"&O17", 0x41700000}, {"&17", 0x41700000}, {"1D-1", 0x3DCCCCCD}, {"5.", 0x40A00000},
      {"0.1", 0x3DCCCCCD},  {"3e0", 0x40400000},
  };
  // clang-format on
  for (const SingleCase& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(std::bit_cast<uint32_t>(Read({"--height", c.text}).height), c.bits);
    EXPECT_EQ(std::bit_cast<uint32_t>(Read({"--link-radius=" + c.text}).linkRadius), c.bits);
  }
  EXPECT_EQ(Read({"--rings", "1E2"}).verticalSections, 100);
  EXPECT_EQ(Read({"--sectors=&H10"}).horizontalSections, 16);
}

// The smallest values each kind of field keeps: the shape's radii and height
// a normal single, an element's radius any single above 0 (denormals too).
TEST(CommandLine, TheSmallestValuesKept) {
  EXPECT_EQ(std::bit_cast<uint32_t>(Read({"--height", "1.1754944E-38"}).height), 0x00800000u);
  EXPECT_EQ(std::bit_cast<uint32_t>(Read({"--x-radius", "1.17549435E-38"}).baseRadiusX), 0x00800000u);
  EXPECT_EQ(std::bit_cast<uint32_t>(Read({"--link-radius", "1e-45"}).linkRadius), 0x00000001u);
  // 1E-40 / 2^-149 = 71362.38...
  EXPECT_EQ(std::bit_cast<uint32_t>(Read({"--node-radius", "1e-40"}).nodeRadius), 0x000116C2u);
  EXPECT_EQ(Read({"--sectors", "2"}).horizontalSections, 2);
}

TEST(CommandLine, ALeftOutParameterKeepsTheEmptyRepliesValue) {
  const StructureParams dome = Read({"--quiet"});
  EXPECT_EQ(dome.structure, StructureKind::Dome);
  EXPECT_EQ(dome.baseRadiusX, 5.0f);
  EXPECT_EQ(dome.height, 5.0f);
  EXPECT_EQ(dome.verticalSections, 10);
  EXPECT_EQ(dome.horizontalSections, 20);
  EXPECT_EQ(dome.withLinks, true);
  EXPECT_EQ(std::bit_cast<uint32_t>(dome.linkRadius), 0x3D4CCCCDu);
  EXPECT_EQ(std::bit_cast<uint32_t>(dome.nodeRadius), 0x3D75C28Fu);
  EXPECT_EQ(dome.lattice, LatticeKind::Square);
  EXPECT_EQ(dome.fileKind, FileKind::Scene);
  EXPECT_EQ(dome.baseName, "Vimo");

  // Radii of what is not generated stay unset, as the dialogue never asks.
  const StructureParams bare = Read({"--no-links", "--no-nodes"});
  EXPECT_EQ(bare.linkRadius, 0.0f);
  EXPECT_EQ(bare.nodeRadius, 0.0f);

  const StructureParams column = Read({"--column", "--top-x-radius", "2"});
  EXPECT_EQ(column.structure, StructureKind::Column);
  EXPECT_EQ(column.topRadiusX, 2.0f);
  EXPECT_EQ(column.topRadiusZ, 5.0f);

  const StructureParams raw = Read({"--no-links", "--no-nodes", "--raw", "--lattice", "triangle"});
  EXPECT_EQ(raw.fileKind, FileKind::Raw);
  EXPECT_EQ(raw.lattice, LatticeKind::Staggered);
}

TEST(CommandLine, TheFileIsTheDialoguesUnlessOutputNamesIt) {
  struct Case {
    std::vector<std::string> arguments;
    std::string path;
  };
  const Case kCases[] = {
      {{"--quiet"}, "VIMO.INC"},
      {{"--name", "LongerThan8"}, "LONGERTH.INC"},
      {{"--name=tri", "--no-links", "--no-nodes", "--raw"}, "TRI.RAW"},
      {{"--name", "Tower", "--output", "out/tower scene.pov"}, "out/tower scene.pov"},
      {{"--output=lower.inc"}, "lower.inc"},
  };
  for (const Case& c : kCases) {
    const CommandLine line = ReadCommandLine(c.arguments);
    ASSERT_EQ(line.kind, CommandLine::Run) << line.refusal;
    EXPECT_EQ(line.request.outputPath, c.path);
  }
  EXPECT_EQ(ReadCommandLine({"--name", "Tower", "--output", "x.inc"}).request.params.baseName, "Tower");
  // Only --output's name is used as given; "-" is standard output.
  EXPECT_FALSE(ReadCommandLine({"--name", "Tower"}).request.namesAsGiven);
  const RunRequest named = ReadCommandLine({"--output", "a.b.inc"}).request;
  EXPECT_TRUE(named.namesAsGiven);
  EXPECT_FALSE(named.toStandardOutput);
  EXPECT_TRUE(ReadCommandLine({"--output=-"}).request.toStandardOutput);
}

// Each form of the cut list; the sheet beside whichever file the run writes.
TEST(CommandLine, TheCutListFormAndTheSheetBesideTheFile) {
  const struct {
    std::vector<std::string> arguments;
    CutListForm form;
    std::string sheet;  // the sheet's path, or "" for a form on standard output
  } cases[] = {
      {{"--cut-list"}, CutListForm::Text, ""},
      {{"--cut-list=text"}, CutListForm::Text, ""},
      {{"--cut-list=csv"}, CutListForm::Csv, ""},
      {{"--cut-list=json"}, CutListForm::Json, ""},
      {{"--cut-list=svg"}, CutListForm::Svg, "VIMO.SVG"},
      {{"--cut-list=svg", "--format", "glb", "--name", "Tower"}, CutListForm::Svg, "TOWER.SVG"},
      {{"--cut-list=svg", "--output", "out/dome.inc"}, CutListForm::Svg, "out/dome.svg"},
      {{"--cut-list=svg", "--format", "obj", "--output", "dome.obj.obj"}, CutListForm::Svg, "dome.obj.svg"},
      // The file on standard output: the sheet takes NAME's file name.
      {{"--cut-list=svg", "--name", "Hall", "--output", "-"}, CutListForm::Svg, "HALL.SVG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
    const CommandLine line = ReadCommandLine(c.arguments);
    ASSERT_EQ(line.kind, CommandLine::Run) << line.refusal;
    ASSERT_TRUE(line.request.cutList.has_value());
    EXPECT_EQ(*line.request.cutList, c.form);
    EXPECT_EQ(line.request.sheetPath, c.sheet);
  }
  EXPECT_FALSE(ReadCommandLine({"--quiet"}).request.cutList.has_value());
}

struct RefusalCase {
  std::vector<std::string> arguments;
  std::string refusal;  // "" for a line that runs
};

void ExpectRefusals(const std::vector<RefusalCase>& cases) {
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.arguments[1]);
    const CommandLine line = ReadCommandLine(c.arguments);
    EXPECT_EQ(line.kind, c.refusal.empty() ? CommandLine::Run : CommandLine::Refused) << line.refusal;
    EXPECT_EQ(line.refusal, c.refusal);
  }
}

// A folder or a drive is --output's, whatever else is given.
TEST(CommandLine, ANameIsNotAPath) {
  const std::string kPointer = ": a name is not a path; give the path with --output";
  ExpectRefusals({
      {{"--name", "sub/tower"}, "--name: sub/tower holds '/'" + kPointer},
      {{"--name", "sub\\tower"}, "--name: sub\\tower holds '\\'" + kPointer},
      {{"--name", "tower/", "--output", "x.inc"}, "--name: tower/ holds '/'" + kPointer},
      {{"--name", "C:\\scenes\\tower"}, "--name: C:\\scenes\\tower starts with a drive letter" + kPointer},
      {{"--name", "d:tower", "--output", "x.inc"}, "--name: d:tower starts with a drive letter" + kPointer},
      {{"--name", "1:x"}, "--name: 1:x holds ':', which a file name may not hold"},
  });
}

// The names the run makes from NAME pass the file rules, or the line is
// refused: where the run makes none (--output names the file), any NAME runs.
TEST(CommandLine, ANameTheFileRulesRefuseIsRefusedBeforeTheRun) {
  const std::string kDot = ": a file name may hold one '.' at most";
  ExpectRefusals({
      {{"--name", "a.b.c"}, "--name: a.b.c makes the file name A.B.C.INC" + kDot},
      {{"--name", "a.b", "--format", "obj"}, "--name: a.b makes the file name A.B.OBJ" + kDot},
      {{"--name", "."}, "--name: . makes the file name ..INC" + kDot},
      {{"--name", "my:dome"}, "--name: my:dome holds ':', which a file name may not hold"},
      {{"--name", "x\"y", "--raw", "--no-links", "--no-nodes"},
       "--name: x\"y holds '\"', which a file name may not hold"},
      {{"--name", "a\tb"}, "--name: a\tb holds the control character 9, which a file name may not hold"},
      // The sheet of a file on standard output is named from NAME.
      {{"--name", "a.b", "--output", "-", "--cut-list=svg"},
       "--name: a.b makes the file name A.B.INC" + kDot},
      {{"--name", "a.b", "--output", "-"}, ""},
      {{"--name", "my:dome", "--output", "dome.inc", "--scene"}, ""},
      {{"--name", "abcdefgh:x"}, ""},  // the cut leaves ':' out of the file's name
      {{"--name", "caf\xE9 dome"}, ""},
  });
}

// The command line refuses exactly the names whose file the run would refuse:
// a character the file rules add or drop shows here.
TEST(CommandLine, RefusesTheCharactersTheRunRefuses) {
  for (int code = 1; code < 256; ++code) {
    const char c = static_cast<char>(code);
    if (c == '/' || c == '\\') continue;  // a path, refused for that
    const std::string name = std::string("ab") + c + "d";
    SCOPED_TRACE(code);
    bool runRefuses = false;
    try {
      CheckedFilePath(name + ".INC");  // upper-casing changes letters alone, which pass
    } catch (const RunEnded& ended) {
      runRefuses = ended.number() == ErrorNumber::BadFileName;
    }
    EXPECT_EQ(ReadCommandLine({"--name", name}).kind == CommandLine::Refused, runRefuses);
  }
}

TEST(CommandLine, HelpAndVersionAnswerWhereTheyAreMet) {
  EXPECT_EQ(ReadCommandLine({"-h"}).kind, CommandLine::Help);
  EXPECT_EQ(ReadCommandLine({"--height=5", "--help", "--bad"}).kind, CommandLine::Help);
  EXPECT_EQ(ReadCommandLine({"--version"}).kind, CommandLine::Version);
  // A fault before them is reported first.
  EXPECT_EQ(ReadCommandLine({"--bad", "--help"}).refusal, "--bad: unknown option");
  EXPECT_EQ(ReadCommandLine({"--", "--help"}).refusal, "--help: unexpected argument");
}

}  // namespace
}  // namespace varlok
