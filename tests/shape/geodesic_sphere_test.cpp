// The geodesic dome's points against a reference of its own: the
// polyhedron's vertices from GNU MPFR's cosine and sine at 256 bits, every
// point (i A + j B + k C) / F of every face projected onto the sphere,
// scaled and raised there, and rounded once to a single. The program's
// points, worked in the extended arithmetic, must be those singles exactly.

#include "shape/geodesic_sphere.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "support/mpfr_real.h"

namespace varlok {
namespace {

using Real = test::Real<256>;
using Vector = std::array<Real, 3>;
using Face = std::array<int, 3>;

struct Polyhedral {
  std::vector<Vector> vertices;
  std::vector<Face> faces;
};

Real Pi() {
  Real pi;
  mpfr_const_pi(pi.get(), MPFR_RNDN);
  return pi;
}

// A vertex at the top, a ring of five at height 1 / sqrt 5 from azimuth 0
// (x towards z), five at -1 / sqrt 5 turned by 36 degrees, one at the bottom.
Polyhedral Icosahedron() {
  Polyhedral p;
  const Real h = Real(1) / Sqrt(Real(5));
  const Real r = Real(2) / Sqrt(Real(5));
  p.vertices.push_back({Real(0), Real(1), Real(0)});
  for (int ring = 0; ring < 2; ++ring) {
    for (int s = 0; s < 5; ++s) {
      const Real a = Pi() * Real(72 * s + 36 * ring) / Real(180);
      p.vertices.push_back({r * Cos(a), ring == 0 ? h : Real(0) - h, r * Sin(a)});
    }
  }
  p.vertices.push_back({Real(0), Real(-1), Real(0)});
  for (int s = 0; s < 5; ++s) {
    const int u = 1 + s, u1 = 1 + (s + 1) % 5, l = 6 + s, l1 = 6 + (s + 1) % 5;
    p.faces.push_back({0, u, u1});
    p.faces.push_back({u, u1, l});
    p.faces.push_back({u1, l, l1});
    p.faces.push_back({l, l1, 11});
  }
  return p;
}

Polyhedral Octahedron() {
  Polyhedral p;
  p.vertices = {{Real(0), Real(1), Real(0)},  {Real(1), Real(0), Real(0)},  {Real(0), Real(0), Real(1)},
                {Real(-1), Real(0), Real(0)}, {Real(0), Real(0), Real(-1)}, {Real(0), Real(-1), Real(0)}};
  for (int s = 0; s < 4; ++s) {
    p.faces.push_back({0, 1 + s, 1 + (s + 1) % 4});
    p.faces.push_back({1 + s, 1 + (s + 1) % 4, 5});
  }
  return p;
}

using Bits = std::tuple<uint32_t, uint32_t, uint32_t>;

Bits BitsOf(float x, float y, float z) {
  // +0 and -0 alike: the program writes every 0 as +0.
  return {std::bit_cast<uint32_t>(x + 0.0f), std::bit_cast<uint32_t>(y + 0.0f),
          std::bit_cast<uint32_t>(z + 0.0f)};
}

// The points of the faces, each once, whose plane before projection is one
// of the keptRows + 1 highest; rounded after scaling and raising.
std::vector<Bits> ReferencePoints(const Polyhedral& p, int f, int keptRows, float rx, float h, float rz) {
  struct Point {
    Real plane;  // its height before projection
    Vector unit;
  };
  std::vector<Point> points;
  const Real tiny = Real(1e-40);
  for (const Face& face : p.faces) {
    for (int i = 0; i <= f; ++i) {
      for (int j = 0; j <= f - i; ++j) {
        const int k = f - i - j;
        Vector v;
        for (int c = 0; c < 3; ++c) {
          v[c] = (Real(i) * p.vertices[face[0]][c] + Real(j) * p.vertices[face[1]][c] +
                  Real(k) * p.vertices[face[2]][c]) /
                 Real(f);
        }
        const Real length = Sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        const Vector unit = {v[0] / length, v[1] / length, v[2] / length};
        const bool seen = std::any_of(points.begin(), points.end(), [&](const Point& q) {
          Real d = Real(0);
          for (int c = 0; c < 3; ++c) {
            const Real e = q.unit[c] - unit[c];
            d += e * e;
          }
          return d < tiny;
        });
        if (!seen) points.push_back({v[1], unit});
      }
    }
  }
  std::vector<Real> planes;
  for (const Point& q : points) {
    if (std::none_of(planes.begin(), planes.end(), [&](const Real& y) {
          const Real d = y - q.plane;
          return d * d < tiny;
        }))
      planes.push_back(q.plane);
  }
  std::sort(planes.begin(), planes.end(), [](const Real& a, const Real& b) { return a > b; });
  const Real cut = planes.at(static_cast<std::size_t>(keptRows)) - Real(1e-20);
  Real lowest = Real(1e9);
  for (const Point& q : points) {
    if (q.plane > cut && q.unit[1] * Real(h) < lowest) lowest = q.unit[1] * Real(h);
  }
  std::vector<Bits> kept;
  for (const Point& q : points) {
    if (!(q.plane > cut)) continue;
    kept.push_back(BitsOf((q.unit[0] * Real(rx)).Stored(), (q.unit[1] * Real(h) - lowest).Stored(),
                          (q.unit[2] * Real(rz)).Stored()));
  }
  std::sort(kept.begin(), kept.end());
  return kept;
}

struct Case {
  std::string name;
  Polyhedron polyhedron;
  int frequency;
  int keptRows;
  float rx, h, rz;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// clang-format off
const Case kCases[] = {
    {"Icosahedron1VSphere",      Polyhedron::Icosahedron, 1, 3,  5, 5, 5},
    {"Icosahedron2VHemisphere",  Polyhedron::Icosahedron, 2, 3,  1, 1, 1},
    {"Icosahedron3V5of8",        Polyhedron::Icosahedron, 3, 5,  1, 1, 1},
    {"Icosahedron4VSphere",      Polyhedron::Icosahedron, 4, 12, 3, 2, 4},
    // Its lowest row's lowest points, turned by a fifth of a turn from each
    // other, all stand at exactly 0.
    {"Icosahedron5V8of15Elliptical", Polyhedron::Icosahedron, 5, 8, 8, 3, 4},
    {"Icosahedron7V11of21",      Polyhedron::Icosahedron, 7, 11, 2.5f, 6, 0.75f},
    {"Icosahedron12V20of36",     Polyhedron::Icosahedron, 12, 20, 5, 5, 5},
    {"Octahedron3VSphere",       Polyhedron::Octahedron,  3, 6,  5, 5, 5},
    {"Octahedron4V5of8",         Polyhedron::Octahedron,  4, 5,  1e3f, 1e-2f, 7},
};
// clang-format on

class GeodesicSphere : public testing::TestWithParam<Case> {};

TEST_P(GeodesicSphere, EveryPointIsTheExactPointRoundedOnce) {
  const Case& c = GetParam();
  StructureParams params;
  params.baseRadiusX = c.rx;
  params.height = c.h;
  params.baseRadiusZ = c.rz;
  const auto room = std::make_unique<GeodesicPoints>();
  const GeodesicBreakdown breakdown(c.polyhedron, c.frequency);
  const std::span<const NodePoint> points = BuildGeodesicPoints(breakdown, c.keptRows, params, *room).points;
  std::vector<Bits> got;
  for (const NodePoint& p : points) got.push_back(BitsOf(p.x, p.y, p.z));
  std::sort(got.begin(), got.end());
  const Polyhedral polyhedron = c.polyhedron == Polyhedron::Icosahedron ? Icosahedron() : Octahedron();
  EXPECT_EQ(got, ReferencePoints(polyhedron, c.frequency, c.keptRows, c.rx, c.h, c.rz));
  // The top on the axis.
  EXPECT_EQ(points.front().x, 0.0f);
  EXPECT_EQ(points.front().z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, GeodesicSphere, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) { return param.param.name; });

// Worked by hand: the 1V icosahedron of radius 5 stands on its bottom
// vertex; its top is at 10, its first upper vertex at (2 sqrt 5, 5 + sqrt 5, 0).
TEST(GeodesicSphere, TheIcosahedronsVerticesWhereTheyStand) {
  StructureParams params;
  const auto room = std::make_unique<GeodesicPoints>();
  const auto points =
      BuildGeodesicPoints(GeodesicBreakdown(Polyhedron::Icosahedron, 1), 3, params, *room).points;
  ASSERT_EQ(points.size(), 12u);
  EXPECT_EQ(points[0].y, 10.0f);
  EXPECT_FLOAT_EQ(points[1].x, 4.47213595f);
  EXPECT_FLOAT_EQ(points[1].y, 7.23606798f);
  EXPECT_EQ(points[1].z, 0.0f);
  EXPECT_FLOAT_EQ(points[8].x, -4.47213595f);  // the lower ring's third, at azimuth 180
  EXPECT_FLOAT_EQ(points[8].y, 2.76393202f);
  EXPECT_EQ(points[11].x, 0.0f);
  EXPECT_EQ(points[11].y, 0.0f);
}

// A dome stands on the lowest of its lowest row's points: no row above
// reaches below it, at any frequency, for either polyhedron.
TEST(GeodesicSphere, EachRowsLowestPointLiesBelowEveryPointOfTheRowsAbove) {
  StructureParams params;
  const auto room = std::make_unique<GeodesicPoints>();
  for (const Polyhedron polyhedron : {Polyhedron::Icosahedron, Polyhedron::Octahedron}) {
    for (int f = 1; f <= kGeodesicFrequencyCapacity; ++f) {
      const GeodesicBreakdown breakdown(polyhedron, f);
      const auto points = BuildGeodesicPoints(breakdown, breakdown.Rows() - 1, params, *room).points;
      float above = points[0].y;  // the lowest of the rows so far
      std::size_t at = 0;
      for (int row = 0; row < breakdown.Rows(); ++row) {
        float lowest = points[at].y;
        for (int place = 0; place < breakdown.PointsIn(row); ++place)
          lowest = std::min(lowest, points[at++].y);
        if (row > 0) {
          ASSERT_LT(lowest, above) << "frequency " << f << ", row " << row;
        }
        above = lowest;
      }
      ASSERT_EQ(at, points.size());
    }
  }
}

}  // namespace
}  // namespace varlok
