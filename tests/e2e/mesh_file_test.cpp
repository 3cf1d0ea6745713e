// The mesh files against the include file of the same structure: the test
// reads each format with a small reader of its own and finds the include
// file's points, triangles (corner for corner, in order) and links in it, and
// the counts the summary line gives. Their coordinates, read back as singles,
// are checked bit for bit against a quad-precision reference of the shape.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/node_point.h"
#include "base/structure_params.h"
#include "support/argument_run.h"
#include "support/file_text.h"
#include "support/mesh_cases.h"
#include "support/mesh_formats.h"
#include "support/mesh_read.h"
#include "support/reference_shape.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;
  std::string out;
};

// Runs program in dir with the arguments; gives its status (-1 after a signal) and standard output.
RunResult RunIn(const fs::path& dir, const std::string& program, const std::vector<std::string>& arguments) {
  const test::ArgumentRunResult run = test::RunProgram(dir, program, arguments);
  return {run.exited ? run.status : -1, run.out};
}

using test::BitsOf;
using test::Include;
using test::KeyOf;
using test::MeshFileName;
using test::Point;
using test::PointBits;
using test::PointKey;
using test::ReadInclude;
using test::ReadMesh;

// The summary's counts: links, nodes, panes.
std::array<long, 3> SummaryCounts(const std::string& out) {
  static const std::regex summary(R"(Links=\s*(\d+) Nodes=\s*(\d+) Panes=\s*(\d+))");
  std::smatch match;
  if (!std::regex_search(out, match, summary)) {
    ADD_FAILURE() << "no summary in: " << out;
    return {};
  }
  return {std::stol(match[1]), std::stol(match[2]), std::stol(match[3])};
}

// The formats every mesh test writes and reads back, written out by hand, are
// the ones the README promises and the ones --help lists, in the same order:
// a format dropped from the program or its usage fails here, and its cases
// in the tests that read it back.
TEST(MeshFormats, TheReadmeAndTheHelpListTheFormatsTheTestsReadBack) {
  EXPECT_EQ(test::ReadmeMeshFormats(), test::kMeshFormats) << "the README's mesh files section";
  EXPECT_EQ(test::HelpMeshFormats(), test::kMeshFormats) << "the --format line of --help";
}

struct Case {
  const char* label;
  std::vector<std::string> arguments;
};

class MeshFileTest : public ::testing::TestWithParam<Case> {};

void ExpectMeshHolds(const ReadMesh& mesh, const Include& include, long panes, bool withEdges,
                     const std::vector<std::array<PointKey, 2>>& links) {
  std::set<Point> distinct(mesh.vertices.begin(), mesh.vertices.end());
  EXPECT_EQ(distinct.size(), mesh.vertices.size()) << "a point written twice";
  EXPECT_EQ(mesh.vertices.size(), include.points.size());
  for (const Point& p : mesh.vertices)
    EXPECT_TRUE(include.points.count(KeyOf(p))) << p[0] << ' ' << p[1] << ' ' << p[2];
  ASSERT_EQ(static_cast<long>(mesh.faces.size()), panes);
  ASSERT_EQ(mesh.faces.size(), include.panes.size());
  const long count = static_cast<long>(mesh.vertices.size());
  // The panes in the include file's order, each with its corners; a mesh winds
  // them its own way (outwards), so only the corners are compared here.
  for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
    std::multiset<PointKey> corners;
    for (int c = 0; c < 3; ++c) {
      const long at = mesh.faces[f][c];
      ASSERT_TRUE(at >= 0 && at < count) << "face " << f;
      corners.insert(KeyOf(mesh.vertices[at]));
    }
    EXPECT_EQ(corners, std::multiset<PointKey>(include.panes[f].begin(), include.panes[f].end()))
        << "face " << f;
  }
  if (!withEdges) return;
  ASSERT_EQ(mesh.edges.size(), links.size());
  for (std::size_t e = 0; e < mesh.edges.size(); ++e) {
    for (int end = 0; end < 2; ++end) {
      const long at = mesh.edges[e][end];
      ASSERT_TRUE(at >= 0 && at < count) << "edge " << e;
      EXPECT_EQ(KeyOf(mesh.vertices[at]), links[e][end]) << "edge " << e;
    }
  }
}

