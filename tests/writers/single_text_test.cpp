// The texts of singles in the mesh files and the scene: the shortest that
// reads back as the single, each worked out by hand from the single's exact
// value and the half step to its neighbours.

#include "writers/single_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

namespace varlok {
namespace {

TEST(SingleText, TheShortestTextThatReadsBack) {
  const struct {
    uint32_t bits;
    const char* text;
  } cases[] = {
      {0x00000000, "0"},
      {0x80000000, "-0"},
      {0x3F800000, "1"},
      {0x3DCCCCCD, "0.1"},    // 0.100000001490116...
      {0xBD75C28F, "-0.06"},  // -0.0599999986588954...
      // 10.0000104904174805: the eight-digit 10.000010 and 10.000011 lie
      // outside its half step of 2^-21 to either side.
      {0x4120000B, "10.0000105"},
      {0x83AA242D, "-1.00000075e-36"},  // as long as a single's text gets
      {0x00000001, "1e-45"},            // 2^-149, 1.4012984...e-45
      {0x00000003, "4e-45"},            // 4.2038954...e-45
      {0x49742400, "1e+06"},            // shorter than 1000000
      {0x49B71B00, "1500000"},          // no shorter than 1.5e+06: fixed
      {0x4CEB79A3, "123456792"},        // the whole number: no exponent form is shorter
      {0x7F7FFFFF, "3.4028235e+38"},    // the largest single
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExactSingleText(std::bit_cast<float>(c.bits)), c.text) << std::hex << c.bits;
  }
}

TEST(SingleText, IndicesInDecimal) {
  const struct {
    uint64_t value;
    const char* text;
  } cases[] = {{0, "0"}, {9, "9"}, {4294967296, "4294967296"}, {UINT64_MAX, "18446744073709551615"}};
  for (const auto& c : cases) {
    char text[kIndexTextSize];
    EXPECT_EQ(std::string(text, LayOutIndex(text, c.value)), c.text);
  }
}

}  // namespace
}  // namespace varlok
