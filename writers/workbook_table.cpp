/*
 * Turns one WorkbookTable into an HTML section, escaping its texts on the way. The head is written
 * from the columns, then the table's own row function is run and each row it hands over goes
 * straight to the channel.
 */
#include "writers/workbook_table.h"

#include "writers/markup_text.h"

namespace varlok {

void WriteWorkbookTable(LineChannel& channel, const WorkbookTable& table) {
  const auto line = [&channel](const std::string& text) {
    channel.Put(text);
    channel.EndLine();
  };
  line("<section class=\"table\" id=\"" + Escaped(table.id) + "\">");
  line("<h2>" + Escaped(table.heading) + "</h2>");
  if (!table.note.empty()) line("<p class=\"note\">" + Escaped(table.note) + "</p>");
  line("<table>");
  std::string head = "<thead><tr>";
  for (const std::string& column : table.columns) head += "<th>" + Escaped(column) + "</th>";
  line(head + "</tr></thead>");
  line("<tbody>");
  std::string row;
  // The sink refers to locals here, so the row function must call it before returning and not keep
  // it.
  table.rows([&](const WorkbookTable::Cells& cells) {
    row = "<tr>";
    for (const std::string& cell : cells) row += "<td>" + Escaped(cell) + "</td>";
    line(row + "</tr>");
  });
  line("</tbody>");
  line("</table>");
  line("</section>");
}

}  // namespace varlok
