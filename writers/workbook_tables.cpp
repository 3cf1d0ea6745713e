/*
 * Builds the workbook's tables from the cut list. Each builder fills in the headings and notes at
 * once but leaves the rows to a function that reads the list only when the table is written. Those
 * functions hold the list by reference, so the list must outlive the tables and stay unchanged
 * until they are written. Builders that may have nothing to show return an empty optional, and
 * WorkbookTables gathers the rest in print order.
 */
#include "writers/workbook_tables.h"

#include <string>

#include "writers/cut_list_forms.h"
#include "writers/sheet_numbers.h"

namespace varlok {
namespace {

// "783.2 mm C": a side's length and the link along it (- for none).
std::string SideText(const CutList::PaneEdge& edge, LengthUnit unit) {
  // A negative label means no link runs along the side, so it is tested before a label is made of
  // it.
  return SheetLength(edge.length, unit) + " " + (edge.label < 0 ? std::string("-") : LengthLabel(edge.label));
}

// A table of angles by label: the end angles, the dihedrals.
std::optional<WorkbookTable> AngleGroupsTable(const std::vector<AngleGroup>& groups, const char* id,
                                              const char* heading, const char* note, const char* counted) {
  // No groups, no table: the caller gets nothing to add rather than a heading over an empty body.
  if (groups.empty()) return std::nullopt;
  // The row function keeps a reference to the caller's groups, not a copy, so they must live until
  // the table is written. The last column's heading comes from the caller, since what is counted
  // differs: strut ends or links.
  return WorkbookTable{
      id, heading, note, {"label", "angle", counted}, [&groups](const WorkbookTable::RowSink& row) {
        for (const AngleGroup& group : groups) {
          row({LengthLabel(group.label), SheetAngle(group.degrees), std::to_string(group.count)});
        }
      }};
}

}  // namespace

// The unit is copied into the row function, so the units argument may be gone by the time the rows
// are made; the list may not.
WorkbookTable LengthsTable(const CutList& list, const CutListUnits& units) {
  return {"lengths",
          "Links",
          "Each label's length, the links of it and their total length.",
          {"label", "length", "count", "total"},
          [&list, unit = units.unit](const WorkbookTable::RowSink& row) {
            const std::vector<CutList::LengthGroup>& lengths = list.Lengths();
            // The index is the label number, so the rows run in label order and match the colours
            // of the drawings.
            for (std::size_t g = 0; g < lengths.size(); ++g) {
              row({LengthLabel(static_cast<int>(g)), SheetLength(lengths[g].length, unit),
                   std::to_string(lengths[g].count), SheetLength(lengths[g].total, unit)});
            }
          }};
}

// Exists only with a hub offset, which the note reads straight away. By the note's rule an offset
// of 25 takes a length of 800 to 800 - 2 x 25 = 750, and an offset of -25 takes it to 850.
std::optional<WorkbookTable> CutLengthsTable(const CutList& list, const CutListUnits& units) {
  if (!units.hubOffset) return std::nullopt;
  return WorkbookTable{
      "cut-lengths",
      "Cut lengths",
      "Each strut stops " + SheetLength(*units.hubOffset, units.unit) +
          " short of its node's centre at each end (the hub offset; negative: past it): its cut length is "
          "its centre-to-centre length less twice that.",
      {"label", "centre-to-centre", "cut", "count"},
      [&list, units](const WorkbookTable::RowSink& row) {
        // The units are captured whole here, not just the unit, because CutLength is called on
        // them for each row.
        const std::vector<CutList::LengthGroup>& lengths = list.Lengths();
        for (std::size_t g = 0; g < lengths.size(); ++g) {
          row({LengthLabel(static_cast<int>(g)), SheetLength(lengths[g].length, units.unit),
               SheetLength(units.CutLength(lengths[g].length), units.unit),
               std::to_string(lengths[g].count)});
        }
      }};
}

// A single row of totals. The plan is tested here and dereferenced again when the row is made, so
// the list must still hold it then.
std::optional<WorkbookTable> BoardsTable(const CutList& list, const CutListUnits& units) {
  if (!list.Boards()) return std::nullopt;
  return WorkbookTable{
      "boards",
      "Boards to buy",
      "The cut lengths packed into pieces of the stock, a kerf between each two cuts of a "
      "piece; no packing needs fewer pieces than the lower bound (the cuts' total over the "
      "stock, rounded up). The waste is the offcuts and the kerf.",
      {"stock", "kerf", "pieces", "lower bound", "waste"},
      [&list, unit = units.unit](const WorkbookTable::RowSink& row) {
        const BoardPlan& plan = *list.Boards();
        row({SheetLength(plan.stock, unit), SheetLength(plan.kerf, unit), std::to_string(plan.pieces),
             std::to_string(plan.lowerBound), SheetLength(plan.waste, unit)});
      }};
}

// Depends on the same plan as the boards table, so the two appear or are left out together.
std::optional<WorkbookTable> BoardPatternsTable(const CutList& list) {
  if (!list.Boards()) return std::nullopt;
  return WorkbookTable{"board-patterns",
                       "Board patterns",
                       "The pieces cut alike and the cuts from each, longest first.",
                       {"pieces", "cuts from each"},
                       [&list](const WorkbookTable::RowSink& row) {
                         for (const BoardPattern& pattern : list.Boards()->patterns) {
                           std::string cuts;
                           // Labels are joined by single spaces, one for each cut and not one for
                           // each length: a piece cut three times to the same length shows that
                           // label three times.
                           for (const int cut : pattern.cuts) {
                             if (!cuts.empty()) cuts += ' ';
                             cuts += LengthLabel(cut);
                           }
                           row({std::to_string(pattern.count), cuts});
                         }
                       }};
}

// Always a table, and one row for each link rather than for each kind, so the row count is the sum
// of the kinds' links.
WorkbookTable ConnectorsTable(const CutList& list) {
  return {
      "connectors",
      "Connectors",
      "Each kind's links in order around its axis (the surface's outward normal at the hub): the link's "
      "label, its angle from the axis, its turn from the link before and the strut end's angle to the hub's "
      "tangent plane.",
      {"kind", "count", "link", "fromAxis", "turn", "endAngle"},
      [&list](const WorkbookTable::RowSink& row) {
        const ConnectorKinds::List& connectors = list.Connectors();
        for (std::size_t k = 0; k < connectors.size(); ++k) {
          const CutList::ConnectorKind kind = connectors[k];
          for (std::size_t i = 0; i < kind.links.size(); ++i) {
            const ConnectorKinds::Link& link = kind.links[i];
            // The kind and its count stand only in the row of its first link; blanks below mark
            // the rows that belong to it. A kind of 5 links found at 12 hubs takes five rows, with
            // 12 in the first alone.
            row({i == 0 ? ConnectorLabel(k) : "", i == 0 ? std::to_string(kind.count) : "",
                 LengthLabel(link.label), SheetAngle(link.fromAxis()), SheetAngle(link.turn()),
                 SheetAngle(link.endAngle())});
          }
        }
      }};
}

// Left out when the list has no end angles, through the shared angle table; the row function
// refers to the list's own groups.
std::optional<WorkbookTable> EndAnglesTable(const CutList& list) {
  return AngleGroupsTable(
      list.EndAngles(), "end-angles", "Strut end angles",
      "By the strut's label: each strut end's angle to its hub's tangent plane (the angle "
      "a bender or a mitre saw is set to), and how many ends.",
      "strut ends");
}

// The same layout as the end angles, counted in links. By the note's rule, panes meeting at 170
// lack 10 of 180, so each edge's bevel is 5.
std::optional<WorkbookTable> DihedralsTable(const CutList& list) {
  return AngleGroupsTable(
      list.Dihedrals(), "dihedrals", "Dihedrals",
      "By the link two panes meet along: the angle between the panes (180 flat; the bevel "
      "of a panel's edge is half what it lacks of 180), and how many links.",
      "links");
}

WorkbookTable PanesTable(const CutList& list, const CutListUnits& units) {
  return {
      "panes",
      "Panes",
      "Each kind's edges shortest first, with the link along each (- for none), the corner opposite each, "
      "and one pane's area.",
      {"kind", "count", "edges", "corners", "area"},
      [&list, unit = units.unit](const WorkbookTable::RowSink& row) {
        // The pane types are fetched when the rows are made, and a kind's place among them gives
        // its label.
        const CutList::PaneTypeList types = list.PaneTypes();
        for (std::size_t k = 0; k < types.size(); ++k) {
          const CutList::PaneType type = types[k];
          std::string edges, corners;
          // Edges and corners are built in step, so the nth corner in one cell is the one opposite
          // the nth edge in the other. Both strings must get their separator at the same time for
          // the places to agree.
          for (std::size_t i = 0; i < type.edges.size(); ++i) {
            if (i > 0) edges += ", ", corners += ", ";
            edges += SideText(type.edges[i], unit);
            corners += SheetAngle(type.angles[i]);
          }
          row({PaneLabel(k), std::to_string(type.count), edges, corners, SheetArea(type.area, unit)});
        }
      }};
}

// Left out when no flat cell exists, even if there are cells that are not flat; their number is
// told only in this table's note.
std::optional<WorkbookTable> QuadrilateralsTable(const CutList& list, const CutListUnits& units) {
  if (list.Quadrilaterals().empty()) return std::nullopt;
  return WorkbookTable{
      "quadrilaterals",
      "Quadrilaterals",
      "The flat cells, two panes each cut as one piece (" + std::to_string(list.CellsNotFlat()) +
          " cells not flat, cut as two triangles): each kind's sides in turn from the shortest with the link "
          "along each, the corner at the start of each, and one piece's area.",
      {"kind", "count", "area", "sides", "corners"},
      [&list, unit = units.unit](const WorkbookTable::RowSink& row) {
        const std::vector<CutList::QuadrilateralType>& types = list.Quadrilaterals();
        for (std::size_t k = 0; k < types.size(); ++k) {
          const CutList::QuadrilateralType& type = types[k];
          std::string sides, corners;
          // Here a corner is the one at the start of its side, not opposite as for the panes, so
          // the two tables' corner lists are not read alike. The cells also come in another order,
          // with the area before the sides, and must follow the columns above.
          for (std::size_t i = 0; i < 4; ++i) {
            if (i > 0) sides += ", ", corners += ", ";
            sides += SideText(type.sides[i], unit);
            corners += SheetAngle(type.angles[i]);
          }
          row({QuadrilateralLabel(k), std::to_string(type.count), SheetArea(type.area, unit), sides,
               corners});
        }
      }};
}

// The order of these calls is the print order. Lengths, connectors and panes are always present,
// while the other six may be missing, so the result holds three to nine tables and a table's
// position can't be relied on; its id can.
std::vector<WorkbookTable> WorkbookTables(const CutList& list, const CutListUnits& units) {
  std::vector<WorkbookTable> tables{LengthsTable(list, units)};
  // Takes the optional by value so that the table, with its strings and row function, can be moved
  // into the vector; an empty one adds nothing.
  const auto add = [&tables](std::optional<WorkbookTable> table) {
    if (table) tables.push_back(std::move(*table));
  };
  add(CutLengthsTable(list, units));
  add(BoardsTable(list, units));
  add(BoardPatternsTable(list));
  tables.push_back(ConnectorsTable(list));
  add(EndAnglesTable(list));
  tables.push_back(PanesTable(list, units));
  add(QuadrilateralsTable(list, units));
  add(DihedralsTable(list));
  return tables;
}

}  // namespace varlok
