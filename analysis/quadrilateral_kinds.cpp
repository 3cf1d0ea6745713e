/*
 * Measures four-cornered cells, turns away degenerate or bent ones, and counts each flat one under
 * a kind with matching sides and diagonals. Add tries the kind last counted, then the kinds whose
 * perimeter falls in the same or a neighbouring bucket, and appends a new kind when none matches.
 * The cell is turned through its eight orders for each comparison, while a kind keeps one fixed
 * order. buckets_ and recent_ hold indices into kinds_, so a kind must keep its place once it is
 * added.
 */
#include "analysis/quadrilateral_kinds.h"

#include <algorithm>
#include <cmath>

#include "analysis/cut_list_tolerance.h"
#include "base/portable_angles.h"

namespace varlok {
namespace {

constexpr double kDegreesPerRadian = 57.295779513082320876798154814105;

// The angle between two directions from one corner, in degrees.
double CornerAngle(const Vector3& a, const Vector3& b) {
  const double lengths = Length(a) * Length(b);
  // A direction of no length has no angle; 0 stands in and the division by zero is avoided.
  if (!(lengths > 0)) return 0;
  // Rounding can push the quotient just past 1 or -1, where the arc cosine has no value.
  return PortableAcos(std::clamp(Dot(a, b) / lengths, -1.0, 1.0)) * kDegreesPerRadian;
}

// The tolerance is taken of the larger length, so swapping the two gives the same answer.
bool Near(double kind, double cell) {
  return !(std::fabs(cell - kind) > kLengthTolerance * std::max(cell, kind));
}

}  // namespace

double QuadrilateralKinds::DiagonalGap(const std::array<Vector3, 4>& c) {
  // Perpendicular to both diagonals: any step from one line to the other, measured along it, is
  // their gap. A unit square with corner 1 raised by 0.2 gives about 0.1.
  const Vector3 normal = Cross(Minus(c[2], c[0]), Minus(c[3], c[1]));
  const double size = Length(normal);
  // Parallel diagonals span no plane; an infinite gap makes Add refuse the cell.
  if (!(size > 0)) return INFINITY;
  return std::fabs(Dot(Minus(c[1], c[0]), normal)) / size;
}

QuadrilateralKinds::Measures QuadrilateralKinds::Turned(const Measures& m, int start, int way) {
  // Corner j of the turned cell is corner start + way * j of the cell.
  Measures turned;
  for (int j = 0; j < 4; ++j) {
    // The remainder of a negative number is negative in C++, hence the + 4: start 0, way -1, j 3
    // gives -3, then 1.
    const int from = ((start + way * j) % 4 + 4) % 4;
    // The side from corner from on, the way it turns.
    turned.sides[static_cast<std::size_t>(j)] =
        m.sides[static_cast<std::size_t>(way > 0 ? from : (from + 3) % 4)];
  }
  turned.diagonals = {m.diagonals[static_cast<std::size_t>(start % 2)],
                      m.diagonals[static_cast<std::size_t>((start + 1) % 2)]};
  return turned;
}

bool QuadrilateralKinds::Matches(const Measures& kind, const Measures& cell) {
  for (int i = 0; i < 4; ++i) {
    if (!Near(kind.sides[static_cast<std::size_t>(i)], cell.sides[static_cast<std::size_t>(i)])) return false;
  }
  return Near(kind.diagonals[0], cell.diagonals[0]) && Near(kind.diagonals[1], cell.diagonals[1]);
}

int32_t QuadrilateralKinds::BucketOf(const Measures& m) {
  const double perimeter = m.sides[0] + m.sides[1] + m.sides[2] + m.sides[3];
  if (!(perimeter > 0)) return 0;
  // Buckets are 2 tolerances wide in the logarithm of the perimeter. Sides within one tolerance
  // shift it by about one tolerance at most, so a match lies no further than the next bucket.
  return static_cast<int32_t>(std::lround(std::floor(std::log(perimeter) / (2 * kLengthTolerance))));
}

bool QuadrilateralKinds::Add(const QuadrilateralSlots& slots, const std::array<Vector3, 4>& c) {
  Measures cell;
  for (int i = 0; i < 4; ++i) cell.sides[static_cast<std::size_t>(i)] = Length(Minus(c[(i + 1) % 4], c[i]));
  cell.diagonals = {Length(Minus(c[2], c[0])), Length(Minus(c[3], c[1]))};
  const double longer = std::max(cell.diagonals[0], cell.diagonals[1]);
  // The negated comparison also refuses a gap that is not a number.
  if (*std::min_element(cell.sides.begin(), cell.sides.end()) <= 0 ||
      !(DiagonalGap(c) <= kLengthTolerance * longer))
    return false;
  const double area = Length(Cross(Minus(c[2], c[0]), Minus(c[3], c[1]))) / 2;

  const auto matchesKind = [&](std::size_t k) {
    const Measures kind{kinds_[k].sides, kinds_[k].diagonals};
    for (const int way : {1, -1}) {
      for (int start = 0; start < 4; ++start) {
        if (Matches(kind, Turned(cell, start, way))) return true;
      }
    }
    return false;
  };
  std::size_t found = kinds_.size();
  if (recent_ < kinds_.size() && matchesKind(recent_)) found = recent_;
  const int32_t bucket = BucketOf(cell);
  for (const int32_t near : {bucket, bucket - 1, bucket + 1}) {
    if (found != kinds_.size()) break;
    const auto at = buckets_.find(near);
    if (at == buckets_.end()) continue;
    for (const uint32_t k : at->second) {
      if (matchesKind(k)) {
        found = k;
        break;
      }
    }
  }
  if (found == kinds_.size()) {
    // Its own kind, from the corner and the way round whose sides come least in order.
    int bestStart = 0, bestWay = 1;
    Measures best = cell;
    for (const int way : {1, -1}) {
      for (int start = 0; start < 4; ++start) {
        const Measures turned = Turned(cell, start, way);
        // Strictly less, so the first of equal orders stays: sides 3, 2, 3, 2 become 2, 3, 2, 3
        // from corner 1, way 1.
        if (turned.sides < best.sides) {
          best = turned;
          bestStart = start;
          bestWay = way;
        }
      }
    }
    Kind kind{{}, best.sides, best.diagonals, {}, area, 0, 0};
    std::array<Vector3, 4> corners;
    for (int j = 0; j < 4; ++j) {
      const int from = ((bestStart + bestWay * j) % 4 + 4) % 4;
      kind.slots[static_cast<std::size_t>(j)] = slots[static_cast<std::size_t>(from)];
      corners[static_cast<std::size_t>(j)] = c[static_cast<std::size_t>(from)];
    }
    for (int j = 0; j < 4; ++j) {
      const Vector3& at = corners[static_cast<std::size_t>(j)];
      kind.angles[static_cast<std::size_t>(j)] =
          CornerAngle(Minus(corners[static_cast<std::size_t>((j + 3) % 4)], at),
                      Minus(corners[static_cast<std::size_t>((j + 1) % 4)], at));
    }
    kinds_.push_back(kind);
    // found is still the size before the push, which is the new kind's index.
    buckets_[BucketOf(best)].push_back(static_cast<uint32_t>(found));
  }
  Kind& kind = kinds_[found];
  ++kind.count;
  kind.total += area;
  recent_ = found;
  return true;
}

}  // namespace varlok
