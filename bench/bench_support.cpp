/*
 * Builds the largest dome's grid and a flat list of its points, each once on first use, and hands
 * out references that stay valid while the program runs. Asking for the list builds the dome first
 * if need be.
 */
#include "bench_support.h"

namespace varlok::bench {

StructureParams LargestDomeParams() {
  StructureParams params;
  // Fields not set here keep their defaults, so height and radii are 5 and links, nodes and panes
  // are on.
  params.structure = StructureKind::Dome;
  params.verticalSections = 200;
  params.horizontalSections = 200;
  params.linkRadius = kDefaultLinkRadius;
  params.nodeRadius = kDefaultNodeRadius;
  params.lattice = LatticeKind::Square;
  params.fileKind = FileKind::Scene;
  params.baseName = "Big";
  return params;
}

const LargestDome& TheLargestDome() {
  static const LargestDome dome = [] {
    LargestDome d{LargestDomeParams(), 0, CreateShapeStorage()};
    const float degToRad = ComputeDegToRad();
    // The profile comes first: the grid is built from it, with its ring count and sector step.
    const GridExtent profile = BuildRingProfile(d.params, degToRad, *d.shape.profile);
    BuildNodeGrid(*d.shape.profile, profile.ringCount, d.params.horizontalSections, profile.sectorStep,
                  degToRad, *d.shape.grid);
    d.ringCount = profile.ringCount;
    return d;
  }();
  return dome;
}

const std::vector<NodePoint>& LargestDomePoints() {
  static const std::vector<NodePoint> points = [] {
    const LargestDome& dome = TheLargestDome();
    std::vector<NodePoint> all;
    // Rings and sectors count from 1 and the sector runs fastest, so with 200 sectors index 200 is
    // ring 2, sector 1.
    for (int r = 1; r <= dome.ringCount; ++r) {
      for (int s = 1; s <= dome.params.horizontalSections; ++s) all.push_back(dome.shape.grid->at(r, s));
    }
    return all;
  }();
  return points;
}

}  // namespace varlok::bench
