#pragma once
// The cut list's tables in the workbook, in the order they are printed.
// Each is a WorkbookTable whose rows are made from the list as it is
// written. The cut lengths, the strut end angles, the dihedrals and the
// boards to buy each have their own function below: it gives no table while
// the cut list does not carry those figures, and is where their rows are made
// once it does.

#include <optional>
#include <vector>

#include "analysis/cut_list.h"
#include "writers/workbook_table.h"

namespace varlok {

std::vector<WorkbookTable> WorkbookTables(const CutList& list);

// Each table on its own: the link lengths (the legend's), the connector
// kinds (a row for each link of a kind), the pane kinds.
WorkbookTable LengthsTable(const CutList& list);
WorkbookTable ConnectorsTable(const CutList& list);
WorkbookTable PanesTable(const CutList& list);
// Each strut's centre-to-centre and cut length, by label.
std::optional<WorkbookTable> CutLengthsTable(const CutList& list);
// The angle at each strut end to its hub's tangent plane, by connector kind and link.
std::optional<WorkbookTable> EndAnglesTable(const CutList& list);
// The dihedral between the two panes along each link kind.
std::optional<WorkbookTable> DihedralsTable(const CutList& list);
// The stock pieces and the cuts from each.
std::optional<WorkbookTable> BoardsTable(const CutList& list);

}  // namespace varlok
