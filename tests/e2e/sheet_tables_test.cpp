// The tables of the assembly sheet, read back from the SVG as XML: at every
// row count (one page column, two at the usual size, two set smaller) no
// text runs into the next cell of its row or into the next page column,
// the rows stand apart and on the page below the views; each connector
// kind's row starts its links, in the order the cut list gives them. And
// each view's drawing is centred in its frame.
//
// A text's width is estimated from its font size and its characters: a
// monospace font advances 0.6 em (DejaVu Sans Mono 0.602, Liberation Mono
// and Courier 0.600), so 0.61 em a character errs on the wide side.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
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

constexpr double kAdvance = 0.61;    // of a character, in em
constexpr double kLineHeight = 1.2;  // from a row's baseline to the next, in em at least

// One text or swatch of a table: where it starts and ends across the page,
// the baseline of its row.
struct Cell {
  double left, right, baseline;
  std::string text;
};

struct Sheet {
  double width = 0, height = 0;  // of the page, from the view box
  double viewsBottom = 0;        // the lowest edge of the views' frames
  double fontSize = 0;           // of the tables
  std::vector<Cell> cells;       // in the order written
};

class SheetTablesTest : public ::testing::Test {
 protected:
  // The sheet and the text cut list of the structure.
  void Write(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--quiet", "--cut-list"});
    const test::ArgumentRunResult text = test::RunWithArguments(dir_.path(), arguments);
    ASSERT_TRUE(text.exited && text.status == 0) << text.err;
    cutList_ = text.out;
    arguments.back() = "--cut-list=svg";
    const test::ArgumentRunResult svg = test::RunWithArguments(dir_.path(), arguments);
    ASSERT_TRUE(svg.exited && svg.status == 0) << svg.err;
    std::string fault;
    const std::optional<XmlElement> root = test::ParseXml(test::ReadFile(dir_ / "VIMO.SVG"), &fault);
    ASSERT_TRUE(root.has_value()) << "not well-formed: " << fault;
    ReadSheet(*root);
    for (const XmlElement* note : root->Descendants("text")) {
      if (note->Attribute("class") == "rest")
        leftToWorkbook_ = note->text == "The rest in VIMO.HTML: varlok --cut-list=html";
    }
  }

  void ReadSheet(const XmlElement& svg) {
    std::smatch box;
    const std::string viewBox = svg.Attribute("viewBox");
    ASSERT_TRUE(std::regex_match(viewBox, box, std::regex(R"(0 0 ([0-9.]+) ([0-9.]+))"))) << viewBox;
    sheet_.width = std::stod(box[1]);
    sheet_.height = std::stod(box[2]);
    for (const XmlElement* rect : svg.Descendants("rect")) {
      if (rect->Attribute("class") != "frame") continue;
      sheet_.viewsBottom = std::max(sheet_.viewsBottom,
                                    std::stod(rect->Attribute("y")) + std::stod(rect->Attribute("height")));
    }
    ASSERT_GT(sheet_.viewsBottom, 0) << "no view frames";
    for (const XmlElement* group : svg.Descendants("g")) {
      if (group->Attribute("class") != "tables") continue;
      sheet_.fontSize = std::stod(group->Attribute("font-size"));
      for (const XmlElement& cell : group->children) {
        const double x = std::stod(cell.Attribute("x"));
        if (cell.name == "text") {
          ASSERT_TRUE(cell.Attribute("font-size").empty()) << cell.text;
          const double width = kAdvance * sheet_.fontSize * static_cast<double>(cell.text.size());
          sheet_.cells.push_back({x, x + width, std::stod(cell.Attribute("y")), cell.text});
        } else if (cell.name == "rect") {
          // A swatch stands on its row's baseline.
          const double bottom = std::stod(cell.Attribute("y")) + std::stod(cell.Attribute("height"));
          sheet_.cells.push_back({x, x + std::stod(cell.Attribute("width")), bottom, ""});
        }
      }
    }
    ASSERT_FALSE(sheet_.cells.empty()) << "no tables";
  }

  // The page column a cell is in: 0, or 1 from the second column's left edge on.
  int ColumnOf(const Cell& cell) const { return cell.left >= SecondColumn() ? 1 : 0; }
  // Whether a cell stands at the left edge of its page column, as a heading or a kind's label.
  bool AtColumnEdge(const Cell& cell) const {
    double first = sheet_.width;
    for (const Cell& any : sheet_.cells) first = std::min(first, any.left);
    return std::fabs(cell.left - (ColumnOf(cell) == 0 ? first : SecondColumn())) < 0.01;
  }
  double SecondColumn() const {
    double second = sheet_.width;
    for (const Cell& cell : sheet_.cells) {
      if (cell.left > sheet_.width / 2) second = std::min(second, cell.left);
    }
    return second;
  }