void ExpectLfLines(const std::string& text) {
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line.find('\r'), std::string::npos) << "CR in " << line;
  }
}

// What each format holds besides the panes, and how its bytes are laid out.
struct FormatHolds {
  const char* format;
  bool links;      // the links as edges: OBJ's l lines, PLY's edge element
  bool textLines;  // ASCII lines with LF ends
};

// clang-format off
constexpr FormatHolds kFormatsHold[] = {
    {"obj",        true,  true},
    {"off",        false, true},
    {"ply",        true,  true},
    {"stl",        false, true},
    {"stl-binary", false, false},
};
// clang-format on

TEST_P(MeshFileTest, HoldsTheIncludeFilesPointsPanesAndLinks) {
  const Case& c = GetParam();
  test::TempDirectory dir;
  const RunResult include = RunIn(dir.path(), VARLOK_BINARY, c.arguments);
  ASSERT_EQ(include.status, 0);
  const Include expected = ReadInclude(test::ReadFile(dir.path() / "VIMO.INC"));
  const std::array<long, 3> counts = SummaryCounts(include.out);
  for (const FormatHolds& holds : kFormatsHold) {
    const std::string format = holds.format;
    SCOPED_TRACE(format);
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--format", format});
    const RunResult run = RunIn(dir.path(), VARLOK_BINARY, arguments);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out, include.out) << "the summary line changed";
    const std::string text = test::ReadFile(dir.path() / MeshFileName(format));
    if (holds.textLines) ExpectLfLines(text);
    ExpectMeshHolds(test::ReadMeshFile(format, text, "Vimo"), expected, counts[2], holds.links,
                    expected.links);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Structures, MeshFileTest,
    ::testing::Values(Case{"DefaultDome", {"--name", "Vimo"}},
                      Case{"Column", {"--column", "--top-x-radius", "2", "--height", "12"}},
                      Case{"TriangleLattice", {"--lattice", "triangle", "--rings", "7"}},
                      Case{"PanesOnly", {"--no-links", "--no-nodes", "--x-radius", "8", "--z-radius", "4"}}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.label; });

// ---- Coordinates to the bit ----
//
// Every vertex coordinate of every format, read back with strtof, is the
// single the structure holds: the set of vertex points equals, bit for bit,
// the node points of the quad reference plus the dome's apex.

struct Structure {
  const char* label;
  bool column;
  bool triangle;
  // Whole numbers exact in a single, or 1e-45, nearest the least denormal 0x00000001 by
  // far: the single a reply stores is the nearest single to the text, as strtof gives it.
  const char* xRadius;
  const char* zRadius;
  const char* height;
  const char* topXRadius;  // columns only
  const char* topZRadius;
  const char* rings;
  const char* sectors;
};
void PrintTo(const Structure& row, std::ostream* out) { *out << row.label; }

std::vector<std::string> ArgumentsOf(const Structure& s) {
  std::vector<std::string> arguments{
      "--x-radius", s.xRadius, "--z-radius", s.zRadius, "--height",  s.height,
      "--rings",    s.rings,   "--sectors",  s.sectors, "--lattice", s.triangle ? "triangle" : "square"};
  if (s.column)
    arguments.insert(arguments.end(),
                     {"--column", "--top-x-radius", s.topXRadius, "--top-z-radius", s.topZRadius});
  return arguments;
}

StructureParams ParamsOf(const Structure& s) {
  StructureParams params;
  params.structure = s.column ? StructureKind::Column : StructureKind::Dome;
  params.baseRadiusX = std::strtof(s.xRadius, nullptr);
  params.baseRadiusZ = std::strtof(s.zRadius, nullptr);
  params.height = std::strtof(s.height, nullptr);
  if (s.column) {
    params.topRadiusX = std::strtof(s.topXRadius, nullptr);
    params.topRadiusZ = std::strtof(s.topZRadius, nullptr);
  }
  params.verticalSections = static_cast<int16_t>(std::stoi(s.rings));
  params.horizontalSections = static_cast<int16_t>(std::stoi(s.sectors));
  params.lattice = s.triangle ? LatticeKind::Staggered : LatticeKind::Square;
  return params;
}

