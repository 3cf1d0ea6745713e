// Reals in the system's two fields, checked against the exact big-integer
// reference over more than a million values of every size, and the integer
// shortcut of the formatter checked against its exact path in fields of every shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "numbers/number_picture.h"
#include "numbers/real_in_any_field.h"
#include "support/fuzz_format_reference.h"

namespace varlok {
namespace {

constexpr const char* kSystemFields[] = {"###.#####", "##.###"};

bool IsFinite(uint32_t bits) { return ((bits >> 23) & 0xFF) != 0xFF; }

std::string Text(std::size_t (*format)(float, const PictureField&, char*), float value,
                 const PictureField& field) {
  char text[kMaxFieldText];
  return std::string(text, format(value, field, text));
}

// Checks every value in both system fields, through FormatReal and through its
// exact path, against the reference; stops after a few mismatches.
void ExpectReferenceTexts(const std::vector<float>& values) {
  int failures = 0;
  for (const char* fieldText : kSystemFields) {
    const PictureField field = ParsePicture(fieldText).items.at(0).field;
    for (const float value : values) {
      const std::string expected = test::ReferenceRealText(value, field);
      const std::string shortcut = Text(&FormatReal, value, field);
      const std::string exact = Text(&FormatRealExact, value, field);
      if (shortcut != expected || exact != expected) {
        ADD_FAILURE() << fieldText << " " << test::ExactFloatText(value) << " (bits " << std::hex
                      << std::bit_cast<uint32_t>(value) << std::dec << "): expected \"" << expected
                      << "\", FormatReal \"" << shortcut << "\", exact path \"" << exact << "\"";
        if (++failures == 10) return;
      }
    }
  }
}

TEST(FormatRealReference, RandomBitPatterns) {
  std::mt19937 random(20240601);
  std::vector<float> values;
  while (values.size() < 300'000) {
    const uint32_t bits = static_cast<uint32_t>(random());
    if (IsFinite(bits)) values.push_back(std::bit_cast<float>(bits));
  }
  ExpectReferenceTexts(values);
}

TEST(FormatRealReference, SweepThroughEveryExponent) {
  // For every binary exponent, both signs, significands spread evenly with both ends.
  std::vector<float> values;
  for (uint32_t exponent = 0; exponent < 255; ++exponent) {
    for (uint32_t step = 0; step <= 600; ++step) {
      const uint32_t fraction = std::min<uint32_t>(step * 13'981, 0x7FFFFF);
      const uint32_t bits = exponent << 23 | fraction;
      values.push_back(std::bit_cast<float>(bits));
      values.push_back(std::bit_cast<float>(bits | 0x8000'0000U));
    }
  }
  ExpectReferenceTexts(values);
}

TEST(FormatRealReference, ValuesTheSystemWrites) {
  // Coordinates and radii: uniform over the field widths and spread over magnitudes.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-1100.f, 1100.f);
  std::uniform_real_distribution<float> magnitude(-8.f, 9.f);
  std::vector<float> values;
  for (int i = 0; i < 150'000; ++i) {
    values.push_back(coordinate(random));
    const float spread = std::pow(10.f, magnitude(random));
    values.push_back(i % 2 == 0 ? spread : -spread);
  }
  // The reals nearest to decimal halves, which round one way or the other by their
  // last binary digits: 0.000005, 1.0005, 2.345675 ...
  std::uniform_int_distribution<int> digits(0, 99'999'999);
  for (int i = 0; i < 100'000; ++i) {
    const double whole = digits(random) / 100'000.0;
    const float nearHalf = static_cast<float>(std::floor(whole * 100'000.0) / 100'000.0 + 0.000005);
    values.push_back(nearHalf);
    values.push_back(std::nextafter(nearHalf, 0.f));
    values.push_back(-std::nextafter(nearHalf, 2000.f));
  }
  ExpectReferenceTexts(values);
}

TEST(FormatRealReference, ExactHalvesRoundAwayFromZero) {
  // k/64 with k odd is exactly half-way at five decimals (0.015625, 1.234375 ...),
  // k/16 with k odd at three (0.0625, 2.1875 ...); each with its two neighbours.
  std::vector<float> values;
  int halvesAtFive = 0;
  int halvesAtThree = 0;
  for (int k = 1; k < 64'000; k += 2) {
    for (const float half : {static_cast<float>(k) / 64.f, -static_cast<float>(k) / 64.f}) {
      values.push_back(half);
      values.push_back(std::nextafter(half, 0.f));
      values.push_back(std::nextafter(half, 2 * half));
      const std::string exact = test::ExactFloatText(half);
      halvesAtFive += exact.size() - exact.find('.') == 7 && exact.back() == '5';
    }
  }
  for (int k = 1; k < 16'000; k += 2) {
    for (const float half : {static_cast<float>(k) / 16.f, -static_cast<float>(k) / 16.f}) {
      values.push_back(half);
      values.push_back(std::nextafter(half, 0.f));
      values.push_back(std::nextafter(half, 2 * half));
      const std::string exact = test::ExactFloatText(half);
      halvesAtThree += exact.size() - exact.find('.') == 5 && exact.back() == '5';
    }
  }
  EXPECT_EQ(halvesAtFive, 64'000);  // every one of them is a true half at the fifth decimal
  EXPECT_EQ(halvesAtThree, 16'000);
  ExpectReferenceTexts(values);

  // And the way they go, read straight from the texts.
  const PictureField wide = ParsePicture("###.#####").items.at(0).field;
  const PictureField narrow = ParsePicture("##.###").items.at(0).field;
  EXPECT_EQ(Text(&FormatReal, 0.015625f, wide), "  0.01563");
  EXPECT_EQ(Text(&FormatReal, -0.015625f, wide), " -0.01563");
  EXPECT_EQ(Text(&FormatReal, 999.984375f, wide), "999.98438");
  EXPECT_EQ(Text(&FormatReal, 0.0625f, narrow), " 0.063");
  EXPECT_EQ(Text(&FormatReal, -99.9375f, narrow), "%-99.938");
  EXPECT_EQ(Text(&FormatReal, 99.9995f, narrow), "99.999");  // 99.9994964599609375: just below a half
  EXPECT_EQ(Text(&FormatReal, std::nextafter(99.9995f, 100.f), narrow), "%100.000");
}

// A random template for one numeric field, of any shape the scanner reads.
std::string RandomFieldTemplate(std::mt19937& random) {
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  std::string text;
  const bool leadingSign = chance(15);
  if (leadingSign) text += '+';
  if (chance(10))
    text += "$$";
  else if (chance(10))
    text += chance(50) ? "**" : "**$";
  const bool narrow = chance(50);  // most fields of the system are narrow
  const int hashes = static_cast<int>(random() % (narrow ? 4 : 12));
  for (int i = 0; i < hashes; ++i) text += chance(15) ? ',' : '#';
  if (hashes == 0 || text.back() != '#') text += '#';
  if (chance(75)) text += '.' + std::string(random() % (narrow ? 6 : 15), '#');
  if (!leadingSign && chance(20)) text += chance(50) ? '-' : '+';
  return text + " ";
}

TEST(FormatRealPaths, ShortcutAgreesWithTheExactExpansionInEveryFieldShape) {
  std::mt19937 random(99);
  std::uniform_real_distribution<float> magnitude(-12.f, 16.f);
  int fields = 0;
  int failures = 0;
  while (fields < 400 && failures < 10) {
    const std::string pictureTemplate = RandomFieldTemplate(random);
    if (std::count_if(pictureTemplate.begin(), pictureTemplate.end(), [](char c) { return c != ' '; }) > 24) {
      continue;  // too wide a field ends the run
    }
    const PictureField field = ParsePicture(pictureTemplate).items.at(0).field;
    ++fields;
    for (int i = 0; i < 1500 && failures < 10; ++i) {
      float value;
      if (i % 3 == 0) {
        uint32_t bits;
        do bits = static_cast<uint32_t>(random());
        while (!IsFinite(bits));
        value = std::bit_cast<float>(bits);
      } else {
        value = std::pow(10.f, magnitude(random)) * (i % 2 == 0 ? 1 : -1);
      }
      const std::string shortcut = Text(&FormatReal, value, field);
      const std::string exact = Text(&FormatRealExact, value, field);
      if (shortcut != exact || shortcut.size() > kMaxFieldText) {
        ADD_FAILURE() << "\"" << pictureTemplate << "\" " << test::ExactFloatText(value) << ": FormatReal \""
                      << shortcut << "\", exact path \"" << exact << "\"";
        ++failures;
      }
    }
  }
}

}  // namespace
}  // namespace varlok
