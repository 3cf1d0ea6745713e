/*
 * Compares the formatter's texts with those of an exact reference, first field by field and then
 * as whole lines. The input becomes 32-bit words, and each word is written as a float and as an
 * integer in every system field. The first three words also fill a summary line, and the first
 * five a link line if they are all finite. The fields are parsed once, checked against the
 * expected table and shared by all checks, which pick them by their position in that table. A
 * mismatch throws FuzzFailure with the texts escaped.
 */
#include "support/fuzz_format.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "numbers/line_layout.h"
#include "numbers/number_picture.h"
#include "support/fuzz_check.h"
#include "support/fuzz_format_reference.h"

namespace varlok::fuzz {
namespace {

// A field of the system's templates, as it stands there and as parsed.
struct TemplateField {
  const char* text;
  PictureField field;
};

// The fields of the system's templates and what they must parse to.
struct FieldExpectation {
  const char* text;
  int integerPlaces;
  bool hasPoint;
  int decimals;
  bool thousands;
};
// The order matters: CheckLinkLine takes entries 0 and 1 by index, CheckSummaryLine 2 and 3. In
// "#####," the comma counts as a place, which makes 6.
constexpr FieldExpectation kSystemFieldExpectations[] = {
    {"###.#####", 3, true, 5, false},
    {"##.###", 2, true, 3, false},
    {"#####,", 6, false, 0, true},
    {"######", 6, false, 0, false},
};

// The field as it stands in a template, followed by a blank: the last
// character of a template is always literal text, a "," too.
PictureField OnlyField(const FieldExpectation& expected) {
  const NumberPicture picture = ParsePicture(std::string(expected.text) + " ");
  const std::string name = std::string("\"") + expected.text + "\"";
  Expect(picture.items.size() == 2 && picture.items[0].kind == PictureItem::Kind::Numeric &&
             picture.items[1].literal == " ",
         [&] { return name + " is not one numeric field"; });
  const PictureField& field = picture.items[0].field;
  // Every option the table does not list, such as signs, currency, star fill and exponent digits,
  // must be off.
  Expect(field.integerPlaces == expected.integerPlaces && field.hasPoint == expected.hasPoint &&
             field.decimals == expected.decimals && field.thousands == expected.thousands &&
             !field.leadingSign && field.trailingSign == TrailingSign::None && !field.currency &&
             !field.starFill && field.exponentDigits == 0,
         [&] { return name + " parses to the wrong field"; });
  return field;
}

const std::vector<TemplateField>& SystemFields() {
  // Parsed on the first call only. If a field fails its check, the exception leaves the list unset
  // and the next call tries again.
  static const std::vector<TemplateField> fields = [] {
    std::vector<TemplateField> parsed;
    for (const FieldExpectation& expected : kSystemFieldExpectations) {
      parsed.push_back({expected.text, OnlyField(expected)});
    }
    return parsed;
  }();
  return fields;
}

// Gathers a line in memory with its "\r\n", so that a comparison covers the line end too.
class LineCapture : public LineChannel {
 public:
  void Put(std::string_view text) override { text_ += text; }
  void EndLine() override { text_ += "\r\n"; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Drops the overflow mark alone: "%1234.50000" becomes "1234.50000". An empty text comes back
// unchanged, since text[0] is then the null character.
std::string WithoutMark(const std::string& text) { return text[0] == '%' ? text.substr(1) : text; }

std::string Described(const char* fieldText, const std::string& value) {
  return value + " in \"" + fieldText + "\"";
}

void CheckReal(float value, const TemplateField& field, char* out) {
  const std::size_t length = FormatReal(value, field.field, out);
  Expect(length <= kMaxFieldText, "a field text longer than kMaxFieldText");
  const std::string text(out, length);
  // The bit pattern names the failing value exactly, which matters for NaNs, many of which would
  // print alike.
  const std::string bits = "float 0x" + [&] {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08X", std::bit_cast<uint32_t>(value));
    return std::string(hex);
  }();
  // The reference throws for infinities and NaNs, so for these just the leading "%" is required.
  if (!std::isfinite(value)) {
    Expect(length > 0 && text[0] == '%',
           [&] { return Described(field.text, bits) + " gave \"" + Escaped(text) + "\""; });
    return;
  }
  // The widest system field has 3 + 5 = 8 places, within the 11 the reference accepts. For -1234.5
  // in "###.#####" the sign and four digits exceed 3 places by 2, which gives "%-1234.50000".
  const std::string expected = test::ReferenceRealText(value, field.field);
  Expect(text == expected, [&] {
    return Described(field.text, bits) + " gave \"" + Escaped(text) + "\", expected \"" + expected + "\"";
  });
}

void CheckInteger(int32_t value, const TemplateField& field, char* out) {
  const std::size_t length = FormatInteger(value, field.field, out);
  Expect(length <= kMaxFieldText, "a field text longer than kMaxFieldText");
  const std::string text(out, length);
  // In "#####," the value 12345678 takes 10 characters with its commas, 4 too many, and gives
  // "%12,345,678". 123456789 takes 11, 5 too many, and turns into the exponent form "% 12346E+04".
  const std::string expected = test::ReferenceIntegerText(value, field.field);
  Expect(text == expected, [&] {
    return Described(field.text, std::to_string(value)) + " gave \"" + Escaped(text) + "\", expected \"" +
           expected + "\"";
  });
}

void CheckSummaryLine(const int32_t (&counts)[3]) {
  static const NumberPicture summary =
      ParsePicture("Elements Generated: Links=#####, Nodes=#####, Panes=######");
  const PictureField& grouped = SystemFields()[2].field;
  const PictureField& plain = SystemFields()[3].field;
  LineCapture line;
  WritePictureLine(line, summary, std::span<const int32_t>(counts));
  // The commas after the first two fields belong to the fields, so the literal text goes on with a
  // blank. A count of 1234 gives "Links= 1,234 Nodes=".
  const std::string expected = "Elements Generated: Links=" + test::ReferenceIntegerText(counts[0], grouped) +
                               " Nodes=" + test::ReferenceIntegerText(counts[1], grouped) +
                               " Panes=" + test::ReferenceIntegerText(counts[2], plain) + "\r\n";
  Expect(line.text() == expected,
         [&] { return "summary line \"" + Escaped(line.text()) + "\", expected \"" + expected + "\""; });
}

// A link to the apex: four coordinates and a radius, with the literal zeros,
// through the general picture line and laid out in place as the files write it.
void CheckLinkLine(const float (&values)[5]) {
  static constexpr const char* kLink = "   cylinder{<###.#####,###.#####,###.#####>,<0,###.#####,0>,##.###}";
  static const NumberPicture link = ParsePicture(kLink);
  // A layout takes its overflow mark when it is built, so there is one for each mode, while
  // WritePictureLine takes the mark with each call.
  static const LineLayout shownLayout(kLink, OverflowMark::Show);
  static const LineLayout omittedLayout(kLink, OverflowMark::Omit);
  for (OverflowMark mark : {OverflowMark::Show, OverflowMark::Omit}) {
    auto field = [&](int i) {
      // Values 0 to 3 are coordinates in "###.#####"; value 4 is the radius in "##.###".
      const std::string text = test::ReferenceRealText(values[i], SystemFields()[i == 4 ? 1 : 0].field);
      return mark == OverflowMark::Show ? text : WithoutMark(text);
    };
    const std::string expected = "   cylinder{<" + field(0) + "," + field(1) + "," + field(2) + ">,<0," +
                                 field(3) + ",0>," + field(4) + "}\r\n";
    LineCapture line;
    WritePictureLine(line, link, std::span<const float>(values), mark);
    Expect(line.text() == expected,
           [&] { return "link line \"" + Escaped(line.text()) + "\", expected \"" + expected + "\""; });
    LineCapture laidOut;
    (mark == OverflowMark::Show ? shownLayout : omittedLayout).Write(laidOut, values);
    // Both ways of writing must match the same expected text, and so each other.
    Expect(laidOut.text() == expected, [&] {
      return "laid-out link line \"" + Escaped(laidOut.text()) + "\", expected \"" + expected + "\"";
    });
  }
}

}  // namespace

int FuzzFormat(const uint8_t* data, std::size_t size) {
  // Exactly the room FormatReal may use, so that a write past it is caught.
  const std::unique_ptr<char[]> out(new char[kMaxFieldText]);
  // Each word from its 4 bytes, the first the lowest; a short last word is filled with zero bytes.
  std::vector<uint32_t> words((size + 3) / 4, 0);
  // The bytes 00 00 80 3F give the word 0x3F800000, which is 1.0 as a float and 1065353216 as an
  // integer.
  for (std::size_t i = 0; i < size; ++i) words[i / 4] |= uint32_t{data[i]} << (8 * (i % 4));
  for (uint32_t word : words) {
    const float real = std::bit_cast<float>(word);
    for (const TemplateField& field : SystemFields()) {
      CheckReal(real, field, out.get());
      CheckInteger(static_cast<int32_t>(word), field, out.get());
    }
  }
  // Inputs of fewer than three words skip the summary line, and those of fewer than five the link
  // line.
  if (words.size() >= 3) {
    const int32_t counts[3] = {static_cast<int32_t>(words[0]), static_cast<int32_t>(words[1]),
                               static_cast<int32_t>(words[2])};
    CheckSummaryLine(counts);
  }
  if (words.size() >= 5) {
    float values[5];
    bool finite = true;
    for (int i = 0; i < 5; ++i) {
      values[i] = std::bit_cast<float>(words[i]);
      finite = finite && std::isfinite(values[i]);
    }
    // One infinity or NaN among the five would make the reference throw std::invalid_argument,
    // which is no FuzzFailure, so such a line is left out.
    if (finite) CheckLinkLine(values);
  }
  return 0;
}

}  // namespace varlok::fuzz
