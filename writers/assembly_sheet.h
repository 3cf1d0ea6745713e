#pragma once
// The assembly sheet (SVG): a plan and an elevation of the structure (see
// structure_views.h), every link one <line> coloured by its length and
// carrying its label (data-label="A"), the labels where legible and a scale
// bar; a legend of the labels with their colours, lengths and counts, and
// the tables of the connector and pane kinds. It is one A4 page (210 x 297
// mm) whose text is never smaller than 2.5 mm and never over another: what
// does not fit is left to the workbook, which the page then names. Written
// line by line into the channel, never held whole: a large dome has 80,000
// links in each view.

#include <string>
#include <string_view>

#include "analysis/cut_list.h"
#include "base/line_channel.h"
#include "writers/cut_list_units.h"

namespace varlok {

// title: the structure's name, as the sheet's heading; workbookName: the
// workbook's file name, named where the tables go on there; units: the unit
// lengths and areas are printed in, with a cut column for its hub offset.
void WriteAssemblySheet(LineChannel& channel, const CutList& list, std::string_view title,
                        std::string_view workbookName, const CutListUnits& units = {});

// The colour of a label: twelve far apart, then hues a golden angle apart.
std::string LabelColour(int label);

}  // namespace varlok
