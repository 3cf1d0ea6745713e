// The assembly sheet of a hand-made structure whose links point three ways
// from one corner, (0, 0, 0): A of length 1 along +x, B of length 2 along +z
// and C of length 3 up to the apex at (0, 3, 0). The plan (from above, x to
// the right, z up the page) and the elevation (from the front, x to the
// right, y up) must show each the right way round and at one scale; the
// sheet must be well-formed XML whatever the structure's name holds.

#include "writers/assembly_sheet.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "support/capture_channel.h"
#include "support/xml_tree.h"

namespace varlok {
namespace {

using test::XmlElement;

struct PagePoint {
  double x, y;
};
struct PageLine {
  PagePoint a, b;
};

constexpr double kDrawn = 0.011;  // the sheet's coordinates are to the hundredth of a millimetre

bool Same(const PagePoint& p, const PagePoint& q) {
  return std::fabs(p.x - q.x) < kDrawn && std::fabs(p.y - q.y) < kDrawn;
}

class AssemblySheetTest : public ::testing::Test {
 protected:
  AssemblySheetTest() {
    structure_.points = points_;
    structure_.links = links_;
    structure_.nodes = nodes_;
    structure_.apex = 3;
    list_.Measure(structure_);
  }

  // The sheet, read back as XML; a failure when it is not well-formed.
  std::optional<XmlElement> Sheet(const std::string& title) {
    test::CaptureChannel channel;
    WriteAssemblySheet(channel, list_, title, "VIMO.HTML");
    std::string fault;
    std::optional<XmlElement> svg = test::ParseXml(channel.text(), &fault);
    EXPECT_TRUE(svg.has_value()) << "not well-formed: " << fault;
    return svg;
  }

  // The lines of one view by their labels.
  static std::map<std::string, PageLine> View(const XmlElement& svg, const std::string& name) {
    std::map<std::string, PageLine> lines;
    for (const XmlElement* group : svg.Descendants("g")) {
      if (group->Attribute("class") != "links " + name) continue;
      for (const XmlElement& line : group->children) {
        lines[line.Attribute("data-label")] = {
            {std::stod(line.Attribute("x1")), std::stod(line.Attribute("y1"))},
            {std::stod(line.Attribute("x2")), std::stod(line.Attribute("y2"))}};
      }
    }
    return lines;
  }

  // The corner, the ends of A and B, and the apex.
  std::array<NodePoint, 4> points_{{{0, 0, 0}, {1, 0, 0}, {0, 0, 2}, {0, 3, 0}}};
  std::array<StructureLink, 3> links_{{{0, 1}, {0, 2}, {0, 3}}};
  std::array<PointIndex, 4> nodes_{0, 1, 2, 3};
  Structure structure_;
  CutList list_;
};

// The end of one line that the other line shares, then the other ends.
struct Corner {
  PagePoint shared, first, second;
};
std::optional<Corner> Meeting(const PageLine& one, const PageLine& other) {
  for (const auto& [p, q] : {std::pair{one.a, one.b}, std::pair{one.b, one.a}}) {
    if (Same(p, other.a)) return Corner{p, q, other.b};
    if (Same(p, other.b)) return Corner{p, q, other.a};
  }
  return std::nullopt;
}

TEST_F(AssemblySheetTest, ThePlanShowsXToTheRightAndZUpThePageTheElevationXToTheRightAndYUp) {
  const std::optional<XmlElement> svg = Sheet("Corner");
  ASSERT_TRUE(svg.has_value());
  const std::map<std::string, PageLine> plan = View(*svg, "plan");
  const std::map<std::string, PageLine> elevation = View(*svg, "elevation");
  ASSERT_EQ(plan.size(), 3u);
  ASSERT_EQ(elevation.size(), 3u);

  // The plan: A runs right from the corner and B up the page, twice as
  // long; C, straight up, is seen end on at the corner.
  const std::optional<Corner> planCorner = Meeting(plan.at("A"), plan.at("B"));
  ASSERT_TRUE(planCorner.has_value());
  const auto [corner, xEnd, zEnd] = *planCorner;
  const double scale = xEnd.x - corner.x;
  EXPECT_GT(scale, 1) << "+x is to the right";
  EXPECT_NEAR(xEnd.y, corner.y, kDrawn);
  EXPECT_NEAR(zEnd.x, corner.x, kDrawn);
  EXPECT_NEAR(corner.y - zEnd.y, 2 * scale, 2 * kDrawn) << "+z is up the page";
  EXPECT_TRUE(Same(plan.at("C").a, corner) && Same(plan.at("C").b, corner));

  // The elevation: A runs right, C up three times as long; B, towards the
  // back, is seen end on at the corner.
  const std::optional<Corner> front = Meeting(elevation.at("A"), elevation.at("C"));
  ASSERT_TRUE(front.has_value());
  const auto [base, right, apex] = *front;
  EXPECT_NEAR(right.x - base.x, scale, 2 * kDrawn) << "+x is to the right, at the plan's scale";
  EXPECT_NEAR(right.y, base.y, kDrawn);
  EXPECT_NEAR(apex.x, base.x, kDrawn);
  EXPECT_NEAR(base.y - apex.y, 3 * scale, 3 * kDrawn) << "the apex is above the base";
  EXPECT_TRUE(Same(elevation.at("B").a, base) && Same(elevation.at("B").b, base));
}

// The name is text of the title and the heading: the characters XML
// gives a meaning there are written as references, and read back as typed.
TEST_F(AssemblySheetTest, ANameWithTheCharactersOfXmlMarkupReadsBackAsTyped) {
  for (const std::string name : {"A&B", "<b>", "x\"y'z", "&amp;", "a]]>b", "&#38;<!--"}) {
    SCOPED_TRACE(name);
    const std::optional<XmlElement> svg = Sheet(name);
    ASSERT_TRUE(svg.has_value());
    const std::vector<const XmlElement*> titles = svg->Descendants("title");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->text, name + ": assembly sheet");
    const std::vector<const XmlElement*> texts = svg->Descendants("text");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0]->text, name + ": assembly sheet") << "the heading";
  }
}

}  // namespace
}  // namespace varlok
