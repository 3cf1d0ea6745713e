/*
 * Checks the parsing of number templates and the text they produce, comparing every space, sign
 * and "%" literally. Templates go through ParsePicture, and the resulting fields are either
 * formatted one at a time by RealText and IntegerText or laid out as whole lines by
 * WritePictureLine into a RecordingChannel. Describe turns a parsed picture into a compact string
 * so that parsing can be tested apart from formatting. Errors arrive as RunEnded exceptions, which
 * RunEndOf turns into comparable pairs, while the channel keeps what was written before the
 * failure.
 */
#include "numbers/number_picture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/fatal_error.h"
#include "numbers/picture_sites.h"
#include "support/fuzz_format_reference.h"

namespace varlok {
namespace {

// Keeps what a line hands over, each Put and each line end separately.
class RecordingChannel : public LineChannel {
 public:
  // Text from separate calls is joined, so text() alone cannot tell one Put from several; puts()
  // exists for that distinction.
  void Put(std::string_view text) override {
    text_ += text;
    ++puts_;
  }
  // The newline is added here and not counted as a Put. An expected string ending in "\n"
  // therefore proves that the line was ended, and its absence proves that a run stopped in
  // mid-line.
  void EndLine() override {
    text_ += "\n";
    ++lineEnds_;
  }
  const std::string& text() const { return text_; }
  int puts() const { return puts_; }
  int lineEnds() const { return lineEnds_; }

