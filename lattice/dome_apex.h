#pragma once
// The elements that close a dome at its apex (0, height, 0), which is not a grid point.
// Each is written at the end of its section, from the top ring V.

#include "lattice/lattice_walk.h"

namespace varlok {

// Square(ish) lattice: a link from every sector of the top ring.
template <class Walk>
void WriteSquareApexLinks(const Walk& walk) {
  const RingPoints top = walk.Ring(walk.verticalSections());
  for (int32_t s = 1; s <= walk.sectorCount(); ++s) {
    walk.frame.WriteApexLink(top[s]);
    ++walk.counts.linkCount;
  }
}

// Staggered lattice: links from the odd sectors 1, 3, 5, ... whatever the parity of V.
template <class Walk>
void WriteStaggeredApexLinks(const Walk& walk) {
  const RingPoints top = walk.Ring(walk.verticalSections());
  for (int32_t s = 1; s <= walk.sectorCount(); s += 2) {
    walk.frame.WriteApexLink(top[s]);
    ++walk.counts.linkCount;
  }
}

template <class Walk>
void WriteApexNodeElement(const Walk& walk) {
  walk.frame.WriteApexNode();
  ++walk.counts.nodeCount;
}

// The fan of cap panes over every sector of the top ring, in both lattices.
template <class Walk>
void WriteCapPanes(const Walk& walk) {
  const RingPoints top = walk.Ring(walk.verticalSections());
  for (int32_t s = 1; s <= walk.sectorCount(); ++s) {
    const NodePoint& p = top[s];
    const NodePoint& q = top[walk.Next(s)];
    walk.panes.WriteCapPane(p, q);
    ++walk.counts.paneCount;
  }
}

}  // namespace varlok
