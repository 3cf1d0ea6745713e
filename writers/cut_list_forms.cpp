#include "writers/cut_list_forms.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "numbers/fixed_decimals.h"

namespace varlok {
namespace {

struct Totals {
  long links = 0;
  double length = 0;
  long nodes = 0;
  long panes = 0;
  double area = 0;
};

Totals TotalsOf(const CutList& list) {
  Totals totals;
  for (const CutList::LengthGroup& group : list.Lengths()) {
    totals.links += group.count;
    totals.length += group.total;
  }
  for (const CutList::NodeGroup& group : list.Nodes()) totals.nodes += group.count;
  for (const CutList::PaneGroup& group : list.Panes()) {
    totals.panes += group.count;
    totals.area += group.area;
  }
  return totals;
}

// Pieces of one line, each put into the channel as it comes: no text is
// made, and none takes memory.
struct Decimals {
  double value;
  int decimals;
};
// An angle kept as printed, in hundredths of a degree: written as Decimals
// writes it to 2 decimals, without going through a double.
struct Hundredths {
  unsigned value;
};
struct LengthName {
  int label;  // A, B, ...; -1 for none, which puts nothing
};
struct KindName {
  char letter;  // C or P
  std::size_t index;
};

class Line {
 public:
  explicit Line(LineChannel& channel) : channel_(channel) {}
  Line& operator<<(std::string_view text) {
    channel_.Put(text);
    return *this;
  }
  Line& operator<<(const char* text) { return *this << std::string_view(text); }
  template <std::integral Count>
  Line& operator<<(Count count) {
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, count);
    return *this << std::string_view(digits, static_cast<std::size_t>(end.ptr - digits));
  }
  Line& operator<<(const Decimals& number) {
    char text[kFixedRoom];
    return *this << std::string_view(text, FixedInto(text, number.value, number.decimals));
  }
  Line& operator<<(const Hundredths& angle) {
    char digits[16];
    std::size_t at = sizeof digits;
    unsigned value = angle.value;
    for (int place = 0; place < 2; ++place, value /= 10) digits[--at] = static_cast<char>('0' + value % 10);
    digits[--at] = '.';
    do {
      digits[--at] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0);
    return *this << std::string_view(digits + at, sizeof digits - at);
  }
  Line& operator<<(const LengthName& name) {
    // Bijective base 26, as LengthLabel: A..Z, then AA..ZZ, then AAA...
    char letters[16];
    std::size_t at = sizeof letters;
    for (int n = name.label + 1; n > 0 && at > 0; n = (n - 1) / 26)
      letters[--at] = static_cast<char>('A' + (n - 1) % 26);
    return *this << std::string_view(letters + at, sizeof letters - at);
  }
  Line& operator<<(const KindName& name) {
    channel_.Put(std::string_view(&name.letter, 1));
    return *this << name.index + 1;
  }
  void End() { channel_.EndLine(); }

 private:
  LineChannel& channel_;
};

}  // namespace

std::string ConnectorLabel(std::size_t index) {
  std::string label = std::to_string(index + 1);
  label.insert(label.begin(), 'C');
  return label;
}

std::string PaneLabel(std::size_t index) {
  std::string label = std::to_string(index + 1);
  label.insert(label.begin(), 'P');
  return label;
}

const char* PaneKindName(PaneKind kind) {
  return kind == PaneKind::QuadrilateralHalf ? "quadrilateral half" : "triangle";
}