// The node points the panes reach, and the dome's apex. The square(ish)
// lattice takes every sector of every ring; the staggered one (even H) on ring
// r the sectors s with r + s odd, and its dome cap every sector of the top ring.
std::set<PointBits> ExpectedPoints(const Structure& s) {
  const StructureParams params = ParamsOf(s);
  const test::ReferenceShape reference = test::ComputeReferenceShape(params);
  const int ringCount = static_cast<int>(reference.rings.size());
  std::set<PointBits> points;
  for (int ring = 1; ring <= ringCount; ++ring) {
    for (int sector = 1; sector <= params.horizontalSections; ++sector) {
      const bool cap = !s.column && ring == ringCount;
      if (s.triangle && (ring + sector) % 2 == 0 && !cap) continue;
      const NodePoint& p = reference.nodes[ring - 1][sector - 1];
      points.insert(BitsOf({p.x, p.y, p.z}));
    }
  }
  // The apex is (0, height, 0): its x and z are the literal 0, +0.
  if (!s.column) points.insert(BitsOf({0.0f, params.height, 0.0f}));
  return points;
}

std::string Describe(const PointBits& bits) {
  char text[128];
  std::snprintf(text, sizeof text, "(%.9g, %.9g, %.9g) = (%08x, %08x, %08x)",
                static_cast<double>(std::bit_cast<float>(bits[0])),
                static_cast<double>(std::bit_cast<float>(bits[1])),
                static_cast<double>(std::bit_cast<float>(bits[2])), bits[0], bits[1], bits[2]);
  return text;
}

// The points of one set missing from the other, the first few of them.
std::string Missing(const std::set<PointBits>& from, const std::set<PointBits>& in) {
  std::string list;
  int shown = 0;
  for (const PointBits& p : from) {
    if (in.count(p) || ++shown > 8) continue;
    list += "\n  " + Describe(p);
  }
  return list;
}

class MeshCoordinateTest : public ::testing::TestWithParam<Structure> {};

