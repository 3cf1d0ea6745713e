#pragma once
// The cut list as the user reads it: plain text, CSV (RFC 4180, one header
// row) and JSON, each line ended by '\n'. Every form names the links by
// their labels (A, B, ...), the connector kinds C1, C2, ... and the pane
// kinds P1, P2, ...; lengths and areas are in the structure's own units,
// angles in degrees.

#include <string>

#include "analysis/cut_list.h"

namespace varlok {

// The line that says which units the lengths are in.
inline constexpr const char* kCutListUnit =
    "the structure's own: those its radii and height are given in, no conversion";

std::string CutListText(const CutList& list);
std::string CutListCsv(const CutList& list);
std::string CutListJson(const CutList& list);

// "C1" for 0, "P2" for 1.
std::string ConnectorLabel(std::size_t index);
std::string PaneLabel(std::size_t index);
const char* PaneKindName(PaneKind kind);
// value with this many decimals ("0.24472"), as printf's %.*f.
std::string Fixed(double value, int decimals);

}  // namespace varlok
