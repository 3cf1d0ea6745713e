#pragma once
// Small lattices readable by eye: a grid whose point P(r, s) is (r, 0, s), so every
// written line shows the rings and sectors it was made from.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "base/structure_params.h"
#include "shape/node_grid.h"

namespace varlok::test {

// Height used by the fixtures: the apex (0, height, 0) is the only point with y != 0.
inline constexpr float kFixtureHeight = 9.0f;

// Links, nodes and panes on, written to a scene file with the base name Vimo.
StructureParams FixtureParams(StructureKind structure, LatticeKind lattice, int16_t v, int16_t h);
// Panes alone, written to a raw triangle file.
StructureParams RawFixtureParams(StructureKind structure, LatticeKind lattice, int16_t v, int16_t h);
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
// three lines each for scene panes. An empty line (a row break) is an empty element.
using Element = std::vector<std::string>;
std::vector<Element> ElementsOf(const std::vector<std::string>& lines, std::size_t linesPerElement = 1);

struct LatticeRun {
  std::vector<std::string> lines;
  ElementCounts counts;
};
// The lattice of params, written from a labelled grid of its rings and H sectors.
LatticeRun RunOnLabelledGrid(const StructureParams& params);
// The same, counting only, for runs too large to keep.
ElementCounts CountOnLabelledGrid(const StructureParams& params);

// The three unions of a scene file, and the pane lines of a raw triangle file.
enum class Section { Links, Nodes, Panes, RawPanes };

// The elements of one section of a run. A scene section must be framed as the
// file frames it (its declaration, its union opener, the body, "}", and after
// links and nodes an empty line before whatever follows), and every line of a
// body must name points or be an empty row break; a frame out of place fails
// the calling test.
std::vector<Element> SectionElements(const LatticeRun& run, Section section);

// One row of a lattice table: the structure, the section read back from its
// labelled grid, and the elements it must hold.
struct SectionCase {
  std::string name;  // the row's test name
  StructureParams params;
  Section section = Section::Links;
  // The whole section; with sectionSize set, its last elements only.
  std::vector<Element> expected;
  std::size_t sectionSize = 0;  // the number of elements the section holds, when only its end is given
};
void PrintTo(const SectionCase& row, std::ostream* out);
// For INSTANTIATE_TEST_SUITE_P: each row's test is named after the row.
struct SectionCaseName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};
// Runs the row and checks its section.
void ExpectSection(const SectionCase& row);

// How many elements each lattice writes, from its rings R (V for a dome, V + 1
// for a column) and the steps m = (H + 1) / 2 of a staggered ring:
//   square(ish): links (2R - 1) H, nodes V H, panes 2 (R - 1) H
//   staggered:   links 2 m (V - 1), nodes m V, panes 2 m (R - 1)
// and a dome's apex elements besides: H links (m staggered), one node and H
// cap panes. A section whose switch is off counts 0.
inline ElementCounts FormulaCounts(const StructureParams& params) {
  const bool dome = params.isDome();
  const int32_t v = params.verticalSections;
  const int32_t h = params.horizontalSections;
  const int32_t rings = dome ? v : v + 1;
  const int32_t apex = dome ? 1 : 0;
  const int32_t m = (h + 1) / 2;
  ElementCounts counts;
  if (params.lattice == LatticeKind::Square) {
    counts = {(2 * rings - 1) * h + apex * h, v * h + apex, 2 * (rings - 1) * h + apex * h};
  } else {
    counts = {2 * m * (v - 1) + apex * m, m * v + apex, 2 * m * (rings - 1) + apex * h};
  }
  if (!params.withLinks) counts.linkCount = 0;
  if (!params.withNodes) counts.nodeCount = 0;
  if (!params.withPanes) counts.paneCount = 0;
  return counts;
}

}  // namespace varlok::test
