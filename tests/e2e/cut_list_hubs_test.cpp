// The hubs of the cut list against the OBJ file of the same run: the test
// finds every joint (every vertex an edge meets), works out each joint's
// axis as the outward normal of the surface the nodes lie on by its own
// formula, each strut end's angle to the tangent plane there, and, along
// each edge two faces share, the interior angle between the faces, and
// groups them as the README says. Every joint must be in a listed connector
// kind whose links leave at the test's angles from the test's axis, to
// 0.01 degree, and each kind's angles from the axis, end angles and turns
// must be some joint's (its first) in full; the end angles' and the dihedrals' groups must be the test's in
// full, with the test's counts. A 2V geodesic dome's end angles are the
// published ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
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

namespace fs = std::filesystem;
using test::JsonValue;
using Vec = std::array<double, 3>;

constexpr double kDegrees = 180 / 3.14159265358979323846;

Vec Minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Norm(const Vec& a) { return std::sqrt(Dot(a, a)); }
Vec Unit(const Vec& a) {
  const double n = Norm(a);
  return {a[0] / n, a[1] / n, a[2] / n};
}
double AngleBetween(const Vec& a, const Vec& b) {
  return std::acos(std::clamp(Dot(Unit(a), Unit(b)), -1.0, 1.0)) * kDegrees;
}

std::string Label(int index) {
  std::string label;
  for (int n = index + 1; n > 0; n = (n - 1) / 26)
    label.insert(label.begin(), static_cast<char>('A' + (n - 1) % 26));
  return label;
}

// The index a label stands for: 0 for "A", 26 for "AA".
int LabelIndex(const std::string& label) {
  int n = 0;
  for (const char letter : label) n = 26 * n + (letter - 'A' + 1);
  return n - 1;
}

// The surface the nodes lie on: the ellipsoid of semi-axes rx, h, rz about
// (0, c, 0), c the lowest point's height below the top's less h (the top
// vertex stands at c + h); or the frustum from radii rx, rz at y = 0 to tx,
// tz at y = h.
struct Surface {
  bool frustum;
  double rx, rz, h, tx, tz;
};

Vec NormalAt(const Surface& s, const Vec& p, double c) {
  if (!s.frustum) return Unit({p[0] / (s.rx * s.rx), (p[1] - c) / (s.h * s.h), p[2] / (s.rz * s.rz)});
  // d/dy of (x / rx(y))^2 is -2 x^2 rx' / rx^3.
  const double sx = (s.tx - s.rx) / s.h;
  const double sz = (s.tz - s.rz) / s.h;
  const double rx = s.rx + sx * p[1];
  const double rz = s.rz + sz * p[1];
  return Unit({p[0] / (rx * rx), -(p[0] * p[0] * sx / (rx * rx * rx) + p[2] * p[2] * sz / (rz * rz * rz)),
               p[2] / (rz * rz)});
}

// Angles by label, grouped as the README says: from the smallest up, one
// group while within 0.01 of its smallest; each group's mean and count.
struct AngleGroup {
  std::string label;
  double angle;
  long count;
};
std::vector<AngleGroup> Grouped(std::vector<std::pair<int, double>> angles) {
  std::sort(angles.begin(), angles.end());
  std::vector<AngleGroup> groups;
  double smallest = 0, sum = 0;
  for (const auto& [label, angle] : angles) {
    if (groups.empty() || groups.back().label != Label(label) || angle - smallest > 0.01) {
      groups.push_back({Label(label), 0, 0});
      smallest = angle;
      sum = 0;
    }
    sum += angle;
    ++groups.back().count;
    groups.back().angle = sum / static_cast<double>(groups.back().count);
  }
  return groups;
}

void ExpectGroups(const JsonValue& listed, const std::vector<AngleGroup>& expected, const char* what,
                  double near) {
  ASSERT_EQ(listed.items.size(), expected.size()) << what;
  for (std::size_t g = 0; g < expected.size(); ++g) {
    const JsonValue& group = listed.items[g];
    EXPECT_EQ(group["link"].text, expected[g].label) << what << " " << g;
    EXPECT_NEAR(group["angle"].number, expected[g].angle, near) << what << " " << expected[g].label;
    EXPECT_EQ(group.Whole("count"), expected[g].count) << what << " " << expected[g].label;
  }
}

