#include "support/fuzz_reply.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "base/fatal_error.h"
#include "base/name_text.h"
#include "console/field_rule.h"
#include "console/reply_conversion.h"
#include "support/fuzz_check.h"
#include "support/run_end_of.h"

namespace varlok::fuzz {
namespace {

constexpr std::size_t kMaxLine = 255;
constexpr unsigned char kCtrlC = 3;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool Contains(std::string_view text, std::string_view any) { return text.find_first_of(any) != text.npos; }

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted += Escaped(text);
  quoted += '"';
  return quoted;
}

// The reply is a piece of the line: the field rule only cuts, it never adds.
void CheckField(const std::string& line, const std::string& reply) {
  Expect(reply.size() <= line.size() && line.find(reply) != line.npos,
         [&] { return "reply " + Quoted(reply) + " is not a piece of the line " + Quoted(line); });
  std::size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  if (start < line.size() && line[start] == '"') return;  // quoted: nothing inside is trimmed
  Expect(!Contains(reply, ","), [&] { return "an unquoted reply holds a comma: " + Quoted(reply); });
  Expect(reply.empty() || (!IsBlank(reply.front()) && reply.back() != ' '),
         [&] { return "an unquoted reply keeps blanks at its ends: " + Quoted(reply); });
}

// A plain integer of at most 15 digits is exact as a double, whatever the
// scaling by powers of ten; the value to expect, if the text is one.
std::optional<double> PlainInteger(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  if (text.empty() || text.size() > 15) return std::nullopt;
  double value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');  // exact below 2^53
  }
  return negative && value != 0 ? -value : value;
}

