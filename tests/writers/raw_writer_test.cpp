// The raw triangle file's lines, byte for byte against lines written out by
// hand: nine fields of three places, a point and five decimals, one blank
// between them, the cap pane's apex as a literal 0, the height and a literal 0.
// The point texts only save work: each line is the same with them and without.

#include "writers/raw_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "numbers/point_texts.h"
#include "support/capture_channel.h"

namespace varlok {
namespace {

using test::CaptureChannel;

StructureParams WriterParams(const std::string& baseName, float height) {
  StructureParams params;
  params.baseName = baseName;
  params.height = height;
  return params;
}

TEST(RawWriterLines, HeaderIsTheWholeBaseName) {
  CaptureChannel channel;
  RawWriter writer(channel, WriterParams("Geodesic Dome 7", 5.0f), {});
  writer.WriteRawHeader();
  EXPECT_EQ(channel.text(), "Geodesic Dome 7\r\n");
}

// A pane's three corners, or a cap pane's two ring points (the third unused).
struct LineCase {
  const char* name;
  float height;
  bool cap;
  std::array<NodePoint, 3> corners;
  const char* line;
};

// The stored singles written exactly where their decimal value matters:
// 0.015625 is half-way at five decimals and goes away from zero; 1.0005 and
// 0.000005 are stored just below a half-way point and are cut down;
// 999.99993896484375 and -99.99999237060546875 fill their fields; a negative
// value that rounds to zero keeps its minus sign, a negative zero has none.
const std::vector<LineCase>& LineCases() {
  static const std::vector<LineCase> cases = {
      {"the first pane of the default dome",
       5.0f,
       false,
       {{{5.0f, 0.0f, 0.0f}, {4.93844f, 0.78217f, 0.0f}, {4.69674f, 0.78217f, 1.52606f}}},
       "  5.00000   0.00000   0.00000   4.93844   0.78217   0.00000   4.69674   0.78217   1.52606"},
      {"signs and rounding",
       5.0f,
       false,
       {{{-4.69674f, -0.000001f, -0.0f},
         {0.015625f, -0.015625f, 1.0005f},
         {999.99993896484375f, -99.99999237060546875f, 0.000005f}}},
       " -4.69674  -0.00000   0.00000   0.01563  -0.01563   1.00050 999.99994 -99.99999   0.00000"},
      {"a cap pane of the default dome",
       5.0f,
       true,
       {{{4.69674f, 0.78217f, 1.52606f}, {5.0f, 0.0f, 0.0f}, {}}},
       "  4.69674   0.78217   1.52606 0   5.00000 0   5.00000   0.00000   0.00000"},
      {"a cap pane below a height with decimals",
       7.5f,
       true,
       {{{-0.015625f, 7.25f, 0.5f}, {0.000003f, 7.25f, -0.5f}, {}}},
       " -0.01563   7.25000   0.50000 0   7.50000 0   0.00000   7.25000  -0.50000"},
      // Too wide for a field: written whole, or in exponent form, without the "%".
      {"a pane with values too wide",
       1000.0f,
       false,
       {{{1000.0f, -1000.0f, 12345678.0f}, {0.0f, 0.0f, 0.0f}, {-0.5f, 150.0f, -150.0f}}},
       "1000.00000 -1000.00000  12.34568E+06   0.00000   0.00000   0.00000  -0.50000 150.00000 -150.00000"},
      {"a cap pane with values too wide",
       1000.0f,
       true,
       {{{1000.0f, -1000.0f, 12345678.0f}, {-0.5f, 150.0f, -150.0f}, {}}},
       "1000.00000 -1000.00000  12.34568E+06 0 1000.00000 0  -0.50000 150.00000 -150.00000"},
  };
  return cases;
}

std::string WrittenLine(const LineCase& c, bool withPointTexts) {
  CaptureChannel channel;
  RawWriter writer(channel, WriterParams("Vimo", c.height), c.corners);
  // The texts find a point by its place among the points they were made for.
  PointTexts texts(c.corners);
  if (withPointTexts) writer.UsePointTexts(&texts);
  if (c.cap) {
    writer.WriteRawCapPane(0, 1);
  } else {
    writer.WriteRawPane(0, 1, 2);
  }
  return channel.text();
}

TEST(RawWriterLines, PaneAndCapPaneLinesAreTheHandWrittenBytes) {
  for (const LineCase& c : LineCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WrittenLine(c, false), std::string(c.line) + "\r\n");
    EXPECT_EQ(WrittenLine(c, true), std::string(c.line) + "\r\n") << "with the point texts";
  }
}

}  // namespace
}  // namespace varlok
