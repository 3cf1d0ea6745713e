// The labels and kinds of the cut list against the OBJ file of the same run:
// the test measures the file's exact singles with its own arithmetic, groups
// the lengths by the README's rule, works out every connector's axis (the
// outward normal of the surface the nodes lie on, from the test's own
// formula), fromAxis, turns and end angles by the README's definitions, and
// checks that every joint and every pane falls into one listed kind with
// the counts listed; the
// kinds' numbers are counted by hand from the structures' symmetry. The
// assembly sheet of the same structure must draw every link once in each
// view, under its label.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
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

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegrees = 180 / kPi;

std::string OutputOf(const fs::path& dir, const std::vector<std::string>& arguments) {
  const test::ArgumentRunResult run = test::RunWithArguments(dir, arguments);
  EXPECT_TRUE(run.exited && run.status == 0) << "status " << run.status << ": " << run.err;
  return run.out;
}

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

// The difference of two angles in degrees, around the circle.
double TurnDifference(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360 - d);
}

struct Structure {
  std::vector<Vec> vertices;
  std::vector<std::array<long, 2>> links;
  std::vector<std::array<long, 3>> faces;
  std::vector<int> linkLabels;                      // by link, from the test's own grouping
  std::vector<long> labelCounts;                    // by label
  std::map<std::array<long, 2>, int> labelBetween;  // by the ends, lower first
};

// Lengths sorted; a new label once a length exceeds the label's shortest by more than 1E-4 of itself.
Structure Measure(const test::ReadMesh& mesh) {
  Structure s;
  for (const test::Point& p : mesh.vertices) s.vertices.push_back({p[0], p[1], p[2]});
  s.links = mesh.edges;
  s.faces = mesh.faces;
  std::vector<std::pair<double, std::size_t>> lengths;
  for (std::size_t l = 0; l < s.links.size(); ++l) {
    lengths.emplace_back(Norm(Minus(s.vertices[s.links[l][1]], s.vertices[s.links[l][0]])), l);
  }
  std::sort(lengths.begin(), lengths.end());
  s.linkLabels.assign(s.links.size(), -1);
  double shortest = 0;
  for (const auto& [length, l] : lengths) {
    if (s.labelCounts.empty() || length - shortest > 1e-4 * length) {
      s.labelCounts.push_back(0);
      shortest = length;
    }
    ++s.labelCounts.back();
    s.linkLabels[l] = static_cast<int>(s.labelCounts.size() - 1);
    const auto [a, b] = s.links[l];
    s.labelBetween[{std::min(a, b), std::max(a, b)}] = s.linkLabels[l];
  }
  return s;
}

std::string Label(int index) {
  std::string label;
  for (int n = index + 1; n > 0; n = (n - 1) / 26)
    label.insert(label.begin(), static_cast<char>('A' + (n - 1) % 26));
  return label;
}

// The surface the nodes lie on, as the structure's options give it: the
// ellipsoid of semi-axes rx, h, rz about (0, centreY, 0), or the frustum
// from the radii rx, rz at y = 0 to tx, tz at y = h.
struct Surface {
  bool frustum;
  double rx, rz, h, tx, tz;
};

// The outward normal: the gradient of (x/rx)^2 + ((y - c)/h)^2 + (z/rz)^2,
// or of (x/rx(y))^2 + (z/rz(y))^2 with the radii linear in y.
Vec NormalAt(const Surface& surface, const Vec& p, double centreY) {
  if (!surface.frustum) {
    return Unit({p[0] / (surface.rx * surface.rx), (p[1] - centreY) / (surface.h * surface.h),
                 p[2] / (surface.rz * surface.rz)});
  }
  const double sx = (surface.tx - surface.rx) / surface.h;
  const double sz = (surface.tz - surface.rz) / surface.h;
  const double rx = surface.rx + sx * p[1];
  const double rz = surface.rz + sz * p[1];
  return Unit({2 * p[0] / (rx * rx),
               -2 * p[0] * p[0] * sx / (rx * rx * rx) - 2 * p[2] * p[2] * sz / (rz * rz * rz),
               2 * p[2] / (rz * rz)});
}

// One link of a connector by the README's definitions: the axis is the
// surface's outward normal; the links go counterclockwise seen from the
// axis' tip; turn is the angle from the link before; the end angle the
// angle to the plane across the axis.
struct Spoke {
  std::string label;
  double fromAxis;
  double turn;
  Vec direction;
  double endAngle;
};