struct Case {
  const char* name;
  std::vector<std::string> arguments;
  Surface surface;
  long joints;                                            // by hand
  long withoutNode;                                       // by hand
  std::vector<std::pair<std::string, double>> published;  // end angles by label, each one group
  // Degrees: how near the JSON's angles from the axis and end angles are
  // the test's, in full. Both are worked out in double from the same single
  // points, and agree to 1E-12; but where the base is lifted (a geodesic
  // dome cut off below its equator) the test finds the surface's centre
  // from the top vertex's single, up to half a unit in its last place off:
  // 1.2E-7 at 3.56, 2.4E-7 at 4.75. That tilts the axis by at most that
  // times the largest semi-axis over the height squared, in radians: 2.3E-6
  // degrees on the 5/8 dome of radius 3, 4.3E-6 on the 5, 3, 4 ellipsoid.
  double axisNear = 1e-6;
};

class CutListHubsTest : public ::testing::TestWithParam<Case> {};

TEST_P(CutListHubsTest, EveryJointItsAxisEndAnglesAndDihedralsAreTheFilesOwn) {
  const Case& c = GetParam();
  test::TempDirectory dir;
  std::vector<std::string> arguments = c.arguments;
  arguments.insert(arguments.end(), {"--format", "obj", "--quiet", "--cut-list=json"});
  const test::ArgumentRunResult run = test::RunWithArguments(dir.path(), arguments);
  ASSERT_TRUE(run.exited && run.status == 0) << run.err;
  const std::optional<JsonValue> parsed = test::ParseJson(run.out);
  ASSERT_TRUE(parsed.has_value()) << run.out;
  const JsonValue& json = *parsed;
  const test::ReadMesh mesh = test::ReadObj(test::ReadFile(dir.path() / "VIMO.OBJ"));
  std::vector<Vec> v;
  for (const test::Point& p : mesh.vertices) v.push_back({p[0], p[1], p[2]});
  double top = v.front()[1];
  for (const Vec& p : v) top = std::max(top, p[1]);
  const double centre = c.surface.frustum ? 0 : top - c.surface.h;
  std::vector<Vec> normals;
  for (const Vec& p : v) normals.push_back(NormalAt(c.surface, p, centre));

  // The labels, by the README's rule, from the test's own lengths.
  std::vector<std::pair<double, std::size_t>> lengths;
  for (std::size_t l = 0; l < mesh.edges.size(); ++l)
    lengths.emplace_back(Norm(Minus(v[mesh.edges[l][1]], v[mesh.edges[l][0]])), l);
  std::sort(lengths.begin(), lengths.end());
  std::vector<int> labels(mesh.edges.size());
  std::map<std::array<long, 2>, int> labelBetween;
  int groups = -1;
  double shortest = 0;
  for (const auto& [length, l] : lengths) {
    if (groups < 0 || length - shortest > 1e-4 * length) {
      ++groups;
      shortest = length;
    }
    labels[l] = groups;
    const auto [a, b] = mesh.edges[l];
    labelBetween[{std::min(a, b), std::max(a, b)}] = groups;
  }

  // Every joint in a listed kind: its links' labels, angles from the axis
  // and end angles, as a sorted list, those of one listed kind.
  using Spoke = std::tuple<std::string, double, double>;
  std::vector<std::vector<Spoke>> joints(v.size());
  // And in full, in order around the axis, counterclockwise seen from its
  // tip, each with its turn from the one before: (label, fromAxis, endAngle, turn).
  using FullSpoke = std::array<double, 4>;
  std::vector<std::vector<std::pair<double, FullSpoke>>> around(v.size());  // by azimuth
  std::vector<std::pair<int, double>> ends;
  for (std::size_t l = 0; l < mesh.edges.size(); ++l) {
    for (int end = 0; end < 2; ++end) {
      const long at = mesh.edges[l][end];
      const Vec d = Unit(Minus(v[mesh.edges[l][1 - end]], v[at]));
      const double endAngle = std::asin(std::fabs(Dot(d, normals[at]))) * kDegrees;
      joints[at].emplace_back(Label(labels[l]), AngleBetween(d, normals[at]), endAngle);
      const Vec& n = normals[at];
      const Vec e1 = Unit(std::fabs(n[0]) < 0.9 ? Cross({1, 0, 0}, n) : Cross({0, 1, 0}, n));
      const Vec e2 = Cross(n, e1);
      around[at].push_back({std::atan2(Dot(d, e2), Dot(d, e1)) * kDegrees,
                            {static_cast<double>(labels[l]), AngleBetween(d, n), endAngle, 0}});
      ends.emplace_back(labels[l], endAngle);
    }
  }
  for (auto& spokes : around) {
    std::sort(spokes.begin(), spokes.end());
    for (std::size_t i = 0; i < spokes.size(); ++i) {
      const double before = spokes[(i + spokes.size() - 1) % spokes.size()].first;
      const double turn = spokes[i].first - before;
      spokes[i].second[3] = spokes.size() == 1 ? 360 : turn < 0 ? turn + 360 : turn;
    }
  }
  const JsonValue& connectors = json["connectors"];
  std::vector<std::vector<FullSpoke>> fullKinds;
  for (const JsonValue& kind : connectors.items) {
    fullKinds.emplace_back();
    for (const JsonValue& link : kind["links"].items) {
      fullKinds.back().push_back({static_cast<double>(LabelIndex(link["label"].text)),
                                  link["fromAxis"].number, link["endAngle"].number, link["turn"].number});
    }
  }
  std::vector<std::vector<Spoke>> kinds;
  long listedJoints = 0;
  for (const JsonValue& kind : connectors.items) {
    std::vector<Spoke> links;
    for (const JsonValue& link : kind["links"].items)
      links.emplace_back(link["label"].text, link["fromAxis"].number, link["endAngle"].number);
    std::sort(links.begin(), links.end());
    kinds.push_back(links);
    listedJoints += kind.Whole("count");
  }
  const auto alike = [](std::vector<Spoke> joint, const std::vector<Spoke>& kind) {
    if (joint.size() != kind.size()) return false;
    std::sort(joint.begin(), joint.end());
    for (std::size_t i = 0; i < joint.size(); ++i) {
      if (std::get<0>(joint[i]) != std::get<0>(kind[i]) ||
          std::fabs(std::get<1>(joint[i]) - std::get<1>(kind[i])) > 0.011 ||
          std::fabs(std::get<2>(joint[i]) - std::get<2>(kind[i])) > 0.011)
        return false;
    }
    return true;
  };
  // Each kind's angles are its first joint's, in full: some joint's, in
  // the same order around the axis from some link on.
  const auto deviation = [](const std::vector<std::pair<double, FullSpoke>>& joint,
                            const std::vector<FullSpoke>& kind) {
    double least = 1e300;
    if (joint.size() != kind.size()) return least;
    for (std::size_t start = 0; start < joint.size(); ++start) {
      double most = 0;
      for (std::size_t i = 0; i < joint.size(); ++i) {
        const FullSpoke& spoke = joint[(start + i) % joint.size()].second;
        if (spoke[0] != kind[i][0]) most = 1e300;
        for (int a = 1; a < 4; ++a) most = std::max(most, std::fabs(spoke[a] - kind[i][a]));
      }
      least = std::min(least, most);
    }
    return least;
  };
  for (std::size_t k = 0; k < fullKinds.size(); ++k) {
    double nearest = 1e300;
    for (const auto& joint : around) nearest = std::min(nearest, deviation(joint, fullKinds[k]));
    EXPECT_LE(nearest, c.axisNear) << "kind C" << k + 1 << " is no joint's own";
  }
  long found = 0;
  for (std::size_t at = 0; at < v.size(); ++at) {
    if (joints[at].empty()) continue;
    ++found;
    EXPECT_TRUE(
        std::any_of(kinds.begin(), kinds.end(), [&](const auto& kind) { return alike(joints[at], kind); }))
        << "joint " << at << " is in no listed kind";
  }
  EXPECT_EQ(found, c.joints);
  EXPECT_EQ(listedJoints, c.joints);
  EXPECT_EQ(json["joints"].Whole("count"), c.joints);
  EXPECT_EQ(json["joints"].Whole("withoutNode"), c.withoutNode);

  ExpectGroups(json["endAngles"], Grouped(ends), "end angle", c.axisNear);
  for (const auto& [label, angle] : c.published) {
    const auto group = std::find_if(json["endAngles"].items.begin(), json["endAngles"].items.end(),
                                    [&](const JsonValue& g) { return g["link"].text == label; });
    ASSERT_NE(group, json["endAngles"].items.end()) << label;
    EXPECT_NEAR((*group)["angle"].number, angle, 0.005) << label;
    EXPECT_EQ((*group).Whole("count"), 2 * std::count(labels.begin(), labels.end(), label[0] - 'A')) << label;
  }

  // The dihedrals: along each edge two faces share, each face turned
  // outwards by the surface's normal at its centre; the faces at 180 less
  // the angle between their normals where the second folds inwards of the
  // first's plane, 180 more where outwards.
  std::map<std::array<long, 2>, std::vector<std::size_t>> facesAlong;
  std::vector<Vec> faceNormals;
  for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
    const auto& [a, b, k] = mesh.faces[f];
    Vec n = Unit(Cross(Minus(v[b], v[a]), Minus(v[k], v[a])));
    const Vec middle{(v[a][0] + v[b][0] + v[k][0]) / 3, (v[a][1] + v[b][1] + v[k][1]) / 3,
                     (v[a][2] + v[b][2] + v[k][2]) / 3};
    if (Dot(n, NormalAt(c.surface, middle, centre)) < 0) n = {-n[0], -n[1], -n[2]};
    faceNormals.push_back(n);
    for (int i = 0; i < 3; ++i) {
      const long p = mesh.faces[f][i], q = mesh.faces[f][(i + 1) % 3];
      facesAlong[{std::min(p, q), std::max(p, q)}].push_back(f);
    }
  }
  std::vector<std::pair<int, double>> dihedrals;
  for (const auto& [edge, faces] : facesAlong) {
    const auto label = labelBetween.find(edge);
    if (faces.size() != 2 || label == labelBetween.end()) continue;
    const Vec& n1 = faceNormals[faces[0]];
    long apart = 0;
    for (const long corner : mesh.faces[faces[1]])
      if (corner != edge[0] && corner != edge[1]) apart = corner;
    const double bend = AngleBetween(n1, faceNormals[faces[1]]);
    const bool outwards = Dot(n1, Minus(v[apart], v[edge[0]])) > 0;
    dihedrals.emplace_back(label->second, outwards ? 180 + bend : 180 - bend);
  }
  // The dihedrals need no axis: 1E-6 everywhere.
  ExpectGroups(json["dihedrals"], Grouped(dihedrals), "dihedral", 1e-6);
}

