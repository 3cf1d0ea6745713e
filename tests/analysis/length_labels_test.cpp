// The labels of lengths across groups far apart: links from the origin along
// x of 1 and 1.00005 (one group, within the tolerance), 2, 3 and 1000, so
// that most of the span between the groups' starts holds none.

#include "analysis/cut_list.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace varlok {
namespace {

TEST(LengthLabels, ALengthTakesTheLastGroupStartingAtOrBelowIt) {
  const std::array<NodePoint, 6> points{
      {{0, 0, 0}, {1, 0, 0}, {1.00005f, 0, 0}, {2, 0, 0}, {3, 0, 0}, {1000, 0, 0}}};
  const std::array<StructureLink, 5> links{{{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}};
  Structure structure;
  structure.points = points;
  structure.links = links;
  CutList list;
  list.Measure(structure);
  ASSERT_EQ(list.Lengths().size(), 4u);
  EXPECT_EQ(list.Lengths()[0].count, 2);
  const struct {
    double length;
    int label;
  } cases[] = {{0.5, 0},
               {1, 0},
               {1.5, 0},
               {1.99999, 0},
               {2, 1},
               {2.9, 1},
               {3, 2},
               {999.9, 2},
               {1000, 3},
               {1e9, 3},
               {std::numeric_limits<double>::infinity(), 3}};
  for (const auto& c : cases) EXPECT_EQ(list.LabelOf(c.length), c.label) << c.length;
}

}  // namespace
}  // namespace varlok
