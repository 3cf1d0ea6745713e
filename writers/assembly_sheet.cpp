#include "writers/assembly_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/point_box.h"
#include "numbers/fixed_decimals.h"
#include "numbers/length_unit.h"
#include "writers/cut_list_forms.h"

namespace varlok {
namespace {

// The page and its parts, in millimetres.
constexpr double kPageWidth = 210;
constexpr double kPageHeight = 297;
constexpr double kViewTop = 26;
constexpr double kViewSize = 90;
constexpr double kViewMargin = 3;
constexpr std::array<double, 2> kViewLeft{10, 110};
constexpr double kTablesTop = 128;
constexpr double kTablesBottom = 290;
constexpr std::array<double, 2> kColumnLeft{10, 110};
constexpr double kRowHeight = 4.2;
constexpr double kFontShare = 0.72;  // of a row's height
// The room a row may take in its page column, and that between two cells.
constexpr double kColumnWidth = 98;
constexpr double kCellGap = 1;
// A character's advance: a monospace font's 0.6 em, taken a little wider.
constexpr double kAdvance = 0.62;

// A coordinate on the page to the hundredth of a millimetre.
char* PutCoordinate(char* at, double value) {
  const std::string text = Fixed(value, 2);
  return std::copy(text.begin(), text.end(), at);
}

char* PutText(char* at, std::string_view text) {
  for (const char c : text) *at++ = c;
  return at;
}

std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// One view: which coordinates go right and up the page, and where.
struct View {
  int right;  // 0 x
  int up;     // 1 y or 2 z
  double scale;
  double centreX, centreY;       // on the page
  double middleRight, middleUp;  // of the structure
  double PageX(const NodePoint& p) const { return centreX + (Coordinate(p, right) - middleRight) * scale; }
  double PageY(const NodePoint& p) const { return centreY - (Coordinate(p, up) - middleUp) * scale; }
  static double Coordinate(const NodePoint& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }
};

struct Cell {
  double x;  // from the column's left
  std::string text;
  int swatch = -1;  // a label whose colour the cell shows
};
using Row = std::vector<Cell>;

void WriteViews(LineChannel& channel, const CutList& list) {
  PointBoxMeasure measure;
  list.ForEachLink([&measure](const NodePoint& p, const NodePoint& q, int) {
    measure.Add(p);
    measure.Add(q);
  });
  const std::optional<PointBox> found = measure.Box();
  if (!found) return;
  const PointBox& box = *found;
  const double span =
      std::max({box.high[0] - box.low[0], box.high[1] - box.low[1], box.high[2] - box.low[2]});
  const double scale = span > 0 ? (kViewSize - 2 * kViewMargin) / span : 1;
  const std::array<View, 2> views{View{0, 2, scale, kViewLeft[0] + kViewSize / 2, kViewTop + kViewSize / 2,
                                       (box.low[0] + box.high[0]) / 2, (box.low[2] + box.high[2]) / 2},
                                  View{0, 1, scale, kViewLeft[1] + kViewSize / 2, kViewTop + kViewSize / 2,
                                       (box.low[0] + box.high[0]) / 2, (box.low[1] + box.high[1]) / 2}};
  const std::array<const char*, 2> names{"plan", "elevation"};
  for (int v = 0; v < 2; ++v) {
    const View& view = views[v];
    channel.Put(std::string("<g class=\"links ") + names[v] + "\">");
    channel.EndLine();
    list.ForEachLink([&](const NodePoint& p, const NodePoint& q, int label) {
      char line[160];
      char* at = PutText(line, "<line data-label=\"");
      at = PutText(at, LengthLabel(label));
      at = PutText(at, "\" x1=\"");
      at = PutCoordinate(at, view.PageX(p));
      at = PutText(at, "\" y1=\"");
      at = PutCoordinate(at, view.PageY(p));
      at = PutText(at, "\" x2=\"");
      at = PutCoordinate(at, view.PageX(q));
      at = PutText(at, "\" y2=\"");
      at = PutCoordinate(at, view.PageY(q));
      at = PutText(at, "\"/>");
      channel.Put(std::string_view(line, static_cast<std::size_t>(at - line)));
      channel.EndLine();
    });
    channel.Put("</g>");
    channel.EndLine();
  }
}

// prefix then text. Not "x" + text: GCC 12 at -O3 warns of an overlap
// that cannot happen in that operator (a -Wrestrict false positive on aarch64).
std::string Joined(std::string_view prefix, const std::string& text) {
  std::string joined;
  joined.reserve(prefix.size() + text.size());
  return joined.append(prefix).append(text);
}

// A cell's width at the usual row height.
double WidthOf(const Cell& cell) {
  if (cell.swatch >= 0) return kRowHeight * 1.1;
  return static_cast<double>(cell.text.size()) * kAdvance * kFontShare * kRowHeight;
}

// The three tables, one row after another: take(table, row) for each, the
// same rows each time. A row is made when it is taken, and none is kept.
template <typename Take>
void ForEachRow(const CutList& list, const CutListUnits& units, Take&& take) {
  const LengthUnit unit = units.unit;
  Row row;
  const auto put = [&](int table, Row&& made) {
    row = std::move(made);
    take(table, row);
  };
  const std::vector<CutList::LengthGroup>& lengths = list.Lengths();
  put(0, {{0, "Links"}});
  if (units.hubOffset) {
    put(0, {{6, "label"}, {20, "length"}, {32, "cut"}, {44, "count"}, {60, "total"}});
  } else {
    put(0, {{6, "label"}, {20, "length"}, {44, "count"}, {60, "total"}});
  }
  for (std::size_t g = 0; g < lengths.size(); ++g) {
    const int label = static_cast<int>(g);
    Row legend{{0, "", label}, {6, LengthLabel(label)}, {20, LengthText(lengths[g].length, unit)}};
    if (units.hubOffset) legend.push_back({32, LengthText(units.CutLength(lengths[g].length), unit)});
    legend.push_back({44, std::to_string(lengths[g].count)});
    legend.push_back({60, LengthText(lengths[g].total, unit)});
    put(0, std::move(legend));
  }
  const ConnectorKinds::List& connectors = list.Connectors();
  put(1, {{0, "Connectors: each link's label, fromAxis / turn"}});
  for (std::size_t k = 0; k < connectors.size(); ++k) {
    const CutList::ConnectorKind& kind = connectors[k];
    Row links{{0, ConnectorLabel(k)}, {9, Joined("x", std::to_string(kind.count))}};
    for (std::size_t i = 0; i < kind.links.size(); ++i) {
      if (i > 0 && i % 2 == 0) {
        take(1, links);
        links.clear();
      }
      const ConnectorKinds::Link& link = kind.links[i];
      links.push_back(
          {20 + 34 * static_cast<double>(i % 2),
           LengthLabel(link.label) + " " + Fixed(link.fromAxis(), 2) + " / " + Fixed(link.turn(), 2)});
    }
    take(1, links);
  }
  const CutList::PaneTypeList types = list.PaneTypes();
  put(2, {{0, "Panes: edges shortest first, their links;"}});
  put(2, {{9, "below each edge the corner opposite it"}});
  for (std::size_t k = 0; k < types.size(); ++k) {
    const CutList::PaneType& type = types[k];
    Row edges{{0, PaneLabel(k)}, {9, Joined("x", std::to_string(type.count))}};
    Row corners{{9, Joined("area ", AreaText(type.area, unit))}};
    for (int i = 0; i < 3; ++i) {
      const int label = type.edges[i].label;
      edges.push_back({34 + 20 * static_cast<double>(i), LengthText(type.edges[i].length, unit) + " " +
                                                             (label < 0 ? "-" : LengthLabel(label))});
      corners.push_back({34 + 20 * static_cast<double>(i), Fixed(type.angles[i], 2)});
    }
    take(2, edges);
    take(2, corners);
  }
}

// Where each table's columns go: a column keeps its usual place while the
// texts before it in its rows fit, and moves right to make room for a large
// structure's wide lengths and areas.
struct TablesLayout {
  std::array<std::map<double, double>, 3> placed;  // by table: a column's usual place, and its place
  std::size_t rows = 0;
  double widest = 0;  // the widest row
};

TablesLayout LayOutTables(const CutList& list, const CutListUnits& units) {
  // The widest cell of each column, and of each column just before another in a row.
  std::array<std::map<double, double>, 3> widths;
  std::array<std::map<std::pair<double, double>, double>, 3> before;
  TablesLayout layout;
  ForEachRow(list, units, [&](int table, const Row& row) {
    ++layout.rows;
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
    for (const auto& [usual, width] : widths[table]) {
      layout.widest = std::max(layout.widest, placed[usual] + width);
    }
  }
  return layout;
}

void WriteTables(LineChannel& channel, const CutList& list, const CutListUnits& units) {
  TablesLayout layout = LayOutTables(list, units);
  // Two columns, the first filled first; a list too long for them at the
  // usual height is set smaller.
  const double room = kTablesBottom - kTablesTop;
  const std::size_t fits = static_cast<std::size_t>(std::floor(room / kRowHeight));
  std::size_t perColumn = fits;
  double height = kRowHeight;
  if (layout.rows > 2 * fits) {
    perColumn = (layout.rows + 1) / 2;
    height = room / static_cast<double>(perColumn);
  }
  // So is a table too wide for its page column.
  if (layout.widest > kColumnWidth) height = std::min(height, kRowHeight * kColumnWidth / layout.widest);
  const double scale = height / kRowHeight;
  channel.Put("<g class=\"tables\" font-size=\"" + Fixed(height * kFontShare, 2) + "\">");
  channel.EndLine();
  std::size_t r = 0;
  ForEachRow(list, units, [&](int table, const Row& row) {
    const double left = kColumnLeft[r / perColumn];
    const double base = kTablesTop + height * static_cast<double>(r % perColumn + 1) - height * 0.25;
    for (const Cell& cell : row) {
      const double x = left + layout.placed[table][cell.x] * scale;
      if (cell.swatch >= 0) {
        channel.Put("<rect class=\"swatch\" x=\"" + Fixed(x, 2) + "\" y=\"" + Fixed(base - height * 0.6, 2) +
                    "\" width=\"" + Fixed(height * 1.1, 2) + "\" height=\"" + Fixed(height * 0.6, 2) +
                    "\" fill=\"" + LabelColour(cell.swatch) + "\"/>");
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
}

}  // namespace

std::string LabelColour(int label) {
  static constexpr std::array<const char*, 12> kFirst{"#e6194b", "#3cb44b", "#4363d8", "#f58231",
                                                      "#911eb4", "#42d4f4", "#f032e6", "#9a6324",
                                                      "#800000", "#469990", "#000075", "#808000"};
  if (label < static_cast<int>(kFirst.size())) return kFirst[static_cast<std::size_t>(label)];
  const long hue = std::lround(std::fmod(static_cast<double>(label) * 137.508, 360.0));
  return "hsl(" + std::to_string(hue) + "," + (label % 2 == 0 ? "70%,40%)" : "60%,55%)");
}

void WriteAssemblySheet(LineChannel& channel, const CutList& list, std::string_view title) {
  WriteAssemblySheet(channel, list, title, {});
}

void WriteAssemblySheet(LineChannel& channel, const CutList& list, std::string_view title,
                        const CutListUnits& units) {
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
  line(".frame{fill:none;stroke:#888;stroke-width:.2}");
  const std::size_t labels = list.Lengths().size();
  for (std::size_t g = 0; g < labels; ++g) {
    const int label = static_cast<int>(g);
    line("line[data-label=\"" + LengthLabel(label) + "\"]{stroke:" + LabelColour(label) + "}");
  }
  line("</style>");
  line("<rect width=\"210\" height=\"297\" fill=\"#fff\"/>");
  line("<text x=\"10\" y=\"14\" font-size=\"6\">" + Escaped(title) + ": assembly sheet</text>");
  // With a hub offset, what the cut column is.
  const std::string cut = units.hubOffset
                              ? "; cut: less twice the hub offset " + LengthText(*units.hubOffset, units.unit)
                              : std::string();
  if (units.unit == LengthUnit::Own) {
    line(
        "<text x=\"10\" y=\"20\" font-size=\"3\">Lengths in the structure's own units (those of its radii "
        "and "
        "height); angles in degrees" +
        cut + "</text>");
  } else {
    line("<text x=\"10\" y=\"20\" font-size=\"3\">Lengths in " + std::string(LengthUnitWords(units.unit)) +
         ", areas in " + std::string(AreaUnitName(units.unit)) + "; angles in degrees" + cut + "</text>");
  }
  const std::array<const char*, 2> headings{"Plan: from above, x right, z up",
                                            "Elevation: from the front, x right, y up"};
  for (int v = 0; v < 2; ++v) {
    line("<text x=\"" + Fixed(kViewLeft[static_cast<std::size_t>(v)], 0) + "\" y=\"" +
         Fixed(kViewTop - 1.5, 1) + "\" font-size=\"3\">" + headings[static_cast<std::size_t>(v)] +
         "</text>");
    line("<rect class=\"frame\" x=\"" + Fixed(kViewLeft[static_cast<std::size_t>(v)], 0) + "\" y=\"" +
         Fixed(kViewTop, 0) + "\" width=\"" + Fixed(kViewSize, 0) + "\" height=\"" + Fixed(kViewSize, 0) +
         "\"/>");
  }
  WriteViews(channel, list);
  WriteTables(channel, list, units);
  line("</svg>");
}

}  // namespace varlok
