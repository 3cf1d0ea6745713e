// The ring profile and node grid, checked bit for bit against a reference that
// evaluates the same expressions in quad precision and rounds them the way the
// x87 does (to the 64-bit significand, then to the stored single).

#include "shape/node_grid.h"

#include <gtest/gtest.h>
#include <quadmath.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "base/fatal_error.h"

namespace varlok {
namespace {

using Quad = __float128;

// A quad value as the x87 holds it, then stored as a single.
float StoredFromQuad(Quad value) { return static_cast<float>(static_cast<long double>(value)); }
long double ExtendedFromQuad(Quad value) { return static_cast<long double>(value); }

uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

// cos(angle in degrees * degToRad) * factor, the radian angle kept unrounded.
float DomeRadius(float angle, float degToRad, float factor) {
  const Quad radians = Quad{angle} * Quad{degToRad};  // exact: 48 bits
  const long double cosine = ExtendedFromQuad(cosq(radians));
  return StoredFromQuad(Quad{cosine} * Quad{factor});  // the product is exact in quad
}

float DomeHeight(float angle, float degToRad, float height) {
  const Quad radians = Quad{angle} * Quad{degToRad};
  const long double sine = ExtendedFromQuad(sinq(radians));
  return StoredFromQuad(Quad{sine} * Quad{height});
}

struct Shape {
  ShapeStorage storage = CreateShapeStorage();
  GridExtent result{};
  float degToRad = ComputeDegToRad();

