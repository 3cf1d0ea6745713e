#pragma once
// The pane templates of the workbook: each pane kind drawn on its own to
// scale as inline SVG (millimetres printed), its longest edge along the
// foot, each edge labelled outside it with its length and the label of the
// link along it, and a scale bar below.

#include "analysis/cut_list.h"
#include "base/line_channel.h"

namespace varlok {

void WritePaneTemplates(LineChannel& channel, const CutList& list);

}  // namespace varlok
