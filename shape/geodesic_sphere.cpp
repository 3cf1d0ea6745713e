#include "shape/geodesic_sphere.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "arithmetic/extended.h"
#include "arithmetic/extended_square_root.h"
#include "base/started_thread.h"
#include "shape/stored_single.h"

namespace varlok {
namespace {

// A point's direction in whole numbers and three irrationals: the
// icosahedron's vertices times sqrt 5 are, each coordinate in closed form,
// the top (0, sqrt 5, 0), the upper ring (2 cos a, 1, 2 sin a) at
// a = 72 s, the lower ring (2 cos a, -1, 2 sin a) at a = 36 + 72 s. Each
// 2 cos a is (alpha + beta sqrt 5) / 2 and each 2 sin a is
// (g1 k1 + g2 k2) / 2, with k1 = sqrt(10 + 2 sqrt 5) and
// k2 = sqrt(10 - 2 sqrt 5). A point (x, y, z) of the breakdown is then
//   x = (alpha + beta sqrt 5) / 2, y = pole sqrt 5 + ring, z = (g1 k1 + g2 k2) / 2
// for the sums of its vertices' whole numbers times their weights; since
// k1 k2 = 4 sqrt 5, four times its squared length is M + N sqrt 5 for whole
// numbers M and N. The octahedron's vertices are whole already: x = alpha,
// y = ring, z = g1, its squared length M.
struct WholeDirection {
  int64_t alpha = 0, beta = 0, g1 = 0, g2 = 0, ring = 0, pole = 0;
  int64_t m = 0, n = 0;
};

struct IcosahedronVertex {
  int8_t alpha, beta;  // 2 cos
  int8_t g1, g2;       // 2 sin
  int8_t ring;         // the height without sqrt 5: 1, -1, or 0 at a pole
  int8_t pole;         // the height's sqrt 5 part: 1 at the top, -1 at the bottom
};

// clang-format off
constexpr IcosahedronVertex kIcosahedron[12] = {
    {0, 0, 0, 0, 0, 1},
    {4, 0, 0, 0, 1, 0}, {-1, 1, 1, 0, 1, 0}, {-1, -1, 0, 1, 1, 0}, {-1, -1, 0, -1, 1, 0}, {-1, 1, -1, 0, 1, 0},
    {1, 1, 0, 1, -1, 0}, {1, -1, 1, 0, -1, 0}, {-4, 0, 0, 0, -1, 0}, {1, -1, -1, 0, -1, 0}, {1, 1, 0, -1, -1, 0},
    {0, 0, 0, 0, 0, -1},
};
// The octahedron's: the top, +x, +z, -x, -z, the bottom, as (alpha, ring, g1).
constexpr int8_t kOctahedron[6][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {0, -1, 0}};
// clang-format on

WholeDirection WholeDirectionOf(bool icosahedron, const VertexWeights& w) {
  WholeDirection d;
  for (int i = 0; i < 3; ++i) {
    const int64_t weight = w.weight[i];
    if (icosahedron) {
      const IcosahedronVertex& v = kIcosahedron[w.vertex[i]];
      d.alpha += weight * v.alpha;
      d.beta += weight * v.beta;
      d.g1 += weight * v.g1;
      d.g2 += weight * v.g2;
      d.ring += weight * v.ring;
      d.pole += weight * v.pole;
    } else {
      d.alpha += weight * kOctahedron[w.vertex[i]][0];
      d.ring += weight * kOctahedron[w.vertex[i]][1];
      d.g1 += weight * kOctahedron[w.vertex[i]][2];
    }
  }
  if (icosahedron) {
    d.m = d.alpha * d.alpha + 5 * d.beta * d.beta + 20 * d.pole * d.pole + 4 * d.ring * d.ring +
          10 * (d.g1 * d.g1 + d.g2 * d.g2);
    d.n = 2 * d.alpha * d.beta + 8 * d.pole * d.ring + 2 * d.g1 * d.g1 - 2 * d.g2 * d.g2 + 8 * d.g1 * d.g2;
  } else {
    d.m = d.alpha * d.alpha + d.ring * d.ring + d.g1 * d.g1;
  }
  return d;
}

struct Scaled {
  Extended x, y, z;
};

// Onto the unit sphere, then scaled by the semi-axes. The factors for a
// squared length are worked out once: the points of one length (images of
// each other under the polyhedron's symmetries) share M and N exactly.
class Projection {
 public:
  Projection(Polyhedron polyhedron, const StructureParams& params)
      : icosahedron_(polyhedron == Polyhedron::Icosahedron),
        root5_(SquareRoot(Extended(5))),
        rootPlus_(SquareRoot(Extended(10) + Extended(2) * root5_)),
        rootMinus_(SquareRoot(Extended(10) - Extended(2) * root5_)),
        radiusX_(params.baseRadiusX),
        height_(params.height),
        radiusZ_(params.baseRadiusZ) {}

