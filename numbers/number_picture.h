#pragma once
// Number pictures: templates of literal text and "#" fields through which
// every number of the system is written.
//
//   FormatReal(123.456789f, "###.#####")  -> "123.45679"   (exact value 123.456787109375)
//   FormatReal(0.015625f,   "###.#####")  -> "  0.01563"   (halves away from zero)
//   FormatReal(-0.000001f,  "###.#####")  -> " -0.00000"   (a negative value keeps its sign)
//   FormatReal(1234.5f,     "###.#####")  -> "%1234.50000" (too wide: "%" and the whole number)
//   FormatReal(12345678.f,  "##.###")     -> "% 1.235E+07" (far too wide: exponent form)
//   FormatInteger(12345,    "#####,")     -> "12,345"
//
// A template is parsed once (ParsePicture) and reused for every line.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/line_channel.h"

namespace varlok {

enum class TrailingSign : uint8_t { None, Minus, Plus };

struct PictureField {
  int integerPlaces = 0;
  bool hasPoint = false;
  int decimals = 0;
  bool thousands = false;
  bool leadingSign = false;
  TrailingSign trailingSign = TrailingSign::None;
  bool currency = false;
  bool starFill = false;
  int exponentDigits = 0;  // 0, 2 or 3
};

// The longest text one field can produce (overflow included).
inline constexpr std::size_t kMaxFieldText = 96;

struct PictureItem {
  enum class Kind : uint8_t { Literal, Numeric, String };
  Kind kind = Kind::Literal;
  std::string literal;  // Literal: the text as it stands in the template
  PictureField field;   // Numeric
  int stringWidth = 0;  // String: 1 for "!", 0 for "&" (whole value), n + 2 for "\ \"
};

struct NumberPicture {
  std::vector<PictureItem> items;
};

NumberPicture ParsePicture(std::string_view pictureTemplate);

// Writes the text of one field into out (room for kMaxFieldText) and returns its length.
std::size_t FormatReal(float value, const PictureField& field, char* out);
std::size_t FormatInteger(int32_t value, const PictureField& field, char* out);

// Whether a value too wide for its field keeps its leading "%". Files omit it:
// their readers reject the mark, while the console shows it.
enum class OverflowMark : uint8_t { Show, Omit };

// Writes one whole line through the picture and ends it with the channel's line end.
void WritePictureLine(LineChannel& channel, const NumberPicture& picture, std::span<const float> values,
                      OverflowMark mark = OverflowMark::Show);
void WritePictureLine(LineChannel& channel, const NumberPicture& picture, std::span<const int32_t> values,
                      OverflowMark mark = OverflowMark::Show);

}  // namespace varlok
