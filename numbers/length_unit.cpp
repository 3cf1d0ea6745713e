#include "numbers/length_unit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "numbers/shortest_double.h"

namespace varlok {
namespace {

struct UnitRule {
  LengthUnit unit;
  std::string_view name;
  std::string_view areaName;
  std::string_view words;
  int lengthDecimals;  // for the metric units and the structure's own
  int areaDecimals;
};

// clang-format off
constexpr std::array<UnitRule, 6> kRules{{
    {LengthUnit::Own,        "",   "",      "",                                  5, 5},
    {LengthUnit::Millimetre, "mm", "sq mm", "millimetres, to 0.1 mm",            1, 0},
    {LengthUnit::Centimetre, "cm", "sq cm", "centimetres, to 0.01 cm",           2, 2},
    {LengthUnit::Metre,      "m",  "sq m",  "metres, to 0.0001 m",               4, 4},
    {LengthUnit::Inch,       "in", "sq in", "inches, to 1/32 in",                0, 2},
    {LengthUnit::Foot,       "ft", "sq ft", "feet and inches, to 1/32 in",       0, 2},
}};
// clang-format on

const UnitRule& RuleOf(LengthUnit unit) { return kRules[static_cast<std::size_t>(unit)]; }

// Appends text at at, within the room; gives the new end.
std::size_t Append(char (&text)[kUnitTextRoom], std::size_t at, std::string_view more) {
  const std::size_t size = std::min(more.size(), sizeof text - at);
  std::memcpy(text + at, more.data(), size);
  return at + size;
}

std::size_t AppendWhole(char (&text)[kUnitTextRoom], std::size_t at, long long whole) {
  char digits[24];
  const int size = std::snprintf(digits, sizeof digits, "%lld", whole);
  return Append(text, at, std::string_view(digits, static_cast<std::size_t>(std::max(size, 0))));
}

// Whether fixed text holds no digit but 0.
bool AllZero(const char* text, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    if (text[i] != '0' && text[i] != '.' && text[i] != '-') return false;
  }
  return true;
}

// " mm" after the number, nothing for the structure's own units.
std::size_t AppendUnit(char (&text)[kUnitTextRoom], std::size_t at, std::string_view unit) {
  if (unit.empty()) return at;
  return Append(text, Append(text, at, " "), unit);
}

// value with three significant digits and the unit: what a nonzero value
// that would round to 0 is written as.
std::size_t SmallInto(char (&text)[kUnitTextRoom], double value, std::string_view unit) {
  char digits[kShortestDoubleRoom];
  std::size_t at = Append(text, 0, std::string_view(digits, SignificantInto(digits, value, 3)));
  return AppendUnit(text, at, unit);
}

std::size_t DecimalInto(char (&text)[kUnitTextRoom], double value, int decimals, std::string_view unit) {
  char fixed[kFixedRoom];
  const std::size_t size = FixedInto(fixed, value, decimals);
  if (value != 0 && AllZero(fixed, size)) return SmallInto(text, value, unit);
  std::size_t at = Append(text, 0, std::string_view(fixed, size));
  return AppendUnit(text, at, unit);
}

// "W N/D": a whole number and a fraction in lowest terms of 32nds, either
// left out where it is 0 (both never are: a zero is written "0").
std::size_t AppendWholeAndFraction(char (&text)[kUnitTextRoom], std::size_t at, long long whole,
                                   long long thirtySeconds) {
  if (whole > 0 || thirtySeconds == 0) at = AppendWhole(text, at, whole);
  if (thirtySeconds == 0) return at;
  long long denominator = 32;
  while (thirtySeconds % 2 == 0) {
    thirtySeconds /= 2;
    denominator /= 2;
  }
  if (whole > 0) at = Append(text, at, " ");
  at = AppendWhole(text, at, thirtySeconds);
  at = Append(text, at, "/");
  return AppendWhole(text, at, denominator);
}

// Inches or feet and inches to the nearest 32nd of an inch.
std::size_t ImperialInto(char (&text)[kUnitTextRoom], double value, LengthUnit unit) {
  const bool feet = unit == LengthUnit::Foot;
  const double steps = std::fabs(value) * (feet ? 12 * 32 : 32);
  // Past what a whole number holds exactly: decimals in the unit.
  if (!(steps < 1e15)) return DecimalInto(text, value, 2, RuleOf(unit).name);
  const long long count = std::llround(steps);
  if (count == 0) {
    if (value != 0) return SmallInto(text, value, RuleOf(unit).name);
    return Append(text, 0, feet ? "0 ft" : "0 in");
  }
  std::size_t at = value < 0 ? Append(text, 0, "-") : 0;
  long long inches = count;
  if (feet) {
    const long long wholeFeet = count / (12 * 32);
    inches = count % (12 * 32);
    if (wholeFeet > 0) {
      at = Append(text, AppendWhole(text, at, wholeFeet), " ft");
      if (inches == 0) return at;
      at = Append(text, at, " ");
    }
  }
  return Append(text, AppendWholeAndFraction(text, at, inches / 32, inches % 32), " in");
}

}  // namespace

std::optional<LengthUnit> LengthUnitNamed(std::string_view name) {
  for (const UnitRule& rule : kRules) {
    if (!name.empty() && rule.name == name) return rule.unit;
  }
  return std::nullopt;
}

std::string_view LengthUnitName(LengthUnit unit) { return RuleOf(unit).name; }
std::string_view AreaUnitName(LengthUnit unit) { return RuleOf(unit).areaName; }
std::string_view LengthUnitWords(LengthUnit unit) { return RuleOf(unit).words; }

std::size_t LengthTextInto(char (&text)[kUnitTextRoom], double value, LengthUnit unit) {
  if (unit == LengthUnit::Inch || unit == LengthUnit::Foot) return ImperialInto(text, value, unit);
  return DecimalInto(text, value, RuleOf(unit).lengthDecimals, RuleOf(unit).name);
}

std::size_t AreaTextInto(char (&text)[kUnitTextRoom], double value, LengthUnit unit) {
  return DecimalInto(text, value, RuleOf(unit).areaDecimals, RuleOf(unit).areaName);
}

std::string LengthText(double value, LengthUnit unit) {
  char text[kUnitTextRoom];
  return std::string(text, LengthTextInto(text, value, unit));
}

std::string AreaText(double value, LengthUnit unit) {
  char text[kUnitTextRoom];
  return std::string(text, AreaTextInto(text, value, unit));
}

}  // namespace varlok
