#pragma once
// The square(ish) lattice: every node point linked up to the next ring and along
// its own ring, every cell between two rings covered by two panes.

#include "lattice/dome_apex.h"
#include "lattice/lattice_walk.h"

namespace varlok {

template <class Walk>
void WriteSquareLinks(const Walk& walk) {
  auto& frame = walk.frame;
  frame.BeginSection(SectionKind::Links);
  for (int32_t r = 1; r <= walk.ringCount - 1; ++r) {
    const RingPoints low = walk.Ring(r);
    const RingPoints up = walk.Ring(r + 1);
    for (int32_t s = 1; s <= walk.sectorCount(); ++s) {
      frame.WriteLink(low[s], up[s]);
      ++walk.counts.linkCount;
    }
  }
  for (int32_t r = 1; r <= walk.ringCount; ++r) {
    const RingPoints ring = walk.Ring(r);
    for (int32_t s = 1; s <= walk.sectorCount() - 1; ++s) {
      frame.WriteLink(ring[s], ring[s + 1]);
      ++walk.counts.linkCount;
    }
  }
  // Each ring is closed by its own link from the last sector back to the first.
  for (int32_t r = 1; r <= walk.ringCount; ++r) {
    frame.WriteLink(walk.PointAt(r, walk.sectorCount()), walk.PointAt(r, 1));
    ++walk.counts.linkCount;
  }
  if (walk.isDome()) WriteSquareApexLinks(walk);
  frame.EndSection(SectionKind::Links);
}

template <class Walk>
void WriteSquareNodes(const Walk& walk) {
  auto& frame = walk.frame;
  frame.BeginSection(SectionKind::Nodes);
  // Bounded by V, not the ring count: a column's top ring has no nodes.
  for (int32_t r = 1; r <= walk.verticalSections(); ++r) {
    const RingPoints ring = walk.Ring(r);
    for (int32_t s = 1; s <= walk.sectorCount(); ++s) {
      frame.WriteNode(ring[s]);
      ++walk.counts.nodeCount;
    }
  }
  if (walk.isDome()) WriteApexNodeElement(walk);
  frame.EndSection(SectionKind::Nodes);
}

template <class Walk>
void WriteSquarePanes(const Walk& walk) {
  auto& panes = walk.panes;
  panes.BeginPanes();
  for (int32_t r = 1; r <= walk.ringCount - 1; ++r) {
    const RingPoints lowRing = walk.Ring(r);
    const RingPoints upRing = walk.Ring(r + 1);
    for (int32_t s = 1; s <= walk.sectorCount(); ++s) {
      const int32_t n = walk.Next(s);
      const NodePoint& low = lowRing[s];
      const NodePoint& up = upRing[s];
      const NodePoint& upNext = upRing[n];
      const NodePoint& lowNext = lowRing[n];
      panes.WritePane(low, up, upNext);
      panes.WritePane(low, upNext, lowNext);
      walk.counts.paneCount += 2;
    }
  }
  if (walk.isDome()) WriteCapPanes(walk);
  panes.EndPanes();
}

template <class Walk>
void WriteSquareLattice(const Walk& walk) {
  if (walk.params.withLinks) WriteSquareLinks(walk);
  if (walk.params.withNodes) WriteSquareNodes(walk);
  if (walk.params.withPanes) WriteSquarePanes(walk);
}

}  // namespace varlok
