#include "structure/lattice_structure.h"

#include <algorithm>

#include "structure/lattice_rings.h"
#include "structure/structure_lists.h"

namespace varlok {

int32_t RingStride(const StructureParams& params) {
  return params.lattice != LatticeKind::Square && params.horizontalSections == 1 ? 3
                                                                                 : params.horizontalSections;
}

Structure BuildLatticeStructure(const StructureParams& params, const GridExtent& extent, const NodeGrid& grid,
                                const StructureStorage& storage) {
  StructureLists lists(storage);
  const int32_t stride = RingStride(params);
  const LatticeRings rings{params, extent.ringCount, stride, lists};
  const bool square = params.lattice == LatticeKind::Square;
  const bool dome = params.isDome();
  Structure structure;
  structure.sections = {params.withLinks, params.withNodes, params.withPanes};
  structure.bodyPaneKind = square ? PaneKind::QuadrilateralHalf : PaneKind::Triangle;
  const std::size_t gridPoints = static_cast<std::size_t>(extent.ringCount) * stride;
  const std::span<NodePoint> points = storage.points().first(gridPoints + (dome ? 1 : 0));
  for (int32_t r = 1; r <= extent.ringCount; ++r) {
    // Past H the grid holds (0, 0, 0): the points a staggered ring of one sector reaches.
    const std::span<const NodePoint> ring = grid.Ring(r);
    std::copy_n(ring.begin(), stride, points.begin() + static_cast<std::ptrdiff_t>(rings.At(r, 1)));
  }
  if (dome) {
    points.back() = NodePoint{0, params.height, 0};
    structure.apex = rings.Apex();
  }
  structure.points = points;

  if (params.withLinks) square ? BuildSquareLinks(rings) : BuildStaggeredLinks(rings);
  structure.capLinksFrom = lists.LinkCount();
  if (params.withLinks && dome) square ? BuildSquareApexLinks(rings) : BuildStaggeredApexLinks(rings);

  if (params.withNodes) square ? BuildSquareNodes(rings) : BuildStaggeredNodes(rings);
  structure.capNodesFrom = lists.NodeCount();
  if (params.withNodes && dome) lists.AddNode(rings.Apex());

  if (params.withPanes) square ? BuildSquarePanes(rings) : BuildStaggeredPanes(rings);
  structure.capPanesFrom = lists.PaneCount();
  if (params.withPanes && dome) BuildCapPanes(rings);

  lists.FillIn(structure);
  return structure;
}

}  // namespace varlok
