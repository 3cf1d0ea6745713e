// Every text of the assembly sheet, read back from the SVG as XML, for
// structures whose lists are short, long and wide: each at least 2.5 mm
// high printed, on the page, and over no other text. The page is 210 mm
// wide; a unit of its view box is as many millimetres as the width over the
// view box's.
//
// A text's box is estimated from its font size, its characters and its
// anchor (its start, or its middle with text-anchor="middle", the nearest
// such attribute up the tree): a monospace font advances 0.6 em (DejaVu Sans
// Mono 0.602, Liberation Mono and Courier 0.600), taken as 0.61 em; it
// rises 0.76 em above the baseline and falls 0.24 em below (DejaVu Sans
// Mono's ascent and descent less its line gap).

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "support/argument_run.h"
#include "support/file_text.h"
#include "support/temp_directory.h"
#include "support/xml_tree.h"

namespace varlok {
namespace {

using test::XmlElement;

constexpr double kAdvance = 0.61;
constexpr double kAscent = 0.76;
constexpr double kDescent = 0.24;
constexpr double kSmallestMillimetres = 2.5;

struct Text {
  std::string text;
  double size;  // in the view box's units
  double left, top, right, bottom;
};

// Each text with the font size and anchor it inherits.
void CollectTexts(const XmlElement& element, double size, const std::string& anchor,
                  std::vector<Text>& texts) {
  if (!element.Attribute("font-size").empty()) size = std::stod(element.Attribute("font-size"));
  const std::string own =
      element.Attribute("text-anchor").empty() ? anchor : element.Attribute("text-anchor");
  if (element.name == "text") {
    const double x = std::stod(element.Attribute("x")), y = std::stod(element.Attribute("y"));
    // The characters, not the bytes: a name may hold UTF-8.
    double characters = 0;
    for (const char c : element.text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    const double width = kAdvance * size * characters;
    const double left = own == "middle" ? x - width / 2 : x;
    texts.push_back({element.text, size, left, y - kAscent * size, left + width, y + kDescent * size});
    return;
  }
  for (const XmlElement& child : element.children) CollectTexts(child, size, own, texts);
}

struct SheetCase {
  const char* name;
  std::vector<std::string> arguments;
};

void PrintTo(const SheetCase& sheet, std::ostream* out) { *out << sheet.name; }

class SheetTextTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetTextTest, EveryTextIsLargeEnoughOnThePageAndOverNoOther) {
  test::TempDirectory dir;
  std::vector<std::string> arguments = GetParam().arguments;
  arguments.insert(arguments.end(), {"--quiet", "--cut-list=svg"});
  const test::ArgumentRunResult run = test::RunWithArguments(dir.path(), arguments);
  ASSERT_TRUE(run.exited && run.status == 0) << run.err;
  std::string fault;
  const std::optional<XmlElement> svg = test::ParseXml(test::ReadFile(dir / "VIMO.SVG"), &fault);
  ASSERT_TRUE(svg.has_value()) << "not well-formed: " << fault;
  ASSERT_EQ(svg->Attribute("width"), "210mm");
  std::smatch box;
  const std::string viewBox = svg->Attribute("viewBox");
  ASSERT_TRUE(std::regex_match(viewBox, box, std::regex(R"(0 0 ([0-9.]+) ([0-9.]+))"))) << viewBox;
  const double width = std::stod(box[1]), height = std::stod(box[2]);
  const double millimetres = 210 / width;  // a unit printed

  std::vector<Text> texts;
  CollectTexts(*svg, 0, "start", texts);
  ASSERT_GT(texts.size(), 20u);
  for (const Text& text : texts) {
    EXPECT_GE(text.size * millimetres, kSmallestMillimetres) << "'" << text.text << "'";
    EXPECT_TRUE(text.left >= 0 && text.top >= 0 && text.right <= width && text.bottom <= height)
        << "'" << text.text << "' reaches off the page: " << text.left << ".." << text.right << " x "
        << text.top << ".." << text.bottom;
  }
  int overlaps = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const Text& a = texts[i];
      const Text& b = texts[j];
      if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom && ++overlaps <= 10) {
        ADD_FAILURE() << "'" << a.text << "' at " << a.left << ", " << a.bottom << " lies over '" << b.text
                      << "' at " << b.left << ", " << b.bottom;
      }
    }
  }
  EXPECT_EQ(overlaps, 0);
}

// The default dome; the 6 m dome in millimetres (areas of 520041.88, the
// issue's overprint); an elliptical dome of 20 rings and 40 sectors (a long
// legend, many connector kinds); a column; a 3V geodesic dome.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Structures, SheetTextTest, ::testing::Values(
    SheetCase{"DefaultDome", {}},
    SheetCase{"SixMetreDome", {"--x-radius", "3000", "--z-radius", "3000", "--height", "3000", "--rings", "6", "--sectors", "12"}},
    SheetCase{"EllipticalDome", {"--x-radius", "8", "--z-radius", "4", "--height", "6", "--rings", "20", "--sectors", "40"}},
    SheetCase{"SixMetreDomeInMillimetresWithAHubOffset", {"--x-radius", "3000", "--z-radius", "3000", "--height", "3000", "--rings", "6", "--sectors", "12", "--unit", "mm", "--hub-offset", "40", "--stock", "2400", "--kerf", "3"}},
    SheetCase{"ElevenFootDomeInFeet", {"--x-radius", "11", "--z-radius", "11", "--height", "11", "--unit", "ft", "--hub-offset", ".125"}},
    SheetCase{"Column", {"--column"}},
    SheetCase{"Geodesic3V", {"--geodesic", "3"}}),
    [](const ::testing::TestParamInfo<SheetCase>& param) { return std::string(param.param.name); });
// clang-format on

}  // namespace
}  // namespace varlok
