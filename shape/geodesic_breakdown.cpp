#include "shape/geodesic_breakdown.h"

namespace varlok {
namespace {

VertexWeights Three(int a, int32_t wa, int b, int32_t wb, int c, int32_t wc) {
  return {{static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<uint8_t>(c)}, {wa, wb, wc}};
}

}  // namespace

GeodesicBreakdown::GeodesicBreakdown(Polyhedron polyhedron, int frequency)
    : polyhedron_(polyhedron),
      frequency_(frequency),
      sectors_(polyhedron == Polyhedron::Icosahedron ? 5 : 4) {}

int GeodesicBreakdown::Lower(int sector) const {
  const int s = sector % sectors_;
  return polyhedron_ == Polyhedron::Icosahedron ? 1 + sectors_ + s : 1 + s;
}

int GeodesicBreakdown::PerSector(int row) const {
  const int bottom = BottomCapFrom();
  if (row <= frequency_) return row;
  if (row < bottom) return frequency_;
  return frequency_ - (row - bottom);
}

std::size_t GeodesicBreakdown::PointsBefore(int row) const {
  std::size_t count = 0;
  for (int r = 0; r < row; ++r) count += static_cast<std::size_t>(PointsIn(r));
  return count;
}

GeodesicBreakdown::Strip GeodesicBreakdown::StripBelow(int row) const {
  if (row < frequency_) return Strip::TopCap;
  return row < BottomCapFrom() ? Strip::Band : Strip::BottomCap;
}

VertexWeights GeodesicBreakdown::WeightsOf(int row, int s, int j) const {
  const int f = frequency_;
  const int bottom = BottomCapFrom();
  const int bottomVertex = Vertices() - 1;
  const auto upper = [&](int sector) { return 1 + sector % sectors_; };
  if (row == 0) return Three(0, f, 0, 0, 0, 0);
  if (row == Rows() - 1) return Three(bottomVertex, f, 0, 0, 0, 0);
  const int perSector = PerSector(row);
  if (row <= f) {
    // On the top face s: (F - r) T + (r - j) U(s) + j U(s + 1).
    return Three(0, f - row, upper(s), row - j, upper(s + 1), j);
  }
  if (row < bottom) {
    // Level k of the band, across the face U(s) U(s + 1) L(s) pointing down,
    // then the face U(s + 1) L(s) L(s + 1) pointing up.
    const int k = row - f;
    if (j <= f - k) return Three(upper(s), f - k - j, upper(s + 1), j, Lower(s), k);
    const int m = j - (f - k);
    return Three(upper(s + 1), f - k, Lower(s), k - m, Lower(s + 1), m);
  }
  // On the bottom face s: (m - j) L(s) + j L(s + 1) + (F - m) B.
  return Three(Lower(s), perSector - j, Lower(s + 1), j, bottomVertex, f - perSector);
}

}  // namespace varlok
