#include "writers/cut_list_forms.h"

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

// Room for the text of a list of lines of about this length, so that a
// large list is laid out without copying what it has so far.
std::size_t EstimatedSize(const CutList& list, std::size_t perLine) {
  std::size_t lines = 16 + list.Lengths().size() + list.Nodes().size() + 4 * list.PaneTypes().size();
  for (const CutList::ConnectorKind& kind : list.Connectors()) lines += 1 + kind.links.size();
  return lines * perLine;
}

// Appends the pieces: one growing text, no string made per piece.
void Add(std::string& text, std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) text.append(piece);
}

std::string EdgeLabel(const CutList::PaneEdge& edge) { return edge.label < 0 ? "" : LengthLabel(edge.label); }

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

std::string CutListText(const CutList& list) {
  const Totals totals = TotalsOf(list);
  const std::vector<CutList::LengthGroup>& lengths = list.Lengths();
  std::string text;
  text.reserve(EstimatedSize(list, 48));
  text += "Cut list\n";
  Add(text, {"Units: ", std::string(kCutListUnit), "; angles in degrees\n"});
  Add(text, {"Links: ", std::to_string(totals.links), " in ", std::to_string(lengths.size()), " lengths, total length ", Fixed(totals.length, 5), "\n"});
  for (std::size_t g = 0; g < lengths.size(); ++g) {
    const CutList::LengthGroup& group = lengths[g];
    Add(text, {"  ", LengthLabel(static_cast<int>(g)), "  length ", Fixed(group.length, 5), "  count ", std::to_string(group.count), "  total ", Fixed(group.total, 5), "\n"});
  }
  Add(text, {"Nodes: ", std::to_string(totals.nodes), "\n"});
  for (const CutList::NodeGroup& group : list.Nodes()) {
    Add(text, {"  ", std::to_string(group.links), " links  count ", std::to_string(group.count), "\n"});
  }
  const std::vector<CutList::ConnectorKind>& connectors = list.Connectors();
  Add(text, {"Connectors: ", std::to_string(connectors.size()), " kinds, each link in order around the axis: its label, fromAxis, turn\n"});
  for (std::size_t k = 0; k < connectors.size(); ++k) {
    const CutList::ConnectorKind& kind = connectors[k];
    Add(text, {"  ", ConnectorLabel(k), "  count ", std::to_string(kind.count), "  ", std::to_string(kind.links.size()), " links\n"});
    for (const ConnectorKinds::Link& link : kind.links) {
      Add(text, {"      ", LengthLabel(link.label), "  fromAxis ", Fixed(link.fromAxis, 2), "  turn ", Fixed(link.turn, 2), "\n"});
    }
  }
  Add(text, {"Panes: ", std::to_string(totals.panes), " triangles, total area ", Fixed(totals.area, 5), "\n"});
  for (const CutList::PaneGroup& group : list.Panes()) {
    Add(text, {"  ", std::string(PaneKindName(group.kind)), "  count ", std::to_string(group.count), "  area ", Fixed(group.area, 5), "\n"});
  }
  const std::vector<CutList::PaneType>& types = list.PaneTypes();
  Add(text, {"Pane kinds: ", std::to_string(types.size()), ", edges shortest first with the link along each, corners opposite them\n"});
  for (std::size_t k = 0; k < types.size(); ++k) {
    const CutList::PaneType& type = types[k];
    Add(text, {"  ", PaneLabel(k), "  count ", std::to_string(type.count), "  area ", Fixed(type.area, 5), "  edges"});
    for (int i = 0; i < 3; ++i) {
      const std::string label = EdgeLabel(type.edges[i]);
      Add(text, {std::string(i == 0 ? " " : ", "), Fixed(type.edges[i].length, 5), " ", (label.empty() ? "-" : label)});
    }
    text += "  corners";
    for (int i = 0; i < 3; ++i) text += std::string(i == 0 ? " " : ", ") + Fixed(type.angles[i], 2);
    text += "\n";
  }
  return text;
}

