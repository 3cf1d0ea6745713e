#pragma once
// Small lattices readable by eye: a grid whose point P(r, s) is (r, 0, s), so every
// written line shows the rings and sectors it was made from.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/structure_params.h"
#include "shape/node_grid.h"

namespace varlok::test {

// Height used by the fixtures: the apex (0, height, 0) is the only point with y != 0.
inline constexpr float kFixtureHeight = 9.0f;

StructureParams FixtureParams(int16_t structureType, int16_t paneType, int16_t v, int16_t h);
int32_t RingCountOf(const StructureParams& params);

// Rings 1..ringCount, sectors 1..H hold (r, 0, s); every other entry stays (0, 0, 0).
std::unique_ptr<NodeGrid> MakeLabelledGrid(int32_t ringCount, int32_t horizontalSections);

// The numeric tokens of a line, in order, as written ("0" literals included).
std::vector<std::string> NumericTokens(const std::string& line);

// The points of an element line of a labelled grid, read in threes and labelled
// "r/s", "apex" for (0, height, 0) or "0/0" for an untouched entry (0, 0, 0).
// A token left over after the triples (a radius) is ignored.
std::vector<std::string> PointsOf(const std::string& line);

// The points of each element: one line each for links, nodes and raw panes,
// three lines each for scene panes.
using Element = std::vector<std::string>;
std::vector<Element> ElementsOf(const std::vector<std::string>& lines, std::size_t linesPerElement = 1);

// The lines between a section's union opener and its closing "}".
std::vector<std::string> SectionBody(const std::vector<std::string>& lines, const std::string& declareLine);

struct LatticeRun {
  std::vector<std::string> lines;
  ElementCounts counts;
};
LatticeRun RunLattice(const StructureParams& params, int32_t ringCount, const NodeGrid& grid);
// Counts only, without keeping the lines.
ElementCounts CountLattice(const StructureParams& params, int32_t ringCount, const NodeGrid& grid);

}  // namespace varlok::test
