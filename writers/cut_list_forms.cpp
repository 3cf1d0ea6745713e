/*
 * Writes a cut list as text, CSV or JSON, piece by piece into a line channel. Line's operators
 * format each piece in a small buffer on the stack and pass it on, and wrapper types such as
 * UnitLength, Decimals and Full choose how a number is printed. The public writers fetch the
 * groups from the list and label each kind by its place in the returned list, so a label means the
 * same kind in every form. Text rounds its measures for reading, while CSV and JSON carry the
 * doubles at full precision. A line is open until End is called, and the JSON helpers depend on
 * which of them leaves it open.
 */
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
#include "numbers/length_unit.h"
#include "numbers/shortest_double.h"

namespace varlok {
namespace {

struct Totals {
  long links = 0;
  double length = 0;
  long nodes = 0;
  long panes = 0;
  double area = 0;
};

// Adds up the groups' own totals instead of count times mean, so no rounding from the mean enters
// the sums. The text and JSON forms print these; the CSV has only the groups.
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
// A length or an area as the text prints it: to the unit's precision, never
// 0 when it is not, the unit beside it.
struct UnitLength {
  double value;
};
struct UnitArea {
  double value;
};
// A number at full precision, as CSV and JSON carry it: the shortest text
// that reads back as the same double.
struct Full {
  double value;
};
struct LengthName {
  int label;  // A, B, ...; -1 for none, which puts nothing
};
struct KindName {
  char letter;  // C or P
  // Counted from 0 and printed from 1: C with index 0 reads C1.
  std::size_t index;
};

// Keeps only a reference to the channel, which must outlive it, and the unit that UnitLength and
// UnitArea are printed in. Full and Decimals ignore the unit.
class Line {
 public:
  explicit Line(LineChannel& channel, LengthUnit unit = LengthUnit::Own) : channel_(channel), unit_(unit) {}
  Line& operator<<(std::string_view text) {
    // The view often points into a buffer of the operator that called this one, gone once that
    // operator returns, so a channel has to use or copy the characters within Put.
    channel_.Put(text);
    return *this;
  }
  Line& operator<<(const char* text) { return *this << std::string_view(text); }
  template <std::integral Count>
  Line& operator<<(Count count) {
    // Enough for any 64-bit count, which takes at most 20 characters with its sign, so the
    // conversion cannot run out of room and its error code is not looked at.
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, count);
    return *this << std::string_view(digits, static_cast<std::size_t>(end.ptr - digits));
  }
  Line& operator<<(const Decimals& number) {
    char text[kFixedRoom];
    return *this << std::string_view(text, FixedInto(text, number.value, number.decimals));
  }
  Line& operator<<(const UnitLength& length) {
    char text[kUnitTextRoom];
    return *this << std::string_view(text, LengthTextInto(text, length.value, unit_));
  }
  Line& operator<<(const UnitArea& area) {
    char text[kUnitTextRoom];
    return *this << std::string_view(text, AreaTextInto(text, area.value, unit_));
  }
  Line& operator<<(const Full& number) {
    char text[kShortestDoubleRoom];
    return *this << std::string_view(text, ShortestDoubleInto(text, number.value));
  }
  Line& operator<<(const LengthName& name) {
    // Bijective base 26, as LengthLabel: A..Z, then AA..ZZ, then AAA...
    char letters[16];
    // The letters are found from the last to the first, so the buffer is filled from its end and
    // the view starts at the last one put. Label 27 puts B, then A before it, and reads AB. Label
    // -1 gives n = 0, the loop does not run and the view is empty. The largest int needs seven
    // letters, well within the sixteen.
    std::size_t at = sizeof letters;
    for (int n = name.label + 1; n > 0 && at > 0; n = (n - 1) / 26)
      letters[--at] = static_cast<char>('A' + (n - 1) % 26);
    return *this << std::string_view(letters + at, sizeof letters - at);
  }
  Line& operator<<(const KindName& name) {
    // Put as text on purpose: a char also counts as std::integral, so sending it through the
    // operator would print its number, 67 for C.
    channel_.Put(std::string_view(&name.letter, 1));
    // The + binds tighter than <<, so this prints the index plus one.
    return *this << name.index + 1;
  }
  // Returns nothing, so it closes a chain: a statement that writes a whole line is put in
  // parentheses and ended by this call.
  void End() { channel_.EndLine(); }