  // The rows in reading order, down the first page column and then the
  // second, each row's cells from left to right.
  std::vector<std::vector<Cell>> Rows() const {
    std::vector<Cell> cells = sheet_.cells;
    std::stable_sort(cells.begin(), cells.end(), [this](const Cell& a, const Cell& b) {
      return std::pair(ColumnOf(a), a.baseline) < std::pair(ColumnOf(b), b.baseline);
    });
    std::vector<std::vector<Cell>> rows;
    for (const Cell& cell : cells) {
      // A swatch's edges are written to the hundredth each: its bottom may miss the baseline by one.
      const bool sameRow = !rows.empty() && ColumnOf(rows.back().front()) == ColumnOf(cell) &&
                           cell.baseline - rows.back().front().baseline < 0.015;
      if (!sameRow) rows.emplace_back();
      rows.back().push_back(cell);
    }
    for (std::vector<Cell>& row : rows) {
      std::sort(row.begin(), row.end(), [](const Cell& a, const Cell& b) { return a.left < b.left; });
    }
    return rows;
  }

  test::TempDirectory dir_;
  std::string cutList_;
  Sheet sheet_;
  bool leftToWorkbook_ = false;
};

struct RowCount {
  const char* name;
  std::vector<std::string> arguments;
  std::size_t pageColumns;
};

class SheetTablesFitTest : public SheetTablesTest, public ::testing::WithParamInterface<RowCount> {};

TEST_P(SheetTablesFitTest, NoTextRunsIntoTheNextCellOrColumnAndTheRowsStandApart) {
  Write(GetParam().arguments);
  const double second = SecondColumn();
  const std::vector<std::vector<Cell>> rows = Rows();
  std::map<int, std::vector<double>> baselines;  // by page column
  for (const std::vector<Cell>& row : rows) {
    const int column = ColumnOf(row.front());
    const double columnEnd = column == 0 ? second : sheet_.width;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const double end = i + 1 < row.size() ? row[i + 1].left : columnEnd;
      EXPECT_LE(row[i].right, end) << "'" << row[i].text << "' at " << row[i].left << ", " << row[i].baseline
                                   << " runs into "
                                   << (i + 1 < row.size() ? "'" + row[i + 1].text + "'" : "the next column");
    }
    baselines[column].push_back(row.front().baseline);
  }
  for (const auto& [column, lines] : baselines) {
    // The tables' room: from 12 mm below the views' frames to 7 mm above the page's foot.
    EXPECT_GE(lines.front() - sheet_.fontSize, sheet_.viewsBottom + 12 - 0.005)
        << "column " << column << " starts above the tables' room";
    EXPECT_LE(lines.back(), sheet_.height - 7 + 0.005)
        << "column " << column << " runs below the tables' room";
    for (std::size_t i = 1; i < lines.size(); ++i) {
      EXPECT_GE(lines[i] - lines[i - 1], kLineHeight * sheet_.fontSize)
          << "column " << column << ": the rows at " << lines[i - 1] << " and " << lines[i] << " overlap";
    }
  }
  EXPECT_EQ(baselines.size(), GetParam().pageColumns);
}

// Rows: 20 in one page column, 36 (nearly full), 44 in two at the usual
// size (the second holding 6), 84 set smaller, 686 far smaller; a column's
// 11. Then numbers wider than the usual cells: a dome of radius 1000 has
// panes of area 521005.36867 and edges of 1414.21358, 30 rings of it
// labels up to BH; at radius 1.5 million an area has 13 digits before the point.
// clang-format off
INSTANTIATE_TEST_SUITE_P(RowCounts, SheetTablesFitTest, ::testing::Values(
    RowCount{"TwoRings", {"--rings", "2", "--sectors", "4"}, 1},
    RowCount{"FourRings", {"--rings", "4", "--sectors", "8"}, 1},
    RowCount{"FiveRingsTwoColumns", {"--rings", "5", "--sectors", "10"}, 2},
    RowCount{"DefaultDome", {}, 2},
    RowCount{"OvalDome", {"--x-radius", "5", "--z-radius", "3"}, 2},
    RowCount{"TriangleColumn", {"--column", "--lattice", "triangle"}, 1},
    RowCount{"Radius1000", {"--x-radius", "1000", "--z-radius", "1000", "--height", "1000", "--rings", "2", "--sectors", "4"}, 1},
    RowCount{"Radius1000ThirtyRings", {"--x-radius", "1000", "--z-radius", "1000", "--height", "1000", "--rings", "30", "--sectors", "60"}, 2},
    RowCount{"Radius1500000", {"--x-radius", "1.5e6", "--z-radius", "1.5e6", "--height", "1.5e6", "--rings", "2", "--sectors", "4"}, 1}),
    [](const ::testing::TestParamInfo<RowCount>& param) { return std::string(param.param.name); });
