// The texts of singles in the mesh files and the scene: the shortest that
// reads back as the single, each worked out by hand from the single's exact
// value and the half step to its neighbours; and, over millions of bit
// patterns, the same bytes as the plain std::to_chars, libstdc++'s own
// conversion (bench/single_text_sweep.cpp compares all 2^32).

#include "numbers/single_text.h"

#include "numbers/last_single_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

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
      // Powers of ten: fixed down to 0.001, where "1e-03" is no shorter.
      {0x42C80000, "100"},
      {0x4B189680, "1e+07"},
      {0x4CBEBC20, "1e+08"},
      {0x501502F9, "1e+10"},
      {0x60AD78EC, "1e+20"},
      {0x7E967699, "1e+38"},
      {0x3A83126F, "0.001"},
      {0x38D1B717, "1e-04"},
      {0x3727C5AC, "1e-05"},
      {0x006CE3EE, "1e-38"},  // a denormal
      // Two digits: fixed down to 0.00012, where "1.2e-04" is no shorter.
      {0x3A9D4952, "0.0012"},
      {0x38FBA882, "0.00012"},
      {0x38D1B716, "9.999999e-05"},  // the single below 1e-04
      {0x4B64E1C0, "1.5e+07"},       // shorter than 15000000
      {0x3E99999A, "0.3"},
      {0x3F2AAAAB, "0.6666667"},
      // Powers of two have their lower neighbour at half the distance.
      {0x3F000000, "0.5"},
      {0x3A800000, "0.0009765625"},   // 2^-10 exactly: as long as 9.765625e-04, so fixed
      {0x4B800000, "16777216"},       // 2^24: 16777215.5 to 16777217, no seven-digit number
      {0x4B800001, "16777218"},       // 2^24 + 2, the step now 2
      {0x4E800000, "1073741824"},     // 2^30: fixed and exact, not 1.0737418e+09
      {0x53800000, "1099511627776"},  // 2^40: as long as 1.0995116e+12, so fixed
      {0x55000000, "8.796093e+12"},   // 2^43: shorter than 8796093022208
      // 2^87 = 1.5474250491e+26: 1.547425e+26 lies 4.9e+18 below, past the
      // half step of 2^62 to the lower neighbour (not 2^63, as above it).
      {0x6B000000, "1.5474251e+26"},
      // Halfway between two shortest candidates: the even digit.
      {0x4A000001, "2097152.2"},  // 2097152.25, not 2097152.3
      {0x4A000003, "2097152.8"},  // 2097152.75, not 2097152.7
      // Not quite halfway: 6.20382045000000024e+29 rounds up.
      {0x70FA9200, "6.2038205e+29"},
      // Nine digits: no eight-digit number lies in the single's interval.
      {0x3F800001, "1.0000001"},   // 1 + 2^-23, eight digits
      {0x42CEF5C2, "103.479996"},  // 103.47999572...; 103.48 is a neighbour's
      {0x412F785E, "10.9668865"},
      // The least normal, the largest denormal and the least of them.
      {0x00800000, "1.1754944e-38"},
      {0x80800000, "-1.1754944e-38"},
      {0x007FFFFF, "1.1754942e-38"},
      {0x00400000, "5.877472e-39"},  // 2^-127
      {0x00000002, "3e-45"},         // 2.8e-45: 2.1e-45 to 3.5e-45 read back, both ends included
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExactSingleText(std::bit_cast<float>(c.bits)), c.text) << std::hex << c.bits;
  }
}

TEST(SingleText, TheBytesOfToCharsForRandomBitPatterns) {
  std::mt19937 random(20261225);
  int differ = 0;
  for (int i = 0; i < 4'000'000; ++i) {
    const auto bits = static_cast<uint32_t>(random());
    const auto value = std::bit_cast<float>(bits);
    char ours[kSingleTextSize];
    const std::string_view text(ours, static_cast<std::size_t>(LayOutSingle(ours, value) - ours));
    char reference[32];
    const std::string_view expected(reference, static_cast<std::size_t>(
                                                   std::to_chars(reference, reference + sizeof reference, value).ptr - reference));
    if (text != expected && ++differ <= 10) ADD_FAILURE() << std::hex << bits << ": " << text << ", to_chars " << expected;
  }
  EXPECT_EQ(differ, 0);
}

// A text remembered from the value before is copied only for the same bits:
// +0 and -0, 1 and the single after it, and a value that comes back after
// another each get their own text. The room is exactly a single's text, as
// the writers lend it.
TEST(SingleText, TheLastTextIsTakenOnlyForTheSameBits) {
  const struct {
    uint32_t bits;
    const char* text;
  } sequence[] = {{0x00000000, "0"},          {0x00000000, "0"},
                  {0x80000000, "-0"},         {0x80000000, "-0"},
                  {0x3F800000, "1"},          {0x3F800001, "1.0000001"},
                  {0x3F800000, "1"},          {0x83AA242D, "-1.00000075e-36"},
                  {0x83AA242D, "-1.00000075e-36"}, {0x03AA242D, "1.00000075e-36"},
                  {0x7FC00000, "nan"},        {0x7FC00000, "nan"}};
  LastSingleText last;
  for (const auto& c : sequence) {
    SCOPED_TRACE(c.text);
    char room[kSingleTextSize];
    char* const end = last.LayOut(room, std::bit_cast<float>(c.bits));
    EXPECT_EQ(std::string(room, end), c.text);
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

// The glTF bounds: the single's exact value, as the shortest text of the
// double (2^-149 is 1.40129846432481707...e-45).
TEST(SingleText, TheSingleAsADouble) {
  const struct {
    uint32_t bits;
    const char* text;
  } cases[] = {{0x3F800000, "1"},
               {0x3DCCCCCD, "0.10000000149011612"},
               {0x80000000, "-0"},
               {0xBF000000, "-0.5"},
               {0x00000001, "1.401298464324817e-45"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ExactDoubleText(std::bit_cast<float>(c.bits)), c.text) << std::hex << c.bits;
  }
}

}  // namespace
}  // namespace varlok
