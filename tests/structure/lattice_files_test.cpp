// Whole files of real structures: the shape's grid written through a lattice and its writer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/structure_run.h"
#include "support/capture_channel.h"
#include "support/lattice_fixture.h"

namespace varlok {
namespace {

using test::CaptureChannel;
using test::NumericTokens;

StructureParams DefaultDome() {
  StructureParams params;
  params.linkRadius = kDefaultLinkRadius;
  params.nodeRadius = kDefaultNodeRadius;
  params.baseName = kDefaultBaseName;
  return params;
}

// The file as the run writes it: header, shape, lattice.
std::vector<std::string> WriteFile(const StructureParams& params) {
  CaptureChannel channel;
  ElementCounts counts;
  test::WriteStructureAsRun(params, channel, counts);
  EXPECT_TRUE(channel.text().ends_with("\r\n"));
  return channel.Lines();
}

TEST(DefaultDomeFile, SceneFileHoldsTheKnownLinesAtTheirPlaces) {
  const std::vector<std::string> lines = WriteFile(DefaultDome());

  // header 2, links 2 + 400 + 2, nodes 2 + 201 + 2, panes 2 + 3 * 380 + 1
  ASSERT_EQ(lines.size(), 1754u);
  EXPECT_EQ(lines[0], "// PovRay Include file created by VARLOK V1.0");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "#declare VimoLinks=");
  EXPECT_EQ(lines[3], "union{");
  EXPECT_EQ(lines[4], "   cylinder{<  5.00000,  0.00000,  0.00000>,<  4.93844,  0.78217,  0.00000>, 0.050}");
  // 380 lattice links, then the 20 apex links from ring 10.
  EXPECT_EQ(lines[4 + 380], "   cylinder{<  0.78217,  4.93844,  0.00000>,<0,  5.00000,0>, 0.050}");
  EXPECT_EQ(lines[404], "}");
  EXPECT_EQ(lines[405], "");
  EXPECT_EQ(lines[406], "#declare VimoNodes=");
  EXPECT_EQ(lines[407], "union {");
  EXPECT_EQ(lines[408 + 5], "   sphere{< -0.00000,  0.00000,  5.00000>,  0.06000}");  // ring 1, sector 6
  EXPECT_EQ(lines[608], "   sphere{<0,  5.00000,0>,  0.06000}");
  EXPECT_EQ(lines[609], "}");
  EXPECT_EQ(lines[610], "");
  EXPECT_EQ(lines[611], "#declare VimoPanes=");
  EXPECT_EQ(lines[612], "union {");
  EXPECT_EQ(lines[613], "  triangle{<  5.00000,  0.00000,  0.00000>,");
  EXPECT_EQ(lines[614], "           <  4.93844,  0.78217,  0.00000>,");
  EXPECT_EQ(lines[615], "           <  4.69674,  0.78217,  1.52606>}");
  // The 20 cap panes close the section; each has the apex as its middle line.
  for (std::size_t cap = 0; cap < 20; ++cap) {
    EXPECT_EQ(lines[1753 - 60 + 3 * cap + 1], "           <0,  5.00000,0>,") << cap;
  }
  EXPECT_EQ(lines[1753], "}");
}

TEST(DefaultDomeFile, RawFileHoldsPanesOnly) {
  StructureParams params = DefaultDome();
  params.withLinks = false;
  params.withNodes = false;
  params.fileKind = FileKind::Raw;
  const std::vector<std::string> lines = WriteFile(params);

  ASSERT_EQ(lines.size(), 381u);
  EXPECT_EQ(lines[0], "Vimo");
  EXPECT_EQ(lines[1],
            "  5.00000   0.00000   0.00000   4.93844   0.78217   0.00000   4.69674   0.78217   1.52606");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> tokens = NumericTokens(lines[i]);
    ASSERT_EQ(tokens.size(), 9u) << lines[i];
    const bool cap = i > 360;
    EXPECT_EQ(tokens[3] == "0" && tokens[4] == "5.00000" && tokens[5] == "0", cap) << lines[i];
  }
}

