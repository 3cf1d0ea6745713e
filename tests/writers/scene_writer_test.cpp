/*
 * Checks the text SceneWriter produces for a POV-Ray scene by comparing it exactly, down to spaces
 * and CRLF line ends. Each test builds a writer over a CaptureChannel, a set of parameters and an
 * array of points, calls the write methods, then reads back what the channel captured. Points are
 * passed as indices into that array, while the apex comes from the height and the radii from the
 * parameters. The tests cover the element templates, the section framing, the names sections are
 * declared under, and values too wide for their fields.
 */
#include "writers/scene_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/capture_channel.h"

namespace varlok {
namespace {

using test::CaptureChannel;

StructureParams WriterParams(const std::string& baseName = "Vimo") {
  StructureParams params;
  params.height = 7.25f;  // distinct from every coordinate below
  // The expected texts spell these defaults out as 0.050 and 0.06000, so changing either constant
  // breaks them.
  params.linkRadius = kDefaultLinkRadius;
  params.nodeRadius = kDefaultNodeRadius;
  params.baseName = baseName;
  return params;
}

// The last line gets a line end too, so a writer that left its final line open would fail the
// comparison.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

const NodePoint kP{5.0f, 0.0f, -0.5f};
// 0.015625 is exactly 2^-6, a tie at the fifth decimal; the expected 0.01563 pins rounding away
// from zero, where rounding to even would give 0.01562.
const NodePoint kQ{123.456789f, 0.015625f, -4.99999f};
const NodePoint kR{-0.000001f, 999.999f, 0.5f};
// The writer names points by their places among the structure's points.
const NodePoint kPoints[] = {kP, kQ, kR};
// These must follow the order of kPoints, or the calls below would write other coordinates than
// the expected lines hold.
constexpr PointIndex P = 0, Q = 1, R = 2;

TEST(SceneWriterLines, EachTemplatePlacesItsValuesInOrder) {
  CaptureChannel channel;
  SceneWriter writer(channel, WriterParams(), kPoints);
  writer.WriteLink(P, Q);
  writer.WriteApexLink(Q);
  writer.WriteNode(P);
  writer.WriteApexNode();
  writer.WritePane(P, Q, R);
  // The apex goes between the two given points, as the middle corner.
  writer.WriteCapPane(Q, P);

  const std::vector<std::string> expected = {
      "   cylinder{<  5.00000,  0.00000, -0.50000>,<123.45679,  0.01563, -4.99999>, 0.050}",
      "   cylinder{<123.45679,  0.01563, -4.99999>,<0,  7.25000,0>, 0.050}",
      "   sphere{<  5.00000,  0.00000, -0.50000>,  0.06000}",
      "   sphere{<0,  7.25000,0>,  0.06000}",
      "  triangle{<  5.00000,  0.00000, -0.50000>,",
      "           <123.45679,  0.01563, -4.99999>,",
      "           < -0.00000,999.99902,  0.50000>}",
      "  triangle{<123.45679,  0.01563, -4.99999>,",
      "           <0,  7.25000,0>,",
      "           <  5.00000,  0.00000, -0.50000>}",
  };
  EXPECT_EQ(channel.text(), Joined(expected));

  // Lengths of the lines when every value fits its field.
  const std::vector<std::size_t> lengths = {83, 67, 52, 36, 43, 43, 43, 43, 27, 43};
  const std::vector<std::string> lines = channel.Lines();
  // Stops here on a mismatch, since the loop indexes lengths by the position in lines. The sizes
  // leave out the line end: 83 is 12 + 31 + 1 + 31 + 1 + 6 + 1 for a link.
  ASSERT_EQ(lines.size(), lengths.size());
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), lengths[i]) << lines[i];
}

TEST(SceneWriterFraming, HeaderSectionsAndRowBreakWriteTheirOwnLines) {
  CaptureChannel channel;
  SceneWriter writer(channel, WriterParams(), kPoints);
  writer.WriteSceneHeader();
  writer.BeginSection(SectionKind::Links);
  // A row break adds just an empty line inside the open union.
  writer.WriteRowBreak();
  writer.EndSection(SectionKind::Links);
  writer.BeginSection(SectionKind::Nodes);
  writer.EndSection(SectionKind::Nodes);
  writer.BeginSection(SectionKind::Panes);
  writer.EndSection(SectionKind::Panes);

  // "union{" opens the links, "union {" the nodes and panes; nothing follows the panes' "}".
  EXPECT_EQ(channel.text(),
            "// PovRay Include file created by VARLOK V1.0\r\n"
            "\r\n"
            "#declare VimoLinks=\r\n"
            "union{\r\n"
            "\r\n"
            "}\r\n"
            "\r\n"
            "#declare VimoNodes=\r\n"
            "union {\r\n"
            "}\r\n"
            "\r\n"
            "#declare VimoPanes=\r\n"
            "union {\r\n"
            "}\r\n");
}

