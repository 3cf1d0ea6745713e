// Reading a template into literal runs and fields, the text of one field, and
// writing whole lines through a template.
#include "numbers/number_picture.h"

#include <cstring>

#include "base/fatal_error.h"
#include "numbers/decimal_layout.h"
#include "numbers/exact_decimal.h"
#include "numbers/picture_sites.h"
#include "numbers/real_in_any_field.h"
#include "numbers/system_fields.h"

namespace varlok {
namespace {

constexpr int kMaxFieldPlaces = 24;

// ---------------------------------------------------------------------------
// Parsing

class TemplateScanner {
 public:
  explicit TemplateScanner(std::string_view text) : text_(text) {}

  NumberPicture Scan() {
    while (pos_ < text_.size()) ScanOutsideField();
    return std::move(picture_);
  }

 private:
  // The character at i as far as it can carry a meaning. The last character of
  // a template is literal text unless it is "#", "!" or "&"; it reads as '\0' here.
  char At(std::size_t i) const {
    if (i >= text_.size()) return '\0';
    const char c = text_[i];
    if (i + 1 == text_.size() && c != '#' && c != '!' && c != '&') return '\0';
    return c;
  }

  // The number of characters that open a numeric field at i ("#", ".#", "$$",
  // "**", "**$"), or 0.
  int FieldOpening(std::size_t i) const {
    const char c = At(i);
    if (c == '#') return 1;
    if (c == '.' && At(i + 1) == '#') return 1;
    if (c == '$' && At(i + 1) == '$') return 2;
    if (c == '*' && At(i + 1) == '*') return At(i + 2) == '$' ? 3 : 2;
    return 0;
  }

  void ScanOutsideField() {
    const char c = At(pos_);
    if (FieldOpening(pos_) > 0) return ScanNumericField(false);
    if (c == '+' && FieldOpening(pos_ + 1) > 0) {
      ++pos_;
      return ScanNumericField(true);
    }
    if (c == '!') return AddStringField(1, 1);
    if (c == '&') return AddStringField(0, 1);
    if (c == '\\') {
      std::size_t close = pos_ + 1;
      while (At(close) == ' ') ++close;
      if (At(close) == '\\') {
        const int width = static_cast<int>(close - pos_ + 1);
        return AddStringField(width, width);
      }
    }
    if (c == '_' && pos_ + 1 < text_.size()) ++pos_;  // the next character is literal
    AddLiteral(text_[pos_]);
    ++pos_;
  }

  // pos_ stands on the field's opening.
  void ScanNumericField(bool leadingSign) {
    PictureField field;
    field.leadingSign = leadingSign;
    field.integerPlaces = leadingSign ? 1 : 0;
    // The opening's characters are integer places, but for the "." of ".#".
    if (const char first = At(pos_); first != '.') {
      const int opening = FieldOpening(pos_);
      field.currency = first == '$' || opening == 3;
      field.starFill = first == '*';
      field.integerPlaces += opening;
      pos_ += opening;
    }
    for (char c = At(pos_); c == '#' || c == ','; c = At(++pos_)) {
      ++field.integerPlaces;
      if (c == ',') field.thousands = true;
    }
    if (At(pos_) == '.') {
      field.hasPoint = true;
      for (++pos_; At(pos_) == '#'; ++pos_) ++field.decimals;
    }
    int carets = 0;
    while (carets < 5 && At(pos_ + carets) == '^') ++carets;
    if (carets >= 4) {
      field.exponentDigits = carets == 5 ? 3 : 2;
      pos_ += carets;
    }
    if (!leadingSign && At(pos_) == '-') {
      field.trailingSign = TrailingSign::Minus;
      ++pos_;
    } else if (!leadingSign && At(pos_) == '+') {
      field.trailingSign = TrailingSign::Plus;
      ++pos_;
    }
    const int places = field.integerPlaces + (field.hasPoint ? 1 + field.decimals : 0);
    if (places > kMaxFieldPlaces) FatalError(ErrorNumber::IllegalFunctionCall, PictureSite::FieldTooWide);

    PictureItem item;
    item.kind = PictureItem::Kind::Numeric;
    item.field = field;
    picture_.items.push_back(std::move(item));
  }

