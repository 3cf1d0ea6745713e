#include "writers/assembly_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "numbers/fixed_decimals.h"
#include "numbers/length_unit.h"
#include "writers/cut_list_forms.h"
#include "writers/markup_text.h"
#include "writers/sheet_numbers.h"
#include "writers/structure_views.h"

namespace varlok {
namespace {

// The page and its parts, in millimetres.
constexpr double kPageWidth = 210;
constexpr double kPageHeight = 297;
constexpr double kViewTop = 26;
constexpr double kViewSize = 90;
constexpr double kViewMargin = 3;
constexpr std::array<double, 2> kViewLeft{10, 110};
constexpr double kScaleBaseline = 123.5;
constexpr double kTablesTop = 128;
constexpr double kTablesBottom = 290;
constexpr double kNoteBaseline = 294.5;
constexpr std::array<double, 2> kColumnLeft{10, 110};
// A row's height, and its text's size: never smaller, so a table that does
// not fit is left to the workbook.
constexpr double kRowHeight = 4.2;
constexpr double kFontSize = 3.02;
constexpr double kHeadingSize = 3;
// The room a row may take in its page column, and that between two cells.
constexpr double kColumnWidth = 98;
constexpr double kCellGap = 1;
constexpr std::size_t kRowsPerColumn = static_cast<std::size_t>((kTablesBottom - kTablesTop) / kRowHeight);

// A cell is either a text or a swatch: when swatch is 0 or more, WriteTables draws the coloured
// rectangle and ignores the text. The offset x holds for the usual row height and shrinks along
// with it.
struct Cell {
  double x;  // from the column's left
  std::string text;
  int swatch = -1;  // a label whose colour the cell shows
};
using Row = std::vector<Cell>;

// prefix then text. Not "x" + text: GCC 12 at -O3 warns of an overlap
// that cannot happen in that operator (a -Wrestrict false positive on aarch64).
std::string Joined(std::string_view prefix, const std::string& text) {
  std::string joined;
  joined.reserve(prefix.size() + text.size());
  return joined.append(prefix).append(text);
}

double WidthOf(const Cell& cell) {
  if (cell.swatch >= 0) return kRowHeight * 1.1;
  return MonospaceWidth(cell.text, kFontSize);
}

// The three tables, one row after another: take(table, row, startsBlock)
// for each, the same rows each time. A block (a heading with the first
// kind, a kind with the rows that go on with it) stays whole in one page
// column. A row is made when it is taken, and none is kept. A pane kind
// takes two rows (its edges beside its label, the area below with the
// corners), or, where wide numbers make that too wide for a page column,
// three (the label and the area, the edges, the corners).
template <typename Take>
void ForEachRow(const CutList& list, const CutListUnits& units, bool panesInThreeRows, Take&& take) {
  const LengthUnit unit = units.unit;
  Row row;
  const auto put = [&](int table, bool startsBlock, Row&& made) {
    row = std::move(made);
    take(table, row, startsBlock);
  };
  const std::vector<CutList::LengthGroup>& lengths = list.Lengths();
  put(0, true, {{0, "Links"}});
  if (units.hubOffset) {
    put(0, false, {{6, "label"}, {20, "length"}, {32, "cut"}, {44, "count"}, {60, "total"}});
  } else {
    put(0, false, {{6, "label"}, {20, "length"}, {44, "count"}, {60, "total"}});
  }
  for (std::size_t g = 0; g < lengths.size(); ++g) {
    const int label = static_cast<int>(g);
    Row legend{{0, "", label}, {6, LengthLabel(label)}, {20, LengthText(lengths[g].length, unit)}};
    if (units.hubOffset) legend.push_back({32, LengthText(units.CutLength(lengths[g].length), unit)});
    legend.push_back({44, std::to_string(lengths[g].count)});
    legend.push_back({60, LengthText(lengths[g].total, unit)});
    put(0, g > 0, std::move(legend));
  }
  const ConnectorKinds::List& connectors = list.Connectors();
  put(1, true, {{0, "Connectors: each link's label, fromAxis / turn"}});
  for (std::size_t k = 0; k < connectors.size(); ++k) {
    const CutList::ConnectorKind& kind = connectors[k];
    Row links{{0, ConnectorLabel(k)}, {9, Joined("x", std::to_string(kind.count))}};
    bool starts = k > 0;
    for (std::size_t i = 0; i < kind.links.size(); ++i) {
      if (i > 0 && i % 2 == 0) {
        take(1, links, starts);
        starts = false;
        links.clear();
      }
      const ConnectorKinds::Link& link = kind.links[i];
      links.push_back(
          {20 + 34 * static_cast<double>(i % 2),
           LengthLabel(link.label) + " " + SheetAngle(link.fromAxis()) + " / " + SheetAngle(link.turn())});
    }
    take(1, links, starts);
  }
  const CutList::PaneTypeList types = list.PaneTypes();
  put(2, true, {{0, "Panes: edges shortest first, their links;"}});
  put(2, false, {{9, "below each edge the corner opposite it"}});
  for (std::size_t k = 0; k < types.size(); ++k) {
    const CutList::PaneType& type = types[k];
    Row named{{0, PaneLabel(k)}, {9, Joined("x", std::to_string(type.count))}};
    Row edges, corners;
    if (panesInThreeRows) {
      named.push_back({20, Joined("area ", AreaText(type.area, unit))});
    } else {
      corners.push_back({9, Joined("area ", AreaText(type.area, unit))});
    }
    const double first = panesInThreeRows ? 9 : 34;
    for (int i = 0; i < 3; ++i) {
      const int label = type.edges[i].label;
      edges.push_back({first + 20 * static_cast<double>(i), LengthText(type.edges[i].length, unit) + " " +
                                                                (label < 0 ? "-" : LengthLabel(label))});
      corners.push_back({first + 20 * static_cast<double>(i), SheetAngle(type.angles[i])});
    }
    if (panesInThreeRows) {
      take(2, named, k > 0);
      take(2, edges, false);
    } else {
      named.insert(named.end(), edges.begin(), edges.end());
      take(2, named, k > 0);
    }
    take(2, corners, false);
  }
}

// Where each table's columns go: a column keeps its usual place while the
// texts before it in its rows fit, and moves right to make room for a large
// structure's wide lengths and areas. A table wider than its page column
// is left to the workbook.
struct TablesLayout {
  std::array<std::map<double, double>, 3> placed;  // by table: a column's usual place, and its place
  std::array<bool, 3> fits{};
  // By block, in order: its rows, and where it goes (a row of the page's
  // two columns, counted down the first and then the second), or none.
  std::vector<std::size_t> blockRows;
  std::vector<std::size_t> blockAt;
};

constexpr std::size_t kLeftOut = SIZE_MAX;

TablesLayout LayOutTables(const CutList& list, const CutListUnits& units, bool panesInThreeRows) {
  // The widest cell of each column, and of each column just before another in a row.
  std::array<std::map<double, double>, 3> widths;
  std::array<std::map<std::pair<double, double>, double>, 3> before;
  // The sum of the widths of the cells of one column and those before it in
  // a row: the heading rows run wider than the usual cells.
  std::array<double, 3> widest{};
  TablesLayout layout;
  std::vector<int> blockTables;
  ForEachRow(list, units, panesInThreeRows, [&](int table, const Row& row, bool startsBlock) {
    if (startsBlock || layout.blockRows.empty()) {
      layout.blockRows.push_back(0);
      blockTables.push_back(table);
    }
    ++layout.blockRows.back();
    for (std::size_t i = 0; i < row.size(); ++i) {
      double& width = widths[table][row[i].x];
      width = std::max(width, WidthOf(row[i]));
      if (i == 0) continue;
      double& widthBefore = before[table][{row[i - 1].x, row[i].x}];
      widthBefore = std::max(widthBefore, WidthOf(row[i - 1]));
    }
  });
  for (std::size_t table = 0; table < widths.size(); ++table) {
    std::map<double, double>& placed = layout.placed[table];
    for (const auto& [usual, width] : widths[table]) placed.emplace(usual, usual);
    // From the left: each column's place is final before those right of it.
    for (auto& [usual, place] : placed) {
      for (const auto& [columns, width] : before[table]) {
        if (columns.second == usual) place = std::max(place, placed[columns.first] + width + kCellGap);
      }
    }
    for (const auto& [usual, width] : widths[table])
      widest[table] = std::max(widest[table], placed[usual] + width);
    layout.fits[table] = widest[table] <= kColumnWidth;
  }
  // Blocks in order, each whole in a page column; from the first that finds
  // no room on, the table is left out, and the next tables may still fit.
  std::size_t next = 0;  // the next free row
  int stopped = -1;      // the table whose rows stopped fitting
  for (std::size_t b = 0; b < layout.blockRows.size(); ++b) {
    const int table = blockTables[b];
    const std::size_t rows = layout.blockRows[b];
    std::size_t at = kLeftOut;
    if (layout.fits[static_cast<std::size_t>(table)] && table != stopped) {
      std::size_t start = next;
      if (start % kRowsPerColumn + rows > kRowsPerColumn)
        start = (start / kRowsPerColumn + 1) * kRowsPerColumn;
      if (start + rows <= 2 * kRowsPerColumn && rows <= kRowsPerColumn) at = start;
    }
    if (at == kLeftOut) {
      stopped = table;
    } else {
      next = at + rows;
    }
    layout.blockAt.push_back(at);
  }
  return layout;
}

// Whether any row was left out.
bool WriteTables(LineChannel& channel, const CutList& list, const CutListUnits& units) {
  bool panesInThreeRows = false;
  TablesLayout layout = LayOutTables(list, units, panesInThreeRows);
  if (!layout.fits[2]) {
    panesInThreeRows = true;
    layout = LayOutTables(list, units, panesInThreeRows);
  }
  channel.Put("<g class=\"tables\" font-size=\"" + Fixed(kFontSize, 2) + "\">");
  channel.EndLine();
  std::size_t block = SIZE_MAX, r = 0;
  bool leftOut = false;
  ForEachRow(list, units, panesInThreeRows, [&](int table, const Row& row, bool startsBlock) {
    if (startsBlock || block == SIZE_MAX) {
      ++block;
      r = layout.blockAt[block];
    }
    if (r == kLeftOut) {
      leftOut = true;
      return;
    }
    const double left = kColumnLeft[r / kRowsPerColumn];
    const double base =
        kTablesTop + kRowHeight * static_cast<double>(r % kRowsPerColumn + 1) - kRowHeight * 0.25;
    for (const Cell& cell : row) {
      const double x = left + layout.placed[table][cell.x];
      if (cell.swatch >= 0) {
        channel.Put("<rect class=\"swatch\" x=\"" + Fixed(x, 2) + "\" y=\"" +
                    Fixed(base - kRowHeight * 0.6, 2) + "\" width=\"" + Fixed(kRowHeight * 1.1, 2) +
                    "\" height=\"" + Fixed(kRowHeight * 0.6, 2) + "\" fill=\"" + LabelColour(cell.swatch) +
                    "\"/>");
      } else {
        channel.Put("<text x=\"" + Fixed(x, 2) + "\" y=\"" + Fixed(base, 2) + "\">" + Escaped(cell.text) +
                    "</text>");
      }
      channel.EndLine();
    }
    ++r;
  });
  channel.Put("</g>");
  channel.EndLine();
  return leftOut;
}

// The heading: the name at 6 mm, set smaller for a long one down to 3 mm,
// and cut short after that, so that it stays on the page.
std::string HeadingLine(std::string_view title) {
  constexpr double kRoom = kPageWidth - 2 * 10;
  std::string text = std::string(title) + ": assembly sheet";
  double size = std::clamp(kRoom / (static_cast<double>(text.size()) * kMonospaceAdvance), 3.0, 6.0);
  const std::size_t most = static_cast<std::size_t>(kRoom / (kMonospaceAdvance * size));
  if (text.size() > most) text = text.substr(0, most - 3) + "...";
  return "<text class=\"heading\" x=\"10\" y=\"14\" font-size=\"" + Fixed(size, 2) + "\">" + Escaped(text) +
         "</text>";
}

}  // namespace

// The label must not be negative, as it indexes the table. Past the twelve fixed colours the hue
// advances 137.508 degrees a label, which keeps successive labels far apart: 12 gives 1650.096,
// less four turns 210. Even and odd labels also differ in saturation and lightness. A hue rounded
// up to 360 is the same as 0.
std::string LabelColour(int label) {
  static constexpr std::array<const char*, 12> kFirst{"#e6194b", "#3cb44b", "#4363d8", "#f58231",
                                                      "#911eb4", "#42d4f4", "#f032e6", "#9a6324",
                                                      "#800000", "#469990", "#000075", "#808000"};
  if (label < static_cast<int>(kFirst.size())) return kFirst[static_cast<std::size_t>(label)];
  const long hue = std::lround(std::fmod(static_cast<double>(label) * 137.508, 360.0));
  return "hsl(" + std::to_string(hue) + "," + (label % 2 == 0 ? "70%,40%)" : "60%,55%)");
}

void WriteAssemblySheet(LineChannel& channel, const CutList& list, std::string_view title,
                        std::string_view workbookName, const CutListUnits& units) {
  const auto line = [&channel](const std::string& text) {
    channel.Put(text);
    channel.EndLine();
  };
  line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  line("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210mm\" height=\"297mm\" viewBox=\"0 0 " +
       Fixed(kPageWidth, 0) + " " + Fixed(kPageHeight, 0) + "\">");
  line("<title>" + Escaped(title) + ": assembly sheet</title>");
  line("<style>");
  line("line{stroke-width:.3;stroke-linecap:round}");
  line("text{font-family:monospace;fill:#000}");
  line(".labels .hub{font-weight:bold}");
  line(".scale path{fill:none;stroke:#000;stroke-width:.3}");
  line(".frame{fill:none;stroke:#888;stroke-width:.2}");
  const std::size_t labels = list.Lengths().size();
  for (std::size_t g = 0; g < labels; ++g) {
    const int label = static_cast<int>(g);
    line("line[data-label=\"" + LengthLabel(label) + "\"]{stroke:" + LabelColour(label) + "}");
  }
  line("</style>");
  line("<rect width=\"210\" height=\"297\" fill=\"#fff\"/>");
  line(HeadingLine(title));
  // The unit, and with a hub offset what the cut column is, in one line
  // that fits the page whatever the unit and the offset.
  const std::string cut =
      units.hubOffset ? "; cut = length - 2 x " + LengthText(*units.hubOffset, units.unit) : std::string();
  if (units.unit == LengthUnit::Own && !units.hubOffset) {
    line(
        "<text x=\"10\" y=\"20\" font-size=\"3\">Lengths in the structure's own units (those of its radii "
        "and height); angles in degrees</text>");
  } else if (units.unit == LengthUnit::Own) {
    line("<text x=\"10\" y=\"20\" font-size=\"3\">Lengths in the structure's own units; angles in degrees" +
         Escaped(cut) + "</text>");
  } else {
    const std::string lengths =
        units.unit == LengthUnit::Foot ? "ft and in" : std::string(LengthUnitName(units.unit));
    line("<text x=\"10\" y=\"20\" font-size=\"3\">Lengths in " + lengths + ", areas in " +
         std::string(AreaUnitName(units.unit)) + "; angles in degrees" + Escaped(cut) + "</text>");
  }
  const std::array<const char*, 2> headings{"Plan: from above, x right, z up",
                                            "Elevation: from the front, x right, y up"};
  for (std::size_t v = 0; v < 2; ++v) {
    line("<text x=\"" + Fixed(kViewLeft[v], 0) + "\" y=\"" + Fixed(kViewTop - 1.5, 1) + "\" font-size=\"" +
         Fixed(kHeadingSize, 0) + "\">" + headings[v] + "</text>");
    line("<rect class=\"frame\" x=\"" + Fixed(kViewLeft[v], 0) + "\" y=\"" + Fixed(kViewTop, 0) +
         "\" width=\"" + Fixed(kViewSize, 0) + "\" height=\"" + Fixed(kViewSize, 0) + "\"/>");
  }
  const StructureViews views(list, kViewSize, kViewMargin);
  for (int v = 0; v < 2; ++v) views.WriteLinks(channel, v, kViewLeft[static_cast<std::size_t>(v)], kViewTop);
  for (int v = 0; v < 2; ++v) views.WriteLabels(channel, v, kViewLeft[static_cast<std::size_t>(v)], kViewTop);
  views.WriteScaleBar(channel, kViewLeft[0], kScaleBaseline, kViewSize * 0.6, units.unit);
  if (WriteTables(channel, list, units)) {
    line("<text class=\"rest\" x=\"10\" y=\"" + Fixed(kNoteBaseline, 1) + "\" font-size=\"" +
         Fixed(kHeadingSize, 0) + "\">The rest in " + Escaped(workbookName) +
         ": varlok --cut-list=html</text>");
  }
  line("</svg>");
}

}  // namespace varlok
