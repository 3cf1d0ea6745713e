// The digits of a real for its field: a value that fits one of the system's
// two fields is rounded with 64-bit integers and laid out in a few word
// operations by a layout made for that field; most other values are rounded
// the same way and laid out by the general rules; every other value goes
// through its exact decimal expansion and the general layout.
#include "output/field_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "output/decimal_layout.h"
#include "output/exact_decimal.h"

namespace varlok {
namespace {

constexpr uint64_t kPowersOfTen[] = {
    1ULL,
    10ULL,
    100ULL,
    1'000ULL,
    10'000ULL,
    100'000ULL,
    1'000'000ULL,
    10'000'000ULL,
    100'000'000ULL,
    1'000'000'000ULL,
    10'000'000'000ULL,
    100'000'000'000ULL,
    1'000'000'000'000ULL,
};

// Integer rounding multiplies the 24-bit significand by 10^decimals in 64 bits.
constexpr int kMaxIntegerRoundingDecimals = 12;  // 2^24 * 10^12 < 2^64
// Below 10^15 the rounding place lies within the 16 digits the decimal form
// keeps, so rounding the exact binary value gives what the decimal form gives.
constexpr uint64_t kIntegerRoundingLimit = 1'000'000'000'000'000ULL;

// |value| * 10^kDecimals rounded half away from zero, found with 64-bit integers
// from value = significand * 2^exponent. Declines (false) when the result would
// not stay below 10^15, or for infinities and NaNs.
template <int kDecimals>
bool RoundWithIntegers(uint32_t bits, uint64_t& rounded) {
  static_assert(kDecimals <= kMaxIntegerRoundingDecimals);
  const uint32_t biasedExponent = (bits >> 23) & 0xFF;
  if (biasedExponent == 0xFF) return false;
  const uint32_t fraction = bits & 0x7FFFFF;
  const uint64_t significand = biasedExponent != 0 ? fraction | 0x800000 : fraction;
  const int exponent = (biasedExponent != 0 ? static_cast<int>(biasedExponent) : 1) - 150;

  const uint64_t scaled = significand * kPowersOfTen[kDecimals];
  if (exponent >= 0) {
    if (exponent >= 50 || scaled > (kIntegerRoundingLimit - 1) >> exponent) return false;
    rounded = scaled << exponent;
    return true;
  }
  const int shift = -exponent;
  if (shift >= 64) {
    rounded = shift == 64 ? scaled >> 63 : 0;  // less than one: 0, or 1 from a half or more
    return true;
  }
  const uint64_t whole = scaled >> shift;
  if (whole >= kIntegerRoundingLimit) return false;
  rounded = whole + ((scaled >> (shift - 1)) & 1);  // + 1 when the dropped part is a half or more
  return true;
}

// Whether the value is below zero; a negative zero is not.
bool IsNegative(uint32_t bits) { return ((bits >> 31) != 0) & ((bits & 0x7FFFFFFF) != 0); }

// The eight decimal digits of n (below 10^8), leading zeros included, as the
// bytes of a word in text order: digit values 0 to 9, all found at once.
uint64_t EightDigits(uint32_t n) {
  const uint64_t fours = (n / 10'000) | (uint64_t{n % 10'000} << 32);  // abcd, efgh
  const uint64_t hundreds = ((fours * 10'486) >> 20) & 0x0000007F'0000007FULL;  // ab, ef
  const uint64_t pairs = hundreds | ((fours - 100 * hundreds) << 16);           // ab, cd, ef, gh
  const uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F'000F000FULL;       // a, c, e, g
  return tens | ((pairs - 10 * tens) << 8);
}

constexpr uint64_t kEachByte = 0x01010101'01010101ULL;
constexpr int kShortFieldDigits = 8;

bool TakesShortPlainText(const PictureField& field, int decimals) {
  return !field.thousands && !field.currency && field.trailingSign == TrailingSign::None &&
         field.integerPlaces + decimals <= kShortFieldDigits;
}

// The plain text of a value in a field of at most eight digit places, without
// thousands, currency or trailing sign, laid out from the rounded magnitude
// with no branch on its digits or sign. Gives 0 when the value does not fit, or
// leaves no place for a digit; the caller then takes the general layout.
// Writes scratch bytes into out past the text (out has room for kMaxFieldText).
template <int kDecimals>
std::size_t WriteShortPlainText(uint64_t rounded, bool negative, const PictureField& field, char* out) {
  if constexpr (kDecimals >= kShortFieldDigits) {
    return 0;
  } else {
    const int places = field.integerPlaces;
    const int sign = static_cast<int>(negative) | static_cast<int>(field.leadingSign);
    if (places <= sign || rounded >= kPowersOfTen[places - sign + kDecimals]) return 0;

    // The word holds every digit of the value, leading zeros included: the
    // first kWholeDigits bytes are those before the point.
    constexpr int kWholeDigits = kShortFieldDigits - kDecimals;
    const uint64_t digits = EightDigits(static_cast<uint32_t>(rounded));
    // The first digit shown: the first nonzero one before the point, else the units digit "0".
    const int first = std::countr_zero(digits | (1ULL << (8 * (kWholeDigits - 1)))) / 8;
    const int start = first - (kWholeDigits - places);  // its place in the field; fill and sign go before it

    uint64_t integer = (digits + '0' * kEachByte) >> (8 * (kWholeDigits - places));
    const uint64_t fillMask = (1ULL << (8 * start)) - 1;
    integer = (integer & ~fillMask) | (static_cast<uint64_t>(field.starFill ? '*' : ' ') * kEachByte & fillMask);
    const int signShift = 8 * (start - sign);
    const uint64_t signMask = (0xFFULL << signShift) * static_cast<uint64_t>(sign);
    const uint64_t signChar = '+' + 2 * static_cast<uint64_t>(negative);  // '+' or '-'
    integer = (integer & ~signMask) | ((signChar << signShift) & signMask);

    // Each word goes straight into out, overwriting the spare end of the one
    // before: staging them for one copy would stall on reading back the stores.
    std::memcpy(out, &integer, 8);
    out[places] = '.';
    if constexpr (kDecimals > 0) {
      const uint64_t decimals = (digits + '0' * kEachByte) >> (8 * kWholeDigits);
      std::memcpy(out + places + 1, &decimals, 8);
    }
    return static_cast<std::size_t>(places + (field.hasPoint ? 1 + kDecimals : 0));
  }
}

// FormatReal for fields of kDecimals places after the point and no carets.
template <int kDecimals>
std::size_t FormatRealAtPlaces(float value, const PictureField& field, char* out) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  uint64_t rounded;
  if (!RoundWithIntegers<kDecimals>(bits, rounded)) return FormatRealExact(value, field, out);
  const bool negative = IsNegative(bits);
  if (TakesShortPlainText(field, kDecimals)) {
    const std::size_t length = WriteShortPlainText<kDecimals>(rounded, negative, field, out);
    if (length != 0) return length;
  }
  const DecimalForm form = DecimalFormOf(rounded, kDecimals, negative);
  return static_cast<std::size_t>(WriteRoundedDecimalField(form, field, out) - out);
}

// The texts from which the plain fields are put together: the integer part
// of each whole number below 10^kIntegerPlaces with its fill, its sign and the
// point after it, and the digit groups of the decimals. Made once, at compile time.
template <int kIntegerPlaces>
struct IntegerTexts {
  static constexpr int kCount = kPowersOfTen[kIntegerPlaces];
  // [negative][whole]: "  7." or " -7." in three places; entries without room for the minus stay unused.
  std::array<std::array<char, 4>, kCount> texts[2] = {};

