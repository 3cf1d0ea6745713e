/*
 * Turns the rows of a geodesic breakdown into links, nodes and panes by index, leaving the dome's
 * points where they are. The builder walks each strip between two neighbouring rows sector by
 * sector, and one walk yields either links or panes, chosen at compile time. Elements gather in
 * the lists in the order they are added, so the loop order here is the order of the structure.
 */
#include "structure/geodesic_structure.h"

#include "structure/structure_lists.h"

namespace varlok {
namespace {

// The place of every point of a row, wrapping round.
class RowPoints {
 public:
  RowPoints(const GeodesicBreakdown& breakdown, int row)
      : first_(breakdown.PointsBefore(row)), count_(breakdown.PointsIn(row)) {}
  // A place equal to the count comes back to the first point: in a row of 10 starting at 6, place
  // 10 gives point 6. In a row of one point, every place gives that point.
  PointIndex operator()(int place) const { return static_cast<PointIndex>(first_ + place % count_); }
  int Count() const { return count_; }

 private:
  std::size_t first_;
  int count_;
};

class GeodesicBuilder {
 public:
  GeodesicBuilder(const GeodesicBreakdown& breakdown, StructureLists& lists)
      : breakdown_(breakdown), lists_(lists) {}

  void Ring(int row) {
    const RowPoints p(breakdown_, row);
    // A row of a single point would be linked to itself.
    if (p.Count() < 2) return;
    for (int q = 0; q < p.Count(); ++q) lists_.AddLink(p(q), p(q + 1));
  }

  // The links (or the panes) between row and row + 1.
  template <bool Links>
  void Strip(int row) {
    const RowPoints u(breakdown_, row), l(breakdown_, row + 1);
    const int sectors = breakdown_.Sectors();
    switch (breakdown_.StripBelow(row)) {
      case GeodesicBreakdown::Strip::TopCap: {
        const int r = breakdown_.PerSector(row);
        for (int s = 0; s < sectors; ++s) {
          // The lower row has one more point per sector than the upper, so the two offsets drift
          // apart: with r = 2, sector 1 starts at place 2 above and 3 below. It then holds three
          // triangles pointing up and two pointing down. The last sector's closing corners run
          // past the row's end and wrap to place 0.
          const int a = s * r, b = s * (r + 1);
          for (int j = 0; j <= r; ++j) {
            Triangle<Links>({u(a + j), l(b + j + 1), l(b + j)}, u(a + j), l(b + j));
            if (j < r) Triangle<Links>({u(a + j), u(a + j + 1), l(b + j + 1)}, u(a + j), l(b + j + 1));
          }
        }
        break;
      }
      case GeodesicBreakdown::Strip::Band:
        // One count serves both rows, so the band closes only where they hold equally many points.
        for (int q = 0; q < u.Count(); ++q) {
          Triangle<Links>({u(q), u(q + 1), l(q)}, u(q), l(q));
          Triangle<Links>({u(q + 1), l(q + 1), l(q)}, u(q + 1), l(q));
        }
        break;
      case GeodesicBreakdown::Strip::BottomCap: {
        const int m = breakdown_.PerSector(row);
        for (int s = 0; s < sectors; ++s) {
          // The mirror of the top cap: with m = 2, sector 1 starts at place 2 above and 1 below,
          // and holds two triangles pointing down and one pointing up. With m = 1 the step below
          // is 0, so each sector meets at the same lower point.
          const int a = s * m, b = s * (m - 1);
          for (int j = 0; j < m; ++j) {
            Triangle<Links>({u(a + j), u(a + j + 1), l(b + j)}, u(a + j), l(b + j));
            if (j < m - 1) Triangle<Links>({u(a + j + 1), l(b + j + 1), l(b + j)}, u(a + j + 1), l(b + j));
          }
        }
        break;
      }
    }
  }

 private:
  // A triangle of a strip, its corners turning outwards, and the link down
  // it shares with the triangle before it.
  template <bool Links>
  void Triangle(const PaneCorners& corners, PointIndex upper, PointIndex lower) {
    if constexpr (Links) {
      lists_.AddLink(upper, lower);
    } else {
      lists_.AddPane(corners);
    }
  }

  const GeodesicBreakdown& breakdown_;
  StructureLists& lists_;
};

}  // namespace

Structure BuildGeodesicStructure(const StructureParams& params, const GeodesicBreakdown& breakdown,
                                 const GeodesicDomePoints& dome, const StructureStorage& storage) {
  const std::span<const NodePoint> points = dome.points;
  StructureLists lists(storage);
  GeodesicBuilder builder(breakdown, lists);
  // The geodesic parameters must be present here.
  const int keptRows = params.geodesic->keptRows;
  Structure structure;
  structure.sections = {params.withLinks, params.withNodes, params.withPanes};
  structure.bodyPaneKind = PaneKind::Triangle;
  structure.points = points;
  structure.surface = {NodeSurface::Shape::Ellipsoid,
                       params.baseRadiusX,
                       params.baseRadiusZ,
                       params.height,
                       dome.centreY,
                       params.baseRadiusX,
                       params.baseRadiusZ};
  if (params.withLinks) {
    // The last row kept gets its ring but no strip or break: with keptRows = 3 there are rings 0
    // to 3 and strips 0 to 2.
    for (int row = 0; row <= keptRows; ++row) {
      builder.Ring(row);
      if (row == keptRows) break;
      builder.Strip<true>(row);
      lists.BreakRow();
    }
  }
  if (params.withNodes) {
    for (std::size_t p = 0; p < points.size(); ++p) lists.AddNode(static_cast<PointIndex>(p));
  }
  if (params.withPanes) {
    for (int row = 0; row < keptRows; ++row) builder.Strip<false>(row);
  }
  // Taken after everything is added, these marks equal the totals, so the cap ranges are empty.
  structure.capLinksFrom = lists.LinkCount();
  structure.capNodesFrom = lists.NodeCount();
  structure.capPanesFrom = lists.PaneCount();
  lists.FillIn(structure);
  return structure;
}

}  // namespace varlok
