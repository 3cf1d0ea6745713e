#pragma once
// The assembly sheet (SVG): a plan and an elevation of the structure, every
// link one <line> coloured by its length and carrying its label
// (data-label="A"), a legend of the labels with their colours, lengths and
// counts, and the tables of the connector and pane kinds. It is laid out on
// an A4 page (210 x 297 mm) and written line by line into the channel, never
// held whole: a large dome has 80,000 links in each view.
//
// The plan is the structure seen from above (from +y, x to the right, z up
// the page), the elevation from the front (from -z, x to the right, y up),
// both at one scale.

#include <string_view>

#include "analysis/cut_list.h"
#include "base/line_channel.h"
#include "writers/cut_list_units.h"

namespace varlok {

// title: the structure's name, as the sheet's heading.
void WriteAssemblySheet(LineChannel& channel, const CutList& list, std::string_view title);
// The same, lengths and areas in units' unit, with a cut column for its hub offset.
void WriteAssemblySheet(LineChannel& channel, const CutList& list, std::string_view title,
                        const CutListUnits& units);

// The colour of a label: twelve far apart, then hues a golden angle apart.
std::string LabelColour(int label);

}  // namespace varlok