  constexpr IntegerTexts() {
    for (int negative = 0; negative < 2; ++negative) {
      for (int whole = 0; whole < kCount; ++whole) {
        std::array<char, 4>& text = texts[negative][whole];
        int place = kIntegerPlaces - 1;
        int rest = whole;
        do {
          text[place--] = static_cast<char>('0' + rest % 10);
          rest /= 10;
        } while (rest != 0 && place >= 0);
        if (negative != 0 && place >= 0) text[place--] = '-';
        while (place >= 0) text[place--] = ' ';
        text[kIntegerPlaces] = '.';
      }
    }
  }
};

// The digits of every number below 10^kDigits, leading zeros included.
template <int kDigits>
struct DigitGroups {
  std::array<std::array<char, 4>, kPowersOfTen[kDigits]> texts = {};

  constexpr DigitGroups() {
    for (int n = 0; n < static_cast<int>(kPowersOfTen[kDigits]); ++n) {
      int rest = n;
      for (int place = kDigits - 1; place >= 0; --place) {
        texts[n][place] = static_cast<char>('0' + rest % 10);
        rest /= 10;
      }
    }
  }
};

constexpr DigitGroups<2> kDigitPairs;
constexpr DigitGroups<3> kDigitTriples;

// The text of a value in the plain field of kIntegerPlaces and kDecimals
// places, or null when it does not fit there (or is not finite). Rounds
// |value| * 10^kDecimals half away from zero straight from the binary value,
// then puts the integer part, with its fill, sign and point, and the decimals
// together from ready texts. Writes a byte past the text and gives its end.
template <int kIntegerPlaces, int kDecimals>
char* WritePlainField(float value, char* out) {
  static_assert(kIntegerPlaces >= 2 && kIntegerPlaces <= 3 && (kDecimals == 3 || kDecimals == 5));
  static constexpr IntegerTexts<kIntegerPlaces> kIntegers;
  constexpr int kDigits = kIntegerPlaces + kDecimals;

  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const uint32_t biasedExponent = (bits >> 23) & 0xFF;
  // value = significand * 2^-shift; from 2^23 on (and for infinities and NaNs)
  // the shift is 0 or less, and no such value fits.
  const int shift = 150 - static_cast<int>(biasedExponent + (biasedExponent == 0 ? 1 : 0));
  if (shift <= 0) return nullptr;
  const uint64_t significand = (bits & 0x7FFFFF) | (uint64_t{biasedExponent != 0} << 23);
  const uint64_t scaled = significand * kPowersOfTen[kDecimals];  // below 2^41
  // Past a shift of 63 the value is below 2^-22 and rounds to 0 as it does at 63.
  const int cut = shift < 63 ? shift : 63;
  const uint64_t rounded = (scaled + (uint64_t{1} << (cut - 1))) >> cut;
  const int negative = IsNegative(bits) ? 1 : 0;
  if (rounded >= kPowersOfTen[kDigits - negative]) return nullptr;

  const uint32_t whole = static_cast<uint32_t>(rounded / kPowersOfTen[kDecimals]);
  const uint32_t decimals = static_cast<uint32_t>(rounded - whole * kPowersOfTen[kDecimals]);
  std::memcpy(out, kIntegers.texts[negative][whole].data(), 4);
  char* const point = out + kIntegerPlaces + 1;
  if constexpr (kDecimals == 5) {
    const uint32_t pair = decimals / 1000;
    std::memcpy(point, kDigitPairs.texts[pair].data(), 2);
    std::memcpy(point + 2, kDigitTriples.texts[decimals - pair * 1000].data(), 4);
  } else {
    std::memcpy(point, kDigitTriples.texts[decimals].data(), 4);
  }
  return point + kDecimals;
}

using RealFormatter = std::size_t (*)(float, const PictureField&, char*);

template <std::size_t... kDecimals>
constexpr std::array<RealFormatter, sizeof...(kDecimals)> MakeFormatters(std::index_sequence<kDecimals...>) {
  return {&FormatRealAtPlaces<static_cast<int>(kDecimals)>...};
}

// One formatter per count of decimals, so that each divides by a constant power of ten.
constexpr auto kFormattersByDecimals =
    MakeFormatters(std::make_index_sequence<kMaxIntegerRoundingDecimals + 1>());

// Never reached by the system, whose arithmetic stops at an overflow first.
char* WriteNonFinite(float value, char* out) {
  const char* text = std::isnan(value) ? "%NAN" : (value < 0 ? "%-INF" : "%INF");
  while (*text != '\0') *out++ = *text++;
  return out;
}

// The text of one field of a laid-out line, and its end. A value that does
// not fit the layout of its field's shape takes the general rules; a file
// leaves out the overflow mark.
char* WriteLineField(float value, const PictureField& field, SystemField shape, OverflowMark mark, char* out) {
  char* end = nullptr;
  switch (shape) {
    case SystemField::Coordinate: end = WritePlainField<3, 5>(value, out); break;
    case SystemField::Radius: end = WritePlainField<2, 3>(value, out); break;
    case SystemField::Other: break;
  }
  if (end != nullptr) return end;
  std::size_t length = FormatRealGeneral(value, field, out);
  if (mark == OverflowMark::Omit && out[0] == '%') std::memmove(out, out + 1, --length);
  return out + length;
}

// The width of a "###.#####" field, and so of each coordinate in a point text.
constexpr std::size_t kCoordinateWidth = 9;
static_assert(kPointTextLength == 3 * kCoordinateWidth + 2);

// Lines up to this long are composed on the stack for a channel that lends no room.
constexpr std::size_t kStackLine = 4096;

}  // namespace

SystemField SystemFieldOf(const PictureField& field) {
  const bool plain = field.hasPoint && !field.thousands && !field.leadingSign &&
                     field.trailingSign == TrailingSign::None && !field.currency && !field.starFill &&
                     field.exponentDigits == 0;
  if (plain && field.integerPlaces == 3 && field.decimals == 5) return SystemField::Coordinate;
  if (plain && field.integerPlaces == 2 && field.decimals == 3) return SystemField::Radius;
  return SystemField::Other;
}

std::size_t FormatReal(float value, const PictureField& field, char* out) {
  char* end = nullptr;
  switch (SystemFieldOf(field)) {
    case SystemField::Coordinate: end = WritePlainField<3, 5>(value, out); break;
    case SystemField::Radius: end = WritePlainField<2, 3>(value, out); break;
    case SystemField::Other: break;
  }
  if (end != nullptr) return static_cast<std::size_t>(end - out);
  return FormatRealGeneral(value, field, out);
}

std::size_t FormatRealGeneral(float value, const PictureField& field, char* out) {
  if (field.exponentDigits == 0 && field.decimals <= kMaxIntegerRoundingDecimals) {
    return kFormattersByDecimals[field.decimals](value, field, out);
  }
  return FormatRealExact(value, field, out);
}

std::size_t FormatRealExact(float value, const PictureField& field, char* out) {
  if (!std::isfinite(value)) return static_cast<std::size_t>(WriteNonFinite(value, out) - out);
  return static_cast<std::size_t>(WriteDecimalField(ExactDecimal(value), field, out) - out);
}

std::size_t FormatInteger(int32_t value, const PictureField& field, char* out) {
  const bool negative = value < 0;
  const uint32_t magnitude = negative ? 0U - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  return static_cast<std::size_t>(WriteDecimalField(DecimalFormOf(magnitude, 0, negative), field, out) - out);
}

// ---------------------------------------------------------------------------
// Whole lines laid out in place

LineLayout::LineLayout(std::string_view pictureTemplate, OverflowMark mark, std::span<const FixedValue> fixed)
    : picture_(ParsePicture(pictureTemplate)), mark_(mark), fixed_(fixed.begin(), fixed.end()) {
  // The template as literal runs and fields: runs[i] stands before fields[i],
  // and the last run after the last field.
  std::vector<std::string> runs(1);
  std::vector<PictureField> fields;
  laidOut_ = true;
  for (const PictureItem& item : picture_.items) {
    switch (item.kind) {
      case PictureItem::Kind::Literal: runs.back() += item.literal; break;
      case PictureItem::Kind::Numeric:
        fields.push_back(item.field);
        runs.emplace_back();
        break;
      case PictureItem::Kind::String: laidOut_ = false; break;
    }
  }
  if (fields.empty()) laidOut_ = false;
  for (const FixedValue& value : fixed_) {
    if (value.field >= fields.size()) laidOut_ = false;
  }
  if (!laidOut_) return;

  // A fixed value's text joins the literal runs on either side of it.
  std::vector<bool> isFixed(fields.size(), false);
  std::vector<std::string> fixedTexts(fields.size());
  for (const FixedValue& value : fixed_) {
    char text[kMaxFieldText + kLiteralBlock];
    const PictureField& field = fields[value.field];
    const char* const end = WriteLineField(value.value, field, SystemFieldOf(field), mark_, text);
    isFixed[value.field] = true;
    fixedTexts[value.field].assign(text, static_cast<std::size_t>(end - text));
  }
  // Literals are placed by their offsets while the text grows, and pointed at once it is whole.
  const auto addLiteral = [this](const std::string& text) {
    const Literal literal{nullptr, text.size()};
    offsets_.push_back(literals_.size());
    literals_ += text;
    return literal;
  };
  std::string pending = runs[0];
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (isFixed[i]) {
      pending += fixedTexts[i];
    } else {
      pieces_.push_back({addLiteral(pending), fields[i], SystemFieldOf(fields[i])});
      pending.clear();
    }
    pending += runs[i + 1];
  }
  tail_ = addLiteral(pending);
  literals_.append(kLiteralBlock, '\0');
  for (std::size_t i = 0; i < pieces_.size(); ++i) pieces_[i].before.text = literals_.data() + offsets_[i];
  tail_.text = literals_.data() + offsets_.back();
  offsets_.clear();