 private:
  LineChannel& channel_;
  LengthUnit unit_;
};

// A table of angles by label: its heading with the count of groups, then a
// line for each group.
void WriteAngleGroupsText(Line& line, const char* heading, const std::vector<AngleGroup>& groups,
                          const char* what) {
  (line << heading << groups.size() << what).End();
  for (const AngleGroup& group : groups) {
    (line << "  " << LengthName{group.label} << "  angle " << Decimals{group.degrees, 2} << "  count "
          << group.count)
        .End();
  }
}

// Fills the count, link and angle columns of the CSV. The 3 + 4 + 3 commas make the ten that every
// row needs to match the heading's eleven columns.
void WriteAngleGroupsCsv(Line& line, const char* element, const std::vector<AngleGroup>& groups) {
  for (const AngleGroup& group : groups) {
    (line << element << ",,," << group.count << ",,,," << LengthName{group.label} << ",,,"
          << Full{group.degrees})
        .End();
  }
}

}  // namespace

// The same text as KindName prints, made as a string for callers that need one: index 0 gives
// "C1".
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

std::string QuadrilateralLabel(std::size_t index) {
  std::string label = std::to_string(index + 1);
  label.insert(label.begin(), 'Q');
  return label;
}

// The name also goes into the CSV unquoted, so it must hold no comma, quote or line end.
const char* PaneKindName(PaneKind kind) {
  return kind == PaneKind::QuadrilateralHalf ? "quadrilateral half" : "triangle";
}

