// The drawings' labels on the assembly sheet, read back from the SVG: each
// strut label sits on the middle of a drawn link of its label, long enough
// to hold it; the connector kinds' labels beside their hubs; the scale bar
// as long as its length drawn at the drawing's scale.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/argument_run.h"
#include "support/file_text.h"
#include "support/temp_directory.h"
#include "support/xml_tree.h"

namespace varlok {
namespace {

using test::XmlElement;

constexpr double kAdvance = 0.6;  // a monospace character, in em: the least a font takes

std::optional<XmlElement> Sheet(const test::TempDirectory& dir, std::vector<std::string> arguments) {
  arguments.insert(arguments.end(), {"--quiet", "--cut-list=svg"});
  const test::ArgumentRunResult run = test::RunWithArguments(dir.path(), arguments);
  EXPECT_TRUE(run.exited && run.status == 0) << run.err;
  return test::ParseXml(test::ReadFile(dir / "VIMO.SVG"));
}

const XmlElement* Group(const XmlElement& svg, const std::string& name) {
  for (const XmlElement* group : svg.Descendants("g")) {
    if (group->Attribute("class") == name) return group;
  }
  return nullptr;
}

class SheetStrutLabelsTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(SheetStrutLabelsTest, EachSitsOnTheMiddleOfALinkOfItsLabelLongEnoughForIt) {
  test::TempDirectory dir;
  const std::optional<XmlElement> svg = Sheet(dir, GetParam());
  ASSERT_TRUE(svg.has_value());
  for (const char* view : {"plan", "elevation"}) {
    SCOPED_TRACE(view);
    const XmlElement* links = Group(*svg, std::string("links ") + view);
    const XmlElement* labels = Group(*svg, std::string("labels ") + view);
    ASSERT_TRUE(links != nullptr && labels != nullptr);
    const double size = std::stod(labels->Attribute("font-size"));
    // The links by their middles, to the hundredth of a millimetre.
    std::multimap<std::pair<long, long>, const XmlElement*> middles;
    for (const XmlElement& line : links->children) {
      const double x = (std::stod(line.Attribute("x1")) + std::stod(line.Attribute("x2"))) / 2;
      const double y = (std::stod(line.Attribute("y1")) + std::stod(line.Attribute("y2"))) / 2;
      middles.emplace(std::pair(std::lround(x * 100), std::lround(y * 100)), &line);
    }
    int struts = 0;
    for (const XmlElement& text : labels->children) {
      if (text.Attribute("class") != "strut") continue;
      ++struts;
      EXPECT_EQ(text.Attribute("text-anchor"), "middle") << text.text;
      // Its baseline 0.3 em below the middle: the text centred on it.
      const double x = std::stod(text.Attribute("x")), y = std::stod(text.Attribute("y")) - 0.3 * size;
      bool found = false;
      for (long dx = -2; dx <= 2 && !found; ++dx) {
        for (long dy = -2; dy <= 2 && !found; ++dy) {
          const auto [from, to] = middles.equal_range({std::lround(x * 100) + dx, std::lround(y * 100) + dy});
          for (auto at = from; at != to && !found; ++at) {
            const XmlElement& line = *at->second;
            const double length =
                std::hypot(std::stod(line.Attribute("x2")) - std::stod(line.Attribute("x1")),
                           std::stod(line.Attribute("y2")) - std::stod(line.Attribute("y1")));
            found = line.Attribute("data-label") == text.text &&
                    length >= kAdvance * size * static_cast<double>(text.text.size());
          }
        }
      }
      EXPECT_TRUE(found) << "'" << text.text << "' at " << x << ", " << y
                         << " is on no link of its label long enough for it";
    }
    EXPECT_GT(struts, 5);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Structures, SheetStrutLabelsTest, ::testing::Values(
    std::vector<std::string>{},
    std::vector<std::string>{"--x-radius", "3000", "--z-radius", "3000", "--height", "3000", "--rings", "6", "--sectors", "12"},
    std::vector<std::string>{"--column"},
    std::vector<std::string>{"--geodesic", "3"}));
// clang-format on

// The default dome (radius 5, height 5): both views at 84 mm for its 10
// units across, 8.4 mm a unit. The plan's frame spans 10 to 100 mm across,
// the elevation's 110 to 200, both 26 to 116 down. The apex, C11 (the
// 20 links' kind), stands at the plan's middle (55, 71) and at the top of
// the elevation's drawing, 2.5 units above its middle: (155, 71 - 21); each
// hub label starts 0.6 mm right of its hub, its baseline 0.6 mm above it.
// The elevation has room for all 11 kinds. The scale bar: 5 units (the
// longest of 1, 2, 5 x 10^n within 54 mm) are 42 mm, from x = 10.
TEST(SheetLabels, TheDefaultDomesHubsAndScaleBar) {
  test::TempDirectory dir;
  const std::optional<XmlElement> svg = Sheet(dir, {});
  ASSERT_TRUE(svg.has_value());
  const XmlElement* elevation = Group(*svg, "labels elevation");
  ASSERT_NE(elevation, nullptr);
  std::map<std::string, std::pair<std::string, std::string>> hubs;
  for (const XmlElement& text : elevation->children) {
    if (text.Attribute("class") == "hub") hubs[text.text] = {text.Attribute("x"), text.Attribute("y")};
  }
  EXPECT_EQ(hubs.size(), 11u);
  for (int k = 1; k <= 11; ++k) {
    std::string label = "C";
    label += std::to_string(k);
    EXPECT_EQ(hubs.count(label), 1u) << label;
  }
  EXPECT_EQ(hubs["C11"], (std::pair<std::string, std::string>{"155.60", "49.40"}));

  const XmlElement* scale = Group(*svg, "scale");
  ASSERT_NE(scale, nullptr);
  const std::vector<const XmlElement*> paths = scale->Descendants("path");
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_NE(paths[0]->Attribute("d").find("M10.00 "), std::string::npos) << paths[0]->Attribute("d");
  EXPECT_NE(paths[0]->Attribute("d").find("H52.00"), std::string::npos) << paths[0]->Attribute("d");
  std::vector<std::string> texts;
  for (const XmlElement* text : scale->Descendants("text")) texts.push_back(text->text);
  EXPECT_EQ(texts, (std::vector<std::string>{"0", "5"}));
}

}  // namespace
}  // namespace varlok