  explicit Shape(const StructureParams& params) {
    result = BuildRingProfile(params, degToRad, *storage.profile);
    BuildNodeGrid(*storage.profile, result.ringCount, params.horizontalSections,
                  result.sectorStep, degToRad, *storage.grid);
  }
  const RingProfile& profile() const { return *storage.profile; }
  const NodeGrid& grid() const { return *storage.grid; }
};

StructureParams Dome(int vertical, int horizontal) {
  StructureParams params;
  params.verticalSections = static_cast<int16_t>(vertical);
  params.horizontalSections = static_cast<int16_t>(horizontal);
  return params;
}

StructureParams Column(int vertical, int horizontal) {
  StructureParams params = Dome(vertical, horizontal);
  params.structureType = StructureType::Column;
  return params;
}

uint16_t ErrorOf(const StructureParams& params) {
  try {
    Shape shape(params);
  } catch (const RunEnded& ended) {
    return ended.number();
  }
  return 0;
}

TEST(Constants, PiAndDegToRadAreTheFixedSingles) {
  EXPECT_EQ(Bits(Pi()), 0x40490FDAu);
  EXPECT_EQ(Bits(ComputeDegToRad()), 0x3C8EFA35u);
}

TEST(DomeProfile, DefaultDomeRingsToTheBit) {
  const Shape shape(Dome(10, 20));
  EXPECT_EQ(shape.result.ringCount, 10);
  EXPECT_EQ(shape.result.sectorStep, 18.0f);
  const float degToRad = shape.degToRad;
  // The ring angle grows by repeated addition of the stored step 9.
  float angle = 0.0f;
  for (int ring = 1; ring <= 10; ++ring) {
    SCOPED_TRACE(ring);
    EXPECT_EQ(Bits(shape.profile().radiusX(ring)), Bits(DomeRadius(angle, degToRad, 5.0f)));
    EXPECT_EQ(Bits(shape.profile().radiusZ(ring)), Bits(DomeRadius(angle, degToRad, 5.0f)));
    EXPECT_EQ(Bits(shape.profile().ringHeight(ring)), Bits(DomeHeight(angle, degToRad, 5.0f)));
    angle += 9.0f;
  }
  // The values the file shows, to five decimals.
  EXPECT_EQ(shape.profile().radiusX(1), 5.0f);
  EXPECT_EQ(shape.profile().ringHeight(1), 0.0f);
  EXPECT_NEAR(shape.profile().radiusX(2), 4.93844, 5e-6);
  EXPECT_NEAR(shape.profile().ringHeight(2), 0.78217, 5e-6);
  EXPECT_NEAR(shape.profile().radiusZ(10), 0.78217, 5e-6);
  EXPECT_NEAR(shape.profile().ringHeight(10), 4.93844, 5e-6);
}

TEST(DomeProfile, UnequalRadiiAndHeightUseTheirOwnFactors) {
  StructureParams params = Dome(7, 6);
  params.baseRadiusX = 3.3f;
  params.baseRadiusZ = 1.7f;
  params.height = 2.9f;
  const Shape shape(params);
  const float step = static_cast<float>(90.0L / 7);
  float angle = 0.0f;
  for (int ring = 1; ring <= 7; ++ring) {
    SCOPED_TRACE(ring);
    EXPECT_EQ(Bits(shape.profile().radiusX(ring)), Bits(DomeRadius(angle, shape.degToRad, 3.3f)));
    EXPECT_EQ(Bits(shape.profile().radiusZ(ring)), Bits(DomeRadius(angle, shape.degToRad, 1.7f)));
    EXPECT_EQ(Bits(shape.profile().ringHeight(ring)), Bits(DomeHeight(angle, shape.degToRad, 2.9f)));
    angle += step;
  }
}

TEST(NodeGrid, DefaultDomeNodesToTheBit) {
  const Shape shape(Dome(10, 20));
  for (int ring : {1, 2, 10}) {
    float t = 0.0f;
    for (int sector = 1; sector <= 20; ++sector) {
      SCOPED_TRACE(testing::Message() << "ring " << ring << " sector " << sector);
      // The sector angle is stored as a single before cosine and sine.
      const float theta = StoredFromQuad(Quad{t} * Quad{shape.degToRad});
      const NodePoint& p = shape.grid().at(ring, sector);
      EXPECT_EQ(Bits(p.x), Bits(StoredFromQuad(Quad{ExtendedFromQuad(cosq(theta))} *
                                               Quad{shape.profile().radiusX(ring)})));
      EXPECT_EQ(Bits(p.y), Bits(shape.profile().ringHeight(ring)));
      EXPECT_EQ(Bits(p.z), Bits(StoredFromQuad(Quad{ExtendedFromQuad(sinq(theta))} *
                                               Quad{shape.profile().radiusZ(ring)})));
      t += 18.0f;
    }
  }
}

TEST(NodeGrid, QuarterAndHalfTurnsGiveTinyCoordinatesNotZeros) {
  const Shape shape(Dome(10, 20));
  const NodePoint& quarter = shape.grid().at(1, 6);
  const NodePoint& half = shape.grid().at(1, 11);
  // By hand: 90 * degToRad = 1.57079631463, whose nearest single is 0x3FC90FDB
  // = 1.57079637051, just above pi/2 = 1.57079632679: cos(theta) is -4.37e-8.
  EXPECT_EQ(Bits(static_cast<float>(90.0L * shape.degToRad)), 0x3FC90FDBu);
  EXPECT_LT(quarter.x, 0.0f);
  EXPECT_NEAR(quarter.x, -2.2e-7, 0.05e-7);
  EXPECT_EQ(quarter.z, 5.0f);
  EXPECT_EQ(half.x, -5.0f);
  EXPECT_LT(half.z, 0.0f);
  EXPECT_NEAR(half.z, -4.4e-7, 0.1e-7);
  // Their exact bits, from the quad reference.
  const float thetaQuarter = StoredFromQuad(Quad{90.0f} * Quad{shape.degToRad});
  const float thetaHalf = StoredFromQuad(Quad{180.0f} * Quad{shape.degToRad});
  EXPECT_EQ(Bits(quarter.x), Bits(StoredFromQuad(Quad{ExtendedFromQuad(cosq(thetaQuarter))} * 5)));
  EXPECT_EQ(Bits(half.z), Bits(StoredFromQuad(Quad{ExtendedFromQuad(sinq(thetaHalf))} * 5)));
}

TEST(ColumnProfile, RingsChangeLinearlyFromBaseToTop) {
  StructureParams params = Column(3, 4);
  params.height = 7.0f;
  params.topRadiusX = 2.0f;
  params.topRadiusZ = 1.3f;
  const Shape shape(params);
  EXPECT_EQ(shape.result.ringCount, 4);
  const Quad heightStep = StoredFromQuad(Quad{7.0f} / 3);
  const Quad xStep = StoredFromQuad((Quad{2.0f} - Quad{5.0f}) / 3);
  const Quad zStep = StoredFromQuad((Quad{1.3f} - Quad{5.0f}) / 3);
  EXPECT_EQ(static_cast<float>(xStep), -1.0f);
  for (int ring = 1; ring <= 4; ++ring) {
    SCOPED_TRACE(ring);
    const Quad k = ring - 1;
    EXPECT_EQ(Bits(shape.profile().radiusX(ring)), Bits(StoredFromQuad(k * xStep + 5)));
    EXPECT_EQ(Bits(shape.profile().radiusZ(ring)), Bits(StoredFromQuad(k * zStep + 5)));
    EXPECT_EQ(Bits(shape.profile().ringHeight(ring)), Bits(StoredFromQuad(k * heightStep)));
  }
  EXPECT_EQ(shape.profile().radiusX(4), 2.0f);
  EXPECT_NEAR(shape.profile().radiusZ(4), 1.3, 1e-6);
  EXPECT_NEAR(shape.profile().ringHeight(4), 7.0, 1e-6);
}

TEST(SmallCounts, OneSectionDomeAndColumn) {
  const Shape dome(Dome(1, 4));
  EXPECT_EQ(dome.result.ringCount, 1);
  EXPECT_EQ(dome.profile().radiusX(1), 5.0f);
  EXPECT_EQ(dome.profile().ringHeight(1), 0.0f);
  EXPECT_EQ(dome.profile().radiusX(2), 0.0f);  // never computed

  StructureParams params = Column(1, 4);
  params.topRadiusX = 3.0f;
  params.topRadiusZ = 4.0f;
  params.height = 6.0f;
  const Shape column(params);
  EXPECT_EQ(column.result.ringCount, 2);
  EXPECT_EQ(column.profile().radiusX(1), 5.0f);
  EXPECT_EQ(column.profile().ringHeight(1), 0.0f);
  EXPECT_EQ(column.profile().radiusX(2), 3.0f);
  EXPECT_EQ(column.profile().radiusZ(2), 4.0f);
  EXPECT_EQ(column.profile().ringHeight(2), 6.0f);
}

TEST(SmallCounts, OneAndTwoSectors) {
  const Shape one(Dome(2, 1));
  EXPECT_EQ(one.result.sectorStep, 360.0f);
  const NodePoint& only = one.grid().at(2, 1);
  EXPECT_EQ(only.x, one.profile().radiusX(2));
  EXPECT_EQ(only.y, one.profile().ringHeight(2));
  EXPECT_EQ(only.z, 0.0f);
  EXPECT_EQ(one.grid().at(1, 2).x, 0.0f);  // beyond H: untouched

  const Shape two(Dome(2, 2));
  EXPECT_EQ(two.grid().at(1, 1).x, 5.0f);
  EXPECT_EQ(two.grid().at(1, 2).x, -5.0f);
  EXPECT_NEAR(two.grid().at(1, 2).z, -4.4e-7, 0.1e-7);
}

TEST(Failures, ZeroSectionsDivideByZeroBeforeAnyRing) {
  StructureParams both = Dome(0, 0);
  try {
    ShapeStorage storage = CreateShapeStorage();
    BuildRingProfile(both, ComputeDegToRad(), *storage.profile);
    FAIL() << "no error";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.number(), ErrorNumber::DivisionByZero);
    EXPECT_EQ(ended.site(), (FatalSite{Segment::Shape, 0x0003}));  // V is tested first
  }
  EXPECT_EQ(ErrorOf(Dome(10, 0)), ErrorNumber::DivisionByZero);
  EXPECT_EQ(ErrorOf(Column(0, 20)), ErrorNumber::DivisionByZero);