namespace {

// The flat cells and the boards: sections of their own after the others.
// Text and CSV name the cells only where the lattice has cells of two panes.
long FlatCells(const CutList& list) {
  // Counts cells, not kinds: two kinds with counts 10 and 4 give 14.
  long cells = 0;
  for (const CutList::QuadrilateralType& type : list.Quadrilaterals()) cells += type.count;
  return cells;
}

void WriteQuadrilateralsText(Line& line, const CutList& list) {
  const std::vector<CutList::QuadrilateralType>& types = list.Quadrilaterals();
  const long cells = FlatCells(list);
  // Cells that are not flat are enough to write the section, even when there is no flat kind to
  // list below its heading.
  if (cells + list.CellsNotFlat() == 0) return;
  (line << "Quadrilaterals: " << cells << " flat cells, two panes each cut as one, in " << types.size()
        << " kinds; " << list.CellsNotFlat() << " cells not flat, cut as two triangles;"
        << " sides in turn from the shortest with the link along each, the corner at the start of each")
      .End();
  for (std::size_t k = 0; k < types.size(); ++k) {
    const CutList::QuadrilateralType& type = types[k];
    line << "  " << KindName{'Q', k} << "  count " << type.count << "  area " << UnitArea{type.area}
         << "  sides";
    for (std::size_t i = 0; i < 4; ++i) {
      line << (i == 0 ? " " : ", ") << UnitLength{type.sides[i].length} << " ";
      // A label of -1 puts nothing, so a dash marks the side that has no link along it.
      if (type.sides[i].label < 0) {
        line << "-";
      } else {
        line << LengthName{type.sides[i].label};
      }
    }
    line << "  corners";
    // Corner i stands where side i starts, unlike the pane kinds, whose corner i lies opposite
    // edge i.
    for (std::size_t i = 0; i < 4; ++i) line << (i == 0 ? " " : ", ") << Decimals{type.angles[i], 2};
    line.End();
  }
}

void WriteBoardsText(Line& line, const CutList& list) {
  // No board plan, no section. The test must come before the plan is dereferenced.
  if (!list.Boards()) return;
  const BoardPlan& plan = *list.Boards();
  (line << "Boards: stock " << UnitLength{plan.stock} << ", kerf " << UnitLength{plan.kerf} << ": "
        << plan.pieces << " pieces, lower bound " << plan.lowerBound << ", waste " << UnitLength{plan.waste}
        << "; each pattern: pieces x the cuts from each")
      .End();
  for (const BoardPattern& pattern : plan.patterns) {
    line << "  " << pattern.count << " x";
    // Each cut is the label of a link length, repeated when a board yields several: a count of 3
    // with cuts 0, 0, 1 prints "3 x A A B".
    for (const int cut : pattern.cuts) line << " " << LengthName{cut};
    line.End();
  }
}

// Writes one row for each kind, then four for its sides. The kind's row has its name under label;
// the side rows carry it under of, which ties them back to their kind. A side without a link
// leaves the link column empty.
void WriteQuadrilateralsCsv(Line& line, const CutList& list) {
  const std::vector<CutList::QuadrilateralType>& types = list.Quadrilaterals();
  if (FlatCells(list) + list.CellsNotFlat() == 0) return;
  for (std::size_t k = 0; k < types.size(); ++k) {
    const CutList::QuadrilateralType& type = types[k];
    const KindName label{'Q', k};
    (line << "quadrilateral kind,area," << Full{type.area} << "," << type.count << "," << Full{type.total}
          << "," << label << ",,,,,")
        .End();
    for (std::size_t i = 0; i < 4; ++i) {
      (line << "quadrilateral side,length," << Full{type.sides[i].length} << ",,,," << label << ","
            << LengthName{type.sides[i].label} << ",,," << Full{type.angles[i]})
          .End();
    }
  }
  (line << "quadrilateral,cells not flat,," << list.CellsNotFlat() << ",,,,,,,").End();
}

// Fits the plan into the shared columns: on the stock row the pieces stand under count and the
// waste under total.
void WriteBoardsCsv(Line& line, const CutList& list) {
  if (!list.Boards()) return;
  const BoardPlan& plan = *list.Boards();
  (line << "boards,stock," << Full{plan.stock} << "," << plan.pieces << "," << Full{plan.waste} << ",,,,,,")
      .End();
  (line << "boards,kerf," << Full{plan.kerf} << ",,,,,,,,").End();
  (line << "boards,lower bound,," << plan.lowerBound << ",,,,,,,").End();
  for (const BoardPattern& pattern : plan.patterns) {
    // The cuts share the link column, parted by spaces, since a comma would begin a new column.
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
    // Ends the line of the element before, after its comma; for the first element it ends the line
    // with the opening bracket.
    line.End();
    line << "    {\"label\": \"" << KindName{'Q', k} << "\", \"count\": " << type.count << ", \"sides\": [";
    for (std::size_t i = 0; i < 4; ++i) {
      line << (i == 0 ? "" : ", ") << "{\"length\": " << Full{type.sides[i].length} << ", \"link\": ";
      if (type.sides[i].label < 0) {
        line << "null";
      } else {
        line << "\"" << LengthName{type.sides[i].label} << "\"";
      }
      line << "}";
    }
    line << "], \"angles\": [";
    for (std::size_t i = 0; i < 4; ++i) line << (i == 0 ? "" : ", ") << Full{type.angles[i]};
    line << "], \"area\": " << Full{type.area} << ", \"total\": " << Full{type.total} << "}";
  }
  // With elements, the bracket goes on a line of its own; without any, it closes on the opening
  // line as [].
  if (!types.empty()) {
    line.End();
    line << "  ";
  }
  // The line stays open, because only the next step knows whether a comma must follow:
  // WriteBoardsJson puts one if there is a plan, and otherwise the caller just ends the line.
  line << "]";
}

// Has to be called right after WriteQuadrilateralsJson, whose open line it continues with the
// comma. Without a plan it puts nothing, so no comma is left hanging before the closing brace.
void WriteBoardsJson(Line& line, const CutList& list) {
  if (!list.Boards()) return;
  const BoardPlan& plan = *list.Boards();
  (line << ",").End();
  (line << "  \"boards\": {\"stock\": " << Full{plan.stock} << ", \"kerf\": " << Full{plan.kerf}
        << ", \"pieces\": " << plan.pieces << ", \"lowerBound\": " << plan.lowerBound
        << ", \"waste\": " << Full{plan.waste} << ", \"patterns\": [")
      .End();
  for (std::size_t p = 0; p < plan.patterns.size(); ++p) {
    const BoardPattern& pattern = plan.patterns[p];
    line << "    {\"count\": " << pattern.count << ", \"cuts\": [";
    // The first cut brings only its opening quote, later ones the comma as well, so cuts 0 and 1
    // read "A", "B".
    for (std::size_t i = 0; i < pattern.cuts.size(); ++i)
      line << (i == 0 ? "\"" : ", \"") << LengthName{pattern.cuts[i]} << "\"";
    (line << "]}" << (p + 1 < plan.patterns.size() ? "," : "")).End();
  }
  // Left open like the member before it; WriteCutListJson ends the line in either case.
  line << "  ]}";
}

}  // namespace