std::string CutListCsv(const CutList& list) {
  // No field holds a comma, a quote or a line end, so none needs quoting.
  std::string text;
  text.reserve(EstimatedSize(list, 48));
  text += "element,kind,measure,count,total,label,of,link,fromAxis,turn,angle\n";
  const std::vector<CutList::LengthGroup>& lengths = list.Lengths();
  for (std::size_t g = 0; g < lengths.size(); ++g) {
    const CutList::LengthGroup& group = lengths[g];
    Add(text, {"link,length,", Fixed(group.length, 6), ",", std::to_string(group.count), ",", Fixed(group.total, 6), ",", LengthLabel(static_cast<int>(g)), ",,,,,\n"});
  }
  for (const CutList::NodeGroup& group : list.Nodes()) {
    Add(text, {"node,links meeting,", std::to_string(group.links), ",", std::to_string(group.count), ",,,,,,,\n"});
  }
  const std::vector<CutList::ConnectorKind>& connectors = list.Connectors();
  for (std::size_t k = 0; k < connectors.size(); ++k) {
    const CutList::ConnectorKind& kind = connectors[k];
    const std::string label = ConnectorLabel(k);
    Add(text, {"connector,links meeting,", std::to_string(kind.links.size()), ",", std::to_string(kind.count), ",,", label, ",,,,,\n"});
    for (const ConnectorKinds::Link& link : kind.links) {
      Add(text, {"connector link,,,,,,", label, ",", LengthLabel(link.label), ",", Fixed(link.fromAxis, 2), ",", Fixed(link.turn, 2), ",\n"});
    }
  }
  for (const CutList::PaneGroup& group : list.Panes()) {
    Add(text, {"pane,", std::string(PaneKindName(group.kind)), ",,", std::to_string(group.count), ",", Fixed(group.area, 6), ",,,,,,\n"});
  }
  const std::vector<CutList::PaneType>& types = list.PaneTypes();
  for (std::size_t k = 0; k < types.size(); ++k) {
    const CutList::PaneType& type = types[k];
    const std::string label = PaneLabel(k);
    Add(text, {"pane kind,area,", Fixed(type.area, 6), ",", std::to_string(type.count), ",", Fixed(type.total, 6), ",", label, ",,,,,\n"});
    for (int i = 0; i < 3; ++i) {
      Add(text, {"pane edge,length,", Fixed(type.edges[i].length, 6), ",,,,", label, ",", EdgeLabel(type.edges[i]), ",,,", Fixed(type.angles[i], 2), "\n"});
    }
  }
  return text;
}

std::string CutListJson(const CutList& list) {
  const Totals totals = TotalsOf(list);
  std::string text = "{\n  \"unit\": \"" + std::string(kCutListUnit) + "\",\n  \"angleUnit\": \"degree\",\n";
  Add(text, {"  \"totals\": {\"links\": ", std::to_string(totals.links), ", \"length\": ", Fixed(totals.length, 6), ", \"nodes\": ", std::to_string(totals.nodes), ", \"panes\": ", std::to_string(totals.panes), ", \"area\": ", Fixed(totals.area, 6), "},\n"});
  text += "  \"links\": [";
  const std::vector<CutList::LengthGroup>& lengths = list.Lengths();
  for (std::size_t g = 0; g < lengths.size(); ++g) {
    const CutList::LengthGroup& group = lengths[g];
    Add(text, {std::string(g == 0 ? "\n" : ",\n"), "    {\"label\": \"", LengthLabel(static_cast<int>(g)), "\", \"length\": ", Fixed(group.length, 6), ", \"count\": ", std::to_string(group.count), ", \"total\": ", Fixed(group.total, 6), "}"});
  }
  text += lengths.empty() ? "],\n" : "\n  ],\n";
  text += "  \"connectors\": [";
  const std::vector<CutList::ConnectorKind>& connectors = list.Connectors();
  for (std::size_t k = 0; k < connectors.size(); ++k) {
    const CutList::ConnectorKind& kind = connectors[k];
    Add(text, {std::string(k == 0 ? "\n" : ",\n"), "    {\"label\": \"", ConnectorLabel(k), "\", \"count\": ", std::to_string(kind.count), ", \"links\": ["});
    for (std::size_t i = 0; i < kind.links.size(); ++i) {
      const ConnectorKinds::Link& link = kind.links[i];
      Add(text, {std::string(i == 0 ? "" : ", "), "{\"label\": \"", LengthLabel(link.label), "\", \"fromAxis\": ", Fixed(link.fromAxis, 2), ", \"turn\": ", Fixed(link.turn, 2), "}"});
    }
    text += "]}";
  }
  text += connectors.empty() ? "],\n" : "\n  ],\n";
  text += "  \"panes\": [";
  const std::vector<CutList::PaneType>& types = list.PaneTypes();
  for (std::size_t k = 0; k < types.size(); ++k) {
    const CutList::PaneType& type = types[k];
    Add(text, {std::string(k == 0 ? "\n" : ",\n"), "    {\"label\": \"", PaneLabel(k), "\", \"count\": ", std::to_string(type.count), ", \"edges\": ["});
    for (int i = 0; i < 3; ++i) {
      const std::string label = EdgeLabel(type.edges[i]);
      Add(text, {std::string(i == 0 ? "" : ", "), "{\"length\": ", Fixed(type.edges[i].length, 6), ", \"link\": ", (label.empty() ? "null" : "\"" + label + "\""), "}"});
    }
    text += "], \"angles\": [";
    for (int i = 0; i < 3; ++i) text += std::string(i == 0 ? "" : ", ") + Fixed(type.angles[i], 2);
    Add(text, {"], \"area\": ", Fixed(type.area, 6), ", \"total\": ", Fixed(type.total, 6), "}"});
  }
  text += types.empty() ? "]\n" : "\n  ]\n";
  text += "}\n";
  return text;
}

}  // namespace varlok
