// What the workbook holds, read from its HTML: its tables give the same
// rows as the text cut list, every length, connector link and pane kind;
// each pane template is its pane to scale, each edge labelled beside it, with
// a scale bar of the template's own scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/argument_run.h"
#include "support/file_text.h"
#include "support/temp_directory.h"
#include "support/xml_tree.h"

namespace varlok {
namespace {

using test::XmlElement;
using Rows = std::vector<std::vector<std::string>>;

struct Written {
  std::string text;  // the text cut list
  std::string html;  // the workbook
};

Written Write(std::vector<std::string> arguments) {
  test::TempDirectory dir;
  arguments.insert(arguments.end(), {"--quiet", "--cut-list"});
  const test::ArgumentRunResult text = test::RunWithArguments(dir.path(), arguments);
  EXPECT_TRUE(text.exited && text.status == 0) << text.err;
  arguments.back() = "--cut-list=html";
  const test::ArgumentRunResult html = test::RunWithArguments(dir.path(), arguments);
  EXPECT_TRUE(html.exited && html.status == 0) << html.err;
  return {text.out, test::ReadFile(dir / "VIMO.HTML")};
}

// The body rows of the table in the section of this id.
Rows TableRows(const std::string& html, const std::string& id) {
  const std::size_t from = html.find("<section class=\"table\" id=\"" + id + "\">");
  EXPECT_NE(from, std::string::npos) << id;
  if (from == std::string::npos) return {};
  const std::string section = html.substr(from, html.find("</section>", from) - from);
  Rows rows;
  static const std::regex row(R"(<tr>((<td>[^<]*</td>)*)</tr>)"), cell(R"(<td>([^<]*)</td>)");
  for (auto r = std::sregex_iterator(section.begin(), section.end(), row); r != std::sregex_iterator(); ++r) {
    const std::string cells = (*r)[1];
    rows.emplace_back();
    for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cell); c != std::sregex_iterator(); ++c) {
      rows.back().push_back((*c)[1]);
    }
  }
  return rows;
}

// The text cut list's lines that match, each as its groups.
Rows TextRows(const std::string& text, const std::regex& line) {
  Rows rows;
  std::istringstream lines(text);
  std::smatch match;
  for (std::string each; std::getline(lines, each);) {
    if (!std::regex_match(each, match, line)) continue;
    rows.emplace_back(match.begin() + 1, match.end());
  }
  return rows;
}

class WorkbookTablesTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(WorkbookTablesTest, HoldTheTextCutListsRows) {
  const Written written = Write(GetParam());
  EXPECT_EQ(TableRows(written.html, "lengths"),
            TextRows(written.text, std::regex(R"(  ([A-Z]+)  length (\S+)  count (\d+)  total (\S+))")));
  // A connector's kind and count on its first link's row alone.
  Rows connectors;
  std::string kind, count;
  std::istringstream lines(written.text);
  std::smatch match;
  static const std::regex kindLine(R"(  (C\d+)  count (\d+)  \d+ links)");
  static const std::regex linkLine(R"(      ([A-Z]+)  fromAxis (\S+)  turn (\S+)(?:  endAngle \S+)?)");
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, match, kindLine)) {
      kind = match[1];
      count = match[2];
    } else if (std::regex_match(line, match, linkLine)) {
      connectors.push_back({kind, count, match[1], match[2], match[3]});
      kind.clear();
      count.clear();
    }
  }
  ASSERT_FALSE(connectors.empty());
  EXPECT_EQ(TableRows(written.html, "connectors"), connectors);
  Rows panes =
      TextRows(written.text, std::regex(R"(  (P\d+)  count (\d+)  area (\S+)  edges (.+)  corners (.+))"));
  for (std::vector<std::string>& pane : panes) pane = {pane[0], pane[1], pane[3], pane[4], pane[2]};
  ASSERT_FALSE(panes.empty());
  EXPECT_EQ(TableRows(written.html, "panes"), panes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Structures, WorkbookTablesTest, ::testing::Values(
    std::vector<std::string>{},
    std::vector<std::string>{"--x-radius", "8", "--z-radius", "4", "--height", "6", "--rings", "20", "--sectors", "40"},
    std::vector<std::string>{"--geodesic", "3"}));
