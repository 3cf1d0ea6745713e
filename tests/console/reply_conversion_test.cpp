/*
 * Checks how reply text becomes numbers and upper-case text, and how doubles are narrowed to
 * 16-bit integers and singles. The number and store tests run most conversions inside RunEndOf, so
 * a case ends either with a result or with the error and site that stopped the run. Floating
 * results are compared as bit patterns, mostly against the reference arithmetic in the exact
 * namespace, which makes a difference of one unit in the last place a failure. The powers of ten
 * behind the scaling are checked on their own, so a wrong factor can be told from a wrong product.
 */
#include "console/reply_conversion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/name_text.h"
#include "console/console_sites.h"
#include "console/power_of_ten.h"
#include "exact_binary.h"
#include "support/run_ends.h"

namespace varlok {
namespace {

using test::RunEndOf;
using test::RunEndsWith;

// Makes a reply readable in a failure trace. The loop variable is unsigned so that bytes above 127
// do not turn negative in the range test or in the printed code. That code is decimal: a carriage
// return shows as \x13.
std::string Printable(const std::string& text) {
  std::string shown;
  for (unsigned char c : text) {
    shown += c >= 32 && c < 127 ? std::string(1, static_cast<char>(c)) : "\\x" + std::to_string(int{c});
  }
  return "'" + shown + "'";
}

// A reply and what it reads as: a decimal value (written for the exact
// reference reader), or the error that ends the run and its site.
struct NumberCase {
  std::string text;
  std::string value;
  // When set, the run must end, value stays empty, and site is compared too. When empty, site
  // keeps its default and is not looked at.
  std::optional<uint16_t> error;
  FatalSite site{};
};

// The value is written out separately from the text, so the reference reader never has to
// understand blanks, D exponents, prefixes or type marks.
NumberCase Reads(std::string text, std::string value) {
  return {std::move(text), std::move(value), std::nullopt};
}
NumberCase Overflows(std::string text) {
  return {std::move(text), "", ErrorNumber::Overflow, ConsoleSite::NumberOverflow};
}
// A type mark the number does not fit: % integer, & long, @ currency.
NumberCase Mismatches(std::string text, FatalSite site) {
  return {std::move(text), "", ErrorNumber::TypeMismatch, site};
}

// Some rows need working out. Of "10000000000000001029" the first 19 digits stand for 1e19 + 1020;
// doubles there are 2048 apart, so this lies below the midpoint 1024 and reads as 1e19. A 1 with
// 130 zeros is cut to 128 characters, a 1 with 127 zeros, hence 1e127. "1E2%" and "5.%" mismatch
// although 100 and 5 would fit an integer: an exponent or a point already rules the mark out.
std::vector<NumberCase> NumberCases() {
  constexpr FatalSite kInteger = ConsoleSite::IntegerMarkMismatch;
  constexpr FatalSite kLong = ConsoleSite::LongMarkMismatch;
  constexpr FatalSite kCurrency = ConsoleSite::CurrencyMarkMismatch;
  return {
      // clang-format off
      // Worked examples.
      Reads("5", "5"), Reads("  -.5e1xyz", "-5"), Reads(".05", "0.05"), Reads("1,5", "1"),
      Reads("abc", "0"), Overflows("1E400"), Reads("1E-400", "0"), Reads("20%", "20"),
      Mismatches("1.5%", kInteger),
      // Shapes of decimal numbers.
      Reads("", "0"), Reads("12abc", "12"), Reads("1 2 3", "123"), Reads("1 2.5", "12.5"),
      Reads("- 3", "-3"), Reads("1.2.3", "1.2"), Reads("-0", "0"), Reads("+.5", "0.5"),
      Reads("5E", "5"), Reads("5E+", "5"), Reads("2D3", "2000"), Reads("3e2", "300"),
      Reads("2d-1", "0.2"), Reads("1E+2", "100"), Reads("1+2", "1"), Reads(".5E-1", "0.05"),
      Reads("\t\n 7", "7"), Reads("1\r2", "12"), Reads("000123.4500", "123.45"),
      Reads("0.0012", "0.0012"), Reads("0.000", "0"),
      // Digits past the 19th are dropped, not rounded, but keep the magnitude.
      Reads("12345678901234567891", "1234567890123456789e1"),
      Reads("10000000000000001029", "1e19"),  // rounding the digits would give 1e19 + 2048
      Reads("1.00000000000000011103", "1"),  // the dropped "03" would pass the midpoint
      // Only 128 characters count, after the blanks that lead a long text.
      Reads(std::string("1").append(130, '0'), "1e127"),
      Reads(std::string("   1").append(130, '0'), "1e127"),
      Reads(std::string("1").append(130, ' ') + "2", "1"),
      // Range of a double.
      Reads("1E308", "1e308"), Overflows("2E308"), Overflows("-1E400"),
      Reads("1797693134862315807E290", "1797693134862315807e290"),  // the largest double
      Overflows("1797693134862315808E290"),  // past the midpoint to 2^1024
      Overflows("1E99999"),  // the exponent saturates rather than wrapping
      Reads("1E-99999", "0"), Reads("-1E-400", "0"), Reads("5E-324", "5e-324"),
      Reads("2.4703282292062328E-324", "5e-324"), Reads("2.4703282292062327E-324", "0"),
      Reads("2.2250738585072011E-308", "2.2250738585072011e-308"),
      // Prefixed numbers.
      Reads("&H1F", "31"), Reads("&hff", "255"), Reads("&o17", "15"), Reads("&17", "15"),
      Reads("&O78", "7"), Reads("&HFFFF", "-1"), Reads("&H7FFF", "32767"),
      Reads("&H8000", "-32768"), Reads("&H10000", "65536"), Reads("&HFFFFFFFF", "-1"),
      Reads("&H-10", "-16"), Reads("& H10", "0"), Reads("&H", "0"), Reads("&Hxyz", "0"),
      // Type marks.
      Reads("5#", "5"), Reads("5!", "5"), Reads("5 %", "5"), Reads("32767%", "32767"),
      Reads("-32768%", "-32768"), Mismatches("32768%", kInteger), Mismatches("1E2%", kInteger),
      Mismatches("5.%", kInteger), Reads("&H10%", "16"), Mismatches("&H10000%", kInteger),
      Mismatches("&H10000\r%", kInteger),
      Reads("70000&", "70000"), Reads("-2147483648&", "-2147483648"),
      Mismatches("2147483648&", kLong), Mismatches("3000000000&", kLong), Mismatches("1.5&", kLong),
      Reads("1.2345@", "1.2345"), Mismatches("1.23456@", kCurrency), Mismatches("1E1@", kCurrency),
      // clang-format on
  };
}

TEST(LeadingNumber, ReadsEachReplyToTheExactDoubleOrEndsTheRun) {
  for (const NumberCase& c : NumberCases()) {
    SCOPED_TRACE(Printable(c.text));
    std::optional<double> read;
    const std::optional<RunEnded> ended = RunEndOf([&] { read = LeadingNumber(c.text); });
    if (c.error) {
      // No value was read in this case, so the loop must move on before read is dereferenced
      // below.
      EXPECT_TRUE(RunEndsWith(ended, *c.error, c.site));
      continue;
    }
    ASSERT_FALSE(ended.has_value()) << "ended with error " << ended->number();
    std::optional<uint64_t> expected = exact::CorrectlyRoundedDouble(c.value);
    ASSERT_TRUE(expected.has_value());
    // Comparing bits also tells the two zeros apart: "-0" and "0.000" share the expected value
    // "0", so both must give the same zero.
    EXPECT_EQ(std::bit_cast<uint64_t>(*read), *expected) << "read " << *read;
  }
}

// The extended products round twice, and their factors are inexact, so some
// replies read one unit off the correctly rounded double: that is intended.
TEST(LeadingNumber, KeepsTheRoundingOfTheExtendedProduct) {
  struct Case {
    std::string text;
    uint64_t significand;  // the 19-digit significand and its scale
    int scale;
  };
  // The digits are padded with zeros to 19 and the scale makes up for it: 83E25 is
  // 8300000000000000000 times 10^8, and 63.2766542894074 is 6327665428940740000 times 10^-17.
  const Case cases[] = {
      {"83E25", 8300000000000000000u, 8},               // exact factor, rounded to 64 then 53 bits
      {"63.2766542894074", 6327665428940740000u, -17},  // two inexact reciprocal factors
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<uint64_t> expected = exact::ExtendedProductDouble(c.significand, c.scale);
    ASSERT_TRUE(expected.has_value());
    // If both references agreed, the row would also pass with correct rounding and prove nothing
    // about the double rounding.
    ASSERT_NE(*expected, exact::CorrectlyRoundedDouble(c.text)) << "no longer a telling case";
    EXPECT_EQ(std::bit_cast<uint64_t>(LeadingNumber(c.text)), *expected);
  }
}

TEST(LeadingNumber, AgreesWithExactExtendedArithmeticOverTheWholeScale) {
  // The fixed seed makes a failing case come back on the next run with the same standard library.
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<int> digitCounts(1, 19);
  std::uniform_int_distribution<int> exponents(-360, 330);
  for (int i = 0; i < 3000; ++i) {
    int digits = digitCounts(random);
    // Becomes the smallest number with the chosen count of digits, so zero is never drawn. At 19
    // digits the upper bound is 9999999999999999999, which still fits in 64 bits.
    uint64_t low = 1;
    for (int d = 1; d < digits; ++d) low *= 10;
    uint64_t written = std::uniform_int_distribution<uint64_t>(low, low * 10 - 1)(random);
    int exponent = exponents(random);
    std::string text = std::to_string(written) + "E" + std::to_string(exponent);
    SCOPED_TRACE(text);

    uint64_t significand = written;
    for (int d = digits; d < 19; ++d) significand *= 10;
    // Padding by 19 - digits zeros lowers the exponent by as much: 83E25 has 2 digits, so 25 + 2 -
    // 19 = 8. Clamping does not change the outcome: at 314 even the significand 10^18 is far
    // beyond the largest double, and at -346 even one just under 10^19 is far below half the
    // smallest denormal.
    int scale = std::clamp(exponent + digits - 19, -346, 314);
    std::optional<uint64_t> expected = exact::ExtendedProductDouble(significand, scale);

    std::optional<double> read;
    const std::optional<RunEnded> ended = RunEndOf([&] { read = LeadingNumber(text); });
    // An empty reference result stands for overflow; a product too small for a double is no error
    // and must still match in bits.
    if (!expected.has_value()) {
      EXPECT_TRUE(RunEndsWith(ended, ErrorNumber::Overflow, ConsoleSite::NumberOverflow));
    } else {
      ASSERT_FALSE(ended.has_value());
      EXPECT_EQ(std::bit_cast<uint64_t>(*read), *expected) << "read " << *read;
    }
  }
}

TEST(PowerOfTenFactor, IsTheExtendedValueNearestTheExactPower) {
  // Gathers 1 to 7, 8 to 56 in steps of 8, and 64 to 320 in steps of 64. One from each group is
  // enough to build a scale: 314 = 256 + 56 + 2, and 17 = 16 + 1. Negative powers are checked
  // separately because their values are inexact in binary.
  std::vector<int> powers;
  for (int j = 1; j <= 7; ++j) powers.insert(powers.end(), {j, 8 * j});
  for (int j = 1; j <= 5; ++j) powers.push_back(64 * j);
  ASSERT_EQ(powers.size(), 19u);
  for (int power : powers) {
    for (int signedPower : {power, -power}) {
      SCOPED_TRACE(signedPower);
      exact::Binary expected = exact::ExtendedPowerOfTen(signedPower);
      exact::Binary factor = exact::ExtendedParts(PowerOfTenFactor(signedPower));
      EXPECT_EQ(factor.significand, expected.significand);
      EXPECT_EQ(factor.exponent, expected.exponent);
    }
  }
}

TEST(UpperCaseText, RaisesOnlyAsciiLowerCaseLetters) {
  EXPECT_EQ(UpperCaseText("yes"), "YES");
  EXPECT_EQ(UpperCaseText("y"), "Y");
  EXPECT_EQ(UpperCaseText(""), "");
  // The characters next to both ends of a-z and A-Z must stay as they are, which catches a range
  // that is off by one.
  EXPECT_EQ(UpperCaseText("`az{@AZ[ 9"), "`AZ{@AZ[ 9");
  // The explicit length keeps the NUL in the string; without it the text would stop before that
  // byte.
  EXPECT_EQ(UpperCaseText(std::string("\xE4q\x00", 3)), std::string("\xE4Q\x00", 3));
  EXPECT_NE(UpperCaseText("y "), "Y");  // nothing is trimmed
}

TEST(StoreAsInteger, RoundsToNearestEvenWithinSixteenBits) {
  struct Case {
    double value;
    std::optional<int16_t> stored;  // nullopt: "Overflow"
  };
  // Ties go to the even neighbour, so the limits are uneven: 32767.5 would become 32768 and
  // overflows, while -32768.5 becomes -32768 and fits. The value just under 0.5 catches rounding
  // done by adding 0.5 and cutting off, since that sum itself rounds to 1. NaN has no integer and
  // must overflow.
  const Case cases[] = {
      {32767.4, 32767},
      {32767.5, std::nullopt},
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {0.49999999999999994, 0},
      {7.0, 7},
      {-32768.5, -32768},
      {std::nextafter(-32768.5, -1e9), std::nullopt},
      {1e10, std::nullopt},
      {std::nan(""), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::optional<int16_t> stored;
    const std::optional<RunEnded> ended = RunEndOf([&] { stored = StoreAsInteger(c.value); });
    if (!c.stored.has_value()) {
      EXPECT_TRUE(RunEndsWith(ended, ErrorNumber::Overflow, ConsoleSite::IntegerStoreOverflow));
    } else {
      ASSERT_FALSE(ended.has_value());
      EXPECT_EQ(stored, c.stored);
    }
  }
}

TEST(StoreAsSingle, RoundsToTheNearestSingleOrOverflows) {
  // This is 2^128 - 2^103, halfway between the largest finite single, 2^128 - 2^104, and 2^128.
  // The list holds it with both signs and also its neighbour towards zero, which is nearer the
  // largest single.
  const double midpointToInfinity = std::bit_cast<double>(uint64_t{0x47EFFFFFF0000000});
  const double values[] = {
      3.4028235E+38,
      3.5E+38,
      -3.5E+38,
      1E-50,
      0.1,
      -2.5,
      1E-40,
      midpointToInfinity,
      -midpointToInfinity,
      std::nextafter(midpointToInfinity, 0.0),
      1.0 + 0x1p-24,  // a tie: stays 1
      1.0 + 0x3p-24,  // a tie: goes up to the even neighbour
      0x1p-150,       // a tie between 0 and the smallest denormal: 0
      0x3p-150,       // a tie: the even denormal 2^-148
  };
  // These two results are pinned as literal bits, so they hold independently of the reference used
  // in the loop: the largest finite single, and a positive zero for a value too small to store.
  EXPECT_EQ(std::bit_cast<uint32_t>(StoreAsSingle(3.4028235E+38)), 0x7F7FFFFFu);
  EXPECT_EQ(std::bit_cast<uint32_t>(StoreAsSingle(1E-50)), 0u);
  for (double value : values) {
    SCOPED_TRACE(value);
    std::optional<uint32_t> expected = exact::SingleBitsOf(value);
    std::optional<float> stored;
    const std::optional<RunEnded> ended = RunEndOf([&] { stored = StoreAsSingle(value); });
    if (!expected.has_value()) {
      EXPECT_TRUE(RunEndsWith(ended, ErrorNumber::Overflow, ConsoleSite::SingleStoreOverflow));
    } else {
      ASSERT_FALSE(ended.has_value());
      EXPECT_EQ(std::bit_cast<uint32_t>(*stored), *expected);
    }
  }
}

}  // namespace
}  // namespace varlok