namespace {

// The flat cells and the boards: sections of their own after the others.
// Text and CSV name the cells only where the lattice has cells of two panes.
long FlatCells(const CutList& list) {
  long cells = 0;
  for (const CutList::QuadrilateralType& type : list.Quadrilaterals()) cells += type.count;
  return cells;
}

void WriteQuadrilateralsText(Line& line, const CutList& list) {
  const std::vector<CutList::QuadrilateralType>& types = list.Quadrilaterals();
  const long cells = FlatCells(list);
  if (cells + list.CellsNotFlat() == 0) return;
  (line << "Quadrilaterals: " << cells << " flat cells, two panes each cut as one, in " << types.size()
        << " kinds; " << list.CellsNotFlat() << " cells not flat, cut as two triangles;"
        << " sides in turn from the shortest with the link along each, the corner at the start of each")
      .End();
  for (std::size_t k = 0; k < types.size(); ++k) {
    const CutList::QuadrilateralType& type = types[k];
    line << "  " << KindName{'Q', k} << "  count " << type.count << "  area " << Decimals{type.area, 5}
         << "  sides";
    for (std::size_t i = 0; i < 4; ++i) {
      line << (i == 0 ? " " : ", ") << Decimals{type.sides[i].length, 5} << " ";
      if (type.sides[i].label < 0) {
        line << "-";
      } else {
        line << LengthName{type.sides[i].label};
      }
    }
    line << "  corners";
    for (std::size_t i = 0; i < 4; ++i) line << (i == 0 ? " " : ", ") << Hundredths{type.angleHundredths[i]};
    line.End();
  }
}

void WriteBoardsText(Line& line, const CutList& list) {
  if (!list.Boards()) return;
  const BoardPlan& plan = *list.Boards();
  (line << "Boards: stock " << Decimals{plan.stock, 5} << ", kerf " << Decimals{plan.kerf, 5} << ": "
        << plan.pieces << " pieces, lower bound " << plan.lowerBound << ", waste " << Decimals{plan.waste, 5}
        << "; each pattern: pieces x the cuts from each")
      .End();
  for (const BoardPattern& pattern : plan.patterns) {
    line << "  " << pattern.count << " x";
    for (const int cut : pattern.cuts) line << " " << LengthName{cut};
    line.End();
  }
}

void WriteQuadrilateralsCsv(Line& line, const CutList& list) {
  const std::vector<CutList::QuadrilateralType>& types = list.Quadrilaterals();
  if (FlatCells(list) + list.CellsNotFlat() == 0) return;
  for (std::size_t k = 0; k < types.size(); ++k) {
    const CutList::QuadrilateralType& type = types[k];
    const KindName label{'Q', k};
    (line << "quadrilateral kind,area," << Decimals{type.area, 6} << "," << type.count << ","
          << Decimals{type.total, 6} << "," << label << ",,,,,")
        .End();
    for (std::size_t i = 0; i < 4; ++i) {
      (line << "quadrilateral side,length," << Decimals{type.sides[i].length, 6} << ",,,," << label << ","
            << LengthName{type.sides[i].label} << ",,," << Hundredths{type.angleHundredths[i]})
          .End();
    }
  }
  (line << "quadrilateral,cells not flat,," << list.CellsNotFlat() << ",,,,,,,").End();
}

void WriteBoardsCsv(Line& line, const CutList& list) {
  if (!list.Boards()) return;
  const BoardPlan& plan = *list.Boards();
  (line << "boards,stock," << Decimals{plan.stock, 6} << "," << plan.pieces << "," << Decimals{plan.waste, 6}
        << ",,,,,,")
      .End();
  (line << "boards,kerf," << Decimals{plan.kerf, 6} << ",,,,,,,,").End();
  (line << "boards,lower bound,," << plan.lowerBound << ",,,,,,,").End();
  for (const BoardPattern& pattern : plan.patterns) {
    line << "board pattern,cuts,," << pattern.count << ",,,,";
    for (std::size_t i = 0; i < pattern.cuts.size(); ++i)
      line << (i == 0 ? "" : " ") << LengthName{pattern.cuts[i]};
    (line << ",,,").End();
  }
}

// Each a member of the JSON's object, the comma before it written by the one before.
void WriteQuadrilateralsJson(Line& line, const CutList& list) {
  const std::vector<CutList::QuadrilateralType>& types = list.Quadrilaterals();
  (line << "  \"cellsNotFlat\": " << list.CellsNotFlat() << ",").End();
  line << "  \"quadrilaterals\": [";
  for (std::size_t k = 0; k < types.size(); ++k) {
    const CutList::QuadrilateralType& type = types[k];
    if (k > 0) line << ",";
    line.End();
    line << "    {\"label\": \"" << KindName{'Q', k} << "\", \"count\": " << type.count << ", \"sides\": [";
    for (std::size_t i = 0; i < 4; ++i) {
      line << (i == 0 ? "" : ", ") << "{\"length\": " << Decimals{type.sides[i].length, 6} << ", \"link\": ";
      if (type.sides[i].label < 0) {
        line << "null";
      } else {
        line << "\"" << LengthName{type.sides[i].label} << "\"";
      }
      line << "}";
    }
    line << "], \"angles\": [";
    for (std::size_t i = 0; i < 4; ++i) line << (i == 0 ? "" : ", ") << Hundredths{type.angleHundredths[i]};
    line << "], \"area\": " << Decimals{type.area, 6} << ", \"total\": " << Decimals{type.total, 6} << "}";
  }
  if (!types.empty()) {
    line.End();
    line << "  ";
  }
  line << "]";
}

void WriteBoardsJson(Line& line, const CutList& list) {
  if (!list.Boards()) return;
  const BoardPlan& plan = *list.Boards();
  (line << ",").End();
  (line << "  \"boards\": {\"stock\": " << Decimals{plan.stock, 6} << ", \"kerf\": " << Decimals{plan.kerf, 6}
        << ", \"pieces\": " << plan.pieces << ", \"lowerBound\": " << plan.lowerBound
        << ", \"waste\": " << Decimals{plan.waste, 6} << ", \"patterns\": [")
      .End();
  for (std::size_t p = 0; p < plan.patterns.size(); ++p) {
    const BoardPattern& pattern = plan.patterns[p];
    line << "    {\"count\": " << pattern.count << ", \"cuts\": [";
    for (std::size_t i = 0; i < pattern.cuts.size(); ++i)
      line << (i == 0 ? "\"" : ", \"") << LengthName{pattern.cuts[i]} << "\"";
    (line << "]}" << (p + 1 < plan.patterns.size() ? "," : "")).End();
  }
  line << "  ]}";
}

}  // namespace

