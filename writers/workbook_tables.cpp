#include "writers/workbook_tables.h"

#include <string>

#include "writers/cut_list_forms.h"
#include "writers/sheet_numbers.h"

namespace varlok {

WorkbookTable LengthsTable(const CutList& list) {
  return {"lengths",
          "Links",
          "Each label's length, the links of it and their total length.",
          {"label", "length", "count", "total"},
          [&list](const WorkbookTable::RowSink& row) {
            const std::vector<CutList::LengthGroup>& lengths = list.Lengths();
            for (std::size_t g = 0; g < lengths.size(); ++g) {
              row({LengthLabel(static_cast<int>(g)), SheetLength(lengths[g].length),
                   std::to_string(lengths[g].count), SheetLength(lengths[g].total)});
            }
          }};
}

WorkbookTable ConnectorsTable(const CutList& list) {
  return {
      "connectors",
      "Connectors",
      "Each kind's links in order around its axis: the link's label, its angle from the axis and its turn "
      "from the link before.",
      {"kind", "count", "link", "fromAxis", "turn"},
      [&list](const WorkbookTable::RowSink& row) {
        const ConnectorKinds::List& connectors = list.Connectors();
        for (std::size_t k = 0; k < connectors.size(); ++k) {
          const CutList::ConnectorKind kind = connectors[k];
          for (std::size_t i = 0; i < kind.links.size(); ++i) {
            const ConnectorKinds::Link& link = kind.links[i];
            row({i == 0 ? ConnectorLabel(k) : "", i == 0 ? std::to_string(kind.count) : "",
                 LengthLabel(link.label), SheetAngle(link.fromAxis()), SheetAngle(link.turn())});
          }
        }
      }};
}

WorkbookTable PanesTable(const CutList& list) {
  return {
      "panes",
      "Panes",
      "Each kind's edges shortest first, with the link along each (- for none), the corner opposite each, "
      "and one pane's area.",
      {"kind", "count", "edges", "corners", "area"},
      [&list](const WorkbookTable::RowSink& row) {
        const CutList::PaneTypeList types = list.PaneTypes();
        for (std::size_t k = 0; k < types.size(); ++k) {
          const CutList::PaneType type = types[k];
          std::string edges, corners;
          for (std::size_t i = 0; i < type.edges.size(); ++i) {
            const int label = type.edges[i].label;
            if (i > 0) edges += ", ", corners += ", ";
            edges += SheetLength(type.edges[i].length);
            edges += ' ';
            edges += label < 0 ? std::string("-") : LengthLabel(label);
            corners += SheetAngle(type.angles[i]);
          }
          row({PaneLabel(k), std::to_string(type.count), edges, corners, SheetArea(type.area)});
        }
      }};
}

// Not yet measured by the cut list: no table.
std::optional<WorkbookTable> CutLengthsTable(const CutList&) { return std::nullopt; }
std::optional<WorkbookTable> EndAnglesTable(const CutList&) { return std::nullopt; }
std::optional<WorkbookTable> DihedralsTable(const CutList&) { return std::nullopt; }
std::optional<WorkbookTable> BoardsTable(const CutList&) { return std::nullopt; }

std::vector<WorkbookTable> WorkbookTables(const CutList& list) {
  std::vector<WorkbookTable> tables{LengthsTable(list)};
  for (std::optional<WorkbookTable> table : {CutLengthsTable(list), BoardsTable(list)}) {
    if (table) tables.push_back(std::move(*table));
  }
  tables.push_back(ConnectorsTable(list));
  if (std::optional<WorkbookTable> table = EndAnglesTable(list)) tables.push_back(std::move(*table));
  tables.push_back(PanesTable(list));
  if (std::optional<WorkbookTable> table = DihedralsTable(list)) tables.push_back(std::move(*table));
  return tables;
}

}  // namespace varlok
