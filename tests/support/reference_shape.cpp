#include "support/reference_shape.h"

#include <quadmath.h>

#include <bit>

namespace varlok::test {

Quad Extended(Quad exact) { return static_cast<long double>(exact); }
float Stored(Quad exact) { return static_cast<float>(static_cast<long double>(exact)); }

float ReferenceDegToRad() { return Stored(Extended(Quad{std::bit_cast<float>(0x40490FDAu)} * 2) / 360); }

std::vector<ReferenceRing> ReferenceDomeRings(const StructureParams& params, float degToRad) {
  const int v = params.verticalSections;
  const float step = Stored(Quad{90} / v);
  std::vector<ReferenceRing> rings;
  float angle = 0.0f;
  for (int ring = 1; ring <= v; ++ring) {
    const Quad radians = Quad{angle} * degToRad;  // not stored
    const Quad cosine = Extended(cosq(radians));
    const Quad sine = Extended(sinq(radians));
    rings.push_back({Stored(cosine * params.baseRadiusX), Stored(cosine * params.baseRadiusZ),
                     Stored(sine * params.height)});
    angle = Stored(Quad{angle} + step);
  }
  return rings;
}

std::vector<ReferenceRing> ReferenceColumnRings(const StructureParams& params) {
  const int v = params.verticalSections;
  const float heightStep = Stored(Quad{params.height} / v);
  const float xStep = Stored(Extended(Quad{params.topRadiusX} - params.baseRadiusX) / v);
  const float zStep = Stored(Extended(Quad{params.topRadiusZ} - params.baseRadiusZ) / v);
  std::vector<ReferenceRing> rings;
  for (int k = 0; k <= v; ++k) {
    rings.push_back({Stored(Quad{xStep} * k + params.baseRadiusX),
                     Stored(Quad{zStep} * k + params.baseRadiusZ), Stored(Quad{heightStep} * k)});
  }
  return rings;
}

ReferenceShape ComputeReferenceShape(const StructureParams& params) {
  const float degToRad = ReferenceDegToRad();
  ReferenceShape shape;
  shape.sectorStep = Stored(Quad{360} / params.horizontalSections);
  shape.rings =
      params.isDome() ? ReferenceDomeRings(params, degToRad) : ReferenceColumnRings(params);
  for (const ReferenceRing& ring : shape.rings) {
    std::vector<NodePoint> points;
    float angle = 0.0f;
    for (int sector = 1; sector <= params.horizontalSections; ++sector) {
      const float theta = Stored(Quad{angle} * degToRad);  // stored, unlike the dome's ring angle
      points.push_back({Stored(Extended(cosq(theta)) * ring.radiusX), ring.height,
                        Stored(Extended(sinq(theta)) * ring.radiusZ)});
      angle = Stored(Quad{angle} + shape.sectorStep);
    }
    shape.nodes.push_back(points);
  }
  return shape;
}

}  // namespace varlok::test