  // Corners: three coordinate fields with the same single character between
  // them, the same in every corner of the line.
  bool corners = pieces_.size() % 3 == 0 && laidOut_;
  for (std::size_t k = 0; corners && k < pieces_.size(); k += 3) {
    const Piece* const piece = &pieces_[k];
    for (int i = 0; i < 3; ++i) corners = corners && piece[i].shape == SystemField::Coordinate;
    corners = corners && piece[1].before.size == 1 && piece[2].before.size == 1;
    if (!corners) break;
    const char first = piece[1].before.text[0];
    const char second = piece[2].before.text[0];
    if (k == 0) cornerSeparator_ = first;
    corners = first == cornerSeparator_ && second == cornerSeparator_;
  }
  for (const Piece& piece : pieces_) corners = corners && piece.before.size <= kLiteralBlock;
  if (corners && tail_.size <= kLiteralBlock) cornerCount_ = pieces_.size() / 3;

  longestLine_ = literals_.size() + (pieces_.size() + 1) * kLiteralBlock + pieces_.size() * kMaxFieldText + 2;
}

char* LineLayout::Compose(char* out, std::span<const float> values) const {
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const Piece& piece = pieces_[i];
    out = CopyLiteral(out, piece.before);
    out = WriteLineField(values[i], piece.field, piece.shape, mark_, out);
  }
  return CopyLiteral(out, tail_);
}