// clang-format on

// The connector kinds of the text cut list, each as its label, its count and
// its links as the sheet writes them ("D 163.07 / 98.39").
struct Connector {
  std::string label, count;
  std::vector<std::string> links;
};
std::vector<Connector> ConnectorsOf(const std::string& text) {
  std::vector<Connector> connectors;
  static const std::regex kind(R"(^  (C\d+)  count (\d+)  \d+ links$)");
  static const std::regex link(R"(^      ([A-Z]+)  fromAxis ([0-9.]+)  turn ([0-9.]+)  endAngle [0-9.]+$)");
  std::istringstream lines(text);
  std::smatch match;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, match, kind)) {
      connectors.push_back({match[1], "x" + match[2].str(), {}});
    } else if (!connectors.empty() && std::regex_match(line, match, link)) {
      connectors.back().links.push_back(match[1].str() + " " + match[2].str() + " / " + match[3].str());
    }
  }
  return connectors;
}

class SheetConnectorsTest : public SheetTablesTest,
                            public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(SheetConnectorsTest, EachKindsRowStartsItsLinksTwoARow) {
  Write(GetParam());
  const std::vector<Connector> connectors = ConnectorsOf(cutList_);
  ASSERT_FALSE(connectors.empty()) << cutList_;
  const std::vector<std::vector<Cell>> rows = Rows();
  // From the connectors' heading to the panes'.
  std::size_t r = 0;
  while (r < rows.size() && !rows[r].front().text.starts_with("Connectors")) ++r;
  ASSERT_LT(r, rows.size()) << "no connector table";
  ++r;
  for (const Connector& connector : connectors) {
    // The kinds that do not fit are left to the workbook, which the page then names.
    if (r == rows.size() || rows[r].front().text != connector.label) {
      EXPECT_TRUE(leftToWorkbook_) << connector.label << " is neither on the sheet nor left to the workbook";
      return;
    }
    const std::vector<Cell>& row = rows[r];
    ASSERT_GE(row.size(), 3u) << connector.label << ": no link on its row";
    EXPECT_EQ(row[0].text, connector.label);
    EXPECT_EQ(row[1].text, connector.count) << connector.label;
    std::vector<std::string> links;
    for (std::size_t i = 2; i < row.size(); ++i) links.push_back(row[i].text);
    EXPECT_EQ(links.size(), std::min<std::size_t>(2, connector.links.size())) << connector.label;
    // The rows after it, up to the next kind's, hold the rest two by two.
    for (++r; r < rows.size() && !AtColumnEdge(rows[r].front()); ++r) {
      EXPECT_LE(rows[r].size(), 2u) << connector.label;
      for (const Cell& cell : rows[r]) links.push_back(cell.text);
    }
    EXPECT_EQ(links, connector.links) << connector.label;
  }
  ASSERT_LT(r, rows.size());
  EXPECT_TRUE(rows[r].front().text.starts_with("Panes")) << rows[r].front().text;
}

// By hand: the default dome's base node (5, 0, 0) on the sphere of radius 5,
// its axis (1, 0, 0). The link up, D, spans 9 degrees of the meridian: 94.5
// degrees from the axis; the ring's chords, K, span 18 degrees: 99. Seen
// from +x, D points to +y, the chords to +z and -z: turns 90, 90, 180.
TEST_F(SheetTablesTest, TheDefaultDomesFirstConnectorRowHoldsItsFirstTwoLinks) {
  Write({});
  const std::vector<std::vector<Cell>> rows = Rows();
  const auto c1 =
      std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.front().text == "C1"; });
  ASSERT_NE(c1, rows.end());
  std::vector<std::string> texts;
  for (const Cell& cell : *c1) texts.push_back(cell.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"C1", "x20", "D 94.50 / 90.00", "K 99.00 / 90.00"}));
  ASSERT_NE(c1 + 1, rows.end());
  EXPECT_EQ((c1 + 1)->size(), 1u);
  EXPECT_EQ((c1 + 1)->front().text, "K 99.00 / 180.00");
}