 private:
  std::string text_;
  int puts_ = 0;
  int lineEnds_ = 0;
};

// The template must end in a character that can close a field, such as "#"; a trailing space would
// add a literal item and fail the size check. The expectations do not stop the helper, so at(0)
// makes an empty picture throw instead of reading past the end. The field is returned by value
// because the picture dies with this call.
PictureField OnlyField(std::string_view pictureTemplate) {
  const NumberPicture picture = ParsePicture(pictureTemplate);
  EXPECT_EQ(picture.items.size(), 1U) << pictureTemplate;
  EXPECT_EQ(picture.items.at(0).kind, PictureItem::Kind::Numeric) << pictureTemplate;
  return picture.items.at(0).field;
}

std::string RealText(float value, const PictureField& field) {
  // The formatting call is an argument of the string constructor, so the buffer is filled before
  // it is read. Its result delimits the text, which is why no terminating zero is needed.
  char text[kMaxFieldText];
  return std::string(text, FormatReal(value, field, text));
}

std::string IntegerText(int32_t value, const PictureField& field) {
  char text[kMaxFieldText];
  return std::string(text, FormatInteger(value, field, text));
}

template <typename Value>
std::string Line(std::string_view pictureTemplate, const std::vector<Value>& values,
                 OverflowMark mark = OverflowMark::Show) {
  RecordingChannel channel;
  // The vector is converted to a span explicitly because template argument deduction does not look
  // through that conversion. For the same reason callers passing a braced list must name Value
  // themselves, as in Line<int32_t>(...).
  WritePictureLine(channel, ParsePicture(pictureTemplate), std::span<const Value>(values), mark);
  return channel.text();
}

// How a run of the system ends: the error number and the place that raised it.
template <typename Action>
std::pair<uint16_t, FatalSite> RunEndOf(Action action) {
  // Only RunEnded is turned into a result; another exception type passes through to the test
  // framework. Whatever the action wrote to a channel captured by reference stays there for later
  // checks.
  try {
    action();
  } catch (const RunEnded& ended) {
    return {ended.number(), ended.site()};
  }
  // This records a failure without leaving the function, so a value must still be returned. The
  // zero pair differs from the errors the tests expect, so the caller's comparison fails too.
  ADD_FAILURE() << "the run did not end";
  return {0, {0, 0}};
}

// ---------------------------------------------------------------------------
// The reals and whole numbers of the system's own fields

struct RealRow {
  const char* storedFrom;     // the decimal text the real was stored from
  const char* exactValue;     // its exact binary value
  // A minus sign uses up one of the three integer places: -4.99999 still fits, but -123.45 needs
  // four and gets the "%". At 1234567 the digits are still written in full behind the mark, while
  // 12345678 switches to exponent form with two digits before the point, one place being kept for
  // the sign.
  const char* inWideField;    // in "###.#####"
  // Fit is judged after rounding: 99.9996 has two integer digits, but three decimals turn it into
  // 100.000, which no longer fits and is marked.
  const char* inNarrowField;  // in "##.###"
};

// clang-format off
constexpr RealRow kRealRows[] = {
    {"0", "0", "  0.00000", " 0.000"},
    {"0.5", "0.5", "  0.50000", " 0.500"},
    {"-0.5", "-0.5", " -0.50000", "-0.500"},
    {"5", "5", "  5.00000", " 5.000"},
    {"-4.99999", "-4.999989986419677734375", " -4.99999", "-5.000"},
    {"123.456789", "123.456787109375", "123.45679", "%123.457"},
    {"1234.5", "1234.5", "%1234.50000", "%1234.500"},
    {"-0.000001", "-0.0000009999999974752427078783512115478515625", " -0.00000", "-0.000"},
    {"0.05", "0.0500000007450580596923828125", "  0.05000", " 0.050"},
    {"0.06", "0.0599999986588954925537109375", "  0.06000", " 0.060"},
    {"-123.45", "-123.4499969482421875", "%-123.45000", "%-123.450"},
    {"0.015625", "0.015625", "  0.01563", " 0.016"},
    {"1.0005", "1.0004999637603759765625", "  1.00050", " 1.000"},
    {"0.000005", "0.000004999999873689375817775726318359375", "  0.00000", " 0.000"},
    {"99.9996", "99.999603271484375", " 99.99960", "%100.000"},
    {"999.999", "999.9990234375", "999.99902", "%999.999"},
    {"1234567", "1234567", "%1234567.00000", "% 1.235E+06"},
    {"12345678", "12345678", "% 12.34568E+06", "% 1.235E+07"},
    {"-12345678", "-12345678", "%-12.34568E+06", "%-1.235E+07"},
    {"-0", "0", "  0.00000", " 0.000"},  // negative zero: the sign bit set, no minus written
};
// clang-format on

TEST(NumberPicture, RealsInTheSystemsFields) {
  const PictureField wide = OnlyField("###.#####");
  const PictureField narrow = OnlyField("##.###");
  for (const RealRow& row : kRealRows) {
    // Rounding starts from the stored binary value, not the decimal text. "1.0005" is stored
    // slightly below that number, so three decimals give 1.000 and not 1.001. An exact tie goes
    // away from zero: 0.015625 becomes 0.01563.
    const float value = std::strtof(row.storedFrom, nullptr);
    SCOPED_TRACE(row.storedFrom);
    // Checking the stored value first separates a wrong input from a wrong format when a row
    // fails.
    EXPECT_EQ(test::ExactFloatText(value), row.exactValue);
    EXPECT_EQ(RealText(value, wide), row.inWideField);
    EXPECT_EQ(RealText(value, narrow), row.inNarrowField);
  }
  // The exact text of negative zero is "0", so the table cannot show that its last row really
  // carries a sign bit; this line does.
  EXPECT_TRUE(std::signbit(std::strtof("-0", nullptr)));
}

TEST(NumberPicture, WholeNumbersInTheSummaryFields) {
  // The summary template holds both system fields for whole numbers: "#####," and "######".
  const NumberPicture summary = ParsePicture("Elements Generated: Links=#####, Nodes=#####, Panes=######");
  // Literal runs and fields alternate, giving six items with the fields at 1, 3 and 5. The
  // assertion stops the test before the indexing below could go out of range.
  ASSERT_EQ(summary.items.size(), 6U);
  const PictureField grouped = summary.items[1].field;
  const PictureField plain = summary.items[5].field;
  struct Row {
    int32_t value;
    const char* grouped;
    const char* plain;
  };
  // clang-format off
  const Row rows[] = {
      {0, "     0", "     0"},           {620, "   620", "   620"},
      {12345, "12,345", " 12345"},       {123456, "%123,456", "123456"},
      {1234567, "%1,234,567", "%1234567"}, {-5, "    -5", "    -5"},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    // Group commas count toward the six places: 12,345 fills them exactly, while 123,456 takes
    // seven characters and is marked. The plain field holds 123456 without a mark.
    EXPECT_EQ(IntegerText(row.value, grouped), row.grouped);
    EXPECT_EQ(IntegerText(row.value, plain), row.plain);
  }
}

TEST(NumberPicture, SummaryLines) {
  constexpr std::string_view kSummary = "Elements Generated: Links=#####, Nodes=#####, Panes=######";
  // The commas after "Links=#####" and "Nodes=#####" are part of the fields, so they widen them to
  // six and do not appear as punctuation in the line.
  EXPECT_EQ(Line<int32_t>(kSummary, {400, 201, 380}),
            "Elements Generated: Links=   400 Nodes=   201 Panes=   380\n");
  EXPECT_EQ(Line<int32_t>(kSummary, {79800, 40001, 79800}),
            "Elements Generated: Links=79,800 Nodes=40,001 Panes= 79800\n");
  EXPECT_EQ(Line<int32_t>(kSummary, {0, 0, 0}),
            "Elements Generated: Links=     0 Nodes=     0 Panes=     0\n");
}

// Zeros typed into a template are literal and take no value, so "<0,###.#####,0>,###.#####" needs
// two values, not four. A tiny negative such as -2.1855694e-07 keeps its minus even though every
// written digit is zero.
TEST(NumberPicture, ElementLines) {
  struct Row {
    const char* pictureTemplate;
    std::vector<float> values;
    const char* line;
  };
  // clang-format off
  const Row rows[] = {
      {"   sphere{<###.#####,###.#####,###.#####>,###.#####}", {5, 0, 0, 0.06f},
       "   sphere{<  5.00000,  0.00000,  0.00000>,  0.06000}"},
      {"   sphere{<###.#####,###.#####,###.#####>,###.#####}", {-2.1855694e-07f, 0, 5, 0.06f},
       "   sphere{< -0.00000,  0.00000,  5.00000>,  0.06000}"},
      {"   sphere{<0,###.#####,0>,###.#####}", {5, 0.06f}, "   sphere{<0,  5.00000,0>,  0.06000}"},
      {"   cylinder{<###.#####,###.#####,###.#####>,<###.#####,###.#####,###.#####>,##.###}",
       {5, 0, 0, 4.93844f, 0.78217f, 0, 0.05f},
       "   cylinder{<  5.00000,  0.00000,  0.00000>,<  4.93844,  0.78217,  0.00000>, 0.050}"},
      {"###.##### ###.##### ###.##### 0 ###.##### 0 ###.##### ###.##### ###.#####",
       {4.69674f, 0.78217f, 1.52606f, 5, -4.69674f, -0.78217f, -1.52606f},
       "  4.69674   0.78217   1.52606 0   5.00000 0  -4.69674  -0.78217  -1.52606"},
  };
  // clang-format on
  for (const Row& row : rows) EXPECT_EQ(Line(row.pictureTemplate, row.values), std::string(row.line) + "\n");
}

// ---------------------------------------------------------------------------
// Reading templates

// A picture in short: L'text' for literal runs, N{...} for numeric fields, S<width> for string fields.
std::string Describe(const NumberPicture& picture) {
  std::string text;
  for (const PictureItem& item : picture.items) {
    // The space separates items in the description and is not part of the template; literal spaces
    // appear inside the quotes.
    if (!text.empty()) text += ' ';
    switch (item.kind) {
      case PictureItem::Kind::Literal: text.append("L'").append(item.literal).append("'"); break;
      case PictureItem::Kind::String: text.append("S").append(std::to_string(item.stringWidth)); break;
      case PictureItem::Kind::Numeric: {
        const PictureField& f = item.field;
        text.append("N{").append(std::to_string(f.integerPlaces));
        // The decimals are shown whenever there is a point, even if there are none, so "##. "
        // reads N{2.0} and stays distinct from N{2}.
        if (f.hasPoint) text.append(".").append(std::to_string(f.decimals));
        if (f.thousands) text += " ,";
        if (f.leadingSign) text += " +lead";
        if (f.trailingSign == TrailingSign::Minus) text += " -trail";
        if (f.trailingSign == TrailingSign::Plus) text += " +trail";
        if (f.currency) text += " $";
        if (f.starFill) text += " *";
        // Zero means no exponent form. Otherwise the number counts exponent digits, not carets:
        // four carets give 2 and five give 3.
        if (f.exponentDigits != 0) text.append(" ^").append(std::to_string(f.exponentDigits));
        text += "}";
        break;
      }
    }
  }
  return text;
}

TEST(NumberPicture, TheSystemsFields) {
  struct Row {
    const char* pictureTemplate;
    // Five "#" and the comma make six places, since the comma both reserves a place and turns
    // grouping on.
    int integerPlaces;
    bool hasPoint;
    int decimals;
    bool thousands;
  };
  // clang-format off
  const Row rows[] = {
      {"###.#####", 3, true, 5, false},
      {"##.###", 2, true, 3, false},
      {"#####, ", 6, false, 0, true},  // the "," belongs to the field, wherever it stands
      {"######", 6, false, 0, false},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pictureTemplate);
    const NumberPicture picture = ParsePicture(row.pictureTemplate);
    ASSERT_GE(picture.items.size(), 1U);
    ASSERT_EQ(picture.items[0].kind, PictureItem::Kind::Numeric);
    const PictureField& field = picture.items[0].field;
    EXPECT_EQ(field.integerPlaces, row.integerPlaces);
    EXPECT_EQ(field.hasPoint, row.hasPoint);
    EXPECT_EQ(field.decimals, row.decimals);
    EXPECT_EQ(field.thousands, row.thousands);
    EXPECT_FALSE(field.leadingSign || field.currency || field.starFill);
    EXPECT_EQ(field.trailingSign, TrailingSign::None);
    EXPECT_EQ(field.exponentDigits, 0);
  }
}

// Many templates end in a space so that the character before it is not the last one and keeps its
// special meaning. Signs, dollars and stars add to the integer places: "+##.## " has 3, and
// "**$#.# " has 4.
TEST(NumberPicture, ReadsEveryCharacterWithAMeaning) {
  struct Row {
    const char* pictureTemplate;
    const char* picture;
  };
  // clang-format off
  const Row rows[] = {
      // the system's templates
      {"   sphere{<0,###.#####,0>,###.#####}", "L'   sphere{<0,' N{3.5} L',0>,' N{3.5} L'}'"},
      {"Links=#####, Nodes=######", "L'Links=' N{6 ,} L' Nodes=' N{6}"},
      {"###.#####,###.#####", "N{3.5} L',' N{3.5}"},  // a "," after the decimals is literal
      {"#,###,### ", "N{9 ,} L' '"},
      // points
      {".## ", "N{0.2} L' '"},
      {"##. ", "N{2.0} L' '"},
      {"##.##.## ", "N{2.2} N{0.2} L' '"},
      {". x.y ", "L'. x.y '"},
      // signs
      {"+##.## ", "N{3.2 +lead} L' '"},
      {"##.##- ", "N{2.2 -trail} L' '"},
      {"##.##+ ", "N{2.2 +trail} L' '"},
      {"+##- ", "N{3 +lead} L'- '"},  // no trailing sign after a leading one
      {"-## + +.# ", "L'-' N{2} L' + ' N{1.1 +lead} L' '"},
      // currency and star fill
      {"$$##.## ", "N{4.2 $} L' '"},
      {"**## ", "N{4 *} L' '"},
      {"**$#.# ", "N{4.1 $ *} L' '"},
      {"+$$# ", "N{4 +lead $} L' '"},
      {"$ * $#*# ", "L'$ * $' N{1} L'*' N{1} L' '"},
      // exponent form
      {"##.##^^^^ ", "N{2.2 ^2} L' '"},
      {"##.##^^^^^ ", "N{2.2 ^3} L' '"},
      {"##^^^^^^ ", "N{2 ^3} L'^ '"},
      {"##^^^ ", "N{2} L'^^^ '"},
      // string fields and the escape
      {"!x&x\\  \\x", "S1 L'x' S0 L'x' S4 L'x'"},
      {"\\\\\\ \\ x", "S2 S3 L' x'"},
      {"\\ x", "L'\\ x'"},
      {"_#_!__x", "L'#!_x'"},
      // other characters are literal text
      {"0<>{}=:;ab-,", "L'0<>{}=:;ab-,'"},
      // the last character is literal unless it is "#", "!" or "&"
      {"#####,", "N{5} L','"},
      {"##.", "N{2} L'.'"},
      {"##-", "N{2} L'-'"},
      {"##^^^^", "N{2} L'^^^^'"},
      {"$$", "L'$$'"},
      {"a\\ \\", "L'a\\ \\'"},
      {"x_", "L'x_'"},
      {"a.#", "L'a' N{0.1}"},
      {"a!", "L'a' S1"},
      {"a&", "L'a' S0"},
      {"", ""},
  };
  // clang-format on
  for (const Row& row : rows)
    EXPECT_EQ(Describe(ParsePicture(row.pictureTemplate)), row.picture) << row.pictureTemplate;
}

// The limit covers the whole field including the point: 3 + 1 + 20 makes 24. In the signed
// currency template, "+", "$$", ten "#" and a comma give 14 places, and the point and nine
// decimals bring it to 24; one more decimal is too many.
TEST(NumberPicture, AFieldOfMoreThan24PlacesEndsTheRun) {
  EXPECT_EQ(Describe(ParsePicture(std::string(24, '#'))), "N{24}");
  EXPECT_EQ(Describe(ParsePicture("###.####################")), "N{3.20}");
  EXPECT_EQ(Describe(ParsePicture("+$$#####,#####.#########")), "N{14.9 , +lead $}");

  const std::pair<uint16_t, FatalSite> tooWide{ErrorNumber::IllegalFunctionCall, {0x0005, 0x0101}};
  for (const std::string& pictureTemplate :
       {std::string(25, '#'), std::string("###.#####################"),
        std::string("+$$#####,#####.##########"), "ok: ##.## " + std::string(25, '#')}) {
    // Parsing alone raises the error, before any value or channel is involved, and a valid field
    // earlier in the template does not prevent it.
    EXPECT_EQ(RunEndOf([&] { ParsePicture(pictureTemplate); }), tooWide) << pictureTemplate;
  }
}

// ---------------------------------------------------------------------------
// Fields beyond the system's own

TEST(NumberPicture, OtherFieldShapes) {
  // Digits past the sixteenth are cut, not rounded: 0.3f ends in 289 although 55 follows. Places
  // beyond them are filled with zeros. Rounding to the field's decimals comes afterwards, so
  // 1000.3f with eleven decimals ends in 297.
  struct Row {
    const char* pictureTemplate;  // its first item is the field
    float value;
    // The exponent is the position of the decimal point less the digits written before it. For
    // 123.456 the position is 3, so one digit gives 1.23E+02. A trailing sign frees the leading
    // place, so two digits give 12.35E+01. Rounding can shift the point: 9.996 becomes 1.00E+01.
    const char* text;
  };
  // clang-format off
  const Row rows[] = {
      // at most 16 significant digits: 0.3 is 0.300000011920928955078125
      {".################ ", 0.3f, ".3000000119209289"},
      {".#################### ", 0.1f, ".10000000149011610000"},
      {"####.############ ", 1000.3f, "1000.299987792968"},  // 1000.29998779296875
      {"####.########### ", 1000.3f, "1000.29998779297"},
      // no place left for the "0" before the point
      {".## ", 0.5f, ".50"},
      {".## ", -0.5f, "%-.50"},
      {".## ", 5.f, "%5.00"},
      {"# ", 0.4f, "0"},
      {"# ", 0.5f, "1"},
      {"# ", -0.4f, "-"},
      {"##. ", 2.5f, " 3."},
      // grouping, signs, currency, star fill
      {"#,###.## ", 1234.5f, "1,234.50"},
      {"#,###.## ", 123.f, "  123.00"},
      {"#,###.## ", 12345.f, "%12,345.00"},
      {"+##.## ", 5.f, " +5.00"},
      {"+##.## ", -5.f, " -5.00"},
      {"##.##- ", -5.f, " 5.00-"},
      {"##.##- ", 5.f, " 5.00 "},
      {"##.##+ ", 5.f, " 5.00+"},
      {"##.##+ ", -0.001f, " 0.00-"},
      {"$$##.## ", 12.5f, " $12.50"},
      {"$$##.## ", -12.5f, "-$12.50"},
      {"**##.## ", 1.5f, "***1.50"},
      {"**##.## ", 0.5f, "***0.50"},
      {"**$##.## ", 1.5f, "***$1.50"},
      {"**##.## ", -1.5f, "**-1.50"},
      // exponent form by carets
      {"##.##^^^^ ", 123.456f, " 1.23E+02"},
      {"##.##^^^^^ ", 123.456f, " 1.23E+002"},
      {"##.##^^^^ ", -0.0123456f, "-1.23E-02"},
      {"##.##^^^^ ", 9.996f, " 1.00E+01"},
      {"##.##^^^^ ", 0.f, " 0.00E-01"},  // zero has e = 0
      {"##.##^^^^- ", -123.456f, "12.35E+01-"},
      {"$$#.#^^^^ ", 123.456f, " $1.2E+02"},
      {"**.##^^^^ ", 0.5f, "*5.00E-01"},
      {".##^^^^ ", 0.5f, ".50E+00"},
      // overflow into exponent form in other shapes
      {"#,###.## ", 123456789.f, "% 1234.57E+05"},
      {"##.##- ", 1234567.f, "%12.35E+05 "},
  };
  // clang-format on
  for (const Row& row : rows) {
    // The trailing space of most templates parses as a second, literal item, which is why just the
    // first item is examined here.
    const NumberPicture picture = ParsePicture(row.pictureTemplate);
    ASSERT_EQ(picture.items.at(0).kind, PictureItem::Kind::Numeric) << row.pictureTemplate;
    EXPECT_EQ(RealText(row.value, picture.items[0].field), row.text)
        << row.pictureTemplate << " " << row.value;
  }
}

// INT32_MIN has no positive counterpart in int32_t, so its digits cannot be obtained by negating
// in that type. In "######" one place goes to the sign and five to digits, so 2147483648 is
// rounded to 21475 with exponent 10 - 5 = 5.
TEST(NumberPicture, OtherWholeNumbers) {
  struct Row {
    const char* pictureTemplate;
    int32_t value;
    const char* text;
  };
  // clang-format off
  const Row rows[] = {
      {"##.## ", 12, "12.00"},
      {"##,###,###,### ", INT32_MIN, "-2,147,483,648"},
      {"#########", INT32_MAX, "%2147483647"},
      {"######", INT32_MIN, "%-21475E+05"},   // far too wide: exponent form
      {"#####, ", 1234567890, "% 12346E+05"},
      {"#^^^^ ", 1234567890, "1E+09"},
      {"##^^^^ ", -1234567890, "-1E+09"},
      {"**$###.## ", 5, "****$5.00"},
  };
  // clang-format on
  for (const Row& row : rows) {
    const NumberPicture picture = ParsePicture(row.pictureTemplate);
    ASSERT_EQ(picture.items.at(0).kind, PictureItem::Kind::Numeric) << row.pictureTemplate;
    EXPECT_EQ(IntegerText(row.value, picture.items[0].field), row.text)
        << row.pictureTemplate << " " << row.value;
  }
}

// ---------------------------------------------------------------------------
// Composing lines

TEST(NumberPicture, ValuesAreLaidOverTheTemplateFromLeftToRight) {
  EXPECT_EQ(Line<int32_t>("a=# b=# c", {1, 2}), "a=1 b=2 c\n");
  // fewer values than fields: the line ends after the literal text behind the last filled field
  EXPECT_EQ(Line<int32_t>("a=# b=# c", {1}), "a=1 b=\n");
  // more values than fields: the template starts again on the same line
  EXPECT_EQ(Line<int32_t>("<#>", {1, 2, 3}), "<1><2><3>\n");
  // After the second value the rest of the template, "c", is written before it restarts with "a".
  // The line then stops at the field for which no value remains, leaving "b" as its last text.
  EXPECT_EQ(Line<int32_t>("a#b#c", {1, 2, 3}), "a1b2ca3b\n");
  // Restarting adds no separator: the gap between 2.0 and 3.0 is merely the padding of the first
  // field.
  EXPECT_EQ(Line<float>("##.# ##.#", {1, 2, 3, 4, 5}), " 1.0  2.0 3.0  4.0 5.0 \n");
  // no values: only the line end
  EXPECT_EQ(Line<float>("x=#.#", {}), "\n");
}

TEST(NumberPicture, ALineGoesToTheChannelInOnePiece) {
  RecordingChannel channel;
  const NumberPicture node = ParsePicture("   sphere{<###.#####,###.#####,###.#####>,###.#####}");
  const float values[] = {5, 0, 0, 0.06f};
  WritePictureLine(channel, node, values);
  WritePictureLine(channel, node, values);
  // Two lines give two Puts, so literals and numbers are gathered before they are handed over, and
  // repeated use of one picture does not change its output.
  EXPECT_EQ(channel.puts(), 2);
  EXPECT_EQ(channel.lineEnds(), 2);

  // A line longer than any buffer still arrives whole and in order.
  const std::string longText(3000, 'x');
  // With a single field, 400 values restart the template 400 times, each pass adding 3000 letters
  // and a four-character number. Just the content is compared here, because Line does not expose
  // the number of Puts.
  const std::vector<int32_t> many(400, 7);
  std::string expected;
  for (int i = 0; i < 400; ++i) expected += longText + "   7";
  EXPECT_EQ(Line<int32_t>(longText + "####", many), expected + "\n");
}

// Omitting the mark removes the "%" alone. The number still grows beyond its field or changes to
// exponent form, and the space kept for the sign in " 12.34568E+06" remains.
TEST(NumberPicture, FilesLeaveOutTheOverflowMark) {
  EXPECT_EQ(Line<float>("###.#####", {1234.5f}, OverflowMark::Omit), "1234.50000\n");
  EXPECT_EQ(Line<float>("###.#####", {12345678.f}, OverflowMark::Omit), " 12.34568E+06\n");
  EXPECT_EQ(Line<float>("<###.#####>", {-123.45f, 5}, OverflowMark::Omit), "<-123.45000><  5.00000>\n");
  EXPECT_EQ(Line<int32_t>("#####, ", {123456}, OverflowMark::Omit), "123,456 \n");
  EXPECT_EQ(Line<float>("###.#####", {1234.5f}), "%1234.50000\n");  // the console shows it
}

TEST(NumberPicture, ATemplateWithoutFieldsFailsWhenTheFirstValueIsPlaced) {
  const std::pair<uint16_t, FatalSite> noField{ErrorNumber::IllegalFunctionCall, {0x0005, 0x0102}};
  for (const char* pictureTemplate : {"", "no fields here"}) {
    SCOPED_TRACE(pictureTemplate);
    // Parsing accepts a template without fields; the error waits until a value has to be placed.
    const NumberPicture picture = ParsePicture(pictureTemplate);
    RecordingChannel channel;
    const float value = 1;
    EXPECT_EQ(RunEndOf([&] { WritePictureLine(channel, picture, std::span<const float>(&value, 1)); }),
              noField);
    EXPECT_EQ(channel.text(), pictureTemplate);  // the literal text was written, the line was not ended
    EXPECT_EQ(channel.lineEnds(), 0);
  }
}

TEST(NumberPicture, ANumberForAStringFieldIsATypeMismatch) {
  const std::pair<uint16_t, FatalSite> mismatch{ErrorNumber::TypeMismatch, {0x0005, 0x0103}};
  RecordingChannel channel;
  const NumberPicture picture = ParsePicture("a=## b=! c");
  const int32_t values[] = {1, 2};
  // The first number is placed normally, then " b=" is added, and the string field meets the
  // second number. The text gathered so far still reaches the channel, but " c" and the line end
  // do not.
  EXPECT_EQ(RunEndOf([&] { WritePictureLine(channel, picture, values); }), mismatch);
  EXPECT_EQ(channel.text(), "a= 1 b=");
  EXPECT_EQ(channel.lineEnds(), 0);
}

TEST(NumberPicture, InfinitiesAndNaNsAreMarkedAsOverflow) {
  const PictureField wide = OnlyField("###.#####");
  // These results are not padded to the nine characters of the field, and the minus of negative
  // infinity comes after the mark.
  EXPECT_EQ(RealText(INFINITY, wide), "%INF");
  EXPECT_EQ(RealText(-INFINITY, wide), "%-INF");
  EXPECT_EQ(RealText(NAN, wide), "%NAN");
}

}  // namespace
}  // namespace varlok
