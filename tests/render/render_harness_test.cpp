// The render checks themselves: reading pictures and raw pane lines, and
// telling POV-Ray's refusals and empty pictures from real renders, so that
// a render test cannot pass on a picture it misread.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/render_povray.h"
#include "support/render_scene.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::DecodePpm;
using test::FindPovray;
using test::FramingCameraAndLights;
using test::ParseRawPaneLine;
using test::RenderScene;
using test::SceneOpening;
using test::TakeCensus;
using test::TempDirectory;

TEST(DecodePpmTest, ReadsHeaderCommentsAndSampleSizes) {
  using namespace std::string_literals;
  // The s suffix takes the literal's full length, so the zero byte that ends the second pixel
  // stays in; a plain C string would stop there and leave five sample bytes of six.
  const std::string eightBit = "P6\n# Software: x\n2 1\n255\n\x01\x02\x03\xff\x80\x00"s;
  const auto image = DecodePpm(eightBit);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 1);
  EXPECT_EQ(image->At(0, 0), (std::array<uint8_t, 3>{1, 2, 3}));
  EXPECT_EQ(image->At(1, 0), (std::array<uint8_t, 3>{255, 128, 0}));

  // With a maximum above 255 each sample takes two bytes, high byte first: ff ff comes out as 255,
  // 80 00 as 128 and 00 10 as 0.
  const std::string sixteenBit = "P6 1 1 65535\n\xff\xff\x80\x00\x00\x10"s;
  const auto wide = DecodePpm(sixteenBit);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->At(0, 0), (std::array<uint8_t, 3>{255, 128, 0}));

  // In turn: the text form of the format, three sample bytes where two pixels need six, and a
  // header that ends before its maximum value.
  for (const std::string& bad : {std::string("P3\n1 1\n255\n1 2 3\n"),
                                 std::string("P6\n2 1\n255\n\x01\x02\x03"), std::string("P6\n1 1\n")}) {
    EXPECT_FALSE(DecodePpm(bad)) << bad;
  }
}

TEST(ParseRawPaneLineTest, AcceptsNineNumbersOnly) {
  struct Case {
    const char* line;
    bool accepted;
  };
  // The refused rows from %1000.00000 to 1,0 hold nine fields each, so only the malformed first
  // field can rule them out; the rows of eight and ten numbers fail on the count alone.
  const std::vector<Case> cases = {
      {"  5.00000   0.00000   0.00000   4.93844   0.78217   0.00000   4.69674   0.78217   1.52606", true},
      {"  0.78217   4.93844   0.00000 0   5.00000 0   0.77254   4.93844   0.12236", true},  // cap pane
      {"-1000.00000   0.00000  -0.00001 1000.00000 156.43446 -150.00000 1.0 2.0 3.0", true},
      {" 20.00000E+06 -1.00000E+05 0 0 0 0 0 0 0", true},
      {"  5.00000   0.00000   0.00000   4.93844   0.78217   0.00000   4.69674   0.78217", false},
      {"1 2 3 4 5 6 7 8 9 10", false},
      {"%1000.00000 0 0 0 0 0 0 0 0", false},
      {"1.2.3 0 0 0 0 0 0 0 0", false},
      {"1,0 0 0 0 0 0 0 0 0", false},
      {"", false},
  };
  for (const Case& c : cases) {
    const auto values = ParseRawPaneLine(c.line);
    EXPECT_EQ(values.has_value(), c.accepted) << '"' << c.line << '"';
  }
  // Acceptance alone would not show a number read wrongly or put in the wrong place, so single
  // positions are checked: 20.00000E+06 is the fourth number and must give 2e7 at index 3.
  const auto values = ParseRawPaneLine("-1000.00000 0 2.5 20.00000E+06 0 0 0 0 -0.5");
  ASSERT_TRUE(values);
  EXPECT_DOUBLE_EQ((*values)[0], -1000.0);
  EXPECT_DOUBLE_EQ((*values)[2], 2.5);
  EXPECT_DOUBLE_EQ((*values)[3], 2e7);
  EXPECT_DOUBLE_EQ((*values)[8], -0.5);
}

