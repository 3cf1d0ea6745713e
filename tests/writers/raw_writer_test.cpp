/*
 * Compares, byte for byte, what RawWriter sends to a CaptureChannel with lines written out by
 * hand, CR LF ends included. The height in the parameters matters to the cap pane alone, whose
 * apex takes it as y. One test has values that fit their fields, another has values that do not.
 */
#include "writers/raw_writer.h"

#include <gtest/gtest.h>

#include <string>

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

// The name keeps its blanks and is not cut at eight bytes, unlike the section names of the scene
// file.
TEST(RawWriterLines, HeaderIsTheWholeBaseName) {
  CaptureChannel channel;
  RawWriter writer(channel, WriterParams("Geodesic Dome 7", 5.0f));
  writer.WriteRawHeader();
  EXPECT_EQ(channel.text(), "Geodesic Dome 7\r\n");
}

TEST(RawWriterLines, PaneAndCapPaneLinesPlaceTheirValuesInOrder) {
  CaptureChannel channel;
  RawWriter writer(channel, WriterParams("Vimo", 5.0f));
  const NodePoint a{5.0f, 0.0f, 0.0f};
  const NodePoint b{4.93844f, 0.78217f, 0.0f};
  const NodePoint c{4.69674f, 0.78217f, 1.52606f};
  writer.WritePane(a, b, c);
  writer.WriteCapPane(c, a);

  // The cap pane's apex is a literal 0, the height and a literal 0.
  const std::string pane =
      "  5.00000   0.00000   0.00000   4.93844   0.78217   0.00000   4.69674   0.78217   1.52606";
  const std::string cap = "  4.69674   0.78217   1.52606 0   5.00000 0   5.00000   0.00000   0.00000";
  EXPECT_EQ(channel.text(), pane + "\r\n" + cap + "\r\n");
  // Nine fields of nine and eight blanks: 81 + 8 = 89. The cap line is 29 + 3 + 9 + 3 + 29 = 73,
  // each literal 0 with its two blanks counting three.
  EXPECT_EQ(pane.size(), 89u);
  EXPECT_EQ(cap.size(), 73u);
}

TEST(RawWriterOverflow, TooWideValuesAreWrittenWholeWithoutTheMark) {
  CaptureChannel channel;
  RawWriter writer(channel, WriterParams("Vimo", 1000.0f));
  // 1000.00000 takes ten characters in a field of nine and shifts the rest of its line; 150.00000
  // fills the nine exactly.
  const NodePoint wide{1000.0f, -1000.0f, 12345678.0f};
  const NodePoint fits{0.0f, 0.0f, 0.0f};
  const NodePoint edge{-0.5f, 150.0f, -150.0f};
  writer.WritePane(wide, fits, edge);
  writer.WriteCapPane(wide, edge);

  EXPECT_EQ(
      channel.text(),
      "1000.00000 -1000.00000  12.34568E+06   0.00000   0.00000   0.00000  -0.50000 150.00000 -150.00000\r\n"
      "1000.00000 -1000.00000  12.34568E+06 0 1000.00000 0  -0.50000 150.00000 -150.00000\r\n");
}

}  // namespace
}  // namespace varlok
