// The geodesic domes' structure: the smallest ones list by list, worked out
// by hand from the breakdown's rows, and every dome of a table checked for
// what makes it a dome: counts from the polyhedron's own arithmetic, every
// pane turning outwards, every edge between two panes run once each way,
// every pane edge a link, every point on the ellipsoid.

#include "structure/geodesic_structure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shape/geodesic_sphere.h"
#include "structure/structure_storage.h"

namespace varlok {
namespace {

struct Dome {
  std::unique_ptr<GeodesicPoints> room = std::make_unique<GeodesicPoints>();
  std::unique_ptr<StructureStorage> storage = std::make_unique<StructureStorage>(LargestStructure());
  StructureParams params;
  Structure structure;
};

std::unique_ptr<Dome> BuildDome(Polyhedron polyhedron, int frequency, int keptRows, float rx = 5, float h = 5,
                                float rz = 5) {
  auto dome = std::make_unique<Dome>();
  dome->params.baseRadiusX = rx;
  dome->params.height = h;
  dome->params.baseRadiusZ = rz;
  dome->params.geodesic =
      GeodesicParams{static_cast<int16_t>(frequency), polyhedron, static_cast<int16_t>(keptRows)};
  const GeodesicBreakdown breakdown(polyhedron, frequency);
  const GeodesicDomePoints points = BuildGeodesicPoints(breakdown, keptRows, dome->params, *dome->room);
  dome->structure = BuildGeodesicStructure(dome->params, breakdown, points, *dome->storage);
  return dome;
}

std::vector<std::pair<int, int>> LinksOf(const Structure& s) {
  std::vector<std::pair<int, int>> links;
  for (const StructureLink& link : s.links) links.emplace_back(link.p, link.q);
  return links;
}

std::vector<std::vector<int>> PanesOf(const Structure& s) {
  std::vector<std::vector<int>> panes;
  for (const PaneCorners& c : s.panes) panes.push_back({c[0], c[1], c[2]});
  return panes;
}

// The 1V icosahedron: rows of 1, 5, 5 and 1 points; the upper ring's point
// q at azimuth 72 q, the lower ring's at 36 + 72 q.
TEST(GeodesicStructure, TheWholeIcosahedronListByList) {
  const auto dome = BuildDome(Polyhedron::Icosahedron, 1, 3);
  const Structure& s = dome->structure;
  ASSERT_EQ(s.points.size(), 12u);
  const std::vector<std::pair<int, int>> links = {
      {0, 1},  {0, 2},  {0, 3},  {0, 4},  {0, 5},  // top to the upper ring
      {1, 2},  {2, 3},  {3, 4},  {4, 5},  {5, 1},  // the upper ring
      {1, 6},  {2, 6},  {2, 7},  {3, 7},  {3, 8},  {4, 8}, {4, 9}, {5, 9}, {5, 10}, {1, 10},  // the band
      {6, 7},  {7, 8},  {8, 9},  {9, 10}, {10, 6},    // the lower ring
      {6, 11}, {7, 11}, {8, 11}, {9, 11}, {10, 11}};  // to the bottom
  EXPECT_EQ(LinksOf(s), links);
  EXPECT_EQ(std::vector<uint32_t>(s.rowBreaks.begin(), s.rowBreaks.end()),
            (std::vector<uint32_t>{5, 20, 30}));
  const std::vector<std::vector<int>> panes = {
      {0, 2, 1},  {0, 3, 2},  {0, 4, 3},  {0, 5, 4},   {0, 1, 5},                         // the top cap
      {1, 2, 6},  {2, 7, 6},  {2, 3, 7},  {3, 8, 7},   {3, 4, 8},  {4, 9, 8}, {4, 5, 9},  // the band
      {5, 10, 9}, {5, 1, 10}, {1, 6, 10},                                                 //
      {6, 7, 11}, {7, 8, 11}, {8, 9, 11}, {9, 10, 11}, {10, 6, 11}};                      // the bottom cap
  EXPECT_EQ(PanesOf(s), panes);
  ASSERT_EQ(s.nodes.size(), 12u);
  for (std::size_t i = 0; i < s.nodes.size(); ++i) EXPECT_EQ(s.nodes[i], i);
  EXPECT_FALSE(s.apex);
  EXPECT_EQ(s.capLinksFrom, 30u);
  EXPECT_EQ(s.capNodesFrom, 12u);
  EXPECT_EQ(s.capPanesFrom, 20u);
  for (std::size_t i = 0; i < s.panes.size(); ++i) EXPECT_FALSE(s.IsInward(i));
}

// The 2V octahedron's hemisphere: rows of 1, 4 and 8 points; row 1's point
// q halfway along the top's edge to the ring vertex at azimuth 90 q, row 2's
// point 2 s the ring vertex s, 2 s + 1 halfway to the next.
TEST(GeodesicStructure, TheOctahedronsHemisphereListByList) {
  const auto dome = BuildDome(Polyhedron::Octahedron, 2, 2);
  const Structure& s = dome->structure;
  ASSERT_EQ(s.points.size(), 13u);
  const std::vector<std::pair<int, int>> expected = {
      {0, 1}, {0, 2},  {0, 3},  {0, 4},                                          // top to row 1
      {1, 2}, {2, 3},  {3, 4},  {4, 1},                                          // row 1's ring
      {1, 5}, {1, 6},  {2, 6},  {2, 7},  {2, 8},  {3, 8},                        // row 1 to row 2
      {3, 9}, {3, 10}, {4, 10}, {4, 11}, {4, 12}, {1, 12},                       //
      {5, 6}, {6, 7},  {7, 8},  {8, 9},  {9, 10}, {10, 11}, {11, 12}, {12, 5}};  // the equator
  EXPECT_EQ(LinksOf(s), expected);
  EXPECT_EQ(std::vector<uint32_t>(s.rowBreaks.begin(), s.rowBreaks.end()), (std::vector<uint32_t>{4, 20}));
  const std::vector<std::vector<int>> panes = {
      {0, 2, 1},  {0, 3, 2},  {0, 4, 3},   {0, 1, 4},                           // the top
      {1, 6, 5},  {1, 2, 6},  {2, 7, 6},   {2, 8, 7},   {2, 3, 8},  {3, 9, 8},  //
      {3, 10, 9}, {3, 4, 10}, {4, 11, 10}, {4, 12, 11}, {4, 1, 12}, {1, 5, 12}};
  EXPECT_EQ(PanesOf(s), panes);
}

struct DomeCase {
  std::string name;
  Polyhedron polyhedron;
  int frequency;
  int keptRows;
  std::size_t points, links, panes;  // a sphere's by Euler's formula, a dome's by V - E + F = 1
  bool closed;
  float rx, h, rz;
};

void PrintTo(const DomeCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const DomeCase kDomes[] = {
    {"Icosahedron1VSphere",   Polyhedron::Icosahedron, 1, 3,   12,    30,    20, true,  5, 5, 5},
    {"Icosahedron1VTopCap",   Polyhedron::Icosahedron, 1, 1,    6,    10,     5, false, 5, 5, 5},
    {"Icosahedron2VHemisphere", Polyhedron::Icosahedron, 2, 3, 26,    65,    40, false, 1, 1, 1},
    {"Icosahedron2VSphere",   Polyhedron::Icosahedron, 2, 6,   42,   120,    80, true,  5, 5, 5},
    {"Icosahedron3V3of8",     Polyhedron::Icosahedron, 3, 4,   46,   120,    75, false, 1, 1, 1},
    {"Icosahedron3V5of8",     Polyhedron::Icosahedron, 3, 5,   61,   165,   105, false, 1, 1, 1},
    {"Icosahedron4VSphereElliptical", Polyhedron::Icosahedron, 4, 12, 162, 480, 320, true, 3, 2, 4},
    {"Icosahedron5V8of15",    Polyhedron::Icosahedron, 5, 8,  151,   425,   275, false, 5, 5, 5},
    {"Icosahedron60VSphere",  Polyhedron::Icosahedron, 60, 180, 36002, 108000, 72000, true, 5, 5, 5},
    {"Octahedron1VSphere",    Polyhedron::Octahedron,  1, 2,    6,    12,     8, true,  5, 5, 5},
    {"Octahedron3VHemisphere", Polyhedron::Octahedron, 3, 3,   25,    60,    36, false, 2, 7, 0.5f},
    {"Octahedron5VSphere",    Polyhedron::Octahedron,  5, 10, 102,   300,   200, true,  5, 5, 5},
};
// clang-format on

class GeodesicDomes : public testing::TestWithParam<DomeCase> {};

TEST_P(GeodesicDomes, AreClosedOutwardDomesOnTheirEllipsoid) {
  const DomeCase& c = GetParam();
  const auto dome = BuildDome(c.polyhedron, c.frequency, c.keptRows, c.rx, c.h, c.rz);
  const Structure& s = dome->structure;
  ASSERT_EQ(s.points.size(), c.points);
  ASSERT_EQ(s.links.size(), c.links);
  ASSERT_EQ(s.panes.size(), c.panes);
  ASSERT_EQ(s.nodes.size(), c.points);

  // Every link once, every pane edge a link, every link a pane edge.
  std::set<std::pair<int, int>> links;
  for (const StructureLink& link : s.links) {
    EXPECT_NE(link.p, link.q);
    EXPECT_TRUE(links.insert(std::minmax<int>(link.p, link.q)).second) << link.p << "-" << link.q;
  }
  std::map<std::pair<int, int>, int> runs;  // directed edge: how often
  std::set<std::pair<int, int>> paneEdges;
  for (const PaneCorners& p : s.panes) {
    for (int i = 0; i < 3; ++i) {
      const int a = p[i], b = p[(i + 1) % 3];
      ++runs[{a, b}];
      paneEdges.insert(std::minmax(a, b));
    }
  }
  EXPECT_EQ(paneEdges, links);
  long open = 0;
  for (const auto& [edge, count] : runs) {
    EXPECT_EQ(count, 1) << edge.first << "->" << edge.second << " runs the same way twice";
    if (runs.count({edge.second, edge.first}) == 0) ++open;
  }
  if (c.closed) {
    EXPECT_EQ(open, 0);
  } else {
    EXPECT_GT(open, 0);
  }

  // The top on the axis, the lowest at 0, every point on the ellipsoid.
  const NodePoint top = s.points[0];
  EXPECT_EQ(top.x, 0.0f);
  EXPECT_EQ(top.z, 0.0f);
  float lowest = top.y;
  const double centre = static_cast<double>(top.y) - c.h;
  for (const NodePoint& p : s.points) {
    lowest = std::min(lowest, p.y);
    const double x = p.x / c.rx, y = (p.y - centre) / c.h, z = p.z / c.rz;
    EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 1.0, 1e-6) << p.x << " " << p.y << " " << p.z;
  }
  EXPECT_EQ(lowest, 0.0f);
  if (c.keptRows * 2 == GeodesicRows(c.polyhedron, c.frequency)) {
    EXPECT_EQ(top.y, c.h);
  }

  // Outwards: the front of each pane turns away from the centre.
  long inward = 0;
  for (const PaneCorners& p : s.panes) {
    const NodePoint a = s.points[p[0]], b = s.points[p[1]], d = s.points[p[2]];
    const double u[3] = {double{b.x} - a.x, double{b.y} - a.y, double{b.z} - a.z};
    const double v[3] = {double{d.x} - a.x, double{d.y} - a.y, double{d.z} - a.z};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double m[3] = {(double{a.x} + b.x + d.x) / 3, (double{a.y} + b.y + d.y) / 3 - centre,
                         (double{a.z} + b.z + d.z) / 3};
    if (!(n[0] * m[0] + n[1] * m[1] + n[2] * m[2] > 0)) ++inward;
  }
  EXPECT_EQ(inward, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, GeodesicDomes, testing::ValuesIn(kDomes),
                         [](const testing::TestParamInfo<DomeCase>& param) { return param.param.name; });

// A dome's sections hold nothing with their switches off; the points stay.
TEST(GeodesicStructure, ASectionSwitchedOffHoldsNothing) {
  auto dome = std::make_unique<Dome>();
  dome->params.withLinks = false;
  dome->params.withPanes = false;
  dome->params.geodesic = GeodesicParams{2, Polyhedron::Icosahedron, 3};
  const GeodesicBreakdown breakdown(Polyhedron::Icosahedron, 2);
  const auto points = BuildGeodesicPoints(breakdown, 3, dome->params, *dome->room);
  const Structure s = BuildGeodesicStructure(dome->params, breakdown, points, *dome->storage);
  EXPECT_TRUE(s.links.empty());
  EXPECT_TRUE(s.panes.empty());
  EXPECT_TRUE(s.rowBreaks.empty());
  EXPECT_EQ(s.nodes.size(), 26u);
  EXPECT_FALSE(s.sections.links);
  EXPECT_TRUE(s.sections.nodes);
}

}  // namespace
}  // namespace varlok
