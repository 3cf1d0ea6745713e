#pragma once
// The staggered triangle lattice: every other node point of each ring, the used
// sectors alternating from ring to ring, zig-zag links and two panes per step.

#include <cstdint>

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

// Steps per ring: the number of odd numbers from 1 to H.
int32_t StaggeredStepCount(int32_t horizontalSections);
StaggeredStep StaggeredStepOf(int32_t ring, int32_t step, int32_t horizontalSections);

void WriteStaggeredLattice(const LatticeWalk& walk);

}  // namespace varlok
