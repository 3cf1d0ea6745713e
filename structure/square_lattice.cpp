// The square(ish) lattice: every node point linked up to the next ring and
// along its own ring, every cell between two rings covered by two panes.

#include "structure/lattice_rings.h"

namespace varlok {

void BuildSquareLinks(const LatticeRings& rings) {
  const int32_t h = rings.sectorCount();
  for (int32_t r = 1; r <= rings.ringCount - 1; ++r) {
    for (int32_t s = 1; s <= h; ++s) rings.lists.AddLink(rings.At(r, s), rings.At(r + 1, s));
  }
  for (int32_t r = 1; r <= rings.ringCount; ++r) {
    for (int32_t s = 1; s <= h - 1; ++s) rings.lists.AddLink(rings.At(r, s), rings.At(r, s + 1));
  }
  // Each ring is closed by its own link from the last sector back to the first.
  for (int32_t r = 1; r <= rings.ringCount; ++r) rings.lists.AddLink(rings.At(r, h), rings.At(r, 1));
}

void BuildSquareApexLinks(const LatticeRings& rings) {
  const int32_t top = rings.verticalSections();
  for (int32_t s = 1; s <= rings.sectorCount(); ++s) rings.lists.AddLink(rings.At(top, s), rings.Apex());
}

void BuildSquareNodes(const LatticeRings& rings) {
  // Bounded by V, not the ring count: a column's top ring has no nodes.
  for (int32_t r = 1; r <= rings.verticalSections(); ++r) {
    for (int32_t s = 1; s <= rings.sectorCount(); ++s) rings.lists.AddNode(rings.At(r, s));
  }
}

void BuildSquarePanes(const LatticeRings& rings) {
  for (int32_t r = 1; r <= rings.ringCount - 1; ++r) {
    for (int32_t s = 1; s <= rings.sectorCount(); ++s) {
      const int32_t n = rings.Next(s);
      const PointIndex low = rings.At(r, s);
      const PointIndex up = rings.At(r + 1, s);
      const PointIndex upNext = rings.At(r + 1, n);
      const PointIndex lowNext = rings.At(r, n);
      rings.lists.AddPane({low, up, upNext});
      rings.lists.AddPane({low, upNext, lowNext});
    }
  }
}

// The sectors run counter-clockwise seen from above (x towards z), so a
// corner order that turns from a lower point up and on to the next sector
// faces outwards: (top s, apex, top s + 1).
void BuildCapPanes(const LatticeRings& rings) {
  const int32_t top = rings.verticalSections();
  for (int32_t s = 1; s <= rings.sectorCount(); ++s) {
    rings.lists.AddPane({rings.At(top, s), rings.Apex(), rings.At(top, rings.Next(s))});
  }
}

}  // namespace varlok
