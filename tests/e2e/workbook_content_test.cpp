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

// The text cut list's lines that match, within the section whose heading
// line starts with heading (up to the next line not indented).
Rows SectionRows(const std::string& text, const std::string& heading, const std::regex& line) {
  const std::size_t from = text.find("\n" + heading);
  if (from == std::string::npos) return {};
  std::size_t to = text.find('\n', from + 1);
  while (to != std::string::npos && text.compare(to + 1, 2, "  ") == 0) to = text.find('\n', to + 1);
  return TextRows(text.substr(from + 1, to == std::string::npos ? std::string::npos : to - from - 1), line);
}

bool HasTable(const std::string& html, const std::string& id) {
  return html.find("<section class=\"table\" id=\"" + id + "\">") != std::string::npos;
}

class WorkbookTablesTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(WorkbookTablesTest, HoldTheTextCutListsRows) {
  const Written written = Write(GetParam());
  EXPECT_EQ(TableRows(written.html, "lengths"),
            TextRows(written.text,
                     std::regex(R"(  ([A-Z]+)  length (.+?)(?:  cut .+)?  count (\d+)  total (.+))")));
  // Cut lengths only with a hub offset.
  const bool offset = written.text.find("\nHub offset: ") != std::string::npos;
  EXPECT_EQ(HasTable(written.html, "cut-lengths"), offset);
  if (offset) {
    const Rows cuts =
        TextRows(written.text, std::regex(R"(  ([A-Z]+)  length (.+?)  cut (.+?)  count (\d+)  total .+)"));
    ASSERT_FALSE(cuts.empty());
    EXPECT_EQ(TableRows(written.html, "cut-lengths"), cuts);
  }
  // A connector's kind and count on its first link's row alone.
  Rows connectors;
  std::string kind, count;
  std::istringstream lines(written.text);
  std::smatch match;
  static const std::regex kindLine(R"(  (C\d+)  count (\d+)  \d+ links)");
  static const std::regex linkLine(R"(      ([A-Z]+)  fromAxis (\S+)  turn (\S+)  endAngle (\S+))");
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, match, kindLine)) {
      kind = match[1];
      count = match[2];
    } else if (std::regex_match(line, match, linkLine)) {
      connectors.push_back({kind, count, match[1], match[2], match[3], match[4]});
      kind.clear();
      count.clear();
    }
  }
  ASSERT_FALSE(connectors.empty());
  EXPECT_EQ(TableRows(written.html, "connectors"), connectors);
  static const std::regex angleLine(R"(  ([A-Z]+)  angle (\S+)  count (\d+))");
  const Rows endAngles = SectionRows(written.text, "End angles: ", angleLine);
  ASSERT_FALSE(endAngles.empty());
  EXPECT_EQ(TableRows(written.html, "end-angles"), endAngles);
  const Rows dihedrals = SectionRows(written.text, "Dihedrals: ", angleLine);
  ASSERT_FALSE(dihedrals.empty());
  EXPECT_EQ(TableRows(written.html, "dihedrals"), dihedrals);
  Rows panes =
      TextRows(written.text, std::regex(R"(  (P\d+)  count (\d+)  area (.+?)  edges (.+)  corners (.+))"));
  for (std::vector<std::string>& pane : panes) pane = {pane[0], pane[1], pane[3], pane[4], pane[2]};
  ASSERT_FALSE(panes.empty());
  EXPECT_EQ(TableRows(written.html, "panes"), panes);
  const Rows quadrilaterals =
      TextRows(written.text, std::regex(R"(  (Q\d+)  count (\d+)  area (.+?)  sides (.+)  corners (.+))"));
  EXPECT_EQ(HasTable(written.html, "quadrilaterals"), !quadrilaterals.empty());
  if (!quadrilaterals.empty()) {
    EXPECT_EQ(TableRows(written.html, "quadrilaterals"), quadrilaterals);
  }
  // Boards only with a stock: its line's figures, then the patterns.
  const Rows boards = TextRows(
      written.text,
      std::regex(
          R"(Boards: stock (.+), kerf (.+): (\d+) pieces, lower bound (\d+), waste (.+); each pattern: .+)"));
  EXPECT_EQ(HasTable(written.html, "boards"), !boards.empty());
  EXPECT_EQ(HasTable(written.html, "board-patterns"), !boards.empty());
  if (!boards.empty()) {
    EXPECT_EQ(TableRows(written.html, "boards"), boards);
    const Rows patterns = SectionRows(written.text, "Boards: ", std::regex(R"(  (\d+) x (.+))"));
    ASSERT_FALSE(patterns.empty());
    EXPECT_EQ(TableRows(written.html, "board-patterns"), patterns);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Structures, WorkbookTablesTest, ::testing::Values(
    std::vector<std::string>{},
    std::vector<std::string>{"--x-radius", "8", "--z-radius", "4", "--height", "6", "--rings", "20", "--sectors", "40"},
    std::vector<std::string>{"--x-radius", "3000", "--z-radius", "3000", "--height", "3000", "--rings", "6", "--sectors", "12",
                             "--unit", "mm", "--hub-offset", "40", "--stock", "2400", "--kerf", "3"},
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

// The 6 m dome's first quadrilateral, Q1 in millimetres: a cell of the
// lattice, an isosceles trapezoid of legs 783.2 (C) and parallel sides 1500.0
// (F) and 1552.9 (G). Its template has those sides in turn, each labelled
// beside its own middle, at the scale of its bar (500 mm); both diagonals
// are sqrt(783.2^2 + 1500.0 x 1552.9) = 1715.4, as a trapezoid's are.
TEST(WorkbookTemplates, TheSixMetreDomesFirstQuadrilateralToScale) {
  const Written written = Write({"--x-radius", "3000", "--z-radius", "3000", "--height", "3000", "--rings",
                                 "6", "--sectors", "12", "--unit", "mm"});
  const std::size_t from = written.html.find("<figcaption>Q1 &#215; 12: area ");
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
      ASSERT_EQ(numbers.size(), 8u) << d;
      for (std::size_t i = 0; i < 8; i += 2) corners.push_back({numbers[i], numbers[i + 1]});
    } else {
      bar = numbers;  // M x y V y H x V y
    }
  }
  ASSERT_EQ(corners.size(), 4u);
  ASSERT_EQ(bar.size(), 5u);
  const std::vector<const XmlElement*> texts = svg->Descendants("text");
  ASSERT_TRUE(
      std::any_of(texts.begin(), texts.end(), [](const XmlElement* t) { return t->text == "500 mm"; }));
  const double scale = (bar[3] - bar[0]) / 500;  // drawn millimetres a millimetre
  const double sides[] = {783.2, 1500.0, 783.2, 1552.9};
  const char* labels[] = {"783.2 mm C", "1500.0 mm F", "783.2 mm C", "1552.9 mm G"};
  std::vector<Point> middles;
  for (std::size_t i = 0; i < 4; ++i) {
    const Point& a = corners[i];
    const Point& b = corners[(i + 1) % 4];
    EXPECT_NEAR(Distance(a, b) / scale, sides[i], 1.5) << i;
    middles.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2});
  }
  EXPECT_NEAR(Distance(corners[0], corners[2]) / scale, 1715.4, 1.5);
  EXPECT_NEAR(Distance(corners[1], corners[3]) / scale, 1715.4, 1.5);

  // Each side's middle has one label nearest it, its own.
  std::vector<int> labelled(4, 0);
  for (const XmlElement* text : texts) {
    if (text->Attribute("class") == "scale") continue;
    const Point at{std::stod(text->Attribute("x")), std::stod(text->Attribute("y"))};
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < 4; ++i) {
      if (Distance(at, middles[i]) < Distance(at, middles[nearest])) nearest = i;
    }
    EXPECT_EQ(text->text, labels[nearest]) << nearest;
    // Clear of its side, outside the pane: at least 2 mm beyond the side's line.
    const Point& a = corners[nearest];
    const Point& b = corners[(nearest + 1) % 4];
    const auto beyond = [&](const Point& p) {
      return ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / Distance(a, b);
    };
    const Point middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    EXPECT_GT(beyond(at) * (beyond(middle) < 0 ? 1 : -1), 2) << text->text;
    EXPECT_LT(Distance(at, middles[nearest]), 16) << text->text;  // a 11-character label is 20 mm wide
    ++labelled[nearest];
  }
  EXPECT_EQ(labelled, std::vector<int>(4, 1));
}

}  // namespace
}  // namespace varlok
