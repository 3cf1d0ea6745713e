/*
 * Works out a structure's rings and nodes in ExtendedReal and rounds to single at each Stored()
 * call. ComputeReferenceShape picks the dome or the column profile, then turns every ring into a
 * row of nodes around the axis. Where a value is stored is part of the result: moving or dropping
 * one Stored() can change the last bit of a coordinate.
 */
#include "support/reference_shape.h"

#include <bit>

namespace varlok::test {
namespace {
using X = ExtendedReal;
}  // namespace

float ReferenceDegToRad() { return (X{std::bit_cast<float>(0x40490FDAu)} * X{2} / X{360}).Stored(); }

std::vector<ReferenceRing> ReferenceDomeRings(const StructureParams& params, float degToRad) {
  const int v = params.verticalSections;
  const float step = (X{90} / X{v}).Stored();
  std::vector<ReferenceRing> rings;
  float angle = 0.0f;
  // The angle is used before it is advanced: with 3 sections the step is 30 and the rings stand at
  // 0, 30 and 60 degrees. The first has the full base radii at height 0, and the apex at 90 gets
  // no ring.
  for (int ring = 1; ring <= v; ++ring) {
    const X radians = X{angle} * X{degToRad};  // not stored
    const X cosine = Cos(radians);
    const X sine = Sin(radians);
    rings.push_back({(cosine * X{params.baseRadiusX}).Stored(), (cosine * X{params.baseRadiusZ}).Stored(),
                     (sine * X{params.height}).Stored()});
    angle = (X{angle} + X{step}).Stored();
  }
  return rings;
}

std::vector<ReferenceRing> ReferenceColumnRings(const StructureParams& params) {
  const int v = params.verticalSections;
  const float heightStep = (X{params.height} / X{v}).Stored();
  const float xStep = ((X{params.topRadiusX} - X{params.baseRadiusX}) / X{v}).Stored();
  const float zStep = ((X{params.topRadiusZ} - X{params.baseRadiusZ}) / X{v}).Stored();
  std::vector<ReferenceRing> rings;
  // Both ends count, so 2 sections give 3 rings. Multiplying by k rounds afresh for each ring,
  // where the dome's running angle carries its rounding on.
  for (int k = 0; k <= v; ++k) {
    rings.push_back({(X{xStep} * X{k} + X{params.baseRadiusX}).Stored(),
                     (X{zStep} * X{k} + X{params.baseRadiusZ}).Stored(), (X{heightStep} * X{k}).Stored()});
  }
  return rings;
}

ReferenceShape ComputeReferenceShape(const StructureParams& params) {
  const float degToRad = ReferenceDegToRad();
  ReferenceShape shape;
  shape.sectorStep = (X{360} / X{params.horizontalSections}).Stored();
  shape.rings = params.isDome() ? ReferenceDomeRings(params, degToRad) : ReferenceColumnRings(params);
  for (const ReferenceRing& ring : shape.rings) {
    std::vector<NodePoint> points;
    float angle = 0.0f;
    for (int sector = 1; sector <= params.horizontalSections; ++sector) {
      const float theta = (X{angle} * X{degToRad}).Stored();  // stored, unlike the dome's ring angle
      points.push_back({(Cos(X{theta}) * X{ring.radiusX}).Stored(), ring.height,
                        (Sin(X{theta}) * X{ring.radiusZ}).Stored()});
      angle = (X{angle} + X{shape.sectorStep}).Stored();
    }
    shape.nodes.push_back(points);
  }
  return shape;
}

}  // namespace varlok::test
