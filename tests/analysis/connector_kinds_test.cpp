// Connector kinds from hand-made directions whose angles are known exactly:
// a hub of four links at 45 degrees below the horizontal, a hub turned about
// an oblique axis (a cyclic change of the coordinates) and its mirror image,
// a hub whose own axis lies far from its links' mean.

#include "analysis/connector_kinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace varlok {
namespace {

// Nodes as the test gives them: node i has the links and the axis of the i-th Add.
class GivenNodes final : public NodeLinks {
 public:
  void LinksOf(std::size_t node, std::vector<LinkDirection>& links) const override { links = nodes_[node]; }
  Vector3 AxisOf(std::size_t node) const override { return axes_[node]; }
  std::size_t Add(std::vector<LinkDirection> links, Vector3 axis = {0, 1, 0}) {
    nodes_.push_back(std::move(links));
    axes_.push_back(axis);
    return nodes_.size() - 1;
  }

 private:
  std::vector<std::vector<LinkDirection>> nodes_;
  std::vector<Vector3> axes_;
};

// The angles are kept as measured, in full: the directions' rounding
// (1 / sqrt 2 and the like) moves them by a few units in the last place.
constexpr double kDegreesNear = 1e-12;

LinkDirection Direction(int label, double x, double y, double z) {
  const double n = std::sqrt(x * x + y * y + z * z);
  return {label, x / n, y / n, z / n};
}

// x, y, z turned by a quarter turn about (1, 1, 1): the cyclic change of the coordinates.
LinkDirection Turned(const LinkDirection& d) { return {d.label, d.z, d.x, d.y}; }
LinkDirection Mirrored(const LinkDirection& d) { return {d.label, -d.x, d.y, d.z}; }

TEST(ConnectorKinds, FourLinksBelowTheHorizontalMeetAt135DegreesFromTheAxisAQuarterTurnApart) {
  GivenNodes nodes;
  ConnectorKinds kinds(nodes);
  // Given in no particular order: the list is sorted around the axis, straight up.
  const std::vector<LinkDirection> hub{Direction(0, 1, -1, 0), Direction(0, -1, -1, 0),
                                       Direction(0, 0, -1, 1), Direction(0, 0, -1, -1)};
  kinds.Add(nodes.Add(hub), 3);
  const ConnectorKinds::List found = kinds.TakeKinds();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].count, 3);
  ASSERT_EQ(found[0].links.size(), 4u);
  for (const ConnectorKinds::Link& link : found[0].links) {
    EXPECT_EQ(link.label, 0);
    EXPECT_NEAR(link.fromAxis(), 135, kDegreesNear);
    EXPECT_NEAR(link.turn(), 90, kDegreesNear);
    EXPECT_NEAR(link.endAngle(), 45, kDegreesNear);
  }
}

TEST(ConnectorKinds, ARotationIsTheSameKindAMirrorImageAnother) {
  // Three links of three lengths, not symmetric: its mirror image is no rotation of it.
  const std::vector<LinkDirection> hub{Direction(0, 1, -0.2, 0), Direction(1, 0, -0.5, 1),
                                       Direction(2, -1, -0.1, -0.3)};
  std::vector<LinkDirection> turned, mirrored;
  for (const LinkDirection& d : hub) turned.push_back(Turned(d));
  for (const LinkDirection& d : hub) mirrored.push_back(Mirrored(d));
  // The order given does not matter either.
  std::swap(turned[0], turned[2]);
  GivenNodes nodes;
  ConnectorKinds kinds(nodes);
  kinds.Add(nodes.Add(hub), 1);
  kinds.Add(nodes.Add(mirrored), 1);
  kinds.Add(nodes.Add(turned, {0, 0, 1}), 1);
  const ConnectorKinds::List found = kinds.TakeKinds();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].count, 2);
  EXPECT_EQ(found[1].count, 1);
  // The mirror image lists the same links the other way round: the same
  // angles from the axis, the turns in reverse.
  ASSERT_EQ(found[1].links.size(), 3u);
  double turns = 0;
  for (const ConnectorKinds::Link& link : found[0].links) turns += link.turn();
  EXPECT_NEAR(turns, 360, 0.015);
  EXPECT_EQ(found[0].links[0].label, 0);  // the list starts at the lowest label
  EXPECT_EQ(found[1].links[0].label, 0);
  EXPECT_EQ(found[0].links[0].fromAxis(), found[1].links[0].fromAxis());
  // By hand: the axis, straight up, and A x B, about (-0.175, -0.877,
  // -0.439), have a negative dot product, so seen from the axis' tip B lies
  // clockwise of A: counterclockwise the hub is A, C, B, its mirror image A, B, C.
  EXPECT_EQ(found[0].links[1].label, 2);
  EXPECT_EQ(found[1].links[1].label, 1);
}

// A column's top joint: two links along the ring, one down and outwards,
// the axis horizontal and outwards (+x). The links' reversed mean points up
// and inwards; from it the link down would lie 135 degrees off.
TEST(ConnectorKinds, TheAnglesAreMeasuredFromTheHubsOwnAxis) {
  GivenNodes nodes;
  ConnectorKinds kinds(nodes);
  kinds.Add(nodes.Add({Direction(0, 0, 0, 1), Direction(1, 1, -1, 0), Direction(0, 0, 0, -1)}, {1, 0, 0}), 1);
  const ConnectorKinds::List found = kinds.TakeKinds();
  ASSERT_EQ(found.size(), 1u);
  ASSERT_EQ(found[0].links.size(), 3u);
  // Seen from +x, counterclockwise: +y, +z, -y, -z. The ring's links at
  // +z and -z, the link down at -y: from -z a quarter turn to +z is a half
  // turn, to -y a quarter. The list starts at A, the least turn first.
  struct Expected {
    int label;
    double fromAxis, turn, endAngle;
  };
  const Expected expected[] = {{0, 90, 90, 0}, {0, 90, 180, 0}, {1, 45, 90, 45}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const ConnectorKinds::Link& link = found[0].links[i];
    EXPECT_EQ(link.label, expected[i].label);
    EXPECT_NEAR(link.fromAxis(), expected[i].fromAxis, kDegreesNear);
    EXPECT_NEAR(link.turn(), expected[i].turn, kDegreesNear);
    EXPECT_NEAR(link.endAngle(), expected[i].endAngle, kDegreesNear);
  }
}

// Two nodes of one kind, the second's axis tipped: the kind prints its
// first node's angles, from the first node's axis.
TEST(ConnectorKinds, AKindPrintsItsFirstNodesAngles) {
  const std::vector<LinkDirection> hub{Direction(0, 1, -1, 0), Direction(0, -1, -1, 0),
                                       Direction(0, 0, -1, 1), Direction(0, 0, -1, -1)};
  GivenNodes nodes;
  ConnectorKinds kinds(nodes);
  kinds.Add(nodes.Add(hub, {0, 1, 0}), 1);
  kinds.Add(nodes.Add(hub, {1, 0, 0}), 1);
  const ConnectorKinds::List found = kinds.TakeKinds();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].count, 2);
  for (const ConnectorKinds::Link& link : found[0].links) {
    EXPECT_NEAR(link.fromAxis(), 135, kDegreesNear);
    EXPECT_NEAR(link.endAngle(), 45, kDegreesNear);
  }
}

}  // namespace
}  // namespace varlok
