// Every mesh format of four structures read by the programs people load them
// with: assimp (every format), admesh (both STLs) and three.js's loaders under
// node (OBJ, PLY, both STLs, GLB). Each must find the include file's panes
// and links, and admesh must find nothing to turn or fix.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/argument_run.h"
#include "support/json_value.h"
#include "support/mesh_cases.h"
#include "support/mesh_read.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::MeshCase;

bool Installed(const std::string& program) {
  const test::ArgumentRunResult run =
      test::RunProgram(fs::temp_directory_path(), "sh", {"-c", "command -v " + program + " >/dev/null"});
  return run.exited && run.status == 0;
}

class MeshConsumerTest : public ::testing::TestWithParam<MeshCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::Offers(GetParam().format)) << "--help lists no --format " << GetParam().format;
  }
};

// ---- assimp ----

class MeshAssimpTest : public MeshConsumerTest {};

// `assimp info` lists each mesh it made: "    1 (Vimo): [201 / 0 / 380 | triangle]",
// and the least and greatest point: "Minimum point      (-5.000000 0.000000 -5.000000)".
TEST_P(MeshAssimpTest, FindsThePanesLinksAndExtents) {
  if (!Installed("assimp")) GTEST_SKIP() << "assimp is not installed (Debian: assimp-utils)";
  const MeshCase& c = GetParam();
  test::TempDirectory dir;
  const test::Include include = test::IncludeOf(c, dir.path());
  const fs::path file = test::WriteMesh(c, dir.path());
  const test::ArgumentRunResult info =
      test::RunProgram(dir.path(), "assimp", {"info", file.filename().string()});
  ASSERT_TRUE(info.exited && info.status == 0) << info.out << info.err;

  long triangles = 0, lines = 0, triangleVertices = 0, others = 0;
  static const std::regex meshLine(R"(\n\s*\d+ \(.*\): \[(\d+) / \d+ / (\d+) \| (\w+)\])");
  for (auto it = std::sregex_iterator(info.out.begin(), info.out.end(), meshLine);
       it != std::sregex_iterator(); ++it) {
    const long vertices = std::stol((*it)[1]), faces = std::stol((*it)[2]);
    const std::string type = (*it)[3];
    if (type == "triangle") {
      triangles += faces;
      triangleVertices += vertices;
    } else if (type == "line") {
      lines += faces;
    } else {
      others += faces;
    }
  }
  EXPECT_EQ(triangles, static_cast<long>(include.panes.size())) << info.out;
  EXPECT_EQ(others, 0) << "faces neither triangles nor lines\n" << info.out;
  // assimp drops a PLY's edges; it counts OBJ's and glTF's.
  if (c.format == "obj" || c.format == "glb") {
    EXPECT_EQ(lines, static_cast<long>(include.links.size())) << info.out;
  }
  // It makes each STL facet's corners vertices of their own, joining only some.
  if (c.format.rfind("stl", 0) != 0) {
    EXPECT_EQ(triangleVertices, static_cast<long>(test::PaneCorners(include).size())) << info.out;
  }

  std::smatch least, greatest;
  const std::string number = R"((-?[0-9.]+))";
  ASSERT_TRUE(std::regex_search(info.out, least,
                                std::regex("Minimum point\\s*\\(" + number + " " + number + " " + number)))
      << info.out;
  ASSERT_TRUE(std::regex_search(info.out, greatest,
                                std::regex("Maximum point\\s*\\(" + number + " " + number + " " + number)))
      << info.out;
  const std::set<test::PointKey> corners = test::PaneCorners(include);
  for (std::size_t axis = 0; axis < 3; ++axis) {
    long low = corners.begin()->at(axis), high = low;
    for (const test::PointKey& p : corners) {
      low = std::min(low, p[axis]);
      high = std::max(high, p[axis]);
    }
    // Six decimals against the include file's five: the two roundings part them by at most 0.55E-5.
    EXPECT_LE(std::fabs(std::stod(least[axis + 1]) * 1e5 - static_cast<double>(low)), 0.55)
        << "axis " << axis;
    EXPECT_LE(std::fabs(std::stod(greatest[axis + 1]) * 1e5 - static_cast<double>(high)), 0.55)
        << "axis " << axis;
  }
}