void LineLayout::SeparateWith(char* text, char separator) {
  text[kCoordinateWidth] = separator;
  text[2 * kCoordinateWidth + 1] = separator;
}

char* LineLayout::ComposeCornerFields(char* out, const NodePoint& point, const Piece* piece) const {
  out = WriteLineField(point.x, piece[0].field, piece[0].shape, mark_, out);
  out = CopyLiteral(out, piece[1].before);
  out = WriteLineField(point.y, piece[1].field, piece[1].shape, mark_, out);
  out = CopyLiteral(out, piece[2].before);
  return WriteLineField(point.z, piece[2].field, piece[2].shape, mark_, out);
}

char* LineLayout::ComposeCorners(char* out, std::span<const LineCorner> corners) const {
  return CopyLiteral(ComposeCornersBeforeTail(out, corners), tail_);
}

// Lays the line out in the channel's room and ends it there, or on the stack
// and hands it over with the channel's own line end.
template <typename ComposeLine>
void LineLayout::WriteComposed(LineChannel& channel, ComposeLine compose) const {
  if (char* const room = channel.Room(longestLine_)) {
    char* const end = compose(room);
    end[0] = '\r';
    end[1] = '\n';
    channel.Commit(end + 2);
    return;
  }
  std::unique_ptr<char[]> large;
  char small[kStackLine];
  char* const line = longestLine_ <= kStackLine ? small : (large = std::make_unique<char[]>(longestLine_)).get();
  const char* const end = compose(line);
  channel.Put(std::string_view(line, static_cast<std::size_t>(end - line)));
  channel.EndLine();
}

