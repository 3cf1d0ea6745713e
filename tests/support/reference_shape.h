#pragma once
// The ring profile and node grid worked out with MPFR at 64 bits, every
// operation rounded to nearest as the extended arithmetic rounds it, the
// cosine and sine correctly rounded, each store rounded to single: an outside
// reference for every stored coordinate of a structure. Its values lie far
// inside the extended range, where MPFR at 64 bits is the extended arithmetic.

#include <vector>

#include "base/node_point.h"
#include "base/structure_params.h"
#include "support/mpfr_real.h"

namespace varlok::test {

using ExtendedReal = Real<64>;

struct ReferenceRing {
  float radiusX;
  float radiusZ;
  float height;
};

// Rings 1 to RingCount of the profile and sectors 1 to H of every ring of the
// grid, indexed from 0.
struct ReferenceShape {
  float sectorStep = 0.0f;
  std::vector<ReferenceRing> rings;
  std::vector<std::vector<NodePoint>> nodes;
};

float ReferenceDegToRad();
std::vector<ReferenceRing> ReferenceDomeRings(const StructureParams& params, float degToRad);
std::vector<ReferenceRing> ReferenceColumnRings(const StructureParams& params);
ReferenceShape ComputeReferenceShape(const StructureParams& params);

}  // namespace varlok::test
