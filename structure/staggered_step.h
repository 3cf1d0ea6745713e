#pragma once
// The steps of the staggered triangle lattice: every other sector of each
// ring, the used sectors alternating from ring to ring.

#include <cstdint>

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

// A ring of one sector reaches sectors 2 and 3 beyond it.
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

}  // namespace varlok