// The fixed values in their places among the given ones, through the general picture line.
void LineLayout::WriteThroughPicture(LineChannel& channel, std::span<const float> values) const {
  std::vector<float> all(values.begin(), values.end());
  std::vector<FixedValue> fixed = fixed_;
  std::sort(fixed.begin(), fixed.end(), [](const FixedValue& a, const FixedValue& b) { return a.field < b.field; });
  for (const FixedValue& value : fixed) {
    all.insert(all.begin() + static_cast<std::ptrdiff_t>(std::min(value.field, all.size())), value.value);
  }
  WritePictureLine(channel, picture_, all, mark_);
}

void LineLayout::Write(LineChannel& channel, std::span<const float> values) const {
  if (!laidOut_ || values.size() != pieces_.size()) return WriteThroughPicture(channel, values);
  WriteComposed(channel, [&](char* out) { return Compose(out, values); });
}

void LineLayout::WriteCornersThroughPut(LineChannel& channel, std::span<const LineCorner> corners) const {
  if (corners.size() != cornerCount_) {
    std::vector<float> values;
    for (const LineCorner& corner : corners) {
      values.insert(values.end(), {corner.point->x, corner.point->y, corner.point->z});
    }
    return Write(channel, values);
  }
  WriteComposed(channel, [&](char* out) { return ComposeCorners(out, corners); });
}

