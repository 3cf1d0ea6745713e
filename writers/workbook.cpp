/*
 * Writes one HTML page, from doctype to closing tag, into a line channel as it goes. The head
 * carries fixed print rules followed by one stroke rule for each link length, so the drawings get
 * their colours from the style block. The body then gives a line on units, the two views as inline
 * SVG, the tables, and last the pane templates. The channel is the one output shared by these
 * steps, so the order of the calls is the order on the page.
 */
#include "writers/workbook.h"

#include <array>
#include <string>

#include "numbers/fixed_decimals.h"
#include "numbers/length_unit.h"
#include "writers/assembly_sheet.h"
#include "writers/cut_list_forms.h"
#include "writers/markup_text.h"
#include "writers/pane_templates.h"
#include "writers/structure_views.h"
#include "writers/workbook_tables.h"

namespace varlok {
namespace {

// A4 less its margins is 180 x 267 mm: a view's drawing is 180 mm square,
// its scale bar below it.
constexpr double kViewSize = 180;
// In millimetres, like the view size: the views are built with it as their margin.
constexpr double kViewMargin = 5;
// Added to the height alone, so a drawing is 180 wide and 190 high, with the bar in the last 10.
constexpr double kScaleRoom = 10;

// One entry for each line of the style block. The last two literals have no comma between them and
// join into one entry, which makes the 12. A size above the number of entries would leave null
// pointers, which can't be made into strings.
constexpr std::array<const char*, 12> kStyle{
    "@page{size:A4;margin:15mm}",
    "html{font-family:monospace;font-size:9pt;line-height:1.35;color:#000;background:#fff}",
    "body{margin:0}",
    "h1{font-size:16pt;margin:0 0 2mm}h2{font-size:12pt;margin:5mm 0 2mm;break-after:avoid}",
    "p{margin:0 0 2mm}.note{break-after:avoid}",
    "table{border-collapse:collapse}thead{display:table-header-group}",
    "tr,figure,svg{break-inside:avoid}",
    "th,td{border:0.2mm solid #888;padding:0.6mm 2mm;text-align:left;vertical-align:top}",
    "figure{margin:0 0 4mm}figcaption{margin:0 0 1mm}svg{display:block}",
    "line{stroke-width:.3;stroke-linecap:round}text{font-family:monospace;fill:#000}",
    ".labels .hub{font-weight:bold}",
    ".frame,.scale path{fill:none;stroke:#000;stroke-width:.3}.frame{stroke:#888;stroke-width:.2}"
    ".pane{fill:#eef;stroke:#000;stroke-width:.4}"};

// One set of views serves both figures. The index v picks the figure's id, its caption and the
// view drawn, so the captions must stay in the order of StructureViews::kNames.
void WriteViews(LineChannel& channel, const CutList& list, LengthUnit unit) {
  const auto line = [&channel](const std::string& text) {
    channel.Put(text);
    channel.EndLine();
  };
  const StructureViews views(list, kViewSize, kViewMargin);
  const std::array<const char*, 2> headings{"Plan: from above, x right, z up",
                                            "Elevation: from the front, x right, y up"};
  for (int v = 0; v < 2; ++v) {
    line(std::string("<figure class=\"view\" id=\"") + StructureViews::kNames[static_cast<std::size_t>(v)] +
         "\">");
    line(std::string("<figcaption>") + headings[static_cast<std::size_t>(v)] + "</figcaption>");
    // The viewBox has the same numbers as the size in mm (180 by 190), so one drawing unit is one
    // millimetre and the stroke widths in the style rules are millimetres too.
    line("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Fixed(kViewSize, 0) + "mm\" height=\"" +
         Fixed(kViewSize + kScaleRoom, 0) + "mm\" viewBox=\"0 0 " + Fixed(kViewSize, 0) + " " +
         Fixed(kViewSize + kScaleRoom, 0) + "\">");
    // The frame's stroke is 0.2 wide and centred on its path: set in by 0.1 and 179.8 across, it
    // covers 0 to 180 exactly and isn't clipped at the drawing's edge.
    line("<rect class=\"frame\" x=\"0.1\" y=\"0.1\" width=\"" + Fixed(kViewSize - 0.2, 1) + "\" height=\"" +
         Fixed(kViewSize - 0.2, 1) + "\"/>");
    // SVG paints in document order, so the labels, written second, lie over the links.
    views.WriteLinks(channel, v, 0, 0);
    views.WriteLabels(channel, v, 0, 0);
    views.WriteScaleBar(channel, 0.5, kViewSize + kScaleRoom - 1, kViewSize * 0.4, unit);
    line("</svg>");
    line("</figure>");
  }
}

}  // namespace

void WriteWorkbook(LineChannel& channel, const CutList& list, std::string_view title,
                   const CutListUnits& units) {
  const auto line = [&channel](const std::string& text) {
    channel.Put(text);
    channel.EndLine();
  };
  line("<!DOCTYPE html>");
  line("<html lang=\"en\">");
  line("<head>");
  line("<meta charset=\"utf-8\">");
  line("<title>" + Escaped(title) + ": workbook</title>");
  line("<style>");
  for (const char* rule : kStyle) line(rule);
  const std::size_t labels = list.Lengths().size();
  // A length's place in the list is its label number, here as in the tables, so the colour and the
  // label of a link agree. The fixed rules give lines a width but no colour.
  for (std::size_t g = 0; g < labels; ++g) {
    const int label = static_cast<int>(g);
    line("line[data-label=\"" + LengthLabel(label) + "\"]{stroke:" + LabelColour(label) + "}");
  }
  line("</style>");
  line("</head>");
  line("<body>");
  line("<h1>" + Escaped(title) + ": workbook</h1>");
  // Stays empty without a hub offset, so the sentence below closes cleanly after the angles.
  const std::string cut = units.hubOffset ? "; cut lengths: less twice the hub offset " +
                                                Escaped(LengthText(*units.hubOffset, units.unit))
                                          : std::string();
  const std::string lengths =
      units.unit == LengthUnit::Own
          ? std::string("Lengths in the structure's own units (those of its radii and height)")
          : "Lengths in " + std::string(LengthUnitWords(units.unit)) + ", areas in " +
                std::string(AreaUnitName(units.unit));
  line("<p>" + lengths + "; angles in degrees" + cut +
       ". Each strut is labelled where its drawing has room for it, each connector kind at one of its "
       "hubs.</p>");
  WriteViews(channel, list, units.unit);
  for (const WorkbookTable& table : WorkbookTables(list, units)) WriteWorkbookTable(channel, table);
  WritePaneTemplates(channel, list, units.unit);
  line("</body>");
  line("</html>");
}

}  // namespace varlok
