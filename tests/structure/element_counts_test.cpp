// How many links, nodes and panes each lattice writes and counts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/lattice_fixture.h"

namespace varlok {
namespace {

using test::CountOnLabelledGrid;
using test::FixtureParams;
using test::FormulaCounts;
using test::RawFixtureParams;

// Both sizes are int16_t and v comes before h, so a swapped call still compiles and shows up only
// where V and H differ.
ElementCounts CountFor(StructureKind structure, LatticeKind lattice, int16_t v, int16_t h) {
  return CountOnLabelledGrid(FixtureParams(structure, lattice, v, h));
}

TEST(ElementCounts, KnownStructures) {
  struct Case {
    std::string name;
    StructureKind structure;
    LatticeKind lattice;
    int16_t v;
    int16_t h;
    // Given in the order links, nodes, panes.
    ElementCounts expected;
  };
  // A square dome has 2VH links, VH + 1 nodes with the apex, and 2(V - 1)H + H panes, the last H
  // being the cap: for V = 10, H = 20 that is 400, 201 and 360 + 20 = 380. A staggered dome uses
  // every other sector, rounded up when H is odd: V = 3, H = 5 takes 3 per ring, so 2 * 6 + 3 = 15
  // links, 3 * 3 + 1 = 10 nodes and 2 * 6 + 5 = 17 panes.
  const std::vector<Case> cases = {
      {"default dome, square(ish)", StructureKind::Dome, LatticeKind::Square, 10, 20, {400, 201, 380}},
      {"default dome, staggered", StructureKind::Dome, LatticeKind::Staggered, 10, 20, {190, 101, 200}},
      {"column, square(ish)", StructureKind::Column, LatticeKind::Square, 10, 20, {420, 200, 400}},
      {"column, staggered", StructureKind::Column, LatticeKind::Staggered, 10, 20, {180, 100, 200}},
      {"one-ring dome, square(ish)", StructureKind::Dome, LatticeKind::Square, 1, 20, {40, 21, 20}},
      {"one-ring dome, staggered", StructureKind::Dome, LatticeKind::Staggered, 1, 20, {10, 11, 20}},
      {"one-sector dome, square(ish)", StructureKind::Dome, LatticeKind::Square, 10, 1, {20, 11, 19}},
      {"one-sector dome, staggered", StructureKind::Dome, LatticeKind::Staggered, 10, 1, {19, 11, 19}},
      {"five-sector dome, square(ish)", StructureKind::Dome, LatticeKind::Square, 3, 5, {30, 16, 25}},
      {"five-sector dome, staggered", StructureKind::Dome, LatticeKind::Staggered, 3, 5, {15, 10, 17}},
      {"odd-V staggered dome", StructureKind::Dome, LatticeKind::Staggered, 5, 20, {90, 51, 100}},
      {"full-capacity dome, square(ish)", StructureKind::Dome, LatticeKind::Square, 200, 200, {80000, 40001, 79800}},
  };
  for (const Case& c : cases) {
    const ElementCounts counts = CountFor(c.structure, c.lattice, c.v, c.h);
    EXPECT_EQ(counts.linkCount, c.expected.linkCount) << c.name;
    EXPECT_EQ(counts.nodeCount, c.expected.nodeCount) << c.name;
    EXPECT_EQ(counts.paneCount, c.expected.paneCount) << c.name;
  }
}

TEST(ElementCounts, TotalsFollowTheLatticeFormulas) {
  for (StructureKind structure : {StructureKind::Dome, StructureKind::Column}) {
    for (LatticeKind lattice : {LatticeKind::Staggered, LatticeKind::Square}) {
      // Starting at 1 takes in the single ring and the single sector; running on to 12 meets odd
      // and even V with odd and even H, which matters because the staggered counts round H / 2 up.
      for (int16_t v = 1; v <= 12; ++v) {
        for (int16_t h = 1; h <= 12; ++h) {
          const ElementCounts expected = FormulaCounts(FixtureParams(structure, lattice, v, h));
          const ElementCounts counts = CountFor(structure, lattice, v, h);
          // The three checks below print only two numbers, so the trace names the combination that
          // failed.
          SCOPED_TRACE(::testing::Message() << "structure " << static_cast<int>(structure) << " pane type " << static_cast<int>(lattice)
                                            << " V " << v << " H " << h);
          EXPECT_EQ(counts.linkCount, expected.linkCount);
          EXPECT_EQ(counts.nodeCount, expected.nodeCount);
          EXPECT_EQ(counts.paneCount, expected.paneCount);
        }
      }
    }
  }
}

// A raw run counts no links or nodes, while its panes must match those of the default domes in
// KnownStructures.
TEST(ElementCounts, RawFileCountsTheSamePanes) {
  for (LatticeKind lattice : {LatticeKind::Staggered, LatticeKind::Square}) {
    const ElementCounts counts = CountOnLabelledGrid(RawFixtureParams(StructureKind::Dome, lattice, 10, 20));
    EXPECT_EQ(counts.linkCount, 0);
    EXPECT_EQ(counts.nodeCount, 0);
    EXPECT_EQ(counts.paneCount, lattice == LatticeKind::Square ? 380 : 200);
  }
}

}  // namespace
}  // namespace varlok