  void AddStringField(int width, std::size_t length) {
    PictureItem item;
    item.kind = PictureItem::Kind::String;
    item.stringWidth = width;
    picture_.items.push_back(std::move(item));
    pos_ += length;
  }

  void AddLiteral(char c) {
    auto& items = picture_.items;
    if (items.empty() || items.back().kind != PictureItem::Kind::Literal) items.emplace_back();
    items.back().literal += c;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  NumberPicture picture_;
};

// ---------------------------------------------------------------------------
// Writing a line

// A line is collected in a buffer on the stack and handed to the channel in
// one piece; a line longer than the buffer goes out in several. The fill level
// is passed by value so that it stays in a register.
constexpr std::size_t kLineBufferSize = 1024;

std::size_t FlushLine(LineChannel& channel, const char* line, std::size_t used) {
  if (used != 0) channel.Put(std::string_view(line, used));
  return 0;
}

std::size_t AppendText(LineChannel& channel, char* line, std::size_t used, std::string_view text) {
  if (used + text.size() > kLineBufferSize) used = FlushLine(channel, line, used);
  if (text.size() > kLineBufferSize) {
    channel.Put(text);
    return used;
  }
  if (text.size() == 1) {  // the usual separator between two fields
    line[used] = text[0];
    return used + 1;
  }
  std::memcpy(line + used, text.data(), text.size());
  return used + text.size();
}

std::size_t FormatValue(float value, const PictureField& field, char* out) {
  return FormatReal(value, field, out);
}
std::size_t FormatValue(int32_t value, const PictureField& field, char* out) {
  return FormatInteger(value, field, out);
}

template <typename Value>
void WriteLine(LineChannel& channel, const NumberPicture& picture, std::span<const Value> values,
               OverflowMark mark) {
  const PictureItem* const items = picture.items.data();
  const std::size_t itemCount = picture.items.size();
  char line[kLineBufferSize];
  std::size_t used = 0;
  std::size_t next = 0;  // the item after the text written so far
  for (const Value value : values) {
    // The literal text before the field; after the last field the template starts again.
    for (; next < itemCount && items[next].kind == PictureItem::Kind::Literal; ++next) {
      used = AppendText(channel, line, used, items[next].literal);
    }
    if (next == itemCount) {  // only when the template has no field at all
      FlushLine(channel, line, used);
      FatalError(ErrorNumber::IllegalFunctionCall, PictureSite::NoField);
    }
    if (items[next].kind == PictureItem::Kind::String) {
      FlushLine(channel, line, used);
      FatalError(ErrorNumber::TypeMismatch, PictureSite::NumberInStringField);
    }

    if (used + kMaxFieldText > kLineBufferSize) used = FlushLine(channel, line, used);
    char* const text = line + used;
    std::size_t length = FormatValue(value, items[next].field, text);
    if (mark == OverflowMark::Omit && text[0] == '%') std::memmove(text, text + 1, --length);
    used += length;

    for (++next; next < itemCount && items[next].kind == PictureItem::Kind::Literal; ++next) {
      used = AppendText(channel, line, used, items[next].literal);
    }
    if (next == itemCount) next = 0;
  }
  FlushLine(channel, line, used);
  channel.EndLine();
}

}  // namespace

NumberPicture ParsePicture(std::string_view pictureTemplate) {
  return TemplateScanner(pictureTemplate).Scan();
}

// The system's two real fields have a layout of their own for every value
// that fits them; everything else takes the general rules.
std::size_t FormatReal(float value, const PictureField& field, char* out) {
  if (const char* const end = WriteSystemField(value, SystemFieldOf(field), out)) {
    return static_cast<std::size_t>(end - out);
  }
  return FormatRealInAnyField(value, field, out);
}

std::size_t FormatInteger(int32_t value, const PictureField& field, char* out) {
  const bool negative = value < 0;
  const uint32_t magnitude = negative ? 0U - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  return static_cast<std::size_t>(WriteDecimalField(DecimalFormOf(magnitude, 0, negative), field, out) - out);
}

void WritePictureLine(LineChannel& channel, const NumberPicture& picture, std::span<const float> values,
                      OverflowMark mark) {
  WriteLine(channel, picture, values, mark);
}

void WritePictureLine(LineChannel& channel, const NumberPicture& picture, std::span<const int32_t> values,
                      OverflowMark mark) {
  WriteLine(channel, picture, values, mark);
}

}  // namespace varlok
