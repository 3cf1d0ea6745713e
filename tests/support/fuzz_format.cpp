#include "support/fuzz_format.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "output/number_picture.h"
#include "support/fuzz_check.h"
#include "support/fuzz_format_reference.h"

namespace varlok::fuzz {
namespace {

struct SystemField {
  const char* text;
  PictureField field;
};

// The fields of the system's templates and what they must parse to.
struct FieldShapeExpectation {
  const char* text;
  int integerPlaces;
  bool hasPoint;
  int decimals;
  bool thousands;
};
constexpr FieldShapeExpectation kSystemFieldShapes[] = {
    {"###.#####", 3, true, 5, false},
    {"##.###", 2, true, 3, false},
    {"#####,", 6, false, 0, true},
    {"######", 6, false, 0, false},
};

// The field as it stands in a template, followed by a blank: the last
// character of a template is always literal text, a "," too.
PictureField OnlyField(const FieldShapeExpectation& shape) {
  const NumberPicture picture = ParsePicture(std::string(shape.text) + " ");
  const std::string name = std::string("\"") + shape.text + "\"";
  Expect(picture.items.size() == 2 && picture.items[0].kind == PictureItem::Kind::Numeric &&
             picture.items[1].literal == " ",
         [&] { return name + " is not one numeric field"; });
  const PictureField& field = picture.items[0].field;
  Expect(field.integerPlaces == shape.integerPlaces && field.hasPoint == shape.hasPoint &&
             field.decimals == shape.decimals && field.thousands == shape.thousands && !field.leadingSign &&
             field.trailingSign == TrailingSign::None && !field.currency && !field.starFill &&
             field.exponentDigits == 0,
         [&] { return name + " parses to the wrong field"; });
  return field;
}

const std::vector<SystemField>& SystemFields() {
  static const std::vector<SystemField> fields = [] {
    std::vector<SystemField> parsed;
    for (const FieldShapeExpectation& shape : kSystemFieldShapes) parsed.push_back({shape.text, OnlyField(shape)});
    return parsed;
  }();
  return fields;
}

class LineCapture : public LineChannel {
 public:
  void Put(std::string_view text) override { text_ += text; }
  void EndLine() override { text_ += "\r\n"; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

std::string WithoutMark(const std::string& text) { return text[0] == '%' ? text.substr(1) : text; }

std::string Described(const char* fieldText, const std::string& value) {
  return value + " in \"" + fieldText + "\"";
}

void CheckReal(float value, const SystemField& field, char* out) {
  const std::size_t length = FormatReal(value, field.field, out);
  Expect(length <= kMaxFieldText, "a field text longer than kMaxFieldText");
  const std::string text(out, length);
  const std::string bits = "float 0x" + [&] {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08X", std::bit_cast<uint32_t>(value));
    return std::string(hex);
  }();
  if (!std::isfinite(value)) {
    Expect(length > 0 && text[0] == '%',
           [&] { return Described(field.text, bits) + " gave \"" + Escaped(text) + "\""; });
    return;
  }
  const std::string expected = ReferenceRealText(value, field.field);
  Expect(text == expected, [&] {
    return Described(field.text, bits) + " gave \"" + Escaped(text) + "\", expected \"" + expected + "\"";
  });
}

void CheckInteger(int32_t value, const SystemField& field, char* out) {
  const std::size_t length = FormatInteger(value, field.field, out);
  Expect(length <= kMaxFieldText, "a field text longer than kMaxFieldText");
  const std::string text(out, length);
  const std::string expected = ReferenceIntegerText(value, field.field);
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
  const std::string expected = "Elements Generated: Links=" + ReferenceIntegerText(counts[0], grouped) +
                               " Nodes=" + ReferenceIntegerText(counts[1], grouped) +
                               " Panes=" + ReferenceIntegerText(counts[2], plain) + "\r\n";
  Expect(line.text() == expected,
         [&] { return "summary line \"" + Escaped(line.text()) + "\", expected \"" + expected + "\""; });
}

// A link to the apex: four coordinates and a radius, with the literal zeros.
void CheckLinkLine(const float (&values)[5]) {
  static const NumberPicture link =
      ParsePicture("   cylinder{<###.#####,###.#####,###.#####>,<0,###.#####,0>,##.###}");
  for (OverflowMark mark : {OverflowMark::Show, OverflowMark::Omit}) {
    auto field = [&](int i) {
      const std::string text = ReferenceRealText(values[i], SystemFields()[i == 4 ? 1 : 0].field);
      return mark == OverflowMark::Show ? text : WithoutMark(text);
    };
    LineCapture line;
    WritePictureLine(line, link, std::span<const float>(values), mark);
    const std::string expected = "   cylinder{<" + field(0) + "," + field(1) + "," + field(2) + ">,<0," +
                                 field(3) + ",0>," + field(4) + "}\r\n";
    Expect(line.text() == expected,
           [&] { return "link line \"" + Escaped(line.text()) + "\", expected \"" + expected + "\""; });
  }
}

}  // namespace

int FuzzFormat(const uint8_t* data, std::size_t size) {
  // Exactly the room FormatReal may use, so that a write past it is caught.
  const std::unique_ptr<char[]> out(new char[kMaxFieldText]);
  std::vector<uint32_t> words((size + 3) / 4, 0);
  if (size > 0) std::memcpy(words.data(), data, size);
  for (uint32_t word : words) {
    const float real = std::bit_cast<float>(word);
    for (const SystemField& field : SystemFields()) {
      CheckReal(real, field, out.get());
      CheckInteger(static_cast<int32_t>(word), field, out.get());
    }
  }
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
    if (finite) CheckLinkLine(values);
  }
  return 0;
}

}  // namespace varlok::fuzz
