#pragma once
// A polyhedron broken down for a geodesic dome (class I): each edge divided
// into F (the frequency) equal parts, each face into F^2 triangles. Its points
// lie in rows, each a plane of the polyhedron across its vertical axis:
// row 0 is its top vertex; the icosahedron has 3F + 1 rows (a top cap, a
// band and a bottom cap of F rows of triangles each), the octahedron 2F + 1.
// A row's points are numbered from the one on the path down the first faces'
// edges (the top vertex, the first upper vertex, the first lower vertex, the
// bottom vertex), turning towards +z. Every point is a whole-number
// combination of at most three of the polyhedron's vertices, its weights
// summing to F.

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/structure_params.h"

namespace varlok {

// The polyhedron's vertices: 0 the top; 1 to S the upper ring, the first at
// azimuth 0; the icosahedron's lower ring S + 1 to 2S, the first at azimuth
// 36 degrees; the bottom last. The octahedron's one ring is both its upper
// and its lower ring.
struct VertexWeights {
  std::array<uint8_t, 3> vertex;
  std::array<int32_t, 3> weight;
};

class GeodesicBreakdown {
 public:
  GeodesicBreakdown(Polyhedron polyhedron, int frequency);

  Polyhedron Shape() const { return polyhedron_; }
  int Frequency() const { return frequency_; }
  // The faces round the top vertex: 5 or 4.
  int Sectors() const { return sectors_; }
  int Rows() const { return GeodesicRows(polyhedron_, frequency_) + 1; }
  // The vertices of the polyhedron: 12 or 6.
  int Vertices() const { return polyhedron_ == Polyhedron::Icosahedron ? 12 : 6; }

  // The points of a row between one sector's edge and the next's; 0 at a pole.
  int PerSector(int row) const;
  // The points of a row: 1 at a pole.
  int PointsIn(int row) const { return row == 0 || row == Rows() - 1 ? 1 : sectors_ * PerSector(row); }
  // The points of rows 0 to row - 1.
  std::size_t PointsBefore(int row) const;

  // The point at place (below PointsIn(row)) of row.
  VertexWeights WeightsOf(int row, int place) const {
    const int perSector = PerSector(row);
    return perSector == 0 ? WeightsOf(row, 0, 0) : WeightsOf(row, place / perSector, place % perSector);
  }
  // The point j places round from sector's edge (j below PerSector(row); both 0 at a pole).
  VertexWeights WeightsOf(int row, int sector, int j) const;

  // The place of the point's mirror image across the plane z = 0 (the
  // plane of the first sector's edge): places run the other way round, from
  // the first sector's edge in the caps of the octahedron and the top cap of
  // the icosahedron, from k places back on the icosahedron's band row k and
  // from a sector back in its bottom cap. A point in the plane is its own.
  int MirrorOf(int row, int place) const {
    const int count = PointsIn(row);
    if (count == 1) return 0;
    int back = 0;
    if (polyhedron_ == Polyhedron::Icosahedron && row > frequency_) {
      back = row < BottomCapFrom() ? row - frequency_ : PerSector(row);
    }
    return ((count - back - place) % count + count) % count;
  }

  // The rows of triangles of a strip's kind, between row and row + 1.
  enum class Strip { TopCap, Band, BottomCap };
  Strip StripBelow(int row) const;
  // The first row of the bottom cap.
  int BottomCapFrom() const { return Rows() - 1 - frequency_; }

 private:
  int Lower(int sector) const;  // the vertex of the lower ring's sector, wrapping round

  Polyhedron polyhedron_;
  int frequency_;
  int sectors_;
};

}  // namespace varlok