// By hand: the default dome's 10 rings of 20 nodes and its apex; the 6 m
// dome's 6 rings of 12 and its apex; the column's 11 rings of 20 points,
// the top ring's 20 with no node sphere; without nodes every joint has none;
// the 2V hemisphere's 1 + 5 + 10 + 10 vertices, the 3V 5/8 dome's 1 + 5 +
// 10 + 15 + 15 + 15. The struts' published end angles, asin of half their
// chord factors: 2V 0.54653 and 0.61803; 3V 0.34862, 0.40355 and 0.41241.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Structures, CutListHubsTest, ::testing::Values(
    Case{"DefaultDome", {}, {false, 5, 5, 5, 5, 5}, 201, 0, {}},
    Case{"SixMetreDome", {"--x-radius", "3000", "--z-radius", "3000", "--height", "3000", "--rings", "6", "--sectors", "12"},
         {false, 3000, 3000, 3000, 3000, 3000}, 73, 0, {}},
    Case{"Column", {"--column"}, {true, 5, 5, 5, 5, 5}, 220, 20, {}},
    Case{"EllipticalTopColumn", {"--column", "--top-x-radius", "2", "--top-z-radius", "3"}, {true, 5, 5, 5, 2, 3}, 220, 20, {}},
    Case{"DomeWithoutNodes", {"--no-nodes", "--x-radius", "8", "--z-radius", "4", "--height", "6"},
         {false, 8, 4, 6, 8, 4}, 201, 201, {}},
    Case{"Geodesic2V", {"--geodesic", "2", "--x-radius", "1", "--z-radius", "1", "--height", "1"},
         {false, 1, 1, 1, 1, 1}, 26, 0, {{"A", 15.86}, {"B", 18.00}}},
    Case{"Geodesic3VFiveEighths", {"--geodesic", "3", "--fraction", "5/8", "--x-radius", "3", "--z-radius", "3", "--height", "3"},
         {false, 3, 3, 3, 3, 3}, 61, 0, {{"A", 10.04}, {"B", 11.64}, {"C", 11.90}}, 5e-6},
    Case{"EllipticalGeodesic", {"--geodesic", "3", "--x-radius", "5", "--z-radius", "3", "--height", "4"},
         {false, 5, 3, 4, 5, 3}, 61, 0, {}, 5e-6}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });
// clang-format on

}  // namespace
}  // namespace varlok
