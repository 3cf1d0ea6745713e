// The end angles and dihedrals: their grouping by label on hand-made
// angles, and a hand-built structure whose angles are known exactly: two
// panes along one link, flat, folded like a roof and folded like a valley.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "analysis/angle_groups.h"
#include "analysis/cut_list.h"

namespace varlok {
namespace {

TEST(AngleGroups, AreByLabelEachWithinAHundredthOfItsSmallest) {
  // B given first, A after; A's 10.000, 10.006 and 10.012 lie each within
  // 0.01 of the one before, but 10.012 is more than 0.01 above 10.000.
  const std::vector<AngleGroup> groups =
      GroupAngles({{1, 20}, {0, 10.012}, {0, 10.0}, {0, 10.006}, {1, 20.008}, {0, 45}});
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].label, 0);
  EXPECT_NEAR(groups[0].degrees, 10.003, 1e-12);
  EXPECT_EQ(groups[0].count, 2);
  EXPECT_EQ(groups[1].label, 0);
  EXPECT_NEAR(groups[1].degrees, 10.012, 1e-12);
  EXPECT_EQ(groups[1].count, 1);
  EXPECT_EQ(groups[2].label, 0);
  EXPECT_EQ(groups[2].count, 1);
  EXPECT_EQ(groups[3].label, 1);
  EXPECT_NEAR(groups[3].degrees, 20.004, 1e-12);
  EXPECT_EQ(groups[3].count, 2);
  EXPECT_TRUE(GroupAngles({}).empty());
}

struct Fold {
  const char* name;
  NodePoint apart;  // the second pane's corner off the link
  double dihedral;  // by hand
};

class HubAnglesTest : public ::testing::TestWithParam<Fold> {};

// The link from (0, 0, -1) to (0, 0, 1), the first pane reaching out to
// (1, 0, 0), its corner order turning it to face +y; the second pane's
// corner at (-1, 0, 0) lies in its plane (180), at (-1, -1, 0) below it,
// 45 degrees down (a roof: 135), at (-1, 1, 0) above it (a valley: 225).
// The nodes lie on the unit sphere: at (0, 0, +-1) the axis runs along the
// link, whose ends stand at 90 degrees to the tangent planes.
TEST_P(HubAnglesTest, TheDihedralAndTheEndAnglesAreTheOnesByHand) {
  const std::array<NodePoint, 4> points{{{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, GetParam().apart}};
  const std::array<StructureLink, 1> links{{{0, 1}}};
  const std::array<PaneCorners, 2> panes{{{0, 1, 2}, {1, 0, 3}}};
  const std::array<uint64_t, 1> inward{0};
  Structure structure;
  structure.points = points;
  structure.links = links;
  structure.panes = panes;
  structure.inwardPanes = inward;
  structure.capPanesFrom = panes.size();
  CutList list;
  list.Measure(structure);
  ASSERT_EQ(list.Dihedrals().size(), 1u);
  EXPECT_EQ(list.Dihedrals()[0].label, 0);
  EXPECT_NEAR(list.Dihedrals()[0].degrees, GetParam().dihedral, 1e-9);
  EXPECT_EQ(list.Dihedrals()[0].count, 1);
  ASSERT_EQ(list.EndAngles().size(), 1u);
  EXPECT_NEAR(list.EndAngles()[0].degrees, 90, 1e-9);
  EXPECT_EQ(list.EndAngles()[0].count, 2);
  // Both ends of the link are joints; no node stands on either.
  EXPECT_EQ(list.Joints().joints, 2);
  EXPECT_EQ(list.Joints().withoutNode, 2);
}

INSTANTIATE_TEST_SUITE_P(Folds, HubAnglesTest,
                         ::testing::Values(Fold{"Flat", {-1, 0, 0}, 180}, Fold{"Roof", {-1, -1, 0}, 135},
                                           Fold{"Valley", {-1, 1, 0}, 225}),
                         [](const ::testing::TestParamInfo<Fold>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace varlok
