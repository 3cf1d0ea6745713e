/*
 * Joins a dome's top ring to its apex, raising the walk's shared counts with each element written.
 */
#include "lattice/dome_apex.h"

namespace varlok {

void WriteSquareApexLinks(const LatticeWalk& walk) {
  const RingPoints top = walk.Ring(walk.verticalSections());
  for (int32_t s = 1; s <= walk.sectorCount(); ++s) {
    walk.sinks.frame.WriteApexLink(top[s]);
    ++walk.counts.linkCount;
  }
}

void WriteStaggeredApexLinks(const LatticeWalk& walk) {
  const RingPoints top = walk.Ring(walk.verticalSections());
  // Steps by two: 6 sectors give links from 1, 3 and 5.
  for (int32_t s = 1; s <= walk.sectorCount(); s += 2) {
    walk.sinks.frame.WriteApexLink(top[s]);
    ++walk.counts.linkCount;
  }
}

void WriteApexNodeElement(const LatticeWalk& walk) {
  walk.sinks.frame.WriteApexNode();
  ++walk.counts.nodeCount;
}

void WriteCapPanes(const LatticeWalk& walk) {
  const RingPoints top = walk.Ring(walk.verticalSections());
  for (int32_t s = 1; s <= walk.sectorCount(); ++s) {
    const NodePoint& p = top[s];
    // Next wraps at the end, so the fan closes: of 6 sectors, the last pane spans 6 and 1.
    const NodePoint& q = top[walk.Next(s)];
    walk.sinks.panes.WriteCapPane(p, q);
    ++walk.counts.paneCount;
  }
}

}  // namespace varlok