// The forms without units pass a CutListUnits made with its defaults to the full writers below.
void WriteCutListText(LineChannel& channel, const CutList& list) { WriteCutListText(channel, list, {}); }
void WriteCutListCsv(LineChannel& channel, const CutList& list) { WriteCutListCsv(channel, list, {}); }
void WriteCutListJson(LineChannel& channel, const CutList& list) { WriteCutListJson(channel, list, {}); }

void WriteCutListText(LineChannel& channel, const CutList& list, const CutListUnits& units) {
  const Totals totals = TotalsOf(list);
  const std::vector<CutList::LengthGroup>& lengths = list.Lengths();
  // Only the text form hands the unit to Line, as only it prints UnitLength and UnitArea.
  Line line(channel, units.unit);
  (line << "Cut list").End();
  if (units.unit == LengthUnit::Own) {
    (line << "Units: " << kCutListUnit << "; angles in degrees").End();
  } else {
    (line << "Units: lengths in " << LengthUnitWords(units.unit) << ", areas in " << AreaUnitName(units.unit)
          << "; angles in degrees")
        .End();
  }
  // The offset is taken off at both ends of a link: by the formula printed here, a length of 1.5
  // with an offset of 0.1 is cut at 1.3.
  if (units.hubOffset) {
    (line << "Hub offset: " << UnitLength{*units.hubOffset} << " at each end; cut = length - 2 x "
          << UnitLength{*units.hubOffset})
        .End();
  }
  (line << "Links: " << totals.links << " in " << lengths.size() << " lengths, total length "
        << UnitLength{totals.length})
      .End();
  for (std::size_t g = 0; g < lengths.size(); ++g) {
    const CutList::LengthGroup& group = lengths[g];
    // The groups are sorted from the shortest, so a group's place is its label.
    const LengthName label{static_cast<int>(g)};
    line << "  " << label << "  length " << UnitLength{group.length};
    if (units.hubOffset) line << "  cut " << UnitLength{units.CutLength(group.length)};
    (line << "  count " << group.count << "  total " << UnitLength{group.total}).End();
    // Written as not above 0 instead of at most 0, so that a NaN is warned of too. The group's own
    // line has already been written and stays; the warning only follows it.
    if (units.hubOffset && !(units.CutLength(group.length) > 0)) {
      (line << "  warning: " << label << "'s cut length is not above 0: the hub offset takes up the strut")
          .End();
    }
  }
  (line << "Nodes: " << totals.nodes).End();
  for (const CutList::NodeGroup& group : list.Nodes()) {
    (line << "  " << group.links << " links  count " << group.count).End();
  }
  const CutList::JointCount joints = list.Joints();
  (line << "Joints: " << joints.joints << ", " << joints.withoutNode << " of them without a node sphere")
      .End();
  const ConnectorKinds::List& connectors = list.Connectors();
  (line << "Connectors: " << connectors.size()
        << " kinds, each link in order around the axis: its label, fromAxis, turn, endAngle")
      .End();
  for (std::size_t k = 0; k < connectors.size(); ++k) {
    const CutList::ConnectorKind& kind = connectors[k];
    (line << "  " << KindName{'C', k} << "  count " << kind.count << "  " << kind.links.size() << " links")
        .End();
    // The links are printed in the kind's own order around the axis and must not be sorted: each
    // turn leads from one link to the next.
    for (const ConnectorKinds::Link& link : kind.links) {
      (line << "      " << LengthName{link.label} << "  fromAxis " << Decimals{link.fromAxis(), 2}
            << "  turn " << Decimals{link.turn(), 2} << "  endAngle " << Decimals{link.endAngle(), 2})
          .End();
    }
  }
  WriteAngleGroupsText(line, "End angles: ", list.EndAngles(),
                       ", by length: each strut end's angle to its hub's tangent plane, and how many ends");
  WriteAngleGroupsText(line, "Dihedrals: ", list.Dihedrals(),
                       ", by the link two panes meet along: the angle between the panes, and how many links");
  (line << "Panes: " << totals.panes << " triangles, total area " << UnitArea{totals.area}).End();
  for (const CutList::PaneGroup& group : list.Panes()) {
    (line << "  " << PaneKindName(group.kind) << "  count " << group.count << "  area "
          << UnitArea{group.area})
        .End();
  }
  const CutList::PaneTypeList types = list.PaneTypes();
  (line << "Pane kinds: " << types.size()
        << ", edges shortest first with the link along each, corners opposite them")
      .End();
  for (std::size_t k = 0; k < types.size(); ++k) {
    const CutList::PaneType& type = types[k];
    line << "  " << KindName{'P', k} << "  count " << type.count << "  area " << UnitArea{type.area}
         << "  edges";
    // The corners printed further down follow the same order: the first corner lies opposite the
    // first, shortest edge.
    for (int i = 0; i < 3; ++i) {
      const CutList::PaneEdge& edge = type.edges[i];
      line << (i == 0 ? " " : ", ") << UnitLength{edge.length} << " ";
      if (edge.label < 0) {
        line << "-";
      } else {
        line << LengthName{edge.label};
      }
    }
    line << "  corners";
    for (int i = 0; i < 3; ++i) line << (i == 0 ? " " : ", ") << Decimals{type.angles[i], 2};
    line.End();
  }
  WriteQuadrilateralsText(line, list);
  WriteBoardsText(line, list);
}

