#pragma once
// The ring profile and node grid worked out in quad precision and rounded the
// way the x87 does (to the 64-bit significand, then to the stored single): an
// outside reference for every stored coordinate of a structure.
//
// Each operation is done in quad precision (113-bit significand) and rounded
// to the x87's 64 bits; a store rounds that to single. A product of a 64-bit
// and a 24-bit significand, and a sum or difference of two singles of the
// sizes used here, are exact in quad, so rounding them once is the x87's own
// rounding. A quotient by V or H (at most 200) is never so close to a 64-bit
// halfway point that its quad rounding could move it across one.

#include <vector>

#include "base/node_point.h"
#include "base/structure_params.h"

namespace varlok::test {

using Quad = __float128;

// exact rounded to the x87's 64-bit significand.
Quad Extended(Quad exact);
// exact rounded to 64 bits, then stored as a single.
float Stored(Quad exact);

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
