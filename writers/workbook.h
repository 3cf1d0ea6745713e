#pragma once
// The workbook (HTML): the cut list laid out to print on A4 from a browser.
// The plan and the elevation (inline SVG, as on the assembly sheet, larger),
// the tables (workbook_tables.h) and the pane templates, with print rules
// that keep each table row, each figure and each template whole on a page
// and repeat a table's column headings on every page it runs to. It holds
// everything itself: no script, no font or picture from elsewhere, every
// text from outside escaped. Written line by line into the channel, never
// held whole.

#include <string_view>

#include "analysis/cut_list.h"
#include "base/line_channel.h"
#include "writers/cut_list_units.h"

namespace varlok {

// title: the structure's name, as the workbook's heading; units: the unit
// every length and area is printed in, and the hub offset of the cut lengths.
void WriteWorkbook(LineChannel& channel, const CutList& list, std::string_view title,
                   const CutListUnits& units = {});

}  // namespace varlok
