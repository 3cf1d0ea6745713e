#pragma once
// The structure a run writes, built once after the shape: its points, each
// once, and its links, nodes and panes as lists of point indices, in the
// order the include file writes them and with each pane's corners in the
// include file's order. Every output reads it; only its builders know how a
// kind of structure is laid out.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "base/node_point.h"
#include "structure/node_surface.h"

namespace varlok {

// A point's place among the structure's points: every structure varlok
// builds has fewer than 0x10000 of them.
using PointIndex = uint16_t;

struct StructureLink {
  PointIndex p;
  PointIndex q;
};

using PaneCorners = std::array<PointIndex, 3>;

// What a pane is to the builder who cuts it: the half of a quadrilateral cell
// (two of them make one flat piece in the square(ish) lattice), or a triangle
// of its own.
enum class PaneKind { QuadrilateralHalf, Triangle };

// The include file's declared unions, each written when its switch is on,
// whether or not it holds any element.
struct StructureSections {
  bool links = true;
  bool nodes = true;
  bool panes = true;
};

class Structure {
 public:
  std::span<const NodePoint> points;
  std::span<const StructureLink> links;
  std::span<const PointIndex> nodes;
  std::span<const PaneCorners> panes;
  StructureSections sections;
  // The surface the nodes lie on: each hub's axis is its outward normal.
  NodeSurface surface;

  // Where the include file ends a row of links with an empty line: before
  // the link of each of these places, in ascending order.
  std::span<const uint32_t> rowBreaks;

  // A dome closes at its apex, a point of its own (0, height, 0) written by
  // its height alone. The elements that meet there (the cap) come last in
  // each list, from these places on; without an apex each is its list's size.
  std::optional<PointIndex> apex;
  std::size_t capLinksFrom = 0;
  std::size_t capNodesFrom = 0;
  std::size_t capPanesFrom = 0;

  // What each pane before the cap is; the cap's panes are triangles.
  PaneKind bodyPaneKind = PaneKind::Triangle;

  // One bit for each pane, 64 to a word: set where the include file's corner
  // order turns the pane inwards. Every file that cares which way a pane
  // faces turns it outwards by swapping two corners.
  std::span<const uint64_t> inwardPanes;

  bool IsInward(std::size_t pane) const { return (inwardPanes[pane / 64] >> (pane % 64) & 1) != 0; }
  PaneKind KindOf(std::size_t pane) const { return pane < capPanesFrom ? bodyPaneKind : PaneKind::Triangle; }

  // The corners as a mesh takes them, turning outwards: an inward pane's
  // first two corners swapped.
  PaneCorners OutwardCorners(std::size_t pane) const {
    const PaneCorners& c = panes[pane];
    return IsInward(pane) ? PaneCorners{c[1], c[0], c[2]} : c;
  }
  // The raw triangle file's order: the include file's first corner, turning outwards.
  PaneCorners RawCorners(std::size_t pane) const {
    const PaneCorners& c = panes[pane];
    return IsInward(pane) ? PaneCorners{c[0], c[2], c[1]} : c;
  }
  // The cut list's order, measured from the mesh's first corner in the
  // include file's turn.
  PaneCorners MeasuredCorners(std::size_t pane) const {
    const PaneCorners& c = panes[pane];
    return IsInward(pane) ? PaneCorners{c[1], c[2], c[0]} : c;
  }

  const NodePoint& Point(PointIndex index) const { return points[index]; }
};

}  // namespace varlok
