// The GLB file as a run writes it, read by real consumers: the Khronos glTF
// Validator (node, with the npm package installed in the build's node_tools)
// reports no error and no warning, and the file's own JSON, as node reads it,
// counts the structure's points, its panes' corners and its links' ends;
// assimp finds the same triangles and lines. A test whose tool is missing
// reports itself skipped.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/argument_run.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string& tool) {
  return test::RunProgram(fs::temp_directory_path(), "sh", {"-c", "command -v " + tool}).status == 0;
}

// Where scripts/test.sh and CI install gltf-validator (tests/e2e/tools/install_node_tools.sh).
fs::path NodeTools() { return VARLOK_NODE_TOOLS; }

// Each "key rest" line of the script's output; keys that repeat keep every rest.
std::multimap<std::string, std::string> KeyedLines(const std::string& text) {
  std::multimap<std::string, std::string> keyed;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t space = line.find(' ');
    keyed.emplace(line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1));
  }
  return keyed;
}

std::vector<std::string> All(const std::multimap<std::string, std::string>& keyed, const std::string& key) {
  std::vector<std::string> values;
  for (auto [at, end] = keyed.equal_range(key); at != end; ++at) values.push_back(at->second);
  return values;
}

// The summary line's count of an element ("Links=80,000").
long SummaryCount(const std::string& summary, const std::string& element) {
  std::smatch match;
  if (!std::regex_search(summary, match, std::regex(element + R"(=\s*([0-9,]+))"))) return -1;
  std::string digits = match[1];
  std::erase(digits, ',');
  return std::stol(digits);
}

struct GlbRun {
  const char* label;
  std::vector<std::string> arguments;
  // Worked by hand. A dome of V rings of H sectors: V * H points and the
  // apex, (V - 1) * H * 2 square halves and H cap panes, V * H ring links and
  // V * H links up. The triangle column of V = 10, H = 24: V + 1 rings of the
  // 12 points of one parity each, 12 pairs of panes in each of the V bands,
  // 12 pairs of links in each of the V - 1 lower bands.
  long points, panes, links;
  const char* name;  // the node's and the mesh's
};

// clang-format off
const GlbRun kRuns[] = {
    {"DefaultDome", {}, 201, 380, 400, "Vimo"},
    {"TriangleColumn",
     {"--column", "--top-x-radius", "3", "--top-z-radius", "3", "--lattice", "triangle", "--sectors", "24"},
     132, 240, 216, "Vimo"},
    {"PanesOnlyEllipticalDome",
     {"--x-radius", "8", "--z-radius", "4", "--height", "6", "--rings", "20", "--sectors", "40",
      "--no-links", "--no-nodes"},
     801, 1560, 0, "Vimo"},
    {"LargestDome", {"--rings", "200", "--sectors", "200"}, 40001, 79800, 80000, "Vimo"},
    {"LinksOnly", {"--no-nodes", "--no-panes", "--name", "Frame"}, 201, 0, 400, "Frame"},
};
// clang-format on

class GltfValidatorTest : public ::testing::TestWithParam<GlbRun> {};

TEST_P(GltfValidatorTest, ReportsNoErrorNorWarningAndTheCounts) {
  if (!OnPath("node")) GTEST_SKIP() << "node is not installed (Debian: nodejs)";
  if (!fs::exists(NodeTools() / "node_modules" / "gltf-validator" / "package.json")) {
    GTEST_SKIP() << "gltf-validator is not installed: npm install --prefix " << NodeTools().string()
                 << " gltf-validator";
  }
  const GlbRun& run = GetParam();
  test::TempDirectory dir;
  std::vector<std::string> arguments = run.arguments;
  arguments.insert(arguments.end(), {"--format", "glb", "--output", "run.glb"});
  const test::ArgumentRunResult written = test::RunWithArguments(dir.path(), arguments);
  ASSERT_EQ(written.status, 0) << written.err;
  const fs::path script = fs::path(VARLOK_SOURCE_DIR) / "tests" / "e2e" / "tools" / "validate_gltf.mjs";
  const test::ArgumentRunResult validated =
      test::RunProgram(dir.path(), "node", {script.string(), NodeTools().string(), "run.glb"});
  ASSERT_EQ(validated.status, 0) << validated.out << validated.err;
  const auto report = KeyedLines(validated.out);
  EXPECT_EQ(All(report, "errors"), std::vector<std::string>{"0"}) << validated.out;
  EXPECT_EQ(All(report, "warnings"), std::vector<std::string>{"0"}) << validated.out;

  // The include file of the same options counts the same panes and links.
  EXPECT_EQ(SummaryCount(written.out, "Panes"), run.panes);
  EXPECT_EQ(SummaryCount(written.out, "Links"), run.links);
  std::vector<std::string> primitives;
  if (run.panes > 0) primitives.push_back("4 " + std::to_string(3 * run.panes));  // TRIANGLES
  if (run.links > 0) primitives.push_back("1 " + std::to_string(2 * run.links));  // LINES
  EXPECT_EQ(All(report, "mode"), primitives) << validated.out;
  EXPECT_EQ(All(report, "positions"),
            std::vector<std::string>(primitives.size(), std::to_string(run.points)));
  EXPECT_EQ(All(report, "node"), std::vector<std::string>{run.name});
  EXPECT_EQ(All(report, "mesh"), std::vector<std::string>{run.name});
  EXPECT_EQ(All(report, "generator"), std::vector<std::string>{"varlok 1.0.0"});
}

INSTANTIATE_TEST_SUITE_P(Runs, GltfValidatorTest, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<GlbRun>& param) { return param.param.label; });

// assimp makes a mesh of each primitive: the default dome's triangles and lines over its 201 points.
TEST(GlbAssimpTest, ReadsTheTrianglesAndTheLines) {
  if (!OnPath("assimp")) GTEST_SKIP() << "assimp is not installed (Debian: assimp-utils)";
  test::TempDirectory dir;
  ASSERT_EQ(test::RunWithArguments(dir.path(), {"--format", "glb"}).status, 0);
  const test::ArgumentRunResult info = test::RunProgram(dir.path(), "assimp", {"info", "VIMO.GLB"});
  ASSERT_EQ(info.status, 0) << info.out;
  std::vector<std::string> meshes;
  const std::regex mesh(R"(\[(\d+) / \d+ / (\d+) \| (\w+)\])");
  for (auto it = std::sregex_iterator(info.out.begin(), info.out.end(), mesh); it != std::sregex_iterator();
       ++it) {
    meshes.push_back((*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str());
  }
  EXPECT_EQ(meshes, (std::vector<std::string>{"201 380 triangle", "201 400 line"})) << info.out;
}

TEST(GlbFile, IsNamedLikeTheIncludeFile) {
  test::TempDirectory dir;
  ASSERT_EQ(test::RunWithArguments(dir.path(), {"--format", "glb", "--name", "Tower", "--column"}).status, 0);
  const auto files = test::FilesIn(dir.path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files.begin()->first, "TOWER.GLB");
  EXPECT_TRUE(files.begin()->second.starts_with("glTF"));
}

}  // namespace
}  // namespace varlok
