#pragma once
// Quadrilateral kinds: the two panes of a cell of the square(ish) lattice
// that lie in one plane, cut as one piece. A cell is flat where its two
// diagonals meet, to within kLengthTolerance of the longer: their lines pass
// at that distance at most. Kinds are cells of the same four sides and two
// diagonals in turn around them, each within the tolerance, whichever corner
// they start from and whichever way they turn (a piece turned over is the
// same template); numbered as they first come, from the base up.

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/vector_ops.h"

namespace varlok {

using QuadrilateralSlots = std::array<uint32_t, 4>;

class QuadrilateralKinds {
 public:
  struct Kind {
    // The corners of its first cell, in turn from the start its sides'
    // lengths come least in order from (the shortest first).
    QuadrilateralSlots slots;
    std::array<double, 4> sides;      // side i from corner i to corner i + 1
    std::array<double, 2> diagonals;  // from corner 0 and from corner 1
    std::array<double, 4> angles;     // at each corner, in degrees
    double area;                      // of the first cell
    uint32_t count;
    double total;  // the area of all
  };

  // Whether the cell with these corners in turn is flat; then it is counted in its kind.
  bool Add(const QuadrilateralSlots& slots, const std::array<Vector3, 4>& corners);
  std::vector<Kind> TakeKinds() { return std::move(kinds_); }

  // The cell's flatness as measured: the distance between its diagonals' lines.
  static double DiagonalGap(const std::array<Vector3, 4>& corners);

 private:
  struct Measures {
    std::array<double, 4> sides;
    std::array<double, 2> diagonals;
  };
  static Measures Turned(const Measures& measures, int start, int way);
  static bool Matches(const Measures& kind, const Measures& cell);
  static int32_t BucketOf(const Measures& measures);

  std::vector<Kind> kinds_;
  std::unordered_map<int32_t, std::vector<uint32_t>> buckets_;  // by perimeter
  std::size_t recent_ = SIZE_MAX;
};

}  // namespace varlok
