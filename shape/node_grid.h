#pragma once
// The ring profile of a dome or a column and the grid of node points on it.
//
// Every expression is evaluated in the program's extended arithmetic
// (arithmetic/extended.h) and rounded to a single only where a value is stored. Rings and sectors are
// numbered from 1; an access outside 1..200 ends the run with
// "Subscript out of range" at the moment of the access.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "base/node_point.h"
#include "base/structure_params.h"
#include "shape/geodesic_sphere.h"

namespace varlok {

inline constexpr int kRingCapacity = 200;
inline constexpr int kSectorCapacity = 200;

class RingProfile {
 public:
  float& radiusX(int ring);
  float& radiusZ(int ring);
  float& ringHeight(int ring);
  float radiusX(int ring) const;
  float radiusZ(int ring) const;
  float ringHeight(int ring) const;

 private:
  // No initializers: the storage comes zeroed (CreateShapeStorage).
  std::array<float, kRingCapacity> radiusX_;
  std::array<float, kRingCapacity> radiusZ_;
  std::array<float, kRingCapacity> ringHeight_;
};

// The points are held ring after ring, the H sectors of a ring side by side,
// so that rings 1 to R are the first R x H points held; one more place after
// the last ring holds a dome's apex. Until BuildNodeGrid sets H, a ring has
// room for kSectorCapacity sectors.
class NodeGrid {
 public:
  NodePoint& at(int ring, int sector);
  const NodePoint& at(int ring, int sector) const;
  // The sectors of rings are held from here on: the builder calls it first.
  void SetSectorCount(int sectorCount) { sectorCount_ = sectorCount; }
  int SectorCount() const { return sectorCount_ > 0 ? sectorCount_ : kSectorCapacity; }
  // The points of rings 1 to ringCount, in the order they are held; like any
  // access, a ring count outside 1..200 ends the run.
  std::span<const NodePoint> Rings(int ringCount) const;
  // The first count points held, to be written: count is at most kPointRoom.
  std::span<NodePoint> Points(std::size_t count);

  static constexpr std::size_t kPointRoom = std::size_t{kRingCapacity} * kSectorCapacity + 1;

 private:
  // No initializers: the storage comes zeroed (CreateShapeStorage).
  std::array<NodePoint, kPointRoom> points_;
  int sectorCount_;
};

// Returns storage taken from CreateShapeStorage.
struct ShapeStorageRelease {
  void operator()(void* storage) const;
};

// Profile, grid and a geodesic dome's points at their fixed capacities, all
// 0; "Out of memory" when the storage cannot be had. The zeroes cost nothing
// until a page of them is read or written: a small structure touches a small
// part of the 480 KB grid, a lattice none of the geodesic points.
struct ShapeStorage {
  std::unique_ptr<RingProfile, ShapeStorageRelease> profile;
  std::unique_ptr<NodeGrid, ShapeStorageRelease> grid;
  std::unique_ptr<GeodesicPoints, ShapeStorageRelease> geodesic;
};
ShapeStorage CreateShapeStorage();

// pi is the single 0x40490FDA, one unit in the last place below the single
// nearest to pi; degToRad = pi * 2 / 360 rounded once to single (0x3C8EFA35).
float Pi();
float ComputeDegToRad();

struct GridExtent {
  int32_t ringCount;  // V for a dome, V + 1 for a column
  float sectorStep;   // 360 / H
};

// Fills rings 1..RingCount of the profile. "Division by zero" for V or H = 0.
GridExtent BuildRingProfile(const StructureParams& params, float degToRad, RingProfile& profile);

// Fills rings 1..ringCount, sectors 1..H of the grid.
void BuildNodeGrid(const RingProfile& profile, int32_t ringCount, int horizontalSections, float sectorStep,
                   float degToRad, NodeGrid& grid);

}  // namespace varlok