// Every row has to carry ten commas, whatever it leaves empty, to keep to the eleven columns of
// the heading; a new column means changing every row here and in the helpers above. Of the units
// only the hub offset matters here, adding a cut row after each length.
void WriteCutListCsv(LineChannel& channel, const CutList& list, const CutListUnits& units) {
  // No field holds a comma, a quote or a line end, so none needs quoting.
  Line line(channel);
  (line << "element,kind,measure,count,total,label,of,link,fromAxis,turn,angle").End();
  const std::vector<CutList::LengthGroup>& lengths = list.Lengths();
  for (std::size_t g = 0; g < lengths.size(); ++g) {
    const CutList::LengthGroup& group = lengths[g];
    (line << "link,length," << Full{group.length} << "," << group.count << "," << Full{group.total} << ","
          << LengthName{static_cast<int>(g)} << ",,,,,")
        .End();
    if (units.hubOffset) {
      const double cut = units.CutLength(group.length);
      (line << "link cut,length," << Full{cut} << "," << group.count << ","
            << Full{cut * static_cast<double>(group.count)} << "," << LengthName{static_cast<int>(g)}
            << ",,,,,")
          .End();
    }
  }
  for (const CutList::NodeGroup& group : list.Nodes()) {
    (line << "node,links meeting," << group.links << "," << group.count << ",,,,,,,").End();
  }
  const ConnectorKinds::List& connectors = list.Connectors();
  for (std::size_t k = 0; k < connectors.size(); ++k) {
    const CutList::ConnectorKind& kind = connectors[k];
    // Stands under label on the kind's row and under of on the rows of its links, so that a reader
    // can join the two.
    const KindName label{'C', k};
    (line << "connector,links meeting," << kind.links.size() << "," << kind.count << ",," << label << ",,,,,")
        .End();
    // These rows have no number for their place around the axis: their order in the file is the
    // order of the links, and sorting them would lose it.
    for (const ConnectorKinds::Link& link : kind.links) {
      (line << "connector link,,,,,," << label << "," << LengthName{link.label} << ","
            << Full{link.fromAxis()} << "," << Full{link.turn()} << "," << Full{link.endAngle()})
          .End();
    }
  }
  (line << "joint,all,," << list.Joints().joints << ",,,,,,,").End();
  (line << "joint,without node,," << list.Joints().withoutNode << ",,,,,,,").End();
  WriteAngleGroupsCsv(line, "end angle", list.EndAngles());
  WriteAngleGroupsCsv(line, "dihedral", list.Dihedrals());
  for (const CutList::PaneGroup& group : list.Panes()) {
    (line << "pane," << PaneKindName(group.kind) << ",," << group.count << "," << Full{group.area}
          << ",,,,,,")
        .End();
  }
  const CutList::PaneTypeList types = list.PaneTypes();
  for (std::size_t k = 0; k < types.size(); ++k) {
    const CutList::PaneType& type = types[k];
    const KindName label{'P', k};
    (line << "pane kind,area," << Full{type.area} << "," << type.count << "," << Full{type.total} << ","
          << label << ",,,,,")
        .End();
    // The angle on an edge's row is that of the corner opposite the edge, while a quadrilateral
    // side's row gives the corner where the side starts.
    for (int i = 0; i < 3; ++i) {
      (line << "pane edge,length," << Full{type.edges[i].length} << ",,,," << label << ","
            << LengthName{type.edges[i].label} << ",,," << Full{type.angles[i]})
          .End();
    }
  }
  WriteQuadrilateralsCsv(line, list);
  WriteBoardsCsv(line, list);
}