  ShapeStorage storage = CreateShapeStorage();
  EXPECT_THROW(BuildRingProfile(Dome(10, 0), ComputeDegToRad(), *storage.profile), RunEnded);
  EXPECT_EQ(storage.profile->radiusX(1), 0.0f) << "a ring was computed before the error";
}

TEST(Failures, CapacityIsEnforcedAtTheFirstRingOrSectorBeyondIt) {
  EXPECT_EQ(ErrorOf(Dome(200, 200)), 0);
  EXPECT_EQ(ErrorOf(Column(199, 200)), 0);
  EXPECT_EQ(ErrorOf(Dome(201, 20)), ErrorNumber::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf(Dome(10, 201)), ErrorNumber::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf(Column(32767, 20)), ErrorNumber::SubscriptOutOfRange);

  // A column with V = 200 computes rings 1 to 200, then fails at ring 201.
  ShapeStorage storage = CreateShapeStorage();
  StructureParams column = Column(200, 20);
  column.topRadiusX = 1.0f;
  EXPECT_THROW(BuildRingProfile(column, ComputeDegToRad(), *storage.profile), RunEnded);
  EXPECT_EQ(storage.profile->ringHeight(200), static_cast<float>(199 * (5.0L / 200)));

  // H = 201 fails in the first ring of the grid, after its 200 sectors.
  const StructureParams wide = Dome(10, 201);
  const GridExtent result = BuildRingProfile(wide, ComputeDegToRad(), *storage.profile);
  try {
    BuildNodeGrid(*storage.profile, result.ringCount, 201, result.sectorStep, ComputeDegToRad(),
                  *storage.grid);
    FAIL() << "no error";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.number(), ErrorNumber::SubscriptOutOfRange);
  }
  EXPECT_EQ(storage.grid->at(1, 200).y, 0.0f);
  EXPECT_NE(storage.grid->at(1, 200).x, 0.0f);
  EXPECT_EQ(storage.grid->at(2, 1).x, 0.0f);
}

}  // namespace
}  // namespace varlok

namespace varlok {
namespace {

// The largest single as top radius: the x step FLT_MAX / 25 is stored rounded
// up, so 25 steps pass the single range at the top ring.
TEST(Failures, AColumnRadiusBeyondTheSingleRangeOverflows) {
  StructureParams params = Column(25, 4);
  params.baseRadiusX = 1e-30f;
  params.topRadiusX = std::numeric_limits<float>::max();
  const Quad step = StoredFromQuad((Quad{params.topRadiusX} - Quad{params.baseRadiusX}) / 25);
  // Past the largest single by half a unit in its last place (2^103): rounds to infinity.
  ASSERT_GE(25 * step + Quad{params.baseRadiusX}, Quad{std::numeric_limits<float>::max()} + Quad{0x1p103})
      << "the case needs a step rounded up";
  EXPECT_EQ(ErrorOf(params), ErrorNumber::Overflow);

  params.topRadiusX = 3e38f;
  EXPECT_EQ(ErrorOf(params), 0);
}

}  // namespace
}  // namespace varlok
