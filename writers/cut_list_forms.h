#pragma once
// The cut list as the user reads it: plain text, CSV (RFC 4180, one header
// row) and JSON, each line ended by the channel. Every form names the links by
// their labels (A, B, ...), the connector kinds C1, C2, ... and the pane
// kinds P1, P2, ...; lengths and areas are in the unit CutListUnits names
// (the structure's own without one), angles in degrees. Text gives each
// length and area to the unit's precision with the unit beside it; CSV and
// JSON give every number at full precision: the shortest text that reads
// back as the computed double.

#include <cstddef>
#include <string>
#include <string_view>

#include "analysis/cut_list.h"
#include "base/line_channel.h"
#include "writers/cut_list_units.h"

namespace varlok {

// The line that says which units the lengths are in.
inline constexpr const char* kCutListUnit =
    "the structure's own: those its radii and height are given in, no conversion";

// Each written line by line as it is laid out, taking no memory: they are
// written once the files are in place, where running out of it must not
// fail the run.
void WriteCutListText(LineChannel& channel, const CutList& list);
void WriteCutListCsv(LineChannel& channel, const CutList& list);
void WriteCutListJson(LineChannel& channel, const CutList& list);
// The same, lengths in units' unit and with cut lengths for its hub offset.
void WriteCutListText(LineChannel& channel, const CutList& list, const CutListUnits& units);
void WriteCutListCsv(LineChannel& channel, const CutList& list, const CutListUnits& units);
void WriteCutListJson(LineChannel& channel, const CutList& list, const CutListUnits& units);

// "C1" for 0, "P2" for 1.
std::string ConnectorLabel(std::size_t index);
std::string PaneLabel(std::size_t index);
std::string QuadrilateralLabel(std::size_t index);  // Q1, Q2, ...
const char* PaneKindName(PaneKind kind);

}  // namespace varlok