INSTANTIATE_TEST_SUITE_P(Structures, MeshAssimpTest, ::testing::ValuesIn(test::MeshCases(test::kMeshFormats)),
                         [](const ::testing::TestParamInfo<MeshCase>& param) { return param.param.label; });

// ---- admesh ----

class MeshAdmeshTest : public MeshConsumerTest {};

// The number after "NAME :" in admesh's report, -1 when it is not there.
long Figure(const std::string& report, const std::string& name) {
  std::smatch match;
  if (!std::regex_search(report, match, std::regex(name + R"(\s*:\s*(\d+))"))) return -1;
  return std::stol(match[1]);
}

// Checked as it stands: exact edges, directions and normals, without
// --nearby or --fill-holes, whose new facets (a dome's open base) admesh
// would then turn and count among the reversed.
TEST_P(MeshAdmeshTest, TurnsAndFixesNothing) {
  if (!Installed("admesh")) GTEST_SKIP() << "admesh is not installed (Debian: admesh)";
  const MeshCase& c = GetParam();
  test::TempDirectory dir;
  const test::Include include = test::IncludeOf(c, dir.path());
  const fs::path file = test::WriteMesh(c, dir.path());
  const test::ArgumentRunResult run = test::RunProgram(
      dir.path(), "admesh", {"--exact", "--normal-directions", "--normal-values", file.filename().string()});
  ASSERT_TRUE(run.exited && run.status == 0) << run.out << run.err;
  const std::string& report = run.out;
  EXPECT_EQ(Figure(report, "Number of facets"), static_cast<long>(include.panes.size())) << report;
  EXPECT_EQ(Figure(report, "Number of parts"), 1) << report;
  EXPECT_EQ(Figure(report, "Degenerate facets"), 0) << report;
  EXPECT_EQ(Figure(report, "Facets reversed"), 0) << report;
  EXPECT_EQ(Figure(report, "Normals fixed"), 0) << report;
  EXPECT_EQ(Figure(report, "Backwards edges"), 0) << report;
}

INSTANTIATE_TEST_SUITE_P(Structures, MeshAdmeshTest,
                         ::testing::ValuesIn(test::MeshCases({"stl", "stl-binary"})),
                         [](const ::testing::TestParamInfo<MeshCase>& param) { return param.param.label; });

// ---- three.js ----

class MeshThreeTest : public MeshConsumerTest {};

// tests/e2e/tools/three_counts.mjs loads the file with three.js's loader for
// its format and prints the triangles of its meshes and the segments of its
// line segments as JSON.
TEST_P(MeshThreeTest, LoadsEveryPaneAsATriangle) {
  const fs::path tools = VARLOK_NODE_TOOLS;
  if (!Installed("node")) GTEST_SKIP() << "node is not installed (Debian: nodejs)";
  if (!fs::exists(tools / "node_modules/three/package.json")) {
    GTEST_SKIP() << "three is not installed in " << tools << " (npm install --prefix " << tools.string()
                 << " three)";
  }
  const MeshCase& c = GetParam();
  test::TempDirectory dir;
  const test::Include include = test::IncludeOf(c, dir.path());
  const fs::path file = test::WriteMesh(c, dir.path());
  const std::string script = std::string(VARLOK_SOURCE_DIR) + "/tests/e2e/tools/three_counts.mjs";
  const std::string loader = c.format.substr(0, c.format.find('-'));
  const test::ArgumentRunResult run =
      test::RunProgram(dir.path(), "node", {script, tools.string(), file.filename().string(), loader});
  ASSERT_TRUE(run.exited && run.status == 0) << run.out << run.err;
  const std::optional<test::JsonValue> counts = test::ParseJson(run.out);
  ASSERT_TRUE(counts) << run.out;
  EXPECT_EQ((*counts).Whole("triangles"), static_cast<long>(include.panes.size())) << run.out;
  // PLYLoader reads no edges; OBJ's l lines and glTF's LINES become line segments.
  if (c.format == "obj" || c.format == "glb") {
    EXPECT_EQ((*counts).Whole("segments"), static_cast<long>(include.links.size())) << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Structures, MeshThreeTest,
                         ::testing::ValuesIn(test::MeshCases({"obj", "ply", "stl", "stl-binary", "glb"})),
                         [](const ::testing::TestParamInfo<MeshCase>& param) { return param.param.label; });

}  // namespace
}  // namespace varlok
