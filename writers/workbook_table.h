#pragma once
// A table of the workbook: a heading, its column headings and its rows,
// each row a list of cells made when the table is written and kept no
// longer. Written as an HTML <table> whose <thead> a browser repeats on each
// printed page, each <tr> kept whole on one page.

#include <functional>
#include <string>
#include <vector>

#include "base/line_channel.h"

namespace varlok {

struct WorkbookTable {
  using Cells = std::vector<std::string>;
  using RowSink = std::function<void(const Cells&)>;
  std::string id;  // the section's id, e.g. "lengths"
  std::string heading;
  std::string note;  // a line under the heading, or none
  Cells columns;
  // Gives each row, in order, to the sink.
  std::function<void(const RowSink&)> rows;
};

// Its every text escaped.
void WriteWorkbookTable(LineChannel& channel, const WorkbookTable& table);

}  // namespace varlok
