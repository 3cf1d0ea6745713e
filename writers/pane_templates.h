#pragma once
// The pane templates of the workbook: each pane kind drawn on its own to
// scale as inline SVG (millimetres printed), its longest edge along the
// foot, each edge labelled outside it with its length and the label of the
// link along it, and a scale bar below; then each quadrilateral kind the
// same way, its sides in turn from its first along the foot. Lengths in unit.

#include "analysis/cut_list.h"
#include "base/line_channel.h"
#include "numbers/length_unit.h"

namespace varlok {

void WritePaneTemplates(LineChannel& channel, const CutList& list, LengthUnit unit);

}  // namespace varlok
