#pragma once
// The cut list's tables in the workbook, in the order they are printed.
// Each is a WorkbookTable whose rows are made from the list as it is
// written, every length and area in the run's unit with the unit beside it.
// A table the list has nothing for (cut lengths without a hub offset, boards
// without a stock, quadrilaterals on a lattice without flat cells) is left
// out.

#include <optional>
#include <vector>

#include "analysis/cut_list.h"
#include "writers/cut_list_units.h"
#include "writers/workbook_table.h"

namespace varlok {

std::vector<WorkbookTable> WorkbookTables(const CutList& list, const CutListUnits& units);

// Each table on its own: the link lengths (the legend's), the connector
// kinds (a row for each link of a kind), the pane kinds.
WorkbookTable LengthsTable(const CutList& list, const CutListUnits& units);
WorkbookTable ConnectorsTable(const CutList& list);
WorkbookTable PanesTable(const CutList& list, const CutListUnits& units);
// Each strut's centre-to-centre and cut length, by label: with a hub offset.
std::optional<WorkbookTable> CutLengthsTable(const CutList& list, const CutListUnits& units);
// The angle at each strut end to its hub's tangent plane, by label.
std::optional<WorkbookTable> EndAnglesTable(const CutList& list);
// The dihedral between the two panes along each link kind.
std::optional<WorkbookTable> DihedralsTable(const CutList& list);
// The flat cells cut as one piece, by kind.
std::optional<WorkbookTable> QuadrilateralsTable(const CutList& list, const CutListUnits& units);
// The stock, the pieces of it to buy and the waste; then the patterns, the
// cuts from each piece.
std::optional<WorkbookTable> BoardsTable(const CutList& list, const CutListUnits& units);
std::optional<WorkbookTable> BoardPatternsTable(const CutList& list);

}  // namespace varlok
