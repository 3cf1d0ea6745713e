// --scene: the built program writes a scene beside the include file that
// includes it by name and places its unions under their declared names; the
// include file is the one a run without --scene writes, and the example
// scene users copy is the same scene for the default name. How the scene
// frames what it shows is checked by rendering it (tests/render).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/argument_run.h"
#include "support/file_text.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::FilesIn;
using test::RunWithArguments;
using test::TempDirectory;

// From the "#version" line on: what follows the opening comment.
std::string SceneBody(const std::string& scene) {
  const std::size_t version = scene.find("#version 3.7;\n");
  return version == std::string::npos ? std::string() : scene.substr(version);
}

// The scene with the lines that declare its box taken out, and those lines.
struct BoxLines {
  std::string rest;
  std::string lines;
};
BoxLines TakeBoxLines(const std::string& scene) {
  const std::size_t from = scene.find("\n// The box that holds the structure:");
  const std::size_t last = scene.find("#declare BoxHigh = ", from);
  if (from == std::string::npos || last == std::string::npos) return {scene, ""};
  const std::size_t to = scene.find('\n', last) + 1;
  return {scene.substr(0, from) + scene.substr(to), scene.substr(from, to - from)};
}

TEST(SceneFile, TheDefaultRunsSceneIsTheExampleScene) {
  TempDirectory withScene;
  const test::ArgumentRunResult run = RunWithArguments(withScene.path(), {"--scene"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Elements Generated: Links=   400 Nodes=   201 Panes=   380\n");
  EXPECT_EQ(run.err, "");
  TempDirectory without;
  ASSERT_EQ(RunWithArguments(without.path(), {"--quiet"}).status, 0);
  const auto files = FilesIn(withScene.path());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files.at("VIMO.INC"), test::ReadFile(without / "VIMO.INC"));
  const std::string& scene = files.at("VIMO.POV");
  EXPECT_EQ(scene.find('\r'), std::string::npos) << "LF line ends";
  EXPECT_EQ(scene.rfind("// The structure of VIMO.INC,", 0), 0u);
  EXPECT_NE(scene.find("//   povray +IVIMO.POV "), std::string::npos);
  // The box: radius 5 and height 5, node radius .06 (the single nearest, widened in double),
  // each coordinate written as the single nearest it.
  const BoxLines box = TakeBoxLines(scene);
  EXPECT_EQ(box.lines,
            "\n// The box that holds the structure: every node and link end widened by its\n"
            "// radius, and every pane corner.\n"
            "#declare BoxLow = <-5.06, -0.06, -5.06>;\n"
            "#declare BoxHigh = <5.06, 5.06, 5.06>;\n");
  EXPECT_NE(scene.find("#include \"VIMO.INC\"\n" + box.lines), std::string::npos)
      << "right after the include";
  // The example scene is the same scene, measuring the box with POV-Ray.
  const std::string example = test::ReadFile(fs::path(VARLOK_SOURCE_DIR) / "examples" / "vimo_scene.pov");
  ASSERT_FALSE(SceneBody(example).empty());
  EXPECT_EQ(SceneBody(box.rest), SceneBody(example));
}

// The box of structures whose extremes are known by hand: the largest radius
// of the elements written widens it, and a structure of nothing has none.
TEST(SceneFile, TheBoxHoldsThePointsWidenedByTheLargestElementRadius) {
  const struct {
    std::vector<std::string> arguments;
    const char* lines;  // the two declarations, or nothing
  } cases[] = {
      {{"--link-radius", ".5", "--node-radius", ".25"},
       "#declare BoxLow = <-5.5, -0.5, -5.5>;\n#declare BoxHigh = <5.5, 5.5, 5.5>;\n"},
      {{"--no-links", "--no-nodes"}, "#declare BoxLow = <-5, 0, -5>;\n#declare BoxHigh = <5, 5, 5>;\n"},
      {{"--no-links", "--no-panes", "--node-radius", "2", "--x-radius", "8", "--z-radius", "4", "--height",
        "6"},
       "#declare BoxLow = <-10, -2, -6>;\n#declare BoxHigh = <10, 8, 6>;\n"},
      {{"--column", "--top-x-radius", "2", "--top-z-radius", "7", "--height", "12", "--no-nodes",
        "--no-links"},
       "#declare BoxLow = <-5, 0, -7>;\n#declare BoxHigh = <5, 12, 7>;\n"},
      {{"--no-links", "--no-nodes", "--no-panes"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    TempDirectory dir;
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("--scene");
    ASSERT_EQ(RunWithArguments(dir.path(), arguments).status, 0);
    const std::string lines = TakeBoxLines(test::ReadFile(dir / "VIMO.POV")).lines;
    const std::size_t declarations = lines.find("#declare");
    EXPECT_EQ(declarations == std::string::npos ? "" : lines.substr(declarations), c.lines);
  }
}

// Where the scene goes, what it includes and which unions it places.
TEST(SceneFile, BesideTheIncludeFileNamingItAndItsUnions) {
  const struct {
    std::vector<std::string> arguments;
    const char* directory;  // made before the run
    const char* include;    // the files written, from the run's directory
    const char* scene;
    const char* includeLine;
    const char* prefix;  // of the declared unions
  } cases[] = {
      {{"--name", "Tower"}, "", "TOWER.INC", "TOWER.POV", "#include \"TOWER.INC\"", "Tower"},
      {{"--name", "dome", "--output", "sub/DOME.INC"},
       "sub",
       "sub/DOME.INC",
       "sub/DOME.POV",
       "#include \"DOME.INC\"",
       "dome"},
      {{"--name", "my dome"}, "", "MY DOME.INC", "MY DOME.POV", "#include \"MY DOME.INC\"", "my_dome"},
      {{"--output", "Sub/dir/.INC"}, "Sub/dir", "Sub/dir/.INC", "Sub/dir/.POV", "#include \".INC\"", "Vimo"},
      {{"--name", "2x", "--output", "out/t.inc"},
       "out",
       "out/t.inc",
       "out/t.pov",
       "#include \"t.inc\"",
       "_2x"},
      {{"--output", "plain"}, "", "plain", "plain.pov", "#include \"plain\"", "Vimo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.include);
    TempDirectory dir;
    if (*c.directory != '\0') fs::create_directories(dir / c.directory);
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("--scene");
    const test::ArgumentRunResult run = RunWithArguments(dir.path(), arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(fs::is_regular_file(dir / c.include));
    ASSERT_TRUE(fs::is_regular_file(dir / c.scene));
    const std::string scene = test::ReadFile(dir / c.scene);
    const std::string includeLine = std::string(c.includeLine) + '\n';
    EXPECT_NE(scene.find('\n' + includeLine), std::string::npos);
    for (const char* kind : {"Links", "Nodes", "Panes"}) {
      const std::string name = std::string(c.prefix) + kind;
      EXPECT_NE(scene.find("#ifdef (" + name + ") TakeExtent(" + name + ") #end"), std::string::npos) << name;
      EXPECT_NE(scene.find("#ifdef (" + name + ")\n  object {\n    " + name + "\n"), std::string::npos)
          << name;
      // The union the include file declares under the same name.
      EXPECT_NE(test::ReadFile(dir / c.include).find("#declare " + name + "=\r\n"), std::string::npos)
          << name;
    }
  }
}

// A name POV-Ray cannot include is refused before anything is written.
TEST(SceneFile, ANameBeyondAsciiIsRefused) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--scene", "--name", "caf\xC3\xA9"}, {"--scene", "--output", "x\x7F.inc"}}) {
    TempDirectory dir;
    const test::ArgumentRunResult run = RunWithArguments(dir.path(), arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("varlok: --scene: POV-Ray cannot include "), std::string::npos) << run.err;
    EXPECT_TRUE(FilesIn(dir.path()).empty());
  }
}

// The scene is written once the include file is complete; when it cannot be,
// the run fails naming the scene, and the complete include file stays.
TEST(SceneFile, ASceneThatCannotBeWrittenFailsTheRunNamingIt) {
  TempDirectory dir;
  fs::create_directory(dir / "VIMO.POV");
  const test::ArgumentRunResult run = RunWithArguments(dir.path(), {"--scene"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "varlok: VIMO.POV: Path/File access error\n");
  TempDirectory without;
  ASSERT_EQ(RunWithArguments(without.path(), {"--quiet"}).status, 0);
  EXPECT_EQ(test::ReadFile(dir / "VIMO.INC"), test::ReadFile(without / "VIMO.INC"));
  EXPECT_TRUE(fs::is_directory(dir / "VIMO.POV"));
  EXPECT_EQ(FilesIn(dir.path()).size(), 2u) << "no temporary file left";
}

}  // namespace
}  // namespace varlok
