// The STL files, ASCII line for line and binary byte for byte, for meshes
// small enough to work out by hand: each facet's normal, which follows the
// winding, and its corners; in the binary file the header, the facet count,
// the singles' own bits, little-endian, and the attribute word.

#include "writers/stl_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/listed_mesh.h"
#include "support/room_channel.h"

namespace varlok {
namespace {

using test::ListedMesh;
using test::WrittenThroughEachRoom;

// The two panes lie across the plane z = 0 (the third corner's z is 2^-149),
// wound one way and the other. (b - a) x (c - a) is (0, -10.0000105 * 2^-149,
// 2 * 10.0000105) for the first and its opposite for the second; normalized,
// y is -2^-150 and +2^-150 exactly, which as a single rounds to the even
// neighbour: -0 and 0.
TEST(AsciiStl, FacetsHoldTheNormalOfTheWindingAndTheCorners) {
  const ListedMesh mesh = test::TwoPanesAndALink();
  EXPECT_EQ(WrittenThroughEachRoom([&](LineChannel& out) { WriteStlText(mesh.Source(), "Vimo", out); }),
            "solid Vimo\n"
            "  facet normal 0 -0 1\n"
            "    outer loop\n"
            "      vertex -0 0 0\n"
            "      vertex 10.0000105 0 0\n"
            "      vertex 0 2 1e-45\n"
            "    endloop\n"
            "  endfacet\n"
            "  facet normal 0 0 -1\n"
            "    outer loop\n"
            "      vertex -0 0 0\n"
            "      vertex 0 2 1e-45\n"
            "      vertex 10.0000105 0 0\n"
            "    endloop\n"
            "  endfacet\n"
            "endsolid Vimo\n");
}

std::string Le32(uint32_t word) {
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((word >> shift) & 0xFF);
  return bytes;
}

std::string Singles(const std::vector<uint32_t>& bits) {
  std::string bytes;
  for (const uint32_t word : bits) bytes += Le32(word);
  return bytes;
}

std::string Header(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

std::string BinaryStl(const ListedMesh& mesh, const std::string& name) {
  return WrittenThroughEachRoom([&](LineChannel& out) { WriteStlBinary(mesh.Source(), name, out); });
}

constexpr uint32_t kZero = 0x00000000, kOne = 0x3F800000, kOneAndAHalf = 0x3FC00000, kTwo = 0x40000000,
                   kMinusHalf = 0xBF000000, kTenth = 0x3DCCCCCD;

TEST(BinaryStl, FacetsHoldTheNormalAndTheStoredSingles) {
  ListedMesh mesh;
  mesh.vertices = {{0, 0, 0},      {1.5f, 0, 0},     {0, 2, 0},           {0.1f, 2, 0},
                   {0.1f, 0, -0.5f}, {0.1f, 2, -0.5f}, {2, 0, 0}};
  mesh.faces = {
      {0, 1, 2},  // turning from x to y: the normal is +z
      {3, 4, 5},  // upright at x = 0.1, turning from -y to -z: the normal is +x; 0.1 keeps its bits
      {0, 1, 6},  // no area: a zero normal
  };
  const std::string expected =
      Header("binary STL Vimo") + Le32(3) +
      Singles({kZero, kZero, kOne, kZero, kZero, kZero, kOneAndAHalf, kZero, kZero, kZero, kTwo, kZero}) +
      std::string(2, '\0') +
      Singles(
          {kOne, kZero, kZero, kTenth, kTwo, kZero, kTenth, kZero, kMinusHalf, kTenth, kTwo, kMinusHalf}) +
      std::string(2, '\0') +
      Singles({kZero, kZero, kZero, kZero, kZero, kZero, kOneAndAHalf, kZero, kZero, kTwo, kZero, kZero}) +
      std::string(2, '\0');
  const std::string bytes = BinaryStl(mesh, "Vimo");
  EXPECT_EQ(bytes.size(), 80u + 4 + 3 * 50);
  EXPECT_EQ(bytes, expected);
}

TEST(BinaryStl, TheHeaderNeverStartsWithSolidAndHoldsEightyBytes) {
  const ListedMesh empty;
  EXPECT_EQ(BinaryStl(empty, "solid"), Header("binary STL solid") + Le32(0));
  const std::string longName(100, 'x');
  EXPECT_EQ(BinaryStl(empty, longName), "binary STL " + std::string(69, 'x') + Le32(0));
}

}  // namespace
}  // namespace varlok