// ---------------------------------------------------------------------------
// Point texts

PointTexts::PointTexts(std::span<const NodePoint> points)
    : first_(reinterpret_cast<std::uintptr_t>(points.data())),
      count_(points.size()),
      states_(std::make_unique<State[]>(count_)),
      texts_(std::make_unique_for_overwrite<Text[]>(count_)) {}

PointTexts::~PointTexts() = default;

const char* PointTexts::FindFirst(const NodePoint& p, std::size_t index) {
  if (index >= count_) return nullptr;
  if (states_[index] == State::Unknown) LayOut(p, index);
  return states_[index] == State::LaidOut ? texts_[index].text : nullptr;
}

void PointTexts::LayOut(const NodePoint& p, std::size_t index) {
  char* const text = texts_[index].text;
  char* x = WritePlainField<3, 5>(p.x, text);
  const uint32_t heightBits = std::bit_cast<uint32_t>(p.y);
  if (x != nullptr && !(hasLastHeight_ && heightBits == lastHeightBits_)) {
    char* const end = WritePlainField<3, 5>(p.y, lastHeight_);
    hasLastHeight_ = end != nullptr;
    lastHeightBits_ = heightBits;
  }
  char* z = x != nullptr && hasLastHeight_ ? WritePlainField<3, 5>(p.z, text + 2 * kCoordinateWidth + 2) : nullptr;
  if (z == nullptr) {
    states_[index] = State::TooWide;
    return;
  }
  text[kCoordinateWidth] = ',';
  std::memcpy(text + kCoordinateWidth + 1, lastHeight_, kCoordinateWidth);
  text[2 * kCoordinateWidth + 1] = ',';
  states_[index] = State::LaidOut;
}

}  // namespace varlok
