// Reading the options: the values stored are the dialogue's, bit for bit
// (hand-worked singles), a parameter left out keeps what an empty reply keeps,
// and the file name is the dialogue's unless --output names it.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include "base/fatal_error.h"
#include "files/file_name.h"

#include <bit>
#include <cstdint>
#include <optional>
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

// Each form of the cut list; the sheet and the workbook beside whichever file the run writes.
TEST(CommandLine, TheCutListFormAndTheSheetBesideTheFile) {
  const struct {
    std::vector<std::string> arguments;
    CutListForm form;
    std::string sheet;     // the sheet's path, or "" for a form on standard output
    std::string workbook;  // the workbook's path (the sheet names it), or "" for a form on standard output
  } cases[] = {
      {{"--cut-list"}, CutListForm::Text, "", ""},
      {{"--cut-list=text"}, CutListForm::Text, "", ""},
      {{"--cut-list=csv"}, CutListForm::Csv, "", ""},
      {{"--cut-list=json"}, CutListForm::Json, "", ""},
      {{"--cut-list=svg"}, CutListForm::Svg, "VIMO.SVG", "VIMO.HTML"},
      {{"--cut-list=svg", "--format", "glb", "--name", "Tower"}, CutListForm::Svg, "TOWER.SVG", "TOWER.HTML"},
      {{"--cut-list=svg", "--output", "out/dome.inc"}, CutListForm::Svg, "out/dome.svg", "out/dome.html"},
      {{"--cut-list=svg", "--format", "obj", "--output", "dome.obj.obj"},
       CutListForm::Svg,
       "dome.obj.svg",
       "dome.obj.html"},
      // The file on standard output: the sheet takes NAME's file name.
      {{"--cut-list=svg", "--name", "Hall", "--output", "-"}, CutListForm::Svg, "HALL.SVG", "HALL.HTML"},
      {{"--cut-list=html"}, CutListForm::Html, "", "VIMO.HTML"},
      {{"--cut-list=html", "--output", "out/Dome.Inc"}, CutListForm::Html, "", "out/Dome.html"},
      {{"--cut-list=html", "--name", "Hall", "--output", "-"}, CutListForm::Html, "", "HALL.HTML"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
    const CommandLine line = ReadCommandLine(c.arguments);
    ASSERT_EQ(line.kind, CommandLine::Run) << line.refusal;
    ASSERT_TRUE(line.request.cutList.has_value());
    EXPECT_EQ(*line.request.cutList, c.form);
    EXPECT_EQ(line.request.sheetPath, c.sheet);
    EXPECT_EQ(line.request.workbookPath, c.workbook);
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

// The cut list's unit and hub offset: read only with a cut list, the unit
// one of five names, the offset any number, negative too.
TEST(CommandLine, TheCutListsUnitAndHubOffset) {
  ExpectRefusals({
      {{"--rings", "3", "--unit", "mm"}, "--unit: needs --cut-list"},
      {{"--rings", "3", "--hub-offset", "40"}, "--hub-offset: needs --cut-list"},
      {{"--cut-list", "--unit", "yd"}, "--unit: yd is not mm, cm, m, in or ft"},
      {{"--cut-list", "--unit", "MM"}, "--unit: MM is not mm, cm, m, in or ft"},
      {{"--cut-list", "--unit="}, "--unit: '' is not mm, cm, m, in or ft"},
      {{"--cut-list", "--hub-offset", "4cm"}, "--hub-offset: 4cm is not a number"},
      {{"--cut-list", "--hub-offset", "1e999"}, "--hub-offset: 1e999 is too large"},
      {{"--cut-list=svg", "--unit", "ft", "--hub-offset", "-0.25"}, ""},
  });
  const struct {
    std::vector<std::string> arguments;
    LengthUnit unit;
    std::optional<double> hubOffset;
  } cases[] = {
      {{"--cut-list"}, LengthUnit::Own, std::nullopt},
      {{"--cut-list", "--unit", "mm", "--hub-offset", "40"}, LengthUnit::Millimetre, 40},
      {{"--cut-list=json", "--unit=cm"}, LengthUnit::Centimetre, std::nullopt},
      {{"--cut-list", "--unit", "m", "--hub-offset", "-.05"}, LengthUnit::Metre, -0.05},
      {{"--cut-list", "--unit", "in", "--hub-offset=1.5"}, LengthUnit::Inch, 1.5},
      {{"--cut-list", "--unit", "ft"}, LengthUnit::Foot, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const CommandLine line = ReadCommandLine(c.arguments);
    ASSERT_EQ(line.kind, CommandLine::Run) << line.refusal;
    EXPECT_EQ(line.request.cutListUnits.unit, c.unit);
    EXPECT_EQ(line.request.cutListUnits.hubOffset, c.hubOffset);
  }
}

// The boards' stock and kerf: lengths of the cut list, each refused alone or out of range.
TEST(CommandLine, TheBoardsStockAndKerf) {
  const RunRequest boards = ReadCommandLine({"--cut-list=json", "--stock", "2400", "--kerf", ".5"}).request;
  EXPECT_EQ(boards.stock, std::optional<double>(2400));
  EXPECT_EQ(boards.kerf, 0.5);
  EXPECT_EQ(ReadCommandLine({"--cut-list", "--stock=1E1"}).request.stock, std::optional<double>(10));
  EXPECT_EQ(ReadCommandLine({"--cut-list", "--stock=3"}).request.kerf, 0.0);
  EXPECT_FALSE(ReadCommandLine({"--cut-list"}).request.stock.has_value());
  ExpectRefusals({
      {{"--stock", "2"}, "--stock: needs --cut-list"},
      {{"--cut-list", "--kerf", "2"}, "--kerf: needs --stock"},
      {{"--cut-list", "--stock", "0"}, "--stock: 0 is not more than 0"},
      {{"--cut-list", "--stock", "-3"}, "--stock: -3 is not more than 0"},
      {{"--cut-list", "--stock", "2m"}, "--stock: 2m is not a number"},
      {{"--cut-list", "--stock", "2", "--kerf", "-1"}, "--kerf: -1 is less than 0"},
      {{"--cut-list", "--stock", "2", "--kerf", "0"}, ""},
  });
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

// The dome each geodesic line asks for: the rows kept worked by hand from the
// polyhedron's rows, 3 x frequency for the icosahedron, 2 x for the octahedron.
TEST(CommandLine, AGeodesicDomesFrequencyPolyhedronAndRowsKept) {
  constexpr Polyhedron kIcosahedron = Polyhedron::Icosahedron;
  constexpr Polyhedron kOctahedron = Polyhedron::Octahedron;
  const struct {
    std::vector<std::string> arguments;
    int frequency;
    Polyhedron polyhedron;
    int keptRows;
  } kCases[] = {
      // The defaults: the hemisphere where the equator is a ring of links,
      // else the (3V + 1) / 2 rows just below it.
      {{"--geodesic", "2"}, 2, kIcosahedron, 3},
      {{"--geodesic", "3"}, 3, kIcosahedron, 5},
      {{"--geodesic=1"}, 1, kIcosahedron, 2},
      {{"--geodesic", "5"}, 5, kIcosahedron, 8},
      {{"--geodesic", "&H10"}, 16, kIcosahedron, 24},
      {{"--geodesic", "60"}, 60, kIcosahedron, 90},
      {{"--geodesic", "3", "--polyhedron", "octahedron"}, 3, kOctahedron, 3},
      {{"--geodesic", "1", "--polyhedron=octahedron"}, 1, kOctahedron, 1},
      {{"--geodesic", "4", "--polyhedron", "icosahedron"}, 4, kIcosahedron, 6},
      // The words.
      {{"--geodesic", "4", "--fraction", "sphere"}, 4, kIcosahedron, 12},
      {{"--geodesic", "60", "--fraction", "sphere"}, 60, kIcosahedron, 180},
      {{"--geodesic", "4", "--fraction", "hemisphere"}, 4, kIcosahedron, 6},
      {{"--geodesic", "3", "--polyhedron", "octahedron", "--fraction", "hemisphere"}, 3, kOctahedron, 3},
      {{"--geodesic", "5", "--polyhedron", "octahedron", "--fraction", "sphere"}, 5, kOctahedron, 10},
      // R of the T rows, at its ends too.
      {{"--geodesic", "5", "--fraction", "8/15"}, 5, kIcosahedron, 8},
      {{"--geodesic", "5", "--fraction=7/15"}, 5, kIcosahedron, 7},
      {{"--geodesic", "5", "--fraction", "1/15"}, 5, kIcosahedron, 1},
      {{"--geodesic", "5", "--fraction", "15/15"}, 5, kIcosahedron, 15},
      {{"--geodesic", "5", "--fraction", "08/015"}, 5, kIcosahedron, 8},
      {{"--geodesic", "3", "--fraction", "6/9"}, 3, kIcosahedron, 6},
      // 3/8 and 5/8: the 3V icosahedron's names, elsewhere plain R/T.
      {{"--geodesic", "3", "--fraction", "3/8"}, 3, kIcosahedron, 4},
      {{"--geodesic", "3", "--fraction", "5/8"}, 3, kIcosahedron, 5},
      {{"--geodesic", "4", "--polyhedron", "octahedron", "--fraction", "3/8"}, 4, kOctahedron, 3},
      {{"--geodesic", "4", "--polyhedron", "octahedron", "--fraction", "5/8"}, 4, kOctahedron, 5},
  };
  for (const auto& c : kCases) {
    std::string line;
    for (const std::string& argument : c.arguments) line += argument + " ";
    SCOPED_TRACE(line);
    const StructureParams params = Read(c.arguments);
    ASSERT_TRUE(params.geodesic.has_value());
    EXPECT_EQ(params.geodesic->frequency, c.frequency);
    EXPECT_EQ(params.geodesic->polyhedron, c.polyhedron);
    EXPECT_EQ(params.geodesic->keptRows, c.keptRows);
  }
  EXPECT_FALSE(Read({"--quiet"}).geodesic.has_value());
}

// A geodesic dome's size is the ellipsoid's semi-axes, and its elements and
// files are asked for as a lattice's.
TEST(CommandLine, AGeodesicDomeTakesTheSizeAndTheElementsAsALatticeDoes) {
  const StructureParams round = Read({"--geodesic", "2"});
  EXPECT_EQ(round.structure, StructureKind::Dome);
  EXPECT_EQ(round.baseRadiusX, 5.0f);
  EXPECT_EQ(round.baseRadiusZ, 5.0f);
  EXPECT_EQ(round.height, 5.0f);
  EXPECT_TRUE(round.withLinks && round.withNodes && round.withPanes);
  EXPECT_EQ(std::bit_cast<uint32_t>(round.linkRadius), 0x3D4CCCCDu);
  EXPECT_EQ(std::bit_cast<uint32_t>(round.nodeRadius), 0x3D75C28Fu);

  const StructureParams oval =
      Read({"--x-radius", "4", "--geodesic", "2", "--z-radius=3", "--height", "2.5"});
  EXPECT_EQ(oval.baseRadiusX, 4.0f);
  EXPECT_EQ(oval.baseRadiusZ, 3.0f);
  EXPECT_EQ(oval.height, 2.5f);

  const CommandLine raw =
      ReadCommandLine({"--geodesic", "3", "--no-links", "--no-nodes", "--raw", "--name", "Ball"});
  ASSERT_EQ(raw.kind, CommandLine::Run) << raw.refusal;
  EXPECT_EQ(raw.request.params.fileKind, FileKind::Raw);
  EXPECT_EQ(raw.request.outputPath, "BALL.RAW");
  EXPECT_EQ(raw.request.params.linkRadius, 0.0f);

  const CommandLine mesh =
      ReadCommandLine({"--geodesic", "4", "--no-panes", "--link-radius", "1D-1", "--node-radius", ".5",
                       "--format", "glb", "--cut-list=svg", "--quiet"});
  ASSERT_EQ(mesh.kind, CommandLine::Run) << mesh.refusal;
  EXPECT_FALSE(mesh.request.params.withPanes);
  EXPECT_EQ(std::bit_cast<uint32_t>(mesh.request.params.linkRadius), 0x3DCCCCCDu);
  EXPECT_EQ(mesh.request.params.nodeRadius, 0.5f);
  EXPECT_EQ(mesh.request.mesh, MeshFormat::Glb);
  EXPECT_EQ(mesh.request.outputPath, "VIMO.GLB");
  EXPECT_EQ(mesh.request.sheetPath, "VIMO.SVG");
  EXPECT_TRUE(mesh.request.quiet);

  const CommandLine scene = ReadCommandLine({"--geodesic", "2", "--scene", "--output", "dome.inc"});
  ASSERT_EQ(scene.kind, CommandLine::Run) << scene.refusal;
  EXPECT_EQ(scene.request.scenePath, "dome.pov");
}

TEST(CommandLine, RefusesAGeodesicDomeItCannotBuild) {
  const std::string kNotAFraction = " is not sphere, hemisphere or R/T";
  ExpectRefusals({
      {{"--geodesic", "0"}, "--geodesic: 0 is less than 1"},
      {{"--geodesic", "61"}, "--geodesic: 61 is more than 60"},
      {{"--geodesic", "2.5"}, "--geodesic: 2.5 is not a whole number"},
      {{"--geodesic", "x"}, "--geodesic: x is not a number"},
      {{"--geodesic", ""}, "--geodesic: '' is not a number"},
      {{"--geodesic", "2", "--polyhedron", "cube"}, "--polyhedron: cube is not icosahedron or octahedron"},
      {{"--geodesic", "2", "--polyhedron", "Octahedron"},
       "--polyhedron: Octahedron is not icosahedron or octahedron"},
      // No equator of links at an odd frequency of the icosahedron.
      {{"--geodesic", "3", "--fraction", "hemisphere"},
       "--fraction: hemisphere: an icosahedron of odd frequency has no equator of links: give R/9"},
      {{"--geodesic", "1", "--fraction", "hemisphere"},
       "--fraction: hemisphere: an icosahedron of odd frequency has no equator of links: give R/3"},
      // T is the whole polyhedron's rows; R is 1 to T.
      {{"--geodesic", "5", "--fraction", "7/14"},
       "--fraction: 7/14: T must be 15, the rows of an icosahedron of frequency 5"},
      {{"--geodesic", "4", "--polyhedron", "octahedron", "--fraction", "5/12"},
       "--fraction: 5/12: T must be 8, the rows of an octahedron of frequency 4"},
      {{"--geodesic", "5", "--fraction", "3/8"},
       "--fraction: 3/8: T must be 15, the rows of an icosahedron of frequency 5"
       " (3/8 and 5/8 name rows of the 3V icosahedron alone)"},
      {{"--geodesic", "3", "--polyhedron", "octahedron", "--fraction", "5/8"},
       "--fraction: 5/8: T must be 6, the rows of an octahedron of frequency 3"},
      {{"--geodesic", "5", "--fraction", "0/15"}, "--fraction: 0/15: R must be 1 to 15"},
      {{"--geodesic", "5", "--fraction", "16/15"}, "--fraction: 16/15: R must be 1 to 15"},
      {{"--geodesic", "5", "--fraction", "99999999999999999999/15"},
       "--fraction: 99999999999999999999/15: R must be 1 to 15"},
      {{"--geodesic", "5", "--fraction", "1/99999999999999999999"},
       "--fraction: 1/99999999999999999999: T must be 15, the rows of an icosahedron of frequency 5"},
      {{"--geodesic", "5", "--fraction", "1/"}, "--fraction: 1/" + kNotAFraction},
      {{"--geodesic", "5", "--fraction", "/3"}, "--fraction: /3" + kNotAFraction},
      {{"--geodesic", "5", "--fraction", "a/b"}, "--fraction: a/b" + kNotAFraction},
      {{"--geodesic", "5", "--fraction", "1/3/15"}, "--fraction: 1/3/15" + kNotAFraction},
      {{"--geodesic", "5", "--fraction", "-1/15"}, "--fraction: -1/15" + kNotAFraction},
      {{"--geodesic", "5", "--fraction", "8"}, "--fraction: 8" + kNotAFraction},
      {{"--geodesic", "5", "--fraction", "Sphere"}, "--fraction: Sphere" + kNotAFraction},
      {{"--geodesic", "5", "--fraction", ""}, "--fraction: ''" + kNotAFraction},
      // Its options alone, and the lattice's not beside it.
      {{"--fraction", "1/2"}, "--fraction: needs --geodesic"},
      {{"--polyhedron", "octahedron"}, "--polyhedron: needs --geodesic"},
      {{"--geodesic", "2", "--column"}, "--column: given with --geodesic"},
      {{"--geodesic", "2", "--rings", "3"}, "--rings: given with --geodesic"},
      {{"--sectors", "4", "--geodesic", "2"}, "--sectors: given with --geodesic"},
      {{"--geodesic", "2", "--lattice", "triangle"}, "--lattice: given with --geodesic"},
      {{"--geodesic", "2", "--top-x-radius", "3"}, "--top-x-radius: given with --geodesic"},
      {{"--geodesic", "2", "--top-z-radius", "3"}, "--top-z-radius: given with --geodesic"},
      // As for a lattice, a raw file holds panes alone.
      {{"--geodesic", "2", "--raw", "--no-nodes"}, "--raw: a raw file holds panes alone: add --no-links"},
  });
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