void WriteCutListJson(LineChannel& channel, const CutList& list, const CutListUnits& units) {
  const Totals totals = TotalsOf(list);
  Line line(channel);
  (line << "{").End();
  if (units.unit == LengthUnit::Own) {
    (line << "  \"unit\": \"" << kCutListUnit << "\",").End();
  } else {
    (line << "  \"unit\": \"" << LengthUnitName(units.unit) << "\",").End();
  }
  // Left out altogether when no offset is set, as are the cut members of each link below.
  if (units.hubOffset) (line << "  \"hubOffset\": " << Full{*units.hubOffset} << ",").End();
  (line << "  \"angleUnit\": \"degree\",").End();
  (line << "  \"totals\": {\"links\": " << totals.links << ", \"length\": " << Full{totals.length}
        << ", \"nodes\": " << totals.nodes << ", \"panes\": " << totals.panes
        << ", \"area\": " << Full{totals.area} << "},")
      .End();
  // Each list's elements on lines of their own, a comma ending every one but the last.
  const auto endList = [&line](bool empty, const char* close) {
    // An empty list closes on the line that opened it. Otherwise the last element's line is still
    // open without a comma and is ended first. The closing text brings its own comma, since
    // another member always follows these lists.
    if (empty) {
      (line << close).End();
    } else {
      line.End();
      (line << "  " << close).End();
    }
  };
  const auto nextElement = [&line](std::size_t index) {
    // The comma is put only once another element is known to follow, so the last one gets none.
    // Two elements give the opening line, the first with a comma, the second without, then the
    // closing bracket.
    if (index > 0) line << ",";
    line.End();
  };
  line << "  \"links\": [";
  const std::vector<CutList::LengthGroup>& lengths = list.Lengths();
  for (std::size_t g = 0; g < lengths.size(); ++g) {
    const CutList::LengthGroup& group = lengths[g];
    nextElement(g);
    // Labels are made of letters and digits alone, so nothing in them needs escaping.
    line << "    {\"label\": \"" << LengthName{static_cast<int>(g)}
         << "\", \"length\": " << Full{group.length};
    if (units.hubOffset) {
      const double cut = units.CutLength(group.length);
      // The total is the mean cut times the count, as in the CSV, while the total member below is
      // the sum over the measured links.
      line << ", \"cutLength\": " << Full{cut}
           << ", \"cutTotal\": " << Full{cut * static_cast<double>(group.count)};
    }
    line << ", \"count\": " << group.count << ", \"total\": " << Full{group.total} << "}";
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
           << "\", \"fromAxis\": " << Full{link.fromAxis()} << ", \"turn\": " << Full{link.turn()}
           << ", \"endAngle\": " << Full{link.endAngle()} << "}";
    }
    line << "]}";
  }
  endList(connectors.empty(), "],");
  (line << "  \"joints\": {\"count\": " << list.Joints().joints
        << ", \"withoutNode\": " << list.Joints().withoutNode << "},")
      .End();
  // Both angle tables share one shape, so this writes either. It goes through nextElement and
  // endList, and so leaves a finished line behind it.
  const auto angleList = [&](const char* name, const std::vector<AngleGroup>& groups) {
    line << "  \"" << name << "\": [";
    for (std::size_t g = 0; g < groups.size(); ++g) {
      nextElement(g);
      line << "    {\"link\": \"" << LengthName{groups[g].label}
           << "\", \"angle\": " << Full{groups[g].degrees} << ", \"count\": " << groups[g].count << "}";
    }
    endList(groups.empty(), "],");
  };
  angleList("endAngles", list.EndAngles());
  angleList("dihedrals", list.Dihedrals());
  line << "  \"panes\": [";
  const CutList::PaneTypeList types = list.PaneTypes();
  for (std::size_t k = 0; k < types.size(); ++k) {
    const CutList::PaneType& type = types[k];
    nextElement(k);
    line << "    {\"label\": \"" << KindName{'P', k} << "\", \"count\": " << type.count << ", \"edges\": [";
    for (int i = 0; i < 3; ++i) {
      const CutList::PaneEdge& edge = type.edges[i];
      line << (i == 0 ? "" : ", ") << "{\"length\": " << Full{edge.length} << ", \"link\": ";
      // An edge without a link is null here, where the text has a dash and the CSV an empty
      // column.
      if (edge.label < 0) {
        line << "null";
      } else {
        line << "\"" << LengthName{edge.label} << "\"";
      }
      line << "}";
    }
    line << "], \"angles\": [";
    for (int i = 0; i < 3; ++i) line << (i == 0 ? "" : ", ") << Full{type.angles[i]};
    line << "], \"area\": " << Full{type.area} << ", \"total\": " << Full{type.total} << "}";
  }
  endList(types.empty(), "],");
  // These two come last and in this order, because each leaves its line open for what follows.
  WriteQuadrilateralsJson(line, list);
  WriteBoardsJson(line, list);
  // Ends the line left open by the boards or, without a plan, by the quadrilaterals, so the
  // closing brace gets a line of its own.
  line.End();
  (line << "}").End();
}

}  // namespace varlok
