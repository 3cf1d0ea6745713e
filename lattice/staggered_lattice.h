#pragma once
// The staggered triangle lattice: every other node point of each ring, the used
// sectors alternating from ring to ring, zig-zag links and two panes per step.

#include <cstdint>

#include "lattice/dome_apex.h"
#include "lattice/lattice_walk.h"

namespace varlok {

// The sectors of one step t of ring r: the step sector A, the upper sector B on
// the next ring, the next sector C on ring r and the left sector D on the next ring.
struct StaggeredStep {
  int32_t a;
  int32_t b;
  int32_t c;
  int32_t d;
};

// Odd rings use sectors 2, 4, 6, ...; even rings 1, 3, 5, ...
inline int32_t StepSector(int32_t ring, int32_t step) { return 2 * (step - 1) + ring % 2 + 1; }

// Steps per ring: the number of odd numbers from 1 to H.
inline int32_t StaggeredStepCount(int32_t horizontalSections) { return (horizontalSections + 1) / 2; }

inline StaggeredStep StaggeredStepOf(int32_t ring, int32_t step, int32_t horizontalSections) {
  const int32_t h = horizontalSections;
  StaggeredStep sectors{};
  sectors.a = StepSector(ring, step);
  if (sectors.a == h) {
    sectors.b = 1;
  } else if (sectors.a == h + 1) {
    // Odd H: the last step of an odd ring wraps round to sector 1.
    sectors.a = 1;
    sectors.b = 2;
  } else {
    sectors.b = sectors.a + 1;
  }
  sectors.c = sectors.b == h ? 1 : sectors.b + 1;
  sectors.d = sectors.a == 1 ? h : sectors.a - 1;
  return sectors;
}

template <class Walk>
void WriteStaggeredLinks(const Walk& walk) {
  auto& frame = walk.frame;
  const int32_t steps = StaggeredStepCount(walk.sectorCount());
  frame.BeginSection(SectionKind::Links);
  // Bounded by V for domes and columns alike: a column's top ring has no links.
  for (int32_t r = 1; r <= walk.verticalSections() - 1; ++r) {
    const RingPoints low = walk.Ring(r);
    const RingPoints up = walk.Ring(r + 1);
    for (int32_t t = 1; t <= steps; ++t) {
      const StaggeredStep step = StaggeredStepOf(r, t, walk.sectorCount());
      frame.WriteLink(low[step.a], up[step.b]);
      frame.WriteLink(up[step.b], low[step.c]);
      walk.counts.linkCount += 2;
    }
    frame.WriteRowBreak();
  }
  if (walk.isDome()) WriteStaggeredApexLinks(walk);
  frame.EndSection(SectionKind::Links);
}

template <class Walk>
void WriteStaggeredNodes(const Walk& walk) {
  auto& frame = walk.frame;
  const int32_t steps = StaggeredStepCount(walk.sectorCount());
  frame.BeginSection(SectionKind::Nodes);
  // Bounded by V, not the ring count: a column's top ring has no nodes.
  for (int32_t r = 1; r <= walk.verticalSections(); ++r) {
    const RingPoints ring = walk.Ring(r);
    for (int32_t t = 1; t <= steps; ++t) {
      int32_t a = StepSector(r, t);
      if (a == walk.sectorCount() + 1) a = 1;
      frame.WriteNode(ring[a]);
      ++walk.counts.nodeCount;
    }
  }
  if (walk.isDome()) WriteApexNodeElement(walk);
  frame.EndSection(SectionKind::Nodes);
}

template <class Walk>
void WriteStaggeredPanes(const Walk& walk) {
  auto& panes = walk.panes;
  const int32_t steps = StaggeredStepCount(walk.sectorCount());
  panes.BeginPanes();
  for (int32_t r = 1; r <= walk.ringCount - 1; ++r) {
    const RingPoints low = walk.Ring(r);
    const RingPoints up = walk.Ring(r + 1);
    for (int32_t t = 1; t <= steps; ++t) {
      const StaggeredStep step = StaggeredStepOf(r, t, walk.sectorCount());
      const NodePoint& lowA = low[step.a];
      const NodePoint& upB = up[step.b];
      const NodePoint& lowC = low[step.c];
      const NodePoint& upD = up[step.d];
      panes.WritePane(lowA, upB, lowC);
      panes.WriteStaggeredSecondPane(lowA, upB, upD);
      walk.counts.paneCount += 2;
    }
  }
  if (walk.isDome()) WriteCapPanes(walk);
  panes.EndPanes();
}

template <class Walk>
void WriteStaggeredLattice(const Walk& walk) {
  if (walk.params.withLinks) WriteStaggeredLinks(walk);
  if (walk.params.withNodes) WriteStaggeredNodes(walk);
  if (walk.params.withPanes) WriteStaggeredPanes(walk);
}

}  // namespace varlok