// X radius 8, Z radius 4, height 6: each axis of a node takes the radius of
// its own axis. By hand, to five decimals: ring 2 lies at 9 degrees, with
// cos 9 = 0.98769 (radii 7.90151 and 3.95075) and sin 9 = 0.15643 (height
// 0.93861); sector 6 at 90 degrees, whose x is a tiny negative.
TEST(EllipticalDomeFile, EachCoordinateTakesTheRadiusOfItsAxis) {
  StructureParams params = DefaultDome();
  params.baseRadiusX = 8.0f;
  params.baseRadiusZ = 4.0f;
  params.height = 6.0f;
  const std::vector<std::string> lines = WriteFile(params);

  ASSERT_EQ(lines.size(), 1754u);
  // The nodes of ring 1 start at line 408, 20 to a ring.
  EXPECT_EQ(lines[408], "   sphere{<  8.00000,  0.00000,  0.00000>,  0.06000}");
  EXPECT_EQ(lines[408 + 5], "   sphere{< -0.00000,  0.00000,  4.00000>,  0.06000}");
  EXPECT_EQ(lines[408 + 10], "   sphere{< -8.00000,  0.00000, -0.00000>,  0.06000}");
  EXPECT_EQ(lines[428], "   sphere{<  7.90151,  0.93861,  0.00000>,  0.06000}");
  EXPECT_EQ(lines[428 + 5], "   sphere{< -0.00000,  0.93861,  3.95075>,  0.06000}");
  EXPECT_EQ(lines[4], "   cylinder{<  8.00000,  0.00000,  0.00000>,<  7.90151,  0.93861,  0.00000>, 0.050}");
}

// Numbers an element line holds, the literal zeros of the apex included; 0 for other lines.
std::size_t NumbersOfSceneLine(const std::string& line) {
  if (line.starts_with("   cylinder{")) return 7;
  if (line.starts_with("   sphere{")) return 4;
  if (line.starts_with("  triangle{") || line.starts_with("           <")) return 3;
  return 0;
}

TEST(WideStructureFiles, NoOverflowMarkAndEveryNumberInPlace) {
  for (float size : {1000.0f, 150.0f}) {
    for (LatticeKind lattice : {LatticeKind::Staggered, LatticeKind::Square}) {
      StructureParams params = DefaultDome();
      params.baseRadiusX = size;
      params.baseRadiusZ = size;
      params.height = size;
      params.lattice = lattice;
      const std::vector<std::string> scene = WriteFile(params);
      params.withLinks = false;
      params.withNodes = false;
      params.fileKind = FileKind::Raw;
      const std::vector<std::string> raw = WriteFile(params);

      SCOPED_TRACE(::testing::Message() << "size " << size << " pane type " << static_cast<int>(lattice));
      std::size_t elementLines = 0;
      for (const std::string& line : scene) {
        EXPECT_EQ(line.find('%'), std::string::npos) << line;
        const std::size_t numbers = NumbersOfSceneLine(line);
        if (numbers == 0) continue;  // header and framing
        ++elementLines;
        EXPECT_EQ(NumericTokens(line).size(), numbers) << line;
      }
      EXPECT_GT(elementLines, 800u);  // 891 staggered, 1741 square(ish)
      for (std::size_t i = 1; i < raw.size(); ++i) {
        EXPECT_EQ(raw[i].find('%'), std::string::npos) << raw[i];
        EXPECT_EQ(NumericTokens(raw[i]).size(), 9u) << raw[i];
      }
    }
  }
}

TEST(WideStructureFiles, TooWideCoordinatesAreWrittenWhole) {
  StructureParams params = DefaultDome();
  params.baseRadiusX = 1000.0f;
  params.baseRadiusZ = 1000.0f;
  params.height = 1000.0f;
  const std::vector<std::string> lines = WriteFile(params);

  ASSERT_GT(lines.size(), 4u);
  // P(1, 1) is (1000, 0, 0) exactly.
  EXPECT_TRUE(lines[4].starts_with("   cylinder{<1000.00000,  0.00000,  0.00000>,")) << lines[4];
  EXPECT_EQ(lines[608], "   sphere{<0,1000.00000,0>,  0.06000}");
}

}  // namespace
}  // namespace varlok
