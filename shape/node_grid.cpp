#include "shape/node_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "arithmetic/extended.h"
#include "arithmetic/extended_cosine_sine.h"
#include "base/fatal_error.h"
#include "shape/shape_sites.h"
#include "shape/stored_single.h"

namespace varlok {
namespace {

int RingIndex(int ring) {
  if (ring < 1 || ring > kRingCapacity) FatalError(ErrorNumber::SubscriptOutOfRange, ShapeSite::RingAccess);
  return ring - 1;
}

int SectorIndex(int sector) {
  if (sector < 1 || sector > kSectorCapacity) {
    FatalError(ErrorNumber::SubscriptOutOfRange, ShapeSite::SectorAccess);
  }
  return sector - 1;
}

void BuildDomeProfile(const StructureParams& params, float degToRad, RingProfile& profile) {
  const int vertical = params.verticalSections;
  const float domeAngleStep = StoreSingle(Extended(90) / Extended(vertical));
  float angle = 0.0f;
  for (int ring = 1; ring <= vertical; ++ring) {
    // The radian angle is not stored: it goes into cosine and sine in extended precision.
    const CosineSine direction = CosineAndSine(Extended(angle) * Extended(degToRad));
    profile.radiusX(ring) = StoreSingle(direction.cosine * Extended(params.baseRadiusX));
    profile.radiusZ(ring) = StoreSingle(direction.cosine * Extended(params.baseRadiusZ));
    profile.ringHeight(ring) = StoreSingle(direction.sine * Extended(params.height));
    angle = StoreSingle(Extended(angle) + Extended(domeAngleStep));
  }
}

void BuildColumnProfile(const StructureParams& params, RingProfile& profile) {
  const int vertical = params.verticalSections;
  const Extended divisor(vertical);
  const float heightStep = StoreSingle(Extended(params.height) / divisor);
  const float xStep = StoreSingle((Extended(params.topRadiusX) - Extended(params.baseRadiusX)) / divisor);
  const float zStep = StoreSingle((Extended(params.topRadiusZ) - Extended(params.baseRadiusZ)) / divisor);
  for (int ring = 1; ring <= vertical + 1; ++ring) {
    const Extended k(ring - 1);
    profile.radiusX(ring) = StoreSingle(k * Extended(xStep) + Extended(params.baseRadiusX));
    profile.radiusZ(ring) = StoreSingle(k * Extended(zStep) + Extended(params.baseRadiusZ));
    profile.ringHeight(ring) = StoreSingle(k * Extended(heightStep));
  }
}

// calloc takes a block as large as the grid fresh from the system, whose
// pages read as zero until first written, and does not clear it again;
// value-initialising the grid would write all 480 KB at the start. Profile and
// grid are implicit-lifetime types: the zeroed block holds one whose members
// are all 0.
template <typename Storage>
Storage* Zeroed() {
  static_assert(std::is_trivially_default_constructible_v<Storage> &&
                std::is_trivially_destructible_v<Storage>);
  return static_cast<Storage*>(std::calloc(1, sizeof(Storage)));
}

}  // namespace

float& RingProfile::radiusX(int ring) { return radiusX_[RingIndex(ring)]; }
float& RingProfile::radiusZ(int ring) { return radiusZ_[RingIndex(ring)]; }
float& RingProfile::ringHeight(int ring) { return ringHeight_[RingIndex(ring)]; }
float RingProfile::radiusX(int ring) const { return radiusX_[RingIndex(ring)]; }
float RingProfile::radiusZ(int ring) const { return radiusZ_[RingIndex(ring)]; }
float RingProfile::ringHeight(int ring) const { return ringHeight_[RingIndex(ring)]; }

// A sector past H (up to the sector capacity) is the next ring's: only the
// sectors the grid was built with are ever read.
NodePoint& NodeGrid::at(int ring, int sector) {
  const int r = RingIndex(ring);
  return points_[static_cast<std::size_t>(r) * SectorCount() + SectorIndex(sector)];
}

const NodePoint& NodeGrid::at(int ring, int sector) const {
  const int r = RingIndex(ring);
  return points_[static_cast<std::size_t>(r) * SectorCount() + SectorIndex(sector)];
}

std::span<const NodePoint> NodeGrid::Rings(int ringCount) const {
  return std::span<const NodePoint>(&at(1, 1),
                                    static_cast<std::size_t>(RingIndex(ringCount) + 1) * SectorCount());
}

std::span<NodePoint> NodeGrid::Points(std::size_t count) {
  return std::span<NodePoint>(points_.data(), std::min(count, kPointRoom));
}

void ShapeStorageRelease::operator()(void* storage) const { std::free(storage); }

ShapeStorage CreateShapeStorage() {
  ShapeStorage storage;
  storage.profile.reset(Zeroed<RingProfile>());
  storage.grid.reset(Zeroed<NodeGrid>());
  storage.geodesic.reset(Zeroed<GeodesicPoints>());
  if (!storage.profile || !storage.grid || !storage.geodesic)
    FatalError(ErrorNumber::OutOfMemory, ShapeSite::Storage);
  return storage;
}

float Pi() { return std::bit_cast<float>(0x40490FDAu); }

float ComputeDegToRad() { return StoreSingle(Extended(Pi()) * Extended(2) / Extended(360)); }

GridExtent BuildRingProfile(const StructureParams& params, float degToRad, RingProfile& profile) {
  if (params.verticalSections == 0) FatalError(ErrorNumber::DivisionByZero, ShapeSite::VerticalZero);
  if (params.horizontalSections == 0) FatalError(ErrorNumber::DivisionByZero, ShapeSite::HorizontalZero);
  GridExtent result{};
  result.sectorStep = StoreSingle(Extended(360) / Extended(params.horizontalSections));
  if (params.isDome()) {
    result.ringCount = params.verticalSections;
    BuildDomeProfile(params, degToRad, profile);
  } else {
    result.ringCount = int32_t{params.verticalSections} + 1;
    BuildColumnProfile(params, profile);
  }
  return result;
}

void BuildNodeGrid(const RingProfile& profile, int32_t ringCount, int horizontalSections, float sectorStep,
                   float degToRad, NodeGrid& grid) {
  // Past the capacity, the first sector out of range ends the run before
  // any point could be held out of place.
  grid.SetSectorCount(std::min(horizontalSections, kSectorCapacity + 1));
  // Every ring has its sectors at the same angles, so each sector's cosine and
  // sine are taken once and kept in extended precision for all rings alike.
  std::array<CosineSine, kSectorCapacity> directions{};
  float angle = 0.0f;
  for (int sector = 1; sector <= std::min(horizontalSections, kSectorCapacity); ++sector) {
    // Unlike the dome's ring angle, the sector angle is stored as a single
    // before its cosine and sine are taken.
    const float theta = StoreSingle(Extended(angle) * Extended(degToRad));
    directions[sector - 1] = CosineAndSine(Extended(theta));
    angle = StoreSingle(Extended(angle) + Extended(sectorStep));
  }
  for (int ring = 1; ring <= ringCount; ++ring) {
    const Extended radiusX(profile.radiusX(ring));
    const Extended radiusZ(profile.radiusZ(ring));
    const float height = profile.ringHeight(ring);
    for (int sector = 1; sector <= horizontalSections; ++sector) {
      NodePoint& point = grid.at(ring, sector);  // sector 201 ends the run here
      const CosineSine& direction = directions[sector - 1];
      point.x = StoreSingle(direction.cosine * radiusX);
      point.y = height;
      point.z = StoreSingle(direction.sine * radiusZ);
    }
  }
}

}  // namespace varlok