void WriteCutListText(LineChannel& channel, const CutList& list) {
  const Totals totals = TotalsOf(list);
  const std::vector<CutList::LengthGroup>& lengths = list.Lengths();
  Line line(channel);
  (line << "Cut list").End();
  (line << "Units: " << kCutListUnit << "; angles in degrees").End();
  (line << "Links: " << totals.links << " in " << lengths.size() << " lengths, total length "
        << Decimals{totals.length, 5})
      .End();
  for (std::size_t g = 0; g < lengths.size(); ++g) {
    const CutList::LengthGroup& group = lengths[g];
    (line << "  " << LengthName{static_cast<int>(g)} << "  length " << Decimals{group.length, 5} << "  count "
          << group.count << "  total " << Decimals{group.total, 5})
        .End();
  }
  (line << "Nodes: " << totals.nodes).End();
  for (const CutList::NodeGroup& group : list.Nodes()) {
    (line << "  " << group.links << " links  count " << group.count).End();
  }
  const ConnectorKinds::List& connectors = list.Connectors();
  (line << "Connectors: " << connectors.size()
        << " kinds, each link in order around the axis: its label, fromAxis, turn")
      .End();
  for (std::size_t k = 0; k < connectors.size(); ++k) {
    const CutList::ConnectorKind& kind = connectors[k];
    (line << "  " << KindName{'C', k} << "  count " << kind.count << "  " << kind.links.size() << " links")
        .End();
    for (const ConnectorKinds::Link& link : kind.links) {
      (line << "      " << LengthName{link.label} << "  fromAxis " << Hundredths{link.fromAxisHundredths}
            << "  turn " << Hundredths{link.turnHundredths})
          .End();
    }
  }
  (line << "Panes: " << totals.panes << " triangles, total area " << Decimals{totals.area, 5}).End();
  for (const CutList::PaneGroup& group : list.Panes()) {
    (line << "  " << PaneKindName(group.kind) << "  count " << group.count << "  area "
          << Decimals{group.area, 5})
        .End();
  }
  const CutList::PaneTypeList types = list.PaneTypes();
  (line << "Pane kinds: " << types.size()
        << ", edges shortest first with the link along each, corners opposite them")
      .End();
  for (std::size_t k = 0; k < types.size(); ++k) {
    const CutList::PaneType& type = types[k];
    line << "  " << KindName{'P', k} << "  count " << type.count << "  area " << Decimals{type.area, 5}
         << "  edges";
    for (int i = 0; i < 3; ++i) {
      const CutList::PaneEdge& edge = type.edges[i];
      line << (i == 0 ? " " : ", ") << Decimals{edge.length, 5} << " ";
      if (edge.label < 0) {
        line << "-";
      } else {
        line << LengthName{edge.label};
      }
    }
    line << "  corners";
    for (int i = 0; i < 3; ++i) line << (i == 0 ? " " : ", ") << Hundredths{type.angleHundredths[i]};
    line.End();
  }
  WriteQuadrilateralsText(line, list);
  WriteBoardsText(line, list);
}

void WriteCutListCsv(LineChannel& channel, const CutList& list) {
  // No field holds a comma, a quote or a line end, so none needs quoting.
  Line line(channel);
  (line << "element,kind,measure,count,total,label,of,link,fromAxis,turn,angle").End();
  const std::vector<CutList::LengthGroup>& lengths = list.Lengths();
  for (std::size_t g = 0; g < lengths.size(); ++g) {
    const CutList::LengthGroup& group = lengths[g];
    (line << "link,length," << Decimals{group.length, 6} << "," << group.count << ","
          << Decimals{group.total, 6} << "," << LengthName{static_cast<int>(g)} << ",,,,,")
        .End();
  }
  for (const CutList::NodeGroup& group : list.Nodes()) {
    (line << "node,links meeting," << group.links << "," << group.count << ",,,,,,,").End();
  }
  const ConnectorKinds::List& connectors = list.Connectors();
  for (std::size_t k = 0; k < connectors.size(); ++k) {
    const CutList::ConnectorKind& kind = connectors[k];
    const KindName label{'C', k};
    (line << "connector,links meeting," << kind.links.size() << "," << kind.count << ",," << label << ",,,,,")
        .End();
    for (const ConnectorKinds::Link& link : kind.links) {
      (line << "connector link,,,,,," << label << "," << LengthName{link.label} << ","
            << Hundredths{link.fromAxisHundredths} << "," << Hundredths{link.turnHundredths} << ",")
          .End();
    }
  }
  for (const CutList::PaneGroup& group : list.Panes()) {
    (line << "pane," << PaneKindName(group.kind) << ",," << group.count << "," << Decimals{group.area, 6}
          << ",,,,,,")
        .End();
  }
  const CutList::PaneTypeList types = list.PaneTypes();
  for (std::size_t k = 0; k < types.size(); ++k) {
    const CutList::PaneType& type = types[k];
    const KindName label{'P', k};
    (line << "pane kind,area," << Decimals{type.area, 6} << "," << type.count << ","
          << Decimals{type.total, 6} << "," << label << ",,,,,")
        .End();
    for (int i = 0; i < 3; ++i) {
      (line << "pane edge,length," << Decimals{type.edges[i].length, 6} << ",,,," << label << ","
            << LengthName{type.edges[i].label} << ",,," << Hundredths{type.angleHundredths[i]})
          .End();
    }
  }
  WriteQuadrilateralsCsv(line, list);
  WriteBoardsCsv(line, list);
}