std::vector<Spoke> SpokesOf(const Structure& s, long node, const Vec& axis) {
  std::vector<std::pair<Vec, std::string>> out;
  for (std::size_t l = 0; l < s.links.size(); ++l) {
    for (int end = 0; end < 2; ++end) {
      if (s.links[l][end] != node) continue;
      const long other = s.links[l][1 - end];
      out.emplace_back(Unit(Minus(s.vertices[other], s.vertices[node])), Label(s.linkLabels[l]));
    }
  }
  if (out.empty()) return {};
  // A frame across the axis: east along the first link's shadow, north a quarter turn on.
  const Vec first = out.front().first;
  const Vec east = Unit(
      Minus(first, {axis[0] * Dot(first, axis), axis[1] * Dot(first, axis), axis[2] * Dot(first, axis)}));
  const Vec north = Cross(axis, east);
  std::vector<std::pair<double, Spoke>> around;
  for (const auto& [u, label] : out) {
    double azimuth = std::atan2(Dot(u, north), Dot(u, east)) * kDegrees;
    if (azimuth < 0) azimuth += 360;
    around.push_back(
        {azimuth, {label, AngleBetween(u, axis), 0, u, std::asin(std::fabs(Dot(u, axis))) * kDegrees}});
  }
  std::sort(around.begin(), around.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Spoke> spokes;
  for (std::size_t i = 0; i < around.size(); ++i) {
    Spoke spoke = around[i].second;
    const double before = around[(i + around.size() - 1) % around.size()].first;
    spoke.turn = around[i].first - before + (i == 0 ? 360 : 0);
    spokes.push_back(spoke);
  }
  return spokes;
}

// A point to the include file's five decimals, in units of the last, so that -0 is 0.
using PointKey = std::array<long, 3>;
PointKey KeyOf(const Vec& p) {
  return {std::lround(p[0] * 1e5), std::lround(p[1] * 1e5), std::lround(p[2] * 1e5)};
}

// The centres of the include file's spheres (the apex's written <0,h,0>).
std::set<PointKey> NodesOf(const std::string& include) {
  static const std::regex sphere(R"(sphere\{<\s*(-?[0-9.]+)\s*,\s*(-?[0-9.]+)\s*,\s*(-?[0-9.]+)\s*>)");
  std::set<PointKey> nodes;
  for (auto it = std::sregex_iterator(include.begin(), include.end(), sphere); it != std::sregex_iterator();
       ++it) {
    nodes.insert(KeyOf({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])}));
  }
  return nodes;
}

// The listed links of a kind as directions in the kind's own frame (the
// axis z), for the angles between them whatever the definitions.
std::vector<Vec> ListedDirections(const JsonValue& links) {
  std::vector<Vec> directions;
  double azimuth = 0;
  for (std::size_t i = 0; i < links.items.size(); ++i) {
    if (i > 0) azimuth += links.items[i]["turn"].number;
    const double f = links.items[i]["fromAxis"].number / kDegrees;
    const double a = azimuth / kDegrees;
    directions.push_back({std::sin(f) * std::cos(a), std::sin(f) * std::sin(a), std::cos(f)});
  }
  return directions;
}

// The start in spokes at which the listed links match, to 0.01 degree (and
// the listed rounding), or -1.
int MatchStart(const std::vector<Spoke>& spokes, const JsonValue& links) {
  const std::size_t n = spokes.size();
  if (links.items.size() != n) return -1;
  for (std::size_t start = 0; start < n; ++start) {
    bool alike = true;
    for (std::size_t i = 0; i < n && alike; ++i) {
      const Spoke& spoke = spokes[(start + i) % n];
      const JsonValue& listed = links.items[i];
      alike = spoke.label == listed["label"].text &&
              std::fabs(spoke.fromAxis - listed["fromAxis"].number) <= 0.01 &&
              TurnDifference(spoke.turn, listed["turn"].number) <= 0.01 &&
              std::fabs(spoke.endAngle - listed["endAngle"].number) <= 0.01;
    }
    if (alike) return static_cast<int>(start);
  }
  return -1;
}

struct Case {
  const char* name;
  std::vector<std::string> arguments;
  Surface surface;
  std::vector<long> connectorCounts;  // by hand, in the listed order
  std::vector<long> paneCounts;       // by hand, in the listed order; empty: not counted by hand
};

class CutListKindsTest : public ::testing::TestWithParam<Case> {};

