// The scene --scene writes, rendered by POV-Ray for structures of every size
// and proportion: the picture shows the structure whole (no part of it in the
// outermost rows or columns), centred, and filling a sensible part of it. The
// example scene, which frames the extents POV-Ray finds in place of the box
// varlok writes, must do the same wherever POV-Ray gives extents.
//
// Which pixels show the structure: the scene is rendered twice around the
// same include file, once as written and once with its unions invisible
// (no_image keeps their extents, so the camera stays where it was); shadows
// are off in both, so only the structure itself differs. The scene file is
// the one the run wrote, untouched: the include it names is replaced by a
// file that includes the run's own include file and wraps its unions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/argument_run.h"
#include "support/render_povray.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::PovrayResult;

struct FramingCase {
  const char* name;
  std::vector<std::string> arguments;
  int width = 160;
  int height = 120;
  bool withinPovrayExtents = true;  // at most a million units across
};

void PrintTo(const FramingCase& row, std::ostream* out) { *out << row.name; }

// clang-format off
const FramingCase kCases[] = {
    {"Radius0_8",       {"--x-radius", ".8", "--z-radius", ".8", "--height", ".8"}},
    {"Radius5",         {}},
    {"Radius150",       {"--x-radius", "150", "--z-radius", "150", "--height", "150"}},
    {"Radius1000",      {"--x-radius", "1000", "--z-radius", "1000", "--height", "1000"}},
    {"Radius1500000",   {"--x-radius", "1500000", "--z-radius", "1500000", "--height", "1000000"}, 160, 120, false},
    {"FlatRadius1000",  {"--x-radius", "1000", "--z-radius", "1000", "--height", "5"}},
    {"EllipticalDome",  {"--x-radius", "8", "--z-radius", "4", "--height", "6"}},
    {"NarrowingColumn", {"--column", "--x-radius", "4", "--z-radius", "4", "--top-x-radius", "2",
                         "--top-z-radius", "2", "--height", "12"}},
    {"TallColumnInAPortrait", {"--column", "--x-radius", "4", "--z-radius", "4", "--top-x-radius", "2",
                               "--top-z-radius", "2", "--height", "12", "--lattice", "triangle"}, 90, 160},
    {"WideDomeInAPanorama", {"--x-radius", "8", "--z-radius", "4", "--height", "6"}, 240, 90},
    {"Dome200x200",     {"--rings", "200", "--sectors", "200"}},
    {"PanesAlone",      {"--no-links", "--no-nodes", "--lattice", "triangle"}},
    {"NodesAlone",      {"--no-links", "--no-panes", "--node-radius", ".2"}},
    {"Geodesic3V",      {"--geodesic", "3"}},
    {"GeodesicSphere",  {"--geodesic", "6", "--fraction", "sphere", "--x-radius", "3", "--height", "4"}},
};
// clang-format on

// The run's VIMO.INC moved to STRUCTURE.INC, and a VIMO.INC in its place that
// declares each of its unions again with what wrap adds.
void WrapUnions(const fs::path& dir, const std::string& wrap) {
  std::ofstream include(dir / "VIMO.INC", std::ios::binary | std::ios::trunc);
  include << "#include \"STRUCTURE.INC\"\n";
  for (const char* kind : {"Links", "Nodes", "Panes"}) {
    const std::string name = std::string("Vimo") + kind;
    include << "#ifdef (" << name << ") #declare " << name << " = object { " << name << ' ' << wrap
            << " } #end\n";
  }
}

test::RgbImage Render(const fs::path& povray, const fs::path& dir, const FramingCase& row) {
  const PovrayResult render = test::RenderScene(povray, dir, "VIMO.POV", row.width, row.height);
  EXPECT_FALSE(render.ParseError()) << render.ErrorLines();
  EXPECT_EQ(render.status, 0) << render.ErrorLines();
  EXPECT_EQ(render.log.find("too large for POV-Ray's extents"), std::string::npos) << render.ErrorLines();
  return render.image ? *render.image : test::RgbImage{};
}

// Renders dir's VIMO.POV around the structure in STRUCTURE.INC, once shown
// and once hidden, and checks where the structure lies in the picture.
void ExpectFramed(const fs::path& povray, const fs::path& dir, const FramingCase& row) {
  WrapUnions(dir, "no_shadow");
  const test::RgbImage shown = Render(povray, dir, row);
  WrapUnions(dir, "no_image no_shadow");
  const test::RgbImage hidden = Render(povray, dir, row);
  ASSERT_EQ(shown.width, row.width);
  ASSERT_EQ(hidden.width, row.width);
  ASSERT_EQ(shown.pixels.size(), hidden.pixels.size());

  int left = row.width, right = -1, top = row.height, bottom = -1;
  long structure = 0;
  for (int y = 0; y < row.height; ++y) {
    for (int x = 0; x < row.width; ++x) {
      int difference = 0;
      for (int c = 0; c < 3; ++c) {
        difference = std::max(difference, std::abs(shown.At(x, y)[c] - hidden.At(x, y)[c]));
      }
      if (difference <= 8) continue;
      ++structure;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_GT(structure, 0) << "the structure is not in the picture";
  // Whole: clear of the outermost two rows and columns.
  EXPECT_GE(left, 2);
  EXPECT_LE(right, row.width - 3);
  EXPECT_GE(top, 2);
  EXPECT_LE(bottom, row.height - 3);
  // Large: at least half the picture's width or height.
  const int shownWidth = right - left + 1;
  const int shownHeight = bottom - top + 1;
  EXPECT_TRUE(2 * shownWidth >= row.width || 2 * shownHeight >= row.height)
      << shownWidth << " x " << shownHeight << " of " << row.width << " x " << row.height;
  // Centred: its middle within a tenth of the picture's from the picture's.
  EXPECT_LE(std::abs((left + right + 1) - row.width) * 10, row.width * 2)
      << "left " << left << " right " << right;
  EXPECT_LE(std::abs((top + bottom + 1) - row.height) * 10, row.height * 2)
      << "top " << top << " bottom " << bottom;
}

class SceneFraming : public ::testing::TestWithParam<FramingCase> {};

TEST_P(SceneFraming, ShowsTheStructureWholeCentredAndLarge) {
  const auto povray = test::FindPovray();
  if (!povray) GTEST_SKIP() << "povray not installed";
  const FramingCase& row = GetParam();
  test::TempDirectory dir;
  std::vector<std::string> arguments = row.arguments;
  arguments.insert(arguments.end(), {"--scene", "--quiet"});
  const test::ArgumentRunResult run = test::RunWithArguments(dir.path(), arguments);
  ASSERT_EQ(run.status, 0) << run.err;
  fs::rename(dir / "VIMO.INC", dir / "STRUCTURE.INC");
  {
    SCOPED_TRACE("the scene varlok wrote");
    ExpectFramed(*povray, dir.path(), row);
  }
  if (row.withinPovrayExtents) {
    SCOPED_TRACE("the example scene");
    fs::copy_file(fs::path(VARLOK_SOURCE_DIR) / "examples" / "vimo_scene.pov", dir / "VIMO.POV",
                  fs::copy_options::overwrite_existing);
    ExpectFramed(*povray, dir.path(), row);
  }
}

INSTANTIATE_TEST_SUITE_P(Structures, SceneFraming, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FramingCase>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace varlok