// Every section is declared under the same name: the first 8 bytes as entered
// when they make an identifier, made one otherwise.
TEST(SceneWriterFraming, EverySectionIsDeclaredUnderTheIdentifierOfTheBaseName) {
  struct Case {
    std::string baseName;
    std::string declared;
  };
  // The cut to eight bytes comes with the clean-up: "My Dome X" keeps "My Dome ", whose spaces
  // turn into underscores. A leading digit gets an underscore put before it, and a directory part
  // is dropped.
  const std::vector<Case> cases = {
      {"Vimo", "Vimo"},
      {"Exactly8", "Exactly8"},
      {"GeodesicDome", "Geodesic"},
      {"My Dome X", "My_Dome_"},
      {"a.b-c", "a_b_c"},
      {"2dome", "_2dome"},
      {"sub/a", "a"},
  };
  for (const Case& c : cases) {
    CaptureChannel channel;
    SceneWriter writer(channel, WriterParams(c.baseName), kPoints);
    for (const SectionKind kind : {SectionKind::Links, SectionKind::Nodes, SectionKind::Panes}) {
      writer.BeginSection(kind);
      writer.EndSection(kind);
    }
    const std::vector<std::string> lines = channel.Lines();
    // Three sections of three lines (declare, opening, closing) plus the empty line after links
    // and after nodes make 11, which puts the declarations at 0, 4 and 8.
    ASSERT_EQ(lines.size(), 3u * 3 + 2) << c.baseName;
    EXPECT_EQ(lines[0], "#declare " + c.declared + "Links=") << c.baseName;
    EXPECT_EQ(lines[4], "#declare " + c.declared + "Nodes=") << c.baseName;
    EXPECT_EQ(lines[8], "#declare " + c.declared + "Panes=") << c.baseName;
  }
}

TEST(SceneWriterOverflow, TooWideValuesAreWrittenWholeWithoutTheMark) {
  StructureParams params = WriterParams();
  params.height = 1000.0f;
  params.linkRadius = 1000.0f;
  params.nodeRadius = 1000.0f;
  CaptureChannel channel;
  // In a nine-character field 1234.50000 runs over by one and pushes the rest of the line right,
  // while 12345678 switches to exponent form. In the second point 150.00000 just fits, but
  // -150.00000 takes ten characters.
  const NodePoint points[] = {{1234.5f, 12345678.0f, -123.45f}, {0.0f, 150.0f, -150.0f}};
  constexpr PointIndex wide = 0, fits = 1;
  SceneWriter writer(channel, params, points);
  writer.WriteLink(wide, fits);
  writer.WriteApexLink(wide);
  writer.WriteNode(fits);
  writer.WriteApexNode();
  writer.WritePane(wide, fits, wide);
  writer.WriteCapPane(fits, wide);

  // Checked apart from the full comparison so that a stray overflow mark shows up as its own
  // failure.
  EXPECT_EQ(channel.text().find('%'), std::string::npos);
  const std::vector<std::string> expected = {
      "   cylinder{<1234.50000, 12.34568E+06,-123.45000>,<  0.00000,150.00000,-150.00000>,1000.000}",
      "   cylinder{<1234.50000, 12.34568E+06,-123.45000>,<0,1000.00000,0>,1000.000}",
      "   sphere{<  0.00000,150.00000,-150.00000>,1000.00000}",
      "   sphere{<0,1000.00000,0>,1000.00000}",
      "  triangle{<1234.50000, 12.34568E+06,-123.45000>,",
      "           <  0.00000,150.00000,-150.00000>,",
      "           <1234.50000, 12.34568E+06,-123.45000>}",
      "  triangle{<  0.00000,150.00000,-150.00000>,",
      "           <0,1000.00000,0>,",
      "           <1234.50000, 12.34568E+06,-123.45000>}",
  };
  EXPECT_EQ(channel.text(), Joined(expected));
}

}  // namespace
}  // namespace varlok