TEST_P(CutListKindsTest, EveryNodeAndPaneIsInOneListedKind) {
  const Case& c = GetParam();
  test::TempDirectory dir;
  std::vector<std::string> arguments = c.arguments;
  arguments.insert(arguments.end(), {"--format", "obj", "--quiet", "--cut-list=json"});
  const std::optional<JsonValue> parsed = test::ParseJson(OutputOf(dir.path(), arguments));
  ASSERT_TRUE(parsed.has_value());
  const JsonValue& json = *parsed;
  const Structure s = Measure(test::ReadObj(test::ReadFile(dir.path() / "VIMO.OBJ")));
  // The nodes, the include file's spheres of the same structure.
  std::vector<std::string> include = c.arguments;
  include.push_back("--quiet");
  OutputOf(dir.path(), include);
  const std::set<PointKey> nodes = NodesOf(test::ReadFile(dir.path() / "VIMO.INC"));
  ASSERT_FALSE(nodes.empty());

  EXPECT_EQ(json["unit"].kind, JsonValue::Kind::String);
  // The labels: A, B, ... from the shortest, with the test's own counts.
  const JsonValue& links = json["links"];
  ASSERT_EQ(links.items.size(), s.labelCounts.size());
  for (std::size_t g = 0; g < s.labelCounts.size(); ++g) {
    EXPECT_EQ(links.items[g]["label"].text, Label(static_cast<int>(g)));
    EXPECT_EQ(links.items[g].Whole("count"), s.labelCounts[g]) << Label(static_cast<int>(g));
  }

  // The connectors: each joint (a vertex where links meet, with or without
  // a node sphere) in the first kind it matches, the kinds in
  // the order their first nodes come in the grid's numbering (ring by ring
  // from the base, each ring from sector 1, the apex last), which the OBJ
  // file's vertices keep.
  const JsonValue& connectors = json["connectors"];
  ASSERT_EQ(connectors.items.size(), c.connectorCounts.size());
  std::vector<long> counts(connectors.items.size(), 0);
  std::vector<long> first(connectors.items.size(), -1);
  long withoutNode = 0;
  for (long node = 0; node < static_cast<long>(s.vertices.size()); ++node) {
    const Vec& at = s.vertices[static_cast<std::size_t>(node)];
    const std::vector<Spoke> spokes = SpokesOf(s, node, NormalAt(c.surface, at, 0));
    if (spokes.empty()) continue;
    if (!nodes.contains(KeyOf(at))) ++withoutNode;
    bool found = false;
    for (std::size_t k = 0; k < connectors.items.size() && !found; ++k) {
      const JsonValue& listed = connectors.items[k]["links"];
      const int start = MatchStart(spokes, listed);
      if (start < 0) continue;
      found = true;
      ++counts[k];
      if (first[k] < 0) first[k] = node;
      // Every pair of links at the node meets at the angle the listed directions give.
      const std::vector<Vec> directions = ListedDirections(listed);
      const std::size_t n = spokes.size();
      for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
          EXPECT_NEAR(AngleBetween(directions[i], directions[j]),
                      AngleBetween(spokes[(start + i) % n].direction, spokes[(start + j) % n].direction),
                      0.03)
              << "node " << node << ", links " << i << " and " << j;
        }
      }
    }
    EXPECT_TRUE(found) << "node " << node << " is in no listed kind";
  }
  EXPECT_EQ(json["joints"].Whole("withoutNode"), withoutNode);
  for (std::size_t k = 0; k < connectors.items.size(); ++k) {
    EXPECT_EQ(connectors.items[k]["label"].text, "C" + std::to_string(k + 1));
    EXPECT_EQ(connectors.items[k].Whole("count"), c.connectorCounts[k]) << "C" << k + 1;
    EXPECT_EQ(counts[k], c.connectorCounts[k]) << "nodes the test finds in C" << k + 1;
    double turns = 0;
    for (const JsonValue& link : connectors.items[k]["links"].items) turns += link["turn"].number;
    EXPECT_NEAR(turns, 360, 0.01 * static_cast<double>(connectors.items[k]["links"].items.size()));
    if (k > 0) {
      EXPECT_LT(first[k - 1], first[k]) << "C" << k + 1 << " before C" << k;
    }
  }

  // The panes: each face in the first kind whose edges it has (sorted, to
  // the six decimals listed), with that kind's corners and area; the kinds
  // in the order of their lowest panes, the corners' places in the grid
  // (which the OBJ file's vertices keep) taken lowest first.
  const JsonValue& panes = json["panes"];
  if (!c.paneCounts.empty()) {
    ASSERT_EQ(panes.items.size(), c.paneCounts.size());
  }
  std::vector<long> paneCounts(panes.items.size(), 0);
  std::vector<bool> labelsSeen(panes.items.size(), false);
  std::vector<double> paneAreas(panes.items.size(), 0);
  std::vector<std::array<long, 3>> lowestPanes(panes.items.size(),
                                               {static_cast<long>(s.vertices.size()), 0, 0});
  for (const std::array<long, 3>& face : s.faces) {
    std::array<std::pair<double, int>, 3> edges;
    std::array<Vec, 3> corners;
    for (int i = 0; i < 3; ++i) corners[i] = s.vertices[static_cast<std::size_t>(face[i])];
    for (int i = 0; i < 3; ++i) {
      const long a = face[i], b = face[(i + 1) % 3];
      const auto link = s.labelBetween.find({std::min(a, b), std::max(a, b)});
      edges[i] = {Norm(Minus(corners[(i + 1) % 3], corners[i])),
                  link == s.labelBetween.end() ? -1 : link->second};
    }
    // The corner opposite each edge.
    std::array<double, 3> angles;
    for (int i = 0; i < 3; ++i) {
      const Vec& opposite = corners[(i + 2) % 3];
      angles[i] = AngleBetween(Minus(corners[i], opposite), Minus(corners[(i + 1) % 3], opposite));
    }
    std::array<int, 3> order{0, 1, 2};
    std::sort(order.begin(), order.end(), [&](int a, int b) { return edges[a].first < edges[b].first; });
    const double area = Norm(Cross(Minus(corners[1], corners[0]), Minus(corners[2], corners[0]))) / 2;
    bool found = false;
    for (std::size_t k = 0; k < panes.items.size() && !found; ++k) {
      const JsonValue& kind = panes.items[k];
      bool alike = kind["edges"].items.size() == 3;
      for (int i = 0; i < 3 && alike; ++i) {
        const double listed = kind["edges"].items[i]["length"].number;
        alike = std::fabs(edges[order[i]].first - listed) <= 1e-4 * listed + 1e-6;
      }
      if (!alike) continue;
      found = true;
      ++paneCounts[k];
      paneAreas[k] += area;
      std::array<long, 3> lowestFirst = face;
      std::sort(lowestFirst.begin(), lowestFirst.end());
      lowestPanes[k] = std::min(lowestPanes[k], lowestFirst);
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(kind["angles"].items[i].number, angles[order[i]], 0.01) << "P" << k + 1;
      }
      EXPECT_NEAR(kind["area"].number, area, 1e-4 * area + 1e-6) << "P" << k + 1;
      // The links listed along its edges are those of at least one of its panes.
      bool sameLinks = true;
      for (int i = 0; i < 3; ++i) {
        const JsonValue& link = kind["edges"].items[i]["link"];
        const int label = edges[order[i]].second;
        sameLinks = sameLinks && (label < 0 ? link.kind == JsonValue::Kind::Null : link.text == Label(label));
      }
      labelsSeen[k] = labelsSeen[k] || sameLinks;
    }
    EXPECT_TRUE(found) << "a face of edges " << edges[0].first << ", " << edges[1].first << ", "
                       << edges[2].first << " is in no listed kind";
  }
  for (std::size_t k = 0; k < panes.items.size(); ++k) {
    EXPECT_EQ(panes.items[k]["label"].text, "P" + std::to_string(k + 1));
    EXPECT_EQ(panes.items[k].Whole("count"), paneCounts[k]) << "P" << k + 1;
    if (!c.paneCounts.empty()) {
      EXPECT_EQ(paneCounts[k], c.paneCounts[k]) << "P" << k + 1;
    }
    EXPECT_TRUE(labelsSeen[k]) << "P" << k + 1 << ": no pane has the links listed along its edges";
    EXPECT_NEAR(panes.items[k]["total"].number, paneAreas[k], 6e-7) << "P" << k + 1;
    if (k > 0) {
      EXPECT_LT(lowestPanes[k - 1], lowestPanes[k]) << "P" << k + 1 << " before P" << k;
    }
  }

  // The CSV's row of each pane kind: its area, its count and the area of
  // them all, as the test sums them.
  arguments.back() = "--cut-list=csv";
  std::istringstream csv(OutputOf(dir.path(), arguments));
  std::size_t paneKind = 0;
  for (std::string row; std::getline(csv, row);) {
    if (!row.starts_with("pane kind,")) continue;
    std::vector<std::string> fields;
    std::istringstream cells(row);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    ASSERT_GE(fields.size(), 6u) << row;
    ASSERT_LT(paneKind, panes.items.size()) << row;
    EXPECT_EQ(fields[5], "P" + std::to_string(paneKind + 1)) << row;
    EXPECT_EQ(std::stol(fields[3]), paneCounts[paneKind]) << row;
    EXPECT_NEAR(std::stod(fields[2]), panes.items[paneKind]["area"].number, 5e-7) << row;
    EXPECT_NEAR(std::stod(fields[4]), paneAreas[paneKind], 6e-7) << row;
    ++paneKind;
  }
  EXPECT_EQ(paneKind, panes.items.size()) << "pane kind rows";

  // The assembly sheet: in each view every link once, under its label.
  arguments.back() = "--cut-list=svg";
  OutputOf(dir.path(), arguments);
  const std::string svg = test::ReadFile(dir.path() / "VIMO.SVG");
  for (const char* view : {"plan", "elevation"}) {
    const std::size_t from = svg.find(std::string("<g class=\"links ") + view + "\">");
    ASSERT_NE(from, std::string::npos) << view;
    const std::string group = svg.substr(from, svg.find("</g>", from) - from);
    std::map<std::string, long> drawn;
    static const std::regex line(
        R"re(<line data-label="([A-Z]+)" x1="[-0-9.]+" y1="[-0-9.]+" x2="[-0-9.]+" y2="[-0-9.]+"/>)re");
    for (auto it = std::sregex_iterator(group.begin(), group.end(), line); it != std::sregex_iterator();
         ++it) {
      ++drawn[(*it)[1]];
    }
    std::map<std::string, long> expected;
    for (std::size_t g = 0; g < s.labelCounts.size(); ++g)
      expected[Label(static_cast<int>(g))] = s.labelCounts[g];
    EXPECT_EQ(drawn, expected) << view;
  }
}