// clang-format on

struct Point {
  double x, y;
};
double Distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The default dome's first pane kind (the README's cut list): edges
// 0.784591 (D), 1.564345 (K) and 1.741438 (none). Its template is drawn to
// its shape: its sides in those ratios, each labelled beside its middle, and
// its scale bar's length over its longest side as the bar's length (1) over
// 1.741438.
TEST(WorkbookTemplates, TheDefaultDomesFirstPaneToScale) {
  const Written written = Write({});
  const std::size_t from = written.html.find("<figure class=\"template\">");
  ASSERT_NE(from, std::string::npos);
  const std::size_t svgFrom = written.html.find("<svg", from);
  const std::size_t svgTo = written.html.find("</svg>", svgFrom) + 6;
  std::string fault;
  const std::optional<XmlElement> svg = test::ParseXml(written.html.substr(svgFrom, svgTo - svgFrom), &fault);
  ASSERT_TRUE(svg.has_value()) << fault;

  std::vector<Point> corners;
  std::vector<double> bar;
  for (const XmlElement* path : svg->Descendants("path")) {
    std::vector<double> numbers;
    const std::string d = path->Attribute("d");
    static const std::regex number(R"(-?[0-9.]+)");
    for (auto n = std::sregex_iterator(d.begin(), d.end(), number); n != std::sregex_iterator(); ++n) {
      numbers.push_back(std::stod((*n)[0]));
    }
    if (path->Attribute("class") == "pane") {
      ASSERT_EQ(numbers.size(), 6u) << d;
      for (std::size_t i = 0; i < 6; i += 2) corners.push_back({numbers[i], numbers[i + 1]});
    } else {
      bar = numbers;  // M x y V y H x V y
    }
  }
  ASSERT_EQ(corners.size(), 3u);
  ASSERT_EQ(bar.size(), 5u);
  // The sides, shortest first, against the edges' lengths.
  const double edges[] = {0.784591, 1.564345, 1.741438};
  std::vector<std::pair<double, std::pair<Point, Point>>> sides;
  for (std::size_t i = 0; i < 3; ++i) {
    sides.push_back({Distance(corners[i], corners[(i + 1) % 3]), {corners[i], corners[(i + 1) % 3]}});
  }
  std::sort(sides.begin(), sides.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const double scale = sides[2].first / edges[2];  // millimetres a unit
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(sides[i].first / scale, edges[i], 1e-3) << i;
  EXPECT_NEAR((bar[3] - bar[0]) / scale, 1.0, 1e-3);

  // Each label beside the middle of its own side, nearer to it than to either other.
  const char* labels[] = {"0.78459 D", "1.56434 K", "1.74144 -"};
  const std::vector<const XmlElement*> texts = svg->Descendants("text");
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(labels[i]);
    const auto text =
        std::find_if(texts.begin(), texts.end(), [&](const XmlElement* t) { return t->text == labels[i]; });
    ASSERT_NE(text, texts.end());
    const Point at{std::stod((*text)->Attribute("x")), std::stod((*text)->Attribute("y"))};
    std::vector<double> away;
    for (const auto& side : sides) {
      away.push_back(Distance(at, {(side.second.first.x + side.second.second.x) / 2,
                                   (side.second.first.y + side.second.second.y) / 2}));
    }
    EXPECT_LT(away[i], 12);
    for (std::size_t j = 0; j < 3; ++j) {
      if (j != i) {
        EXPECT_LT(away[i], away[j]) << j;
      }
    }
  }
}

}  // namespace
}  // namespace varlok
