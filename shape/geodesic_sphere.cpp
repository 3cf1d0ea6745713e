#include "shape/geodesic_sphere.h"

#include "arithmetic/extended.h"
#include "arithmetic/extended_square_root.h"

namespace varlok {
namespace {

struct Direction {
  Extended x, y, z;
};

// The icosahedron's vertices times sqrt 5, each coordinate in closed form:
// the top (0, sqrt 5, 0), the upper ring (2 cos a, 1, 2 sin a) at a = 72 s,
// the lower ring (2 cos a, -1, 2 sin a) at a = 36 + 72 s. Each 2 cos a is
// (alpha + beta sqrt 5) / 2 and each 2 sin a is
// (g1 sqrt(10 + 2 sqrt 5) + g2 sqrt(10 - 2 sqrt 5)) / 2: a point's
// coordinates are whole-number sums of these, rounded only in the last few
// steps, so that a mirrored point is exactly the mirror image.
struct IcosahedronVertex {
  int8_t alpha, beta;  // 2 cos
  int8_t g1, g2;       // 2 sin
  int8_t y;            // the height without sqrt 5: 1, -1, or 0 at a pole
  int8_t pole;         // the height's sqrt 5 part: 1 at the top, -1 at the bottom
};

// clang-format off
constexpr IcosahedronVertex kIcosahedron[12] = {
    {0, 0, 0, 0, 0, 1},
    {4, 0, 0, 0, 1, 0}, {-1, 1, 1, 0, 1, 0}, {-1, -1, 0, 1, 1, 0}, {-1, -1, 0, -1, 1, 0}, {-1, 1, -1, 0, 1, 0},
    {1, 1, 0, 1, -1, 0}, {1, -1, 1, 0, -1, 0}, {-4, 0, 0, 0, -1, 0}, {1, -1, -1, 0, -1, 0}, {1, 1, 0, -1, -1, 0},
    {0, 0, 0, 0, 0, -1},
};
// The octahedron's: the top, +x, +z, -x, -z, the bottom.
constexpr int8_t kOctahedron[6][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {0, -1, 0}};
// clang-format on

class PointDirections {
 public:
  explicit PointDirections(Polyhedron polyhedron)
      : icosahedron_(polyhedron == Polyhedron::Icosahedron),
        root5_(SquareRoot(Extended(5))),
        rootPlus_(SquareRoot(Extended(10) + Extended(2) * root5_)),
        rootMinus_(SquareRoot(Extended(10) - Extended(2) * root5_)) {}

  // The direction of a point, at a length of its own.
  Direction Of(const VertexWeights& w) const {
    int64_t alpha = 0, beta = 0, g1 = 0, g2 = 0, y = 0, pole = 0;
    for (int i = 0; i < 3; ++i) {
      const int64_t weight = w.weight[i];
      if (icosahedron_) {
        const IcosahedronVertex& v = kIcosahedron[w.vertex[i]];
        alpha += weight * v.alpha;
        beta += weight * v.beta;
        g1 += weight * v.g1;
        g2 += weight * v.g2;
        y += weight * v.y;
        pole += weight * v.pole;
      } else {
        alpha += weight * kOctahedron[w.vertex[i]][0];
        y += weight * kOctahedron[w.vertex[i]][1];
        g1 += weight * kOctahedron[w.vertex[i]][2];
      }
    }
    if (!icosahedron_) return {Extended(alpha), Extended(y), Extended(g1)};
    const Extended half = Extended::FromParts(uint64_t{1} << 63, -64);
    return {(Extended(alpha) + Extended(beta) * root5_) * half, Extended(pole) * root5_ + Extended(y),
            (Extended(g1) * rootPlus_ + Extended(g2) * rootMinus_) * half};
  }

 private:
  bool icosahedron_;
  Extended root5_, rootPlus_, rootMinus_;
};

struct Scaled {
  Extended x, y, z;
};

class Projection {
 public:
  Projection(const GeodesicBreakdown& breakdown, const StructureParams& params)
      : directions_(breakdown.Shape()),
        radiusX_(params.baseRadiusX),
        height_(params.height),
        radiusZ_(params.baseRadiusZ),
        circumradius_(directions_.Of(breakdown.WeightsOf(0, 0)).y),
        // Less than the polyhedron's inradius over its circumradius (0.7947
        // and 0.5774): no point of a face lies nearer the centre.
        nearest_(breakdown.Shape() == Polyhedron::Icosahedron ? 0.79 : 0.57) {}

  // On the unit sphere, then scaled by the semi-axes.
  Scaled Of(const VertexWeights& weights) const {
    const Direction d = directions_.Of(weights);
    const Extended inverse = Extended(1) / SquareRoot(d.x * d.x + d.y * d.y + d.z * d.z);
    return {d.x * inverse * radiusX_, d.y * inverse * height_, d.z * inverse * radiusZ_};
  }

  // No point of a row, scaled, lies lower than this: its plane's height
  // over the circumradius, divided by the nearest a face comes to the
  // centre where the plane lies below it.
  Extended LowestBound(const VertexWeights& weights) const {
    const Extended plane = directions_.Of(weights).y / circumradius_;
    return (plane.isNegative() ? plane / nearest_ : plane) * height_;
  }

 private:
  PointDirections directions_;
  Extended radiusX_, height_, radiusZ_;
  Extended circumradius_;
  Extended nearest_;
};

// The lowest of the points of rows 0 to keptRows, scaled. The rows' planes
// lie one below the other, but their points, projected, can reach below the
// next row's: the rows are searched from the lowest up until one cannot.
Extended LowestPoint(const GeodesicBreakdown& breakdown, int keptRows, const Projection& projection) {
  Extended lowest = projection.Of(breakdown.WeightsOf(keptRows, 0)).y;
  for (int row = keptRows; row >= 0; --row) {
    if (row < keptRows && !(projection.LowestBound(breakdown.WeightsOf(row, 0)) < lowest)) break;
    for (int place = 0; place < breakdown.PointsIn(row); ++place) {
      const Extended y = projection.Of(breakdown.WeightsOf(row, place)).y;
      if (y < lowest) lowest = y;
    }
  }
  return lowest;
}

// A single, never -0: a coordinate of 0 is written as every other 0 is.
float Stored(const Extended& value) { return value.ToSingle() + 0.0f; }

}  // namespace

std::span<const NodePoint> BuildGeodesicPoints(const GeodesicBreakdown& breakdown, int keptRows,
                                               const StructureParams& params, GeodesicPoints& storage) {
  const Projection projection(breakdown, params);
  const Extended lowest = LowestPoint(breakdown, keptRows, projection);
  std::size_t at = 0;
  for (int row = 0; row <= keptRows; ++row) {
    for (int place = 0; place < breakdown.PointsIn(row); ++place) {
      const Scaled p = projection.Of(breakdown.WeightsOf(row, place));
      storage.points[at++] = NodePoint{Stored(p.x), Stored(p.y - lowest), Stored(p.z)};
    }
  }
  return std::span<const NodePoint>(storage.points.data(), at);
}

}  // namespace varlok
