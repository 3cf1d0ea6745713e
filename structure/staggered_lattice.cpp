// The staggered triangle lattice: every other node point of each ring, the
// used sectors alternating from ring to ring, zig-zag links and two panes
// per step.

#include "structure/lattice_rings.h"
#include "structure/staggered_step.h"

namespace varlok {

void BuildStaggeredLinks(const LatticeRings& rings) {
  const int32_t h = rings.sectorCount();
  // Bounded by V for domes and columns alike: a column's top ring has no links.
  for (int32_t r = 1; r <= rings.verticalSections() - 1; ++r) {
    for (int32_t t = 1; t <= StaggeredStepCount(h); ++t) {
      const StaggeredStep step = StaggeredStepOf(r, t, h);
      rings.lists.AddLink(rings.At(r, step.a), rings.At(r + 1, step.b));
      rings.lists.AddLink(rings.At(r + 1, step.b), rings.At(r, step.c));
    }
    rings.lists.BreakRow();
  }
}

// Links from the odd sectors 1, 3, 5, ... whatever the parity of V.
void BuildStaggeredApexLinks(const LatticeRings& rings) {
  const int32_t top = rings.verticalSections();
  for (int32_t s = 1; s <= rings.sectorCount(); s += 2) rings.lists.AddLink(rings.At(top, s), rings.Apex());
}

void BuildStaggeredNodes(const LatticeRings& rings) {
  const int32_t h = rings.sectorCount();
  // Bounded by V, not the ring count: a column's top ring has no nodes.
  for (int32_t r = 1; r <= rings.verticalSections(); ++r) {
    for (int32_t t = 1; t <= StaggeredStepCount(h); ++t) {
      int32_t a = StepSector(r, t);
      if (a == h + 1) a = 1;
      rings.lists.AddNode(rings.At(r, a));
    }
  }
}

// A step's first pane (low a, up b, low c) turns outwards; the second, two
// upper corners about a lower one, is written (up d, low a, up b), which
// turns inwards.
void BuildStaggeredPanes(const LatticeRings& rings) {
  const int32_t h = rings.sectorCount();
  for (int32_t r = 1; r <= rings.ringCount - 1; ++r) {
    for (int32_t t = 1; t <= StaggeredStepCount(h); ++t) {
      const StaggeredStep step = StaggeredStepOf(r, t, h);
      const PointIndex lowA = rings.At(r, step.a);
      const PointIndex upB = rings.At(r + 1, step.b);
      rings.lists.AddPane({lowA, upB, rings.At(r, step.c)});
      rings.lists.AddPane({rings.At(r + 1, step.d), lowA, upB}, true);
    }
  }
}

}  // namespace varlok