  Scaled Of(const VertexWeights& weights) {
    const WholeDirection d = WholeDirectionOf(icosahedron_, weights);
    return Scale(d, FactorsOf(d.m, d.n), Height(d));
  }

  // The points of a row round the axis, those places for which wanted(place)
  // holds, to put(place, point). Each sector is the one before it turned by
  // a fifth (a quarter) of a turn, so the same places of every sector lie at
  // the same length; and the whole row lies in one plane, at the same height
  // before projection.
  template <typename Wanted, typename Put>
  void Row(const GeodesicBreakdown& breakdown, int row, Wanted&& wanted, Put&& put) {
    const int perSector = breakdown.PerSector(row);
    if (perSector == 0) {
      put(0, Of(breakdown.WeightsOf(row, 0, 0)));
      return;
    }
    rowFactors_.clear();
    for (int j = 0; j < perSector; ++j) {
      const WholeDirection d = WholeDirectionOf(icosahedron_, breakdown.WeightsOf(row, 0, j));
      rowFactors_.push_back(&FactorsOf(d.m, d.n));
    }
    const Extended height = Height(WholeDirectionOf(icosahedron_, breakdown.WeightsOf(row, 0, 0)));
    for (int s = 0; s < breakdown.Sectors(); ++s) {
      for (int j = 0; j < perSector; ++j) {
        const int place = s * perSector + j;
        if (!wanted(place)) continue;
        put(place,
            Scale(WholeDirectionOf(icosahedron_, breakdown.WeightsOf(row, s, j)), *rowFactors_[j], height));
      }
    }
  }

 private:
  struct Factors {
    Extended x, y, z;
  };

  // The direction's height, before it is scaled.
  Extended Height(const WholeDirection& d) const {
    return icosahedron_ ? Extended(d.pole) * root5_ + Extended(d.ring) : Extended(d.ring);
  }

  Scaled Scale(const WholeDirection& d, const Factors& f, const Extended& height) const {
    if (!icosahedron_) return {Extended(d.alpha) * f.x, height * f.y, Extended(d.g1) * f.z};
    // (x, y, z) / |p| = (2 x, 2 y, 2 z) / sqrt(M + N sqrt 5), the halves of x and z cancelled.
    return {(Extended(d.alpha) + Extended(d.beta) * root5_) * f.x, height * f.y,
            (Extended(d.g1) * rootPlus_ + Extended(d.g2) * rootMinus_) * f.z};
  }

  const Factors& FactorsOf(int64_t m, int64_t n) {
    const uint64_t key = static_cast<uint64_t>(m) << 32 | static_cast<uint32_t>(n);
    const auto found = factors_.find(key);
    if (found != factors_.end()) return found->second;
    const Extended squared = icosahedron_ ? Extended(m) + Extended(n) * root5_ : Extended(m);
    const Extended inverse = Extended(1) / SquareRoot(squared);
    const Extended y = icosahedron_ ? inverse * Extended(2) : inverse;
    return factors_.emplace(key, Factors{inverse * radiusX_, y * height_, inverse * radiusZ_}).first->second;
  }

