// Geodesic domes as a builder checks them against the published tables:
// the counts and the strut lengths of the cut list's JSON, and the same
// figures worked out by the test from the coordinates of the OBJ file alone;
// then the OBJ's geometry: every node on its ellipsoid, every pane turning
// outwards, every edge between two panes run once each way, a sphere closed.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/argument_run.h"
#include "support/file_text.h"
#include "support/json_value.h"
#include "support/mesh_read.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

struct Strut {
  double length;  // radius 1, as the tables give it to 5 decimals
  long count;
};

// One row serves two tests, which both add the unit radii, so arguments names only the solid's
// division and fraction. The figures of a row have to agree with each other: for the first, 10 + 6
// + 10 = 26 nodes, and 4 x 10 + 5 x 6 + 6 x 10 = 130, twice its 65 links.
struct Published {
  std::string name;
  std::vector<std::string> arguments;
  long nodes, links, panes;
  std::map<int, long> nodesByLinks;  // links meeting: nodes; empty where the table gives none
  // Shortest first: both tests compare by position, one with the JSON's links, the other with
  // groups of sorted lengths.
  std::vector<Strut> struts;         // A, B, C, ...
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the type's namespace; a
// failure then shows the row's name instead of the bytes of the struct.
void PrintTo(const Published& c, std::ostream* os) { *os << c.name; }

// With all three semi-axes 1, the lengths measured compare with the table's without scaling.
const std::vector<std::string> kRadiusOne = {"--x-radius", "1", "--z-radius", "1", "--height", "1"};

// Takes arguments by value, so the shared constants and table rows stay as they are and calls can
// be nested.
std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// clang-format off
const Published kPublished[] = {
    {"Icosahedron2VHemisphere", {"--geodesic", "2"}, 26, 65, 40,
     {{4, 10}, {5, 6}, {6, 10}}, {{0.54653, 30}, {0.61803, 35}}},
    {"Icosahedron3V3of8", {"--geodesic", "3", "--fraction", "3/8"}, 46, 120, 75,
     {}, {{0.34862, 30}, {0.40355, 40}, {0.41241, 50}}},
    {"Icosahedron3V5of8", {"--geodesic", "3"}, 61, 165, 105,
     {{4, 15}, {5, 6}, {6, 40}}, {{0.34862, 30}, {0.40355, 55}, {0.41241, 80}}},
};
// clang-format on

class PublishedDomes : public testing::TestWithParam<Published> {};

TEST_P(PublishedDomes, TheCutListsJsonGivesThePublishedFigures) {
  const Published& c = GetParam();
  const test::TempDirectory dir;
  const test::ArgumentRunResult run =
      test::RunWithArguments(dir.path(), With(With(c.arguments, kRadiusOne), {"--cut-list=json", "--quiet"}));
  ASSERT_TRUE(run.exited && run.status == 0) << run.err;
  const std::optional<test::JsonValue> json = test::ParseJson(run.out);
  ASSERT_TRUE(json) << run.out;
  const test::JsonValue& totals = (*json)["totals"];
  EXPECT_EQ(totals.Whole("nodes"), c.nodes);
  EXPECT_EQ(totals.Whole("links"), c.links);
  EXPECT_EQ(totals.Whole("panes"), c.panes);
  const std::vector<test::JsonValue>& links = (*json)["links"].items;
  ASSERT_EQ(links.size(), c.struts.size());
  // Indexed without a check of its own: the assertion above bounds i by the row's struts, and no
  // row has more than three. A row with a fourth strut needs a further label here.
  const char* labels[] = {"A", "B", "C"};
  for (std::size_t i = 0; i < links.size(); ++i) {
    EXPECT_EQ(links[i]["label"].text, labels[i]);
    // 5e-6 is half a unit in the fifth decimal: 0.54653 admits about 0.546525 to 0.546535.
    EXPECT_NEAR(links[i]["length"].number, c.struts[i].length, 5e-6) << labels[i];
    EXPECT_EQ(links[i].Whole("count"), c.struts[i].count) << labels[i];
  }
  if (!c.nodesByLinks.empty()) {
    std::map<int, long> byLinks;
    for (const test::JsonValue& connector : (*json)["connectors"].items) {
      // Added rather than assigned, as several connector entries may have the same number of
      // links; the table counts their nodes together.
      byLinks[static_cast<int>(connector["links"].items.size())] += connector.Whole("count");
    }
    EXPECT_EQ(byLinks, c.nodesByLinks);
  }
}

double Distance(const test::Point& p, const test::Point& q) {
  // The braces widen a coordinate from single to double before the subtraction, so the difference
  // of two close nodes is not rounded to single again.
  const double dx = double{q[0]} - p[0], dy = double{q[1]} - p[1], dz = double{q[2]} - p[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

test::ReadMesh ObjOf(const std::vector<std::string>& arguments) {
  const test::TempDirectory dir;
  const test::ArgumentRunResult run =
      test::RunWithArguments(dir.path(), With(arguments, {"--format", "obj", "--quiet"}));
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. A failed
  // run is recorded here and the reading still goes on.
  EXPECT_TRUE(run.exited && run.status == 0) << run.err;
  return test::ReadObj(test::ReadFile(dir / "VIMO.OBJ"));
}

TEST_P(PublishedDomes, TheObjsCoordinatesGiveThePublishedFigures) {
  const Published& c = GetParam();
  const test::ReadMesh mesh = ObjOf(With(c.arguments, kRadiusOne));
  EXPECT_EQ(static_cast<long>(mesh.vertices.size()), c.nodes);
  EXPECT_EQ(static_cast<long>(mesh.edges.size()), c.links);
  EXPECT_EQ(static_cast<long>(mesh.faces.size()), c.panes);
  // The lengths sorted, and grouped wherever one steps up by more than 1e-4.
  std::vector<double> lengths;
  // Links meeting at each vertex, every edge counted at both its ends. A vertex without an edge
  // gets no entry, so the tally by links below would fall short of the table's nodes.
  std::map<long, int> linksAt;
  for (const auto& edge : mesh.edges) {
    lengths.push_back(Distance(mesh.vertices[edge[0]], mesh.vertices[edge[1]]));
    ++linksAt[edge[0]];
    ++linksAt[edge[1]];
  }
  std::sort(lengths.begin(), lengths.end());
  std::vector<std::vector<double>> groups;
  for (const double length : lengths) {
    // The step is measured from the group's longest length so far. The closest two struts in the
    // tables, 0.40355 and 0.41241, lie 0.00886 apart, far more than 1e-4.
    if (groups.empty() || length - groups.back().back() > 1e-4) groups.emplace_back();
    groups.back().push_back(length);
  }
  ASSERT_EQ(groups.size(), c.struts.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // The group is sorted, so its first and last lengths within the tolerance hold all those
    // between them as well.
    EXPECT_NEAR(groups[g].front(), c.struts[g].length, 5e-6) << "group " << g;
    EXPECT_NEAR(groups[g].back(), c.struts[g].length, 5e-6) << "group " << g;
    EXPECT_EQ(static_cast<long>(groups[g].size()), c.struts[g].count) << "group " << g;
  }
  if (!c.nodesByLinks.empty()) {
    std::map<int, long> byLinks;
    // Turns links per vertex into vertices per number of links, the form of the table.
    for (const auto& [vertex, count] : linksAt) ++byLinks[count];
    EXPECT_EQ(byLinks, c.nodesByLinks);
  }
}

// The row's name becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores, and no name twice: hence 3of8, not 3/8.
INSTANTIATE_TEST_SUITE_P(Tables, PublishedDomes, testing::ValuesIn(kPublished),
                         [](const testing::TestParamInfo<Published>& param) { return param.param.name; });

struct Shape {
  std::string name;
  std::vector<std::string> arguments;
  // The semi-axes along x, y and z that the arguments should give, 5 where they name none. The
  // test measures against these, so a change to the arguments has to be repeated here.
  double rx, h, rz;
  bool closed;
};

void PrintTo(const Shape& c, std::ostream* os) { *os << c.name; }

// clang-format off
const Shape kShapes[] = {
    {"Default", {"--geodesic", "3"}, 5, 5, 5, false},
    {"EllipticalHemisphere", {"--geodesic", "4", "--x-radius", "8", "--z-radius", "4", "--height", "3"}, 8, 3, 4, false},
    {"Sphere", {"--geodesic", "5", "--fraction", "sphere", "--height", "7"}, 5, 7, 5, true},
    {"OctahedronSphere", {"--geodesic", "4", "--polyhedron", "octahedron", "--fraction", "sphere",
                          "--x-radius", "2", "--z-radius", "9"}, 2, 5, 9, true},
    {"Octahedron3of6", {"--geodesic", "3", "--polyhedron", "octahedron", "--fraction", "4/6"}, 5, 5, 5, false},
    {"Icosahedron60VSphere", {"--geodesic", "60", "--fraction", "sphere"}, 5, 5, 5, true},
};
// clang-format on

class GeodesicShapes : public testing::TestWithParam<Shape> {};

TEST_P(GeodesicShapes, NodesOnTheEllipsoidPanesOutwardsEdgesOnceEachWay) {
  const Shape& c = GetParam();
  const test::ReadMesh mesh = ObjOf(c.arguments);
  ASSERT_FALSE(mesh.vertices.empty());
  // The top vertex first, on the axis; the lowest at 0.
  const test::Point top = mesh.vertices.front();
  EXPECT_EQ(top[0], 0.0f);
  EXPECT_EQ(top[2], 0.0f);
  // The ellipsoid's centre lies h below the top vertex, not always at height 0, because the solid
  // stands on its lowest node: the sphere of height 7 has its top at 14 and its centre at 7.
  const double centre = double{top[1]} - c.h;
  // The tolerance below grows with the longest semi-axis over the shortest, since the rounding of
  // a large coordinate weighs more across a short axis: 1.4e-6 for semi-axes 5, 7, 5, but 4.5e-6
  // for 2, 5, 9.
  const double size = std::max({c.rx, c.h, c.rz});
  float lowest = top[1];
  for (const test::Point& p : mesh.vertices) {
    lowest = std::min(lowest, p[1]);
    const double x = p[0] / c.rx, y = (p[1] - centre) / c.h, z = p[2] / c.rz;
    // Off the surface by its distance along the normal, about (r - 1) times the semi-axis it lies along.
    EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 1.0, 1e-6 * size / std::min({c.rx, c.h, c.rz}))
        << p[0] << " " << p[1] << " " << p[2];
  }
  EXPECT_EQ(lowest, 0.0f);
  // Keyed by the edge with its direction: the same two vertices the other way round are a separate
  // entry.
  std::map<std::pair<long, long>, int> runs;
  long inward = 0;
  for (const auto& f : mesh.faces) {
    const test::Point &a = mesh.vertices[f[0]], &b = mesh.vertices[f[1]], &d = mesh.vertices[f[2]];
    const double u[3] = {double{b[0]} - a[0], double{b[1]} - a[1], double{b[2]} - a[2]};
    const double v[3] = {double{d[0]} - a[0], double{d[1]} - a[1], double{d[2]} - a[2]};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    // From the ellipsoid's centre to the pane's centroid; only y is shifted, as the centre lies on
    // the vertical axis.
    const double m[3] = {(double{a[0]} + b[0] + d[0]) / 3, (double{a[1]} + b[1] + d[1]) / 3 - centre,
                         (double{a[2]} + b[2] + d[2]) / 3};
    // Negated rather than written as <= 0, so that a NaN counts as a failure too, as does a pane
    // without area.
    if (!(n[0] * m[0] + n[1] * m[1] + n[2] * m[2] > 0)) ++inward;
    // The remainder closes the triangle: vertices 7, 8, 9 give 7 to 8, 8 to 9 and 9 to 7.
    for (int i = 0; i < 3; ++i) ++runs[{f[i], f[(i + 1) % 3]}];
  }
  EXPECT_EQ(inward, 0);
  long open = 0, twice = 0;
  for (const auto& [edge, count] : runs) {
    // Two panes running an edge the same way turn against each other, or more than two panes share
    // it.
    if (count > 1) ++twice;
    // No pane runs the edge back, so it lies on the rim.
    if (runs.count({edge.second, edge.first}) == 0) ++open;
  }
  EXPECT_EQ(twice, 0);
  // Checked both ways: a sphere may have no rim, and a dome cut off must have one.
  EXPECT_EQ(open == 0, c.closed) << open << " edges open";
}

INSTANTIATE_TEST_SUITE_P(Domes, GeodesicShapes, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& param) { return param.param.name; });


// A sphere stands twice its height tall: raised past the largest single it
// ends as an overflow, and leaves no file.
TEST(GeodesicDome, RaisedPastTheLargestSingleEndsAsAnOverflow) {
  const test::TempDirectory dir;
  // The largest single is about 3.4e38: the height of 3e38 fits, but the sphere's top at 6e38 does
  // not.
  const test::ArgumentRunResult run =
      test::RunWithArguments(dir.path(), {"--geodesic", "2", "--fraction", "sphere", "--height", "3e38"});
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "varlok: Overflow\n");
  // This has to come before the second run, which uses the same directory.
  EXPECT_TRUE(test::FilesIn(dir.path()).empty());
  // Its hemisphere stands at its height, within the singles.
  const test::ArgumentRunResult half =
      test::RunWithArguments(dir.path(), {"--geodesic", "2", "--height", "3e38", "--quiet"});
  EXPECT_EQ(half.status, 0) << half.err;
}

}  // namespace
}  // namespace varlok
