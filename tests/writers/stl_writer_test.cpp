// The binary STL file, byte for byte, for meshes small enough to work out by
// hand: the header, the facet count, each facet's normal and corners as the
// singles' own bits, little-endian, and the attribute word.

#include "writers/stl_writer.h"

#include "writers/mesh.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace varlok {
namespace {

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

constexpr uint32_t kZero = 0x00000000, kOne = 0x3F800000, kOneAndAHalf = 0x3FC00000, kTwo = 0x40000000,
                   kMinusHalf = 0xBF000000, kTenth = 0x3DCCCCCD;

TEST(BinaryStl, FacetsHoldTheNormalAndTheStoredSingles) {
  Mesh mesh;
  // Turning from x to y: the normal is +z.
  mesh.AddFace({0, 0, 0}, {1.5f, 0, 0}, {0, 2, 0});
  // Upright at x = 0.1, turning from -y to -z: the normal is +x; 0.1 keeps its single's bits.
  mesh.AddFace({0.1f, 2, 0}, {0.1f, 0, -0.5f}, {0.1f, 2, -0.5f});
  // No area: a zero normal.
  mesh.AddFace({0, 0, 0}, {1.5f, 0, 0}, {2, 0, 0});
  const std::string expected =
      Header("binary STL Vimo") + Le32(3) +
      Singles({kZero, kZero, kOne, kZero, kZero, kZero, kOneAndAHalf, kZero, kZero, kZero, kTwo, kZero}) +
      std::string(2, '\0') +
      Singles(
          {kOne, kZero, kZero, kTenth, kTwo, kZero, kTenth, kZero, kMinusHalf, kTenth, kTwo, kMinusHalf}) +
      std::string(2, '\0') +
      Singles({kZero, kZero, kZero, kZero, kZero, kZero, kOneAndAHalf, kZero, kZero, kTwo, kZero, kZero}) +
      std::string(2, '\0');
  const std::string bytes = StlBytes(mesh, "Vimo");
  EXPECT_EQ(bytes.size(), 80u + 4 + 3 * 50);
  EXPECT_EQ(bytes, expected);
}

TEST(BinaryStl, TheHeaderNeverStartsWithSolidAndHoldsEightyBytes) {
  const Mesh empty;
  EXPECT_EQ(StlBytes(empty, "solid"), Header("binary STL solid") + Le32(0));
  const std::string longName(100, 'x');
  EXPECT_EQ(StlBytes(empty, longName), "binary STL " + std::string(69, 'x') + Le32(0));
}

}  // namespace
}  // namespace varlok
