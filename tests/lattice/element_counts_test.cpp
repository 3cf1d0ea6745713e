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

// All four arguments are int16_t, so swapping V and H or the two types still compiles; the order
// is structure, pane, V, H.
ElementCounts CountFor(int16_t structureType, int16_t paneType, int16_t v, int16_t h) {
  return CountOnLabelledGrid(FixtureParams(structureType, paneType, v, h));
}

TEST(ElementCounts, KnownStructures) {
  struct Case {
    std::string name;
    int16_t structureType;
    int16_t paneType;
    int16_t v;
    int16_t h;
    ElementCounts expected;
  };
  // Totals are listed as links, nodes, panes. A square dome of V = 10, H = 20 has 2 * 10 * 20 =
  // 400 links, 10 * 20 + 1 = 201 nodes with the apex, and 2 * 9 * 20 + 20 = 380 panes. Staggered
  // totals use half of H rounded up, so H = 5 counts as 3: with V = 3 that gives 3 * 3 + 1 = 10
  // nodes and 2 * 6 + 3 = 15 links. The full-capacity totals all exceed 32767, more than an
  // int16_t like V or H can hold.
  const std::vector<Case> cases = {
      {"default dome, square(ish)", Dome, Squarish, 10, 20, {400, 201, 380}},
      {"default dome, staggered", Dome, Triangle, 10, 20, {190, 101, 200}},
      {"column, square(ish)", Column, Squarish, 10, 20, {420, 200, 400}},
      {"column, staggered", Column, Triangle, 10, 20, {180, 100, 200}},
      {"one-ring dome, square(ish)", Dome, Squarish, 1, 20, {40, 21, 20}},
      {"one-ring dome, staggered", Dome, Triangle, 1, 20, {10, 11, 20}},
      {"one-sector dome, square(ish)", Dome, Squarish, 10, 1, {20, 11, 19}},
      {"one-sector dome, staggered", Dome, Triangle, 10, 1, {19, 11, 19}},
      {"five-sector dome, square(ish)", Dome, Squarish, 3, 5, {30, 16, 25}},
      {"five-sector dome, staggered", Dome, Triangle, 3, 5, {15, 10, 17}},
      {"odd-V staggered dome", Dome, Triangle, 5, 20, {90, 51, 100}},
      {"full-capacity dome, square(ish)", Dome, Squarish, 200, 200, {80000, 40001, 79800}},
  };
  for (const Case& c : cases) {
    const ElementCounts counts = CountFor(c.structureType, c.paneType, c.v, c.h);
    EXPECT_EQ(counts.linkCount, c.expected.linkCount) << c.name;
    EXPECT_EQ(counts.nodeCount, c.expected.nodeCount) << c.name;
    EXPECT_EQ(counts.paneCount, c.expected.paneCount) << c.name;
  }
}

// Starting both sizes at 1 covers the single ring and the single sector, and running to 12 mixes
// odd and even V and H for all four lattices.
TEST(ElementCounts, TotalsFollowTheLatticeFormulas) {
  for (int16_t structureType : {Dome, Column}) {
    for (int16_t paneType : {Triangle, Squarish}) {
      for (int16_t v = 1; v <= 12; ++v) {
        for (int16_t h = 1; h <= 12; ++h) {
          const ElementCounts expected = FormulaCounts(FixtureParams(structureType, paneType, v, h));
          const ElementCounts counts = CountFor(structureType, paneType, v, h);
          // One shape out of 576 would be hard to find from bare totals, so the trace adds its
          // types and sizes to a failure.
          SCOPED_TRACE(::testing::Message() << "structure " << structureType << " pane type " << paneType
                                            << " V " << v << " H " << h);
          EXPECT_EQ(counts.linkCount, expected.linkCount);
          EXPECT_EQ(counts.nodeCount, expected.nodeCount);
          EXPECT_EQ(counts.paneCount, expected.paneCount);
        }
      }
    }
  }
}

TEST(ElementCounts, RawFileCountsTheSamePanes) {
  for (int16_t paneType : {Triangle, Squarish}) {
    const ElementCounts counts = CountOnLabelledGrid(RawFixtureParams(Dome, paneType, 10, 20));
    EXPECT_EQ(counts.linkCount, 0);
    EXPECT_EQ(counts.nodeCount, 0);
    // These are the pane totals of the two default domes in KnownStructures; only the link and
    // node totals drop to zero.
    EXPECT_EQ(counts.paneCount, paneType == Squarish ? 380 : 200);
  }
}

}  // namespace
}  // namespace varlok