// The default dome (3 and 4 links to a kind, 20 at the apex), one whose
// kinds go on in the second page column, an elliptical dome's 25 kinds, the
// last of which does not fit and is left to the workbook.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Structures, SheetConnectorsTest, ::testing::Values(
    std::vector<std::string>{},
    std::vector<std::string>{"--rings", "5", "--sectors", "10"},
    std::vector<std::string>{"--rings", "8", "--sectors", "6", "--x-radius", "5", "--z-radius", "3"}));
// clang-format on

// Each view's drawing, the box of its lines' ends, centred in its frame,
// which holds it whole: the plan's frame first, then the elevation's. Domes whose x, y and z extents and
// middles all differ: 5 sectors put the base's x middle off the axis (from -R cos 36 to R) while z's is on
// it, and y's is half the height. Tall (y widest), wide in x, deep in z.
TEST(SheetViews, EachDrawingIsCentredInItsFrame) {
  const std::vector<std::string> domes[] = {
      {"--sectors", "5", "--x-radius", "2", "--z-radius", "3", "--height", "7"},
      {"--sectors", "5", "--x-radius", "8", "--z-radius", "4", "--height", "6"},
      {"--sectors", "5", "--rings", "3", "--x-radius", "3", "--z-radius", "9", "--height", "2"}};
  for (std::vector<std::string> arguments : domes) {
    std::string named;
    for (const std::string& argument : arguments) named += argument + " ";
    SCOPED_TRACE(named);
    test::TempDirectory dir;
    arguments.insert(arguments.end(), {"--quiet", "--cut-list=svg"});
    const test::ArgumentRunResult run = test::RunWithArguments(dir.path(), arguments);
    ASSERT_TRUE(run.exited && run.status == 0) << run.err;
    std::string fault;
    const std::optional<XmlElement> svg = test::ParseXml(test::ReadFile(dir / "VIMO.SVG"), &fault);
    ASSERT_TRUE(svg.has_value()) << "not well-formed: " << fault;

    struct Extent {
      double left, top, right, bottom;
    };
    std::vector<Extent> frames;
    for (const XmlElement* rect : svg->Descendants("rect")) {
      if (rect->Attribute("class") != "frame") continue;
      const double x = std::stod(rect->Attribute("x")), y = std::stod(rect->Attribute("y"));
      frames.push_back(
          {x, y, x + std::stod(rect->Attribute("width")), y + std::stod(rect->Attribute("height"))});
    }
    ASSERT_EQ(frames.size(), 2u);
    const char* views[] = {"plan", "elevation"};
    double largestSpan = 0;
    std::vector<double> widths;
    for (int v = 0; v < 2; ++v) {
      SCOPED_TRACE(views[v]);
      Extent drawing{1e9, 1e9, -1e9, -1e9};
      int lines = 0;
      for (const XmlElement* group : svg->Descendants("g")) {
        if (group->Attribute("class") != std::string("links ") + views[v]) continue;
        for (const XmlElement& line : group->children) {
          for (const char* end : {"1", "2"}) {
            const double x = std::stod(line.Attribute(std::string("x") + end));
            const double y = std::stod(line.Attribute(std::string("y") + end));
            drawing = {std::min(drawing.left, x), std::min(drawing.top, y), std::max(drawing.right, x),
                       std::max(drawing.bottom, y)};
          }
          ++lines;
        }
      }
      ASSERT_GT(lines, 0);
      const Extent& frame = frames[static_cast<std::size_t>(v)];
      EXPECT_GE(drawing.left, frame.left);
      EXPECT_LE(drawing.right, frame.right);
      EXPECT_GE(drawing.top, frame.top);
      EXPECT_LE(drawing.bottom, frame.bottom);
      // Each end is written to the hundredth of a millimetre.
      EXPECT_NEAR((drawing.left + drawing.right) / 2, (frame.left + frame.right) / 2, 0.011);
      EXPECT_NEAR((drawing.top + drawing.bottom) / 2, (frame.top + frame.bottom) / 2, 0.011);
      EXPECT_NEAR(frame.right - frame.left, 90, 1e-9);
      largestSpan = std::max({largestSpan, drawing.right - drawing.left, drawing.bottom - drawing.top});
      widths.push_back(drawing.right - drawing.left);
    }
    // One scale: the largest extent of the structure fills a frame less 3 mm
    // on each side, and both views show x as wide.
    EXPECT_NEAR(largestSpan, 90 - 2 * 3, 0.021);
    EXPECT_NEAR(widths[0], widths[1], 0.021);
  }
}

}  // namespace
}  // namespace varlok