// By hand. The default dome: 20 base nodes, 20 on each of the 9 rings above,
// the apex; 19 pane kinds, the two halves of each of 9 bands of cells and the
// cap, 20 of each. The elliptical dome (X 8, Z 4) is symmetric under a half
// turn about the vertical axis only (its mirror planes are not rotations), so
// each of the 20 rings of 40 nodes falls into 20 kinds of 2, and the apex.
// The triangle-lattice column (radii 5, 10 rings of 10 nodes, every other
// sector): its interior nodes meet 4 links alike, the base's and the top's 2,
// one a half turn of the other; its 200 panes are one isosceles kind. The
// two-ring dome: base ring, ring, apex; the two halves of its cells and its cap.
// The oval dome (X 5, Z 3) is the elliptical one with 10 rings of 20 nodes.
// The column from a round base (radius 5) to an elliptical top (X 2, Z 3)
// has the elliptical dome's symmetry: its 11 rings of 20 joints (the top
// ring's are link ends with no node sphere) fall into 11 kinds of 2 each, a
// joint and its half turn.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Structures, CutListKindsTest, ::testing::Values(
    Case{"DefaultDome", {}, {false, 5, 5, 5, 5, 5}, {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 1},
         std::vector<long>(19, 20)},
    Case{"EllipticalDome", {"--x-radius", "8", "--z-radius", "4", "--height", "6", "--rings", "20", "--sectors", "40"},
         {false, 8, 4, 6, 8, 4},
         [] { std::vector<long> counts(400, 2); counts.push_back(1); return counts; }(), {}},
    Case{"TriangleColumn", {"--column", "--lattice", "triangle"}, {true, 5, 5, 5, 5, 5}, {20, 80}, {200}},
    Case{"TwoRingDome", {"--rings", "2"}, {false, 5, 5, 5, 5, 5}, {20, 20, 1}, {20, 20, 20}},
    Case{"OvalDome", {"--x-radius", "5", "--z-radius", "3"}, {false, 5, 3, 5, 5, 3},
         [] { std::vector<long> counts(100, 2); counts.push_back(1); return counts; }(), {}},
    Case{"EllipticalTopColumn", {"--column", "--top-x-radius", "2", "--top-z-radius", "3"},
         {true, 5, 5, 5, 2, 3}, std::vector<long>(110, 2), {}}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });
// clang-format on

}  // namespace
}  // namespace varlok
