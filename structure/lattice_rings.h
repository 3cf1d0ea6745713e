#pragma once
// What both lattices' builders read: the point of each ring and sector, the
// sector after another, and what to build.

#include <cstdint>

#include "base/structure_params.h"
#include "structure/structure.h"
#include "structure/structure_lists.h"

namespace varlok {

struct LatticeRings {
  const StructureParams& params;
  int32_t ringCount;   // the vertical sections for a dome, one more for a column
  int32_t ringStride;  // the points held for each ring: H, or more (RingStride)
  StructureLists& lists;

  int32_t verticalSections() const { return params.verticalSections; }
  int32_t sectorCount() const { return params.horizontalSections; }
  bool isDome() const { return params.isDome(); }

  // The points are held ring after ring from ring 1, sector 1 first; the apex after them.
  PointIndex At(int32_t ring, int32_t sector) const {
    return static_cast<PointIndex>((ring - 1) * ringStride + (sector - 1));
  }
  PointIndex Apex() const { return static_cast<PointIndex>(ringCount * ringStride); }
  // The sector after s along its ring; the last one is followed by sector 1.
  int32_t Next(int32_t sector) const { return sector < sectorCount() ? sector + 1 : 1; }
};

// Each section's elements below a dome's cap, and the links to its apex.
// The points held for each ring. A staggered ring of one sector reaches two
// sectors past it, points (0, 0, 0) that are points of their own; every
// other lattice stays within its sectors.
int32_t RingStride(const StructureParams& params);

void BuildSquareLinks(const LatticeRings& rings);
void BuildSquareNodes(const LatticeRings& rings);
void BuildSquarePanes(const LatticeRings& rings);
void BuildSquareApexLinks(const LatticeRings& rings);
void BuildStaggeredLinks(const LatticeRings& rings);
void BuildStaggeredNodes(const LatticeRings& rings);
void BuildStaggeredPanes(const LatticeRings& rings);
void BuildStaggeredApexLinks(const LatticeRings& rings);

// The fan of cap panes over every sector of a dome's top ring, in both lattices.
void BuildCapPanes(const LatticeRings& rings);

}  // namespace varlok
