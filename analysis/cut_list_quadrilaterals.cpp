// The cut list's flat cells: the lattice writes the two panes of each cell
// one after the other, (low, up, up next) and (low, up next, low next), so
// that a pair sharing the diagonal from low to up next is one cell.

#include "analysis/cut_list.h"
#include "analysis/quadrilateral_kinds.h"

namespace varlok {

void CutList::FindQuadrilaterals() {
  const Structure& structure = *structure_;
  quadrilaterals_.clear();
  cellsNotFlat_ = 0;
  QuadrilateralKinds kinds;
  for (std::size_t pane = 0; pane + 1 < structure.capPanesFrom; pane += 2) {
    if (structure.KindOf(pane) != PaneKind::QuadrilateralHalf) break;
    const PaneCorners& first = structure.panes[pane];
    const PaneCorners& second = structure.panes[pane + 1];
    if (first[0] != second[0] || first[2] != second[1]) continue;
    const QuadrilateralSlots slots{first[0], first[1], first[2], second[2]};
    std::array<Vector3, 4> corners;
    for (std::size_t i = 0; i < 4; ++i) {
      const NodePoint& p = At(slots[i]);
      corners[i] = {p.x, p.y, p.z};
    }
    if (!kinds.Add(slots, corners)) ++cellsNotFlat_;
  }
  for (const QuadrilateralKinds::Kind& kind : kinds.TakeKinds()) {
    QuadrilateralType type{static_cast<long>(kind.count), kind.total, {}, kind.angles, kind.area};
    for (std::size_t i = 0; i < 4; ++i) {
      const std::size_t a = kind.slots[i], b = kind.slots[(i + 1) % 4];
      type.sides[i] = {kind.sides[i], Linked(a, b) ? LabelOf(Distance(At(a), At(b))) : -1};
    }
    quadrilaterals_.push_back(type);
  }
}

}  // namespace varlok