void WriteCutListJson(LineChannel& channel, const CutList& list) {
  const Totals totals = TotalsOf(list);
  Line line(channel);
  (line << "{").End();
  (line << "  \"unit\": \"" << kCutListUnit << "\",").End();
  (line << "  \"angleUnit\": \"degree\",").End();
  (line << "  \"totals\": {\"links\": " << totals.links << ", \"length\": " << Decimals{totals.length, 6}
        << ", \"nodes\": " << totals.nodes << ", \"panes\": " << totals.panes
        << ", \"area\": " << Decimals{totals.area, 6} << "},")
      .End();
  // Each list's elements on lines of their own, a comma ending every one but the last.
  const auto endList = [&line](bool empty, const char* close) {
    if (empty) {
      (line << close).End();
    } else {
      line.End();
      (line << "  " << close).End();
    }
  };
  const auto nextElement = [&line](std::size_t index) {
    if (index > 0) line << ",";
    line.End();
  };
  line << "  \"links\": [";
  const std::vector<CutList::LengthGroup>& lengths = list.Lengths();
  for (std::size_t g = 0; g < lengths.size(); ++g) {
    const CutList::LengthGroup& group = lengths[g];
    nextElement(g);
    line << "    {\"label\": \"" << LengthName{static_cast<int>(g)}
         << "\", \"length\": " << Decimals{group.length, 6} << ", \"count\": " << group.count
         << ", \"total\": " << Decimals{group.total, 6} << "}";
  }
  endList(lengths.empty(), "],");
  line << "  \"connectors\": [";
  const ConnectorKinds::List& connectors = list.Connectors();
  for (std::size_t k = 0; k < connectors.size(); ++k) {
    const CutList::ConnectorKind& kind = connectors[k];
    nextElement(k);
    line << "    {\"label\": \"" << KindName{'C', k} << "\", \"count\": " << kind.count << ", \"links\": [";
    for (std::size_t i = 0; i < kind.links.size(); ++i) {
      const ConnectorKinds::Link& link = kind.links[i];
      line << (i == 0 ? "" : ", ") << "{\"label\": \"" << LengthName{link.label}
           << "\", \"fromAxis\": " << Hundredths{link.fromAxisHundredths}
           << ", \"turn\": " << Hundredths{link.turnHundredths} << "}";
    }
    line << "]}";
  }
  endList(connectors.empty(), "],");
  line << "  \"panes\": [";
  const CutList::PaneTypeList types = list.PaneTypes();
  for (std::size_t k = 0; k < types.size(); ++k) {
    const CutList::PaneType& type = types[k];
    nextElement(k);
    line << "    {\"label\": \"" << KindName{'P', k} << "\", \"count\": " << type.count << ", \"edges\": [";
    for (int i = 0; i < 3; ++i) {
      const CutList::PaneEdge& edge = type.edges[i];
      line << (i == 0 ? "" : ", ") << "{\"length\": " << Decimals{edge.length, 6} << ", \"link\": ";
      if (edge.label < 0) {
        line << "null";
      } else {
        line << "\"" << LengthName{edge.label} << "\"";
      }
      line << "}";
    }
    line << "], \"angles\": [";
    for (int i = 0; i < 3; ++i) line << (i == 0 ? "" : ", ") << Hundredths{type.angleHundredths[i]};
    line << "], \"area\": " << Decimals{type.area, 6} << ", \"total\": " << Decimals{type.total, 6} << "}";
  }
  endList(types.empty(), "],");
  WriteQuadrilateralsJson(line, list);
  WriteBoardsJson(line, list);
  line.End();
  (line << "}").End();
}

}  // namespace varlok