  bool icosahedron_;
  Extended root5_, rootPlus_, rootMinus_;
  Extended radiusX_, height_, radiusZ_;
  // Node-based: the factors stay where they are as more come.
  std::unordered_map<uint64_t, Factors> factors_;
  std::vector<const Factors*> rowFactors_;
};

// The lowest of the points of rows 0 to keptRows, scaled: one of the
// lowest row's. Each row's lowest point lies below the lowest of the row
// above (the tests check it for every frequency).
// Of a point and its mirror image across the plane z = 0, the one worked out.
bool WorkedOut(const GeodesicBreakdown& breakdown, int row, int place) {
  return breakdown.MirrorOf(row, place) >= place;
}

Extended LowestPoint(const GeodesicBreakdown& breakdown, int keptRows, Projection& projection) {
  std::optional<Extended> lowest;
  projection.Row(
      breakdown, keptRows, [&](int place) { return WorkedOut(breakdown, keptRows, place); },
      [&](int, const Scaled& p) {
        if (!lowest || p.y < *lowest) lowest = p.y;
      });
  return *lowest;
}

// A single, never -0: a coordinate of 0 is written as every other 0 is. A
// dome raised past the largest single ends the run as an overflow.
float Stored(const Extended& value) { return StoreSingle(value) + 0.0f; }

// The points of a row into points, each a single raised by lowest. Of a
// point and its mirror image one is worked out; the other's z is exactly its
// negation: the polyhedron's whole numbers mirror exactly, and rounding is
// symmetric in every step.
void WorkOutRow(const GeodesicBreakdown& breakdown, int row, Projection& projection, const Extended& lowest,
                NodePoint* points) {
  projection.Row(
      breakdown, row, [&](int place) { return WorkedOut(breakdown, row, place); },
      [&](int place, const Scaled& p) {
        points[place] = NodePoint{Stored(p.x), Stored(p.y - lowest), Stored(p.z)};
      });
  for (int place = 0; place < breakdown.PointsIn(row); ++place) {
    if (WorkedOut(breakdown, row, place)) continue;
    const NodePoint& image = points[breakdown.MirrorOf(row, place)];
    points[place] = NodePoint{image.x, image.y, 0.0f - image.z};
  }
}

// From these many points a dome's are worked out on up to kMostThreads
// threads: a 60V sphere's take about 2 ms on one.
constexpr std::size_t kThreadFrom = 8000;
constexpr unsigned kMostThreads = 4;

}  // namespace

GeodesicDomePoints BuildGeodesicPoints(const GeodesicBreakdown& breakdown, int keptRows,
                                       const StructureParams& params, GeodesicPoints& storage) {
  const Extended lowest = [&] {
    Projection projection(breakdown.Shape(), params);
    return LowestPoint(breakdown, keptRows, projection);
  }();
  const std::size_t total = breakdown.PointsBefore(keptRows + 1);
  // The rows in parts of about as many points each, one after the other.
  const int parts = total < kThreadFrom
                        ? 1
                        : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads));
  std::vector<int> partFrom{0};
  for (int row = 0, part = 1; row <= keptRows && part < parts; ++row) {
    if (breakdown.PointsBefore(row) * static_cast<std::size_t>(parts) >=
        total * static_cast<std::size_t>(part)) {
      partFrom.push_back(row);
      ++part;
    }
  }
  partFrom.push_back(keptRows + 1);
  const auto workOut = [&](std::size_t part) {
    Projection projection(breakdown.Shape(), params);
    for (int row = partFrom[part]; row < partFrom[part + 1]; ++row) {
      WorkOutRow(breakdown, row, projection, lowest, storage.points.data() + breakdown.PointsBefore(row));
    }
  };
  // Every part but the first on a thread of its own where one can be
  // started, else on this one: the points are the same either way.
  std::vector<std::exception_ptr> failures(partFrom.size() - 1);
  {
    std::vector<std::jthread> threads;
    for (std::size_t part = 1; part + 1 < partFrom.size(); ++part) {
      const auto guarded = [&, part] {
        try {
          workOut(part);
        } catch (...) {
          failures[part] = std::current_exception();
        }
      };
      std::jthread thread = Started(guarded);
      if (thread.joinable()) {
        threads.push_back(std::move(thread));
      } else {
        guarded();
      }
    }
    try {
      workOut(0);
    } catch (...) {
      failures[0] = std::current_exception();
    }
  }
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  return {std::span<const NodePoint>(storage.points.data(), total), (-lowest).ToDouble()};
}

}  // namespace varlok
