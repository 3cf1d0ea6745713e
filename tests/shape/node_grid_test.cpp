// The ring profile and node grid, checked bit for bit against a reference that
// evaluates the same expressions in quad precision and rounds them the way the
// x87 does (to the 64-bit significand, then to the stored single), and against
// values worked out by hand.

#include "shape/node_grid.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>

#include "base/fatal_error.h"
#include "shape/shape_sites.h"
#include "support/reference_shape.h"
#include "support/run_ends.h"

namespace varlok {
namespace {

// ---- The MPFR reference (support/reference_shape.h) ----

using test::ComputeReferenceShape;
using test::ExtendedReal;
using test::ReferenceDegToRad;
using test::ReferenceRing;
using test::ReferenceShape;

uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

// ---- The shape under test ----

struct Shape {
  ShapeStorage storage = CreateShapeStorage();
  GridExtent result{};
  float degToRad = ComputeDegToRad();

  explicit Shape(const StructureParams& params) {
    result = BuildRingProfile(params, degToRad, *storage.profile);
    BuildNodeGrid(*storage.profile, result.ringCount, params.horizontalSections, result.sectorStep, degToRad,
                  *storage.grid);
  }
  const RingProfile& profile() const { return *storage.profile; }
  const NodeGrid& grid() const { return *storage.grid; }
};

StructureParams DomeParams(int vertical, int horizontal) {
  StructureParams params;
  params.verticalSections = static_cast<int16_t>(vertical);
  params.horizontalSections = static_cast<int16_t>(horizontal);
  return params;
}

StructureParams ColumnParams(int vertical, int horizontal) {
  StructureParams params = DomeParams(vertical, horizontal);
  params.structure = StructureKind::Column;
  return params;
}

struct ShapeCase {
  std::string name;
  StructureParams params;
};
void PrintTo(const ShapeCase& row, std::ostream* out) { *out << row.name; }

ShapeCase Row(std::string name, StructureParams params, float baseX, float baseZ, float height,
              float topX = 5.0f, float topZ = 5.0f) {
  params.baseRadiusX = baseX;
  params.baseRadiusZ = baseZ;
  params.height = height;
  params.topRadiusX = topX;
  params.topRadiusZ = topZ;
  return {std::move(name), params};
}

const ShapeCase kShapes[] = {
    Row("DefaultDome", DomeParams(10, 20), 5.0f, 5.0f, 5.0f),
    Row("DomeOfUnequalRadiiAndHeight", DomeParams(7, 6), 3.3f, 1.7f, 2.9f),
    Row("EllipticalDome", DomeParams(12, 24), 8.0f, 4.0f, 6.0f),
    Row("NarrowingColumn", ColumnParams(3, 4), 5.0f, 5.0f, 7.0f, 2.0f, 1.3f),
    // Top radii unlike the base and unlike each other: x narrows, z widens.
    Row("EllipticalColumn", ColumnParams(7, 12), 8.0f, 4.0f, 10.0f, 3.0f, 5.0f),
    Row("StraightEllipticalColumn", ColumnParams(5, 7), 2.5f, 6.0f, 3.0f, 2.5f, 6.0f),
    Row("FullCapacityDome", DomeParams(200, 200), 5.0f, 5.0f, 5.0f),
};

class ShapeReference : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeReference, EveryRingAndNodeToTheBit) {
  const StructureParams& params = GetParam().params;
  const Shape shape(params);
  const ReferenceShape reference = ComputeReferenceShape(params);
  ASSERT_EQ(shape.result.ringCount, static_cast<int32_t>(reference.rings.size()));
  EXPECT_EQ(Bits(shape.result.sectorStep), Bits(reference.sectorStep));
  for (int ring = 1; ring <= shape.result.ringCount; ++ring) {
    SCOPED_TRACE(::testing::Message() << "ring " << ring);
    const ReferenceRing& expected = reference.rings[ring - 1];
    EXPECT_EQ(Bits(shape.profile().radiusX(ring)), Bits(expected.radiusX));
    EXPECT_EQ(Bits(shape.profile().radiusZ(ring)), Bits(expected.radiusZ));
    EXPECT_EQ(Bits(shape.profile().ringHeight(ring)), Bits(expected.height));
    for (int sector = 1; sector <= params.horizontalSections; ++sector) {
      SCOPED_TRACE(::testing::Message() << "sector " << sector);
      const NodePoint& point = shape.grid().at(ring, sector);
      const NodePoint& expectedPoint = reference.nodes[ring - 1][sector - 1];
      EXPECT_EQ(Bits(point.x), Bits(expectedPoint.x));
      EXPECT_EQ(Bits(point.y), Bits(expectedPoint.y));
      EXPECT_EQ(Bits(point.z), Bits(expectedPoint.z));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeReference, ::testing::ValuesIn(kShapes),
                         [](const auto& shapeInfo) { return shapeInfo.param.name; });

// ---- The storage ----

// Untouched entries read as 0 (H = 1 reads them), also when the memory held a
// structure before: the allocator hands a block just given back out again, with
// what was written in it unless the storage clears it.
TEST(Storage, EveryEntryStartsAtZeroAlsoInMemoryUsedBefore) {
  for (int round = 0; round < 3; ++round) {
    ShapeStorage storage = CreateShapeStorage();
    int nonZero = 0;
    for (int ring = 1; ring <= kRingCapacity; ++ring) {
      RingProfile& profile = *storage.profile;
      nonZero += Bits(profile.radiusX(ring)) != 0 || Bits(profile.radiusZ(ring)) != 0 ||
                 Bits(profile.ringHeight(ring)) != 0;
      profile.radiusX(ring) = profile.radiusZ(ring) = profile.ringHeight(ring) = -1.5f;
      for (int sector = 1; sector <= kSectorCapacity; ++sector) {
        NodePoint& point = storage.grid->at(ring, sector);
        nonZero += Bits(point.x) != 0 || Bits(point.y) != 0 || Bits(point.z) != 0;
        point = {-1.5f, -1.5f, -1.5f};
      }
    }
    EXPECT_EQ(nonZero, 0) << "round " << round;
  }
}

// ---- Values worked out by hand ----

TEST(Constants, PiAndDegToRadAreTheFixedSingles) {
  EXPECT_EQ(Bits(Pi()), 0x40490FDAu);
  EXPECT_EQ(Bits(ComputeDegToRad()), 0x3C8EFA35u);
  EXPECT_EQ(Bits(ReferenceDegToRad()), 0x3C8EFA35u);
}

TEST(DomeProfile, DefaultDomeShowsTheKnownValues) {
  const Shape shape(DomeParams(10, 20));
  EXPECT_EQ(shape.result.ringCount, 10);
  EXPECT_EQ(shape.result.sectorStep, 18.0f);
  // The values the file shows, to five decimals.
  EXPECT_EQ(shape.profile().radiusX(1), 5.0f);
  EXPECT_EQ(shape.profile().ringHeight(1), 0.0f);
  EXPECT_NEAR(shape.profile().radiusX(2), 4.93844, 5e-6);
  EXPECT_NEAR(shape.profile().ringHeight(2), 0.78217, 5e-6);
  EXPECT_NEAR(shape.profile().radiusZ(10), 0.78217, 5e-6);
  EXPECT_NEAR(shape.profile().ringHeight(10), 4.93844, 5e-6);
}

TEST(NodeGrid, QuarterAndHalfTurnsGiveTinyCoordinatesNotZeros) {
  const Shape shape(DomeParams(10, 20));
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
}

// X radius 8 and Z radius 4: at a quarter turn z is the full Z radius, at a
// half turn x is minus the X radius, and each stays tiny where the other is full.
TEST(NodeGrid, EllipticalRingsTakeEachAxisFromItsOwnRadius) {
  StructureParams dome = DomeParams(12, 24);  // sectors 15 degrees apart
  dome.baseRadiusX = 8.0f;
  dome.baseRadiusZ = 4.0f;
  const Shape domeShape(dome);
  EXPECT_EQ(domeShape.grid().at(1, 1).x, 8.0f);
  EXPECT_EQ(domeShape.grid().at(1, 1).z, 0.0f);
  EXPECT_EQ(domeShape.grid().at(1, 7).z, 4.0f);
  EXPECT_NEAR(domeShape.grid().at(1, 7).x, 8 * -4.37e-8, 0.01e-7);
  EXPECT_EQ(domeShape.grid().at(1, 13).x, -8.0f);
  EXPECT_NEAR(domeShape.grid().at(1, 13).z, -3.5e-7, 0.1e-7);
  // Ring 2 at 7.5 degrees: cos 7.5 = 0.991445, sin 7.5 = 0.130526.
  EXPECT_NEAR(domeShape.grid().at(2, 1).x, 8 * 0.991445, 1e-5);
  EXPECT_NEAR(domeShape.grid().at(2, 7).z, 4 * 0.991445, 1e-5);
  EXPECT_NEAR(domeShape.grid().at(2, 7).y, 5 * 0.130526, 1e-5);

  StructureParams column = ColumnParams(7, 12);  // sectors 30 degrees apart
  column.baseRadiusX = 8.0f;
  column.baseRadiusZ = 4.0f;
  column.topRadiusX = 3.0f;
  column.topRadiusZ = 5.0f;
  column.height = 10.0f;
  const Shape columnShape(column);
  EXPECT_EQ(columnShape.grid().at(1, 1).x, 8.0f);
  EXPECT_EQ(columnShape.grid().at(1, 4).z, 4.0f);
  EXPECT_EQ(columnShape.grid().at(1, 7).x, -8.0f);
  // The top ring, 8, at the top radii and the height, up to the rounding of the steps.
  EXPECT_NEAR(columnShape.grid().at(8, 1).x, 3.0, 1e-5);
  EXPECT_NEAR(columnShape.grid().at(8, 4).z, 5.0, 1e-5);
  EXPECT_NEAR(columnShape.grid().at(8, 7).x, -3.0, 1e-5);
  EXPECT_NEAR(columnShape.grid().at(8, 10).z, -5.0, 1e-5);
  EXPECT_NEAR(columnShape.grid().at(8, 1).y, 10.0, 1e-5);
  // Ring 5, four steps up: x 8 - 4 * 5/7 = 5.142857, z 4 + 4 * 1/7 = 4.571429.
  EXPECT_NEAR(columnShape.grid().at(5, 1).x, 5.142857, 1e-5);
  EXPECT_NEAR(columnShape.grid().at(5, 4).z, 4.571429, 1e-5);
}

TEST(ColumnProfile, RingsChangeLinearlyFromBaseToTop) {
  StructureParams params = ColumnParams(3, 4);
  params.height = 7.0f;
  params.topRadiusX = 2.0f;
  params.topRadiusZ = 1.3f;
  const Shape shape(params);
  EXPECT_EQ(shape.result.ringCount, 4);
  // (2 - 5) / 3 is exactly -1, so the x radii are whole.
  EXPECT_EQ(shape.profile().radiusX(2), 4.0f);
  EXPECT_EQ(shape.profile().radiusX(3), 3.0f);
  EXPECT_EQ(shape.profile().radiusX(4), 2.0f);
  EXPECT_NEAR(shape.profile().radiusZ(4), 1.3, 1e-6);
  EXPECT_NEAR(shape.profile().ringHeight(4), 7.0, 1e-6);
}

TEST(SmallCounts, OneSectionDomeAndColumn) {
  const Shape dome(DomeParams(1, 4));
  EXPECT_EQ(dome.result.ringCount, 1);
  EXPECT_EQ(dome.profile().radiusX(1), 5.0f);
  EXPECT_EQ(dome.profile().ringHeight(1), 0.0f);
  EXPECT_EQ(dome.profile().radiusX(2), 0.0f);  // never computed

  StructureParams params = ColumnParams(1, 4);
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
  const Shape one(DomeParams(2, 1));
  EXPECT_EQ(one.result.sectorStep, 360.0f);
  const NodePoint& only = one.grid().at(2, 1);
  EXPECT_EQ(only.x, one.profile().radiusX(2));
  EXPECT_EQ(only.y, one.profile().ringHeight(2));
  EXPECT_EQ(only.z, 0.0f);
  // The rings are held H points apart: a sector past H is the next ring's.
  EXPECT_EQ(&one.grid().at(1, 2), &one.grid().at(2, 1));
  EXPECT_EQ(one.grid().Rings(2).size(), 2u);

  const Shape two(DomeParams(2, 2));
  EXPECT_EQ(two.grid().at(1, 1).x, 5.0f);
  EXPECT_EQ(two.grid().at(1, 2).x, -5.0f);
  EXPECT_NEAR(two.grid().at(1, 2).z, -4.4e-7, 0.1e-7);
}

// ---- Failures ----

TEST(Failures, ZeroSectionsDivideByZeroBeforeAnyRing) {
  // V is tested first.
  EXPECT_RUN_ENDS(Shape(DomeParams(0, 0)), ErrorNumber::DivisionByZero, ShapeSite::VerticalZero);
  EXPECT_RUN_ENDS(Shape(DomeParams(10, 0)), ErrorNumber::DivisionByZero, ShapeSite::HorizontalZero);
  EXPECT_RUN_ENDS(Shape(ColumnParams(0, 20)), ErrorNumber::DivisionByZero, ShapeSite::VerticalZero);

  ShapeStorage storage = CreateShapeStorage();
  EXPECT_RUN_ENDS(BuildRingProfile(DomeParams(10, 0), ComputeDegToRad(), *storage.profile),
                  ErrorNumber::DivisionByZero, ShapeSite::HorizontalZero);
  EXPECT_EQ(storage.profile->radiusX(1), 0.0f) << "a ring was computed before the error";
}

TEST(Failures, CapacityIsEnforcedAtTheFirstRingOrSectorBeyondIt) {
  EXPECT_NO_THROW((void)Shape(DomeParams(200, 200)));
  EXPECT_NO_THROW((void)Shape(ColumnParams(199, 200)));
  EXPECT_RUN_ENDS(Shape(DomeParams(201, 20)), ErrorNumber::SubscriptOutOfRange, ShapeSite::RingAccess);
  EXPECT_RUN_ENDS(Shape(DomeParams(10, 201)), ErrorNumber::SubscriptOutOfRange, ShapeSite::SectorAccess);
  EXPECT_RUN_ENDS(Shape(ColumnParams(32767, 20)), ErrorNumber::SubscriptOutOfRange, ShapeSite::RingAccess);

  // A column with V = 200 computes rings 1 to 200, then fails at ring 201.
  ShapeStorage storage = CreateShapeStorage();
  StructureParams column = ColumnParams(200, 20);
  column.topRadiusX = 1.0f;
  EXPECT_RUN_ENDS(BuildRingProfile(column, ComputeDegToRad(), *storage.profile),
                  ErrorNumber::SubscriptOutOfRange, ShapeSite::RingAccess);
  EXPECT_EQ(storage.profile->ringHeight(200), static_cast<float>(199 * (5.0L / 200)));

  // H = 201 fails in the first ring of the grid, after its 200 sectors.
  const StructureParams wide = DomeParams(10, 201);
  const GridExtent result = BuildRingProfile(wide, ComputeDegToRad(), *storage.profile);
  EXPECT_RUN_ENDS(BuildNodeGrid(*storage.profile, result.ringCount, 201, result.sectorStep, ComputeDegToRad(),
                                *storage.grid),
                  ErrorNumber::SubscriptOutOfRange, ShapeSite::SectorAccess);
  EXPECT_EQ(storage.grid->at(1, 200).y, 0.0f);
  EXPECT_NE(storage.grid->at(1, 200).x, 0.0f);
  EXPECT_EQ(storage.grid->at(2, 1).x, 0.0f);
}

// The largest single as top radius: the x step FLT_MAX / 25 is stored rounded
// up, so 25 steps pass the single range at the top ring.
TEST(Failures, AColumnRadiusBeyondTheSingleRangeOverflows) {
  StructureParams params = ColumnParams(25, 4);
  params.baseRadiusX = 1e-30f;
  params.topRadiusX = std::numeric_limits<float>::max();
  using test::Real;
  const float step = ((ExtendedReal{params.topRadiusX} - ExtendedReal{params.baseRadiusX}) / 25).Stored();
  // Past the largest single by half a unit in its last place (2^103): rounds to infinity.
  ASSERT_GE(Real<256>{25} * Real<256>{step} + Real<256>{params.baseRadiusX},
            Real<256>{std::numeric_limits<float>::max()} + Real<256>{0x1p103})
      << "the case needs a step rounded up";
  EXPECT_RUN_ENDS(Shape(params), ErrorNumber::Overflow, ShapeSite::StoreOverflow);

  params.topRadiusX = 3e38f;
  EXPECT_NO_THROW((void)Shape(params));
}

}  // namespace
}  // namespace varlok