// "&H" and 1 to 8 hexadecimal digits: a 16-bit or a 32-bit signed integer.
std::optional<double> PlainHexadecimal(std::string_view text) {
  if (text.size() < 3 || text.size() > 10 || text[0] != '&' || (text[1] != 'H' && text[1] != 'h')) {
    return std::nullopt;
  }
  uint32_t value = 0;
  for (char c : text.substr(2)) {
    if (!IsHexDigit(c)) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  return value <= 0xFFFF ? static_cast<double>(static_cast<int16_t>(value))
                         : static_cast<double>(static_cast<int32_t>(value));
}

void CheckIntegerStore(double value) {
  const double nearest = std::nearbyint(value);  // ties to even in the default rounding mode
  const bool fits = nearest >= -32768 && nearest <= 32767;
  int16_t stored = 0;
  if (const std::optional<RunEnded> ended = test::RunEndOf([&] { stored = StoreAsInteger(value); })) {
    Expect(!fits && ended->number() == ErrorNumber::Overflow, [&] {
      return "StoreAsInteger(" + std::to_string(value) + ") ended the run with " +
             std::to_string(ended->number());
    });
    return;
  }
  Expect(fits, [&] { return "StoreAsInteger accepted " + std::to_string(value); });
  Expect(stored == nearest,
         [&] { return "StoreAsInteger(" + std::to_string(value) + ") gave " + std::to_string(stored); });
}

// The nearest single, ties to even, checked against its two neighbours: the
// value lies on the stored single's side of each midpoint, and on a midpoint
// only when the stored single is even. The midpoint of two neighbouring
// singles is exact as a double.
bool IsNearestSingle(double value, float stored) {
  for (float neighbour : {std::nextafter(stored, -INFINITY), std::nextafter(stored, INFINITY)}) {
    if (!std::isfinite(neighbour)) continue;
    const double midpoint = (static_cast<double>(stored) + static_cast<double>(neighbour)) / 2;
    if (neighbour > stored ? value > midpoint : value < midpoint) return false;
    if (value == midpoint && (std::bit_cast<uint32_t>(stored) & 1) != 0) return false;
  }
  return true;
}

void CheckSingleStore(double value) {
  // Halfway between the largest single, (2 - 2^-23) * 2^127, and 2^128.
  const double limit = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
  const bool fits = std::fabs(value) < limit;
  float stored = 0;
  if (const std::optional<RunEnded> ended = test::RunEndOf([&] { stored = StoreAsSingle(value); })) {
    Expect(!fits && ended->number() == ErrorNumber::Overflow, [&] {
      return "StoreAsSingle(" + std::to_string(value) + ") ended the run with " +
             std::to_string(ended->number());
    });
    return;
  }
  Expect(fits, [&] { return "StoreAsSingle accepted " + std::to_string(value); });
  Expect(std::isfinite(stored) && IsNearestSingle(value, stored),
         [&] { return "StoreAsSingle(" + std::to_string(value) + ") is not the nearest single"; });
}

void CheckNumber(const std::string& reply) {
  double value = 0;
  if (const std::optional<RunEnded> ended = test::RunEndOf([&] { value = LeadingNumber(reply); })) {
    if (ended->number() == ErrorNumber::TypeMismatch) {
      Expect(Contains(reply, "%&@"), [&] { return "Type mismatch without a type mark: " + Quoted(reply); });
    } else {
      Expect(ended->number() == ErrorNumber::Overflow, [&] {
        return "LeadingNumber(" + Quoted(reply) + ") ended the run with " + std::to_string(ended->number());
      });
      Expect(Contains(reply, "0123456789"), [&] { return "Overflow without a digit: " + Quoted(reply); });
    }
    return;
  }
  Expect(std::isfinite(value), [&] { return "LeadingNumber(" + Quoted(reply) + ") is not finite"; });
  Expect(!(value == 0 && std::signbit(value)),
         [&] { return "LeadingNumber(" + Quoted(reply) + ") is a negative zero"; });
  Expect(std::bit_cast<uint64_t>(LeadingNumber(reply)) == std::bit_cast<uint64_t>(value),
         [&] { return "LeadingNumber(" + Quoted(reply) + ") differs when asked again"; });
  if (!Contains(reply, "0123456789&")) {
    Expect(value == 0, [&] { return "LeadingNumber(" + Quoted(reply) + ") found a number without a digit"; });
  }
  for (const std::optional<double>& expected : {PlainInteger(reply), PlainHexadecimal(reply)}) {
    if (expected) {
      Expect(value == *expected,
             [&] { return "LeadingNumber(" + Quoted(reply) + ") gave " + std::to_string(value); });
    }
  }
  CheckIntegerStore(value);
  CheckSingleStore(value);
}

void CheckSwitch(const std::string& reply) {
  const std::string upper = UpperCaseText(reply);
  Expect(upper.size() == reply.size(),
         [&] { return "UpperCaseText changed the length of " + Quoted(reply); });
  for (std::size_t i = 0; i < reply.size(); ++i) {
    const char c = reply[i];
    const char expected = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    Expect(upper[i] == expected,
           [&] { return "UpperCaseText(" + Quoted(reply) + ") gave " + Quoted(upper); });
  }
}

}  // namespace

int FuzzReply(const uint8_t* data, std::size_t size) {
  const bool hasBreakKey = size > 0 && std::memchr(data, kCtrlC, size) != nullptr;
  RedirectedConsole redirected(data, size);
  const std::optional<RunEnded> ended = test::RunEndOf([&] {
    // Every line takes at least its line end from the input.
    for (std::size_t lines = 0;; ++lines) {
      Expect(lines <= size, "more lines read than the input has bytes");
      const std::string line = redirected.console().ReadLine();
      Expect(line.size() <= kMaxLine,
             [&] { return "a line of " + std::to_string(line.size()) + " characters"; });
      Expect(redirected.TakeOutput() == line + "\r\n",
             [&] { return "the redirected output does not hold the finished line " + Quoted(line); });
      const std::optional<std::string> reply = ExtractField(line);
      if (!reply) continue;  // malformed: the prompt would be shown again
      CheckField(line, *reply);
      CheckNumber(*reply);
      CheckSwitch(*reply);
    }
  });
  // Only the end of the input, or a break key it holds, ends the reading.
  Expect(ended && (ended->number() == ErrorNumber::InputPastEndOfFile || (ended->isBreak() && hasBreakKey)),
         [&] { return "reading ended the run with error " + std::to_string(ended ? ended->number() : 0); });
  return 0;
}

}  // namespace varlok::fuzz
