/*
 * Builds a dome's or column's structure on the points already in the node grid. The points are
 * first brought to the stride that the builders index by, and a dome's apex is put after them.
 * Links, nodes and panes then follow in turn, each section's body before its cap, because the mark
 * between the two is simply the count reached so far.
 */
#include "structure/lattice_structure.h"


#include "structure/lattice_rings.h"
#include "structure/structure_lists.h"

namespace varlok {

namespace {

// The grid holds its rings side by side, H points each: spread to stride
// points each, the places past H (0, 0, 0). From the last ring down, no
// point is written over before it is moved.
void SpreadRings(std::span<NodePoint> points, int32_t ringCount, int32_t sectors, int32_t stride) {
  // With one sector and stride 3, ring 2's point moves from place 1 to 3 before ring 1's padding
  // clears places 1 and 2.
  for (int32_t r = ringCount - 1; r >= 0; --r) {
    for (int32_t s = stride - 1; s >= 0; --s) {
      points[static_cast<std::size_t>(r * stride + s)] =
          s < sectors ? points[static_cast<std::size_t>(r * sectors + s)] : NodePoint{0, 0, 0};
    }
  }
}

}  // namespace

int32_t RingStride(const StructureParams& params) {
  return params.lattice != LatticeKind::Square && params.horizontalSections == 1 ? 3
                                                                                 : params.horizontalSections;
}

Structure BuildLatticeStructure(const StructureParams& params, const GridExtent& extent, NodeGrid& grid,
                                const StructureStorage& storage) {
  StructureLists lists(storage);
  const int32_t stride = RingStride(params);
  const LatticeRings rings{params, extent.ringCount, stride, lists};
  const bool square = params.lattice == LatticeKind::Square;
  const bool dome = params.isDome();
  Structure structure;
  structure.sections = {params.withLinks, params.withNodes, params.withPanes};
  // A square cell is covered by two panes, each half of a quadrilateral.
  structure.bodyPaneKind = square ? PaneKind::QuadrilateralHalf : PaneKind::Triangle;
  const std::size_t gridPoints = static_cast<std::size_t>(extent.ringCount) * stride;
  const std::span<NodePoint> points = grid.Points(gridPoints + (dome ? 1 : 0));
  if (stride > params.horizontalSections) SpreadRings(points, extent.ringCount, params.horizontalSections, stride);
  // The span is one place longer for a dome, so its last place is the one Apex() names: 4 rings of
  // 6 give place 24.
  if (dome) {
    points.back() = NodePoint{0, params.height, 0};
    structure.apex = rings.Apex();
  }
  structure.points = points;
  structure.surface = {dome ? NodeSurface::Shape::Ellipsoid : NodeSurface::Shape::Frustum,
                       params.baseRadiusX,
                       params.baseRadiusZ,
                       params.height,
                       0,
                       dome ? params.baseRadiusX : params.topRadiusX,
                       dome ? params.baseRadiusZ : params.topRadiusZ};

  // The count is read between body and apex links. A square dome with V = 4 and H = 6 has 18 links
  // up and 24 along its rings, so its cap links start at 42. For a column the mark equals the
  // total.
  if (params.withLinks) square ? BuildSquareLinks(rings) : BuildStaggeredLinks(rings);
  structure.capLinksFrom = lists.LinkCount();
  if (params.withLinks && dome) square ? BuildSquareApexLinks(rings) : BuildStaggeredApexLinks(rings);

  if (params.withNodes) square ? BuildSquareNodes(rings) : BuildStaggeredNodes(rings);
  structure.capNodesFrom = lists.NodeCount();
  // A dome's node cap is this one node.
  if (params.withNodes && dome) lists.AddNode(rings.Apex());

  if (params.withPanes) square ? BuildSquarePanes(rings) : BuildStaggeredPanes(rings);
  structure.capPanesFrom = lists.PaneCount();
  if (params.withPanes && dome) BuildCapPanes(rings);

  lists.FillIn(structure);
  return structure;
}

}  // namespace varlok
