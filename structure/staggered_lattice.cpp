// The staggered triangle lattice: every other node point of each ring, the
// used sectors alternating from ring to ring, zig-zag links and two panes
// per step.

#include "structure/lattice_rings.h"

namespace varlok {
namespace {

// The sectors of one step t of ring r: the step sector A, the upper sector B on
// the next ring, the next sector C on ring r and the left sector D on the next ring.
struct StaggeredStep {
  int32_t a;
  int32_t b;
  int32_t c;
  int32_t d;
};

// Odd rings use sectors 2, 4, 6, ...; even rings 1, 3, 5, ...
int32_t StepSector(int32_t ring, int32_t step) { return 2 * (step - 1) + ring % 2 + 1; }

// Steps per ring: the number of odd numbers from 1 to H.
int32_t StepCount(int32_t horizontalSections) { return (horizontalSections + 1) / 2; }

StaggeredStep StepOf(int32_t ring, int32_t step, int32_t h) {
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

}  // namespace

void BuildStaggeredLinks(const LatticeRings& rings) {
  const int32_t h = rings.sectorCount();
  // Bounded by V for domes and columns alike: a column's top ring has no links.
  for (int32_t r = 1; r <= rings.verticalSections() - 1; ++r) {
    for (int32_t t = 1; t <= StepCount(h); ++t) {
      const StaggeredStep step = StepOf(r, t, h);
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
    for (int32_t t = 1; t <= StepCount(h); ++t) {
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
    for (int32_t t = 1; t <= StepCount(h); ++t) {
      const StaggeredStep step = StepOf(r, t, h);
      const PointIndex lowA = rings.At(r, step.a);
      const PointIndex upB = rings.At(r + 1, step.b);
      rings.lists.AddPane({lowA, upB, rings.At(r, step.c)});
      rings.lists.AddPane({rings.At(r + 1, step.d), lowA, upB}, true);
    }
  }
}

}  // namespace varlok