TEST_P(MeshCoordinateTest, EveryVertexIsAStoredSingleToTheBit) {
  const Structure& s = GetParam();
  const std::set<PointBits> expected = ExpectedPoints(s);
  test::TempDirectory dir;
  for (const std::string& format : test::kMeshFormats) {
    SCOPED_TRACE(format);
    EXPECT_TRUE(test::Offers(format)) << "--help lists no --format " << format;
    std::vector<std::string> arguments = ArgumentsOf(s);
    arguments.insert(arguments.end(), {"--format", format});
    ASSERT_EQ(RunIn(dir.path(), VARLOK_BINARY, arguments).status, 0);
    const ReadMesh mesh =
        test::ReadMeshFile(format, test::ReadFile(dir.path() / MeshFileName(format)), "Vimo");
    std::set<PointBits> found;
    for (const Point& p : mesh.vertices) found.insert(BitsOf(p));
    EXPECT_EQ(found.size(), mesh.vertices.size()) << "a point written twice";
    EXPECT_EQ(found.size(), expected.size());
    EXPECT_EQ(Missing(expected, found), "") << "stored points not in the file";
    EXPECT_EQ(Missing(found, expected), "") << "points in the file that the structure does not hold";
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Structures, MeshCoordinateTest,
    ::testing::Values(
        //        label              column triangle x        z       height topX   topZ   V      H
        Structure{"DefaultDome",     false, false,   "5",     "5",    "5",   "",    "",    "10",  "20"},
        Structure{"EllipticalDome",  false, false,   "8",     "4",    "6",   "",    "",    "12",  "24"},
        Structure{"NarrowingColumn", true,  false,   "4",     "4",    "12",  "2",   "2",   "10",  "20"},
        Structure{"TriangleDome",    false, true,    "5",     "5",    "5",   "",    "",    "7",   "20"},
        Structure{"TriangleColumn",  true,  true,    "3",     "6",    "9",   "6",   "3",   "5",   "12"},
        Structure{"LargeDome",       false, false,   "150",   "1000", "250", "",    "",    "16",  "36"},
        Structure{"LargeColumn",     true,  false,   "1000",  "150",  "500", "100", "400", "9",   "30"},
        Structure{"FullDome",        false, false,   "5",     "5",    "5",   "",    "",    "200", "200"},
        Structure{"StaggeredColumn", true,  true,    "5",     "5",    "5",   "3",   "3",   "10",  "24"},
        Structure{"FineEllipse",     false, false,   "8",     "4",    "6",   "",    "",    "20",  "40"},
        // The least normal single as x radius (the options refuse a denormal one): x of
        // -0 and +0 near the quarter turns, and denormals. H odd: no two sectors mirror
        // each other, so no two points differ only in the sign of a zero (the mesh
        // shares such points as one vertex).
        Structure{"TinyXRadius",     false, false,   "1.1754944E-38", "5", "5", "", "",   "10",  "15"}),
    [](const ::testing::TestParamInfo<Structure>& param) { return param.param.label; });
// clang-format on

struct Refusal {
  const char* label;
  std::vector<std::string> arguments;
  const char* line;
};

class MeshRefusalTest : public ::testing::TestWithParam<Refusal> {};

// Refused with status 2 and nothing created.
TEST_P(MeshRefusalTest, CreatesNothing) {
  const Refusal& r = GetParam();
  test::TempDirectory dir;
  const test::ArgumentRunResult run = test::RunWithArguments(dir.path(), r.arguments);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, std::string("varlok: ") + r.line + "\nTry 'varlok --help' for more information.\n");
  EXPECT_TRUE(test::FilesIn(dir.path()).empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, MeshRefusalTest,
    ::testing::Values(
        Refusal{"OffWithoutPanes", {"--format", "off", "--no-panes"}, "--format: off needs panes"},
        Refusal{"StlWithoutPanes", {"--format", "stl", "--no-panes"}, "--format: stl needs panes"},
        Refusal{"BinaryStlWithoutPanes", {"--format", "stl-binary", "--no-panes"}, "--format: stl-binary needs panes"},
        Refusal{"SceneWithAMesh", {"--format", "obj", "--scene"}, "--scene: given with --format"},
        Refusal{"GlbOfNodesAlone", {"--format", "glb", "--no-links", "--no-panes"},
                "--format: glb needs panes or links: it holds no lone nodes"},
        Refusal{"GlbOfNothingAtAll", {"--format", "glb", "--no-links", "--no-panes", "--no-nodes"},
                "--format: glb needs panes or links: it holds no lone nodes"},
        Refusal{"GlbWithRaw", {"--format", "glb", "--raw", "--no-links", "--no-nodes"}, "--format: given with --raw"},
        Refusal{"UnknownFormat", {"--format", "dxf"}, "--format: dxf is not obj, off, ply, stl, stl-binary or glb"},
        Refusal{"WithRaw", {"--format", "obj", "--raw", "--no-links", "--no-nodes"}, "--format: given with --raw"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return param.param.label; });
// clang-format on

// A real consumer: assimp reads the same vertex and face counts.
TEST(MeshFileAssimpTest, ReadsTheCounts) {
  if (RunIn(fs::temp_directory_path(), "sh", {"-c", "command -v assimp"}).status != 0) {
    GTEST_SKIP() << "assimp is not installed (Debian: assimp-utils)";
  }
  test::TempDirectory dir;
  for (const std::string format : {"obj", "off", "ply", "stl", "stl-binary"}) {
    SCOPED_TRACE(format);
    // Panes alone: assimp counts an OBJ's lines as faces too.
    const RunResult run = RunIn(dir.path(), VARLOK_BINARY, {"--no-links", "--no-nodes", "--format", format});
    ASSERT_EQ(run.status, 0);
    const RunResult info = RunIn(dir.path(), "assimp", {"info", MeshFileName(format)});
    ASSERT_EQ(info.status, 0) << info.out;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(info.out, match, std::regex(R"(Vertices:\s*(\d+)[\s\S]*Faces:\s*(\d+))")))
        << info.out;
    // The default dome: 10 rings of 20 points and the apex; 9 rings of 40 halves and 20 cap panes.
    // STL repeats the corners: assimp gives it no shared vertices to count.
    if (format.rfind("stl", 0) != 0) {
      EXPECT_EQ(std::stol(match[1]), 201);
    }
    EXPECT_EQ(std::stol(match[2]), 380);
  }
}

}  // namespace
}  // namespace varlok