// One element line, as a file could hold it, rendered in the framing scene.
struct ElementLineCase {
  // Becomes the end of the test's name, so it must be unique among the rows and hold only letters,
  // digits and underscores.
  const char* name;
  std::string line;
  bool parses;
};

void PrintTo(const ElementLineCase& c, std::ostream* out) { *out << c.name; }

class PovrayElementLineTest : public ::testing::TestWithParam<ElementLineCase> {};

TEST_P(PovrayElementLineTest, RefusalsAreSeenAndRendersCounted) {
  const auto povray = FindPovray();
  if (!povray) GTEST_SKIP() << "povray not installed";
  TempDirectory dir;
  {
    // Both streams close at the end of this block, which writes out their buffers before POV-Ray
    // opens the files.
    std::ofstream include(dir.path() / "ONE.INC", std::ios::binary);
    include << "#declare OneNodes=\r\nunion {\r\n" << GetParam().line << "\r\n}\r\n";
    std::ofstream scene(dir.path() / "scene.pov", std::ios::binary);
    scene << SceneOpening() << "#include \"ONE.INC\"\n"
          << FramingCameraAndLights({1000, 0, 400}) << "object { OneNodes " << test::kNodePigment << " }\n";
  }
  const auto render = RenderScene(*povray, dir.path(), "scene.pov", 64, 48);
  ASSERT_TRUE(render.exited);
  // Checked both ways: a good line reported as a parse error fails the test just as a refusal that
  // goes unseen does.
  EXPECT_EQ(render.ParseError(), !GetParam().parses) << render.log;
  if (!GetParam().parses) {
    EXPECT_NE(render.status, 0);
    return;
  }
  ASSERT_EQ(render.status, 0) << render.ErrorLines();
  ASSERT_TRUE(render.image);
  // The union counts as one object; the camera and lights add none, as the empty scene below shows
  // with its count of 0.
  EXPECT_EQ(render.ParsedObjects(), 1);
  const auto census = TakeCensus(*render.image);
  // 64 * 48 / 50 is 61 in whole numbers, so at least 62 of the 3072 pixels must be green; a mere
  // speck fails.
  EXPECT_GT(census.green, 64 * 48 / 50);
  EXPECT_EQ(census.green, census.structure) << "the green element only";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PovrayElementLineTest,
    ::testing::Values(
        ElementLineCase{"WideNumber", "   sphere{<-1000.00000,  0.00000,  0.00000>,400.00000}", true},
        ElementLineCase{"ExponentForm", "   sphere{< -1.00000E+03,  0.00000,  0.00000>,400.00000}", true},
        ElementLineCase{
            "Cylinder",
            "   cylinder{<-1000.00000,  0.00000,  0.00000>,<1000.00000,  0.00000,  0.00000>,99.000}", true},
        ElementLineCase{"PercentMark", "   sphere{<%-1000.00000,  0.00000,  0.00000>,400.00000}", false},
        // What a ring of one sector gives: a link from a point to itself.
        ElementLineCase{"ZeroLengthLink",
                        "   cylinder{<  5.00000,  0.00000,  0.00000>,<  5.00000,  0.00000,  0.00000>, 0.050}",
                        false}),
    [](const ::testing::TestParamInfo<ElementLineCase>& row) { return row.param.name; });

// A scene without a structure gives a picture without structure pixels.
TEST(PovrayCensusTest, EmptySceneShowsNoStructure) {
  const auto povray = FindPovray();
  if (!povray) GTEST_SKIP() << "povray not installed";
  TempDirectory dir;
  {
    std::ofstream scene(dir.path() / "scene.pov", std::ios::binary);
    scene << SceneOpening() << FramingCameraAndLights({5, 5, 0.06});
  }
  const auto render = RenderScene(*povray, dir.path(), "scene.pov", 64, 48);
  ASSERT_EQ(render.status, 0) << render.ErrorLines();
  EXPECT_FALSE(render.ParseError());
  ASSERT_TRUE(render.image);
  EXPECT_EQ(render.ParsedObjects(), 0);
  // Background pixels must not count as structure, or a picture that shows nothing could pass for
  // a real render.
  EXPECT_EQ(TakeCensus(*render.image).structure, 0);
}

}  // namespace
}  // namespace varlok
