// Lines laid out in place, and the point texts they copy, checked against the
// exact reference: every template of the two files and a few others, with
// fixed values and with point texts, in channels that lend room and in
// channels that do not.

#include "numbers/line_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/output_file.h"
#include "numbers/number_picture.h"
#include "numbers/point_texts.h"
#include "support/capture_channel.h"
#include "support/file_text.h"
#include "support/fuzz_format_reference.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

using test::CaptureChannel;

// Lends a buffer of the given size and keeps what passes through it, in order.
class RoomChannel : public LineChannel {
 public:
  explicit RoomChannel(std::size_t size) : buffer_(size) { SetRoom(buffer_.data(), buffer_.data() + size); }
  void Put(std::string_view text) override {
    Drain();
    text_ += text;
  }
  void EndLine() override { Put("\r\n"); }
  const std::string& text() {
    Drain();
    return text_;
  }
  int roomsMade() const { return roomsMade_; }

 protected:
  char* MakeRoom(std::size_t size) override {
    ++roomsMade_;
    Drain();
    return size <= buffer_.size() ? buffer_.data() : nullptr;
  }

 private:
  void Drain() {
    text_.append(buffer_.data(), static_cast<std::size_t>(roomNext() - buffer_.data()));
    SetRoom(buffer_.data(), buffer_.data() + buffer_.size());
  }
  std::vector<char> buffer_;
  std::string text_;
  int roomsMade_ = 0;
};

// ---------------------------------------------------------------------------
// Templates and the lines the exact reference gives for them

// The fields the templates are written with, each with the field it stands
// for, made by hand: in a template "@" and the name stand for its text.
struct NamedField {
  char name;
  const char* text;
  PictureField field;
};
// clang-format off
const NamedField kNamedFields[] = {
    {'C', "###.#####", {.integerPlaces = 3, .hasPoint = true, .decimals = 5}},
    {'R', "##.###", {.integerPlaces = 2, .hasPoint = true, .decimals = 3}},
    {'s', "##.##", {.integerPlaces = 2, .hasPoint = true, .decimals = 2}},
    {'p', "#.#", {.integerPlaces = 1, .hasPoint = true, .decimals = 1}},
    {'g', "#####,.##", {.integerPlaces = 6, .hasPoint = true, .decimals = 2, .thousands = true}},
    {'l', "+##.###", {.integerPlaces = 3, .hasPoint = true, .decimals = 3, .leadingSign = true}},
    {'$', "**$#.##", {.integerPlaces = 4, .hasPoint = true, .decimals = 2, .currency = true, .starFill = true}},
    {'t', "##.##-", {.integerPlaces = 2, .hasPoint = true, .decimals = 2, .trailingSign = TrailingSign::Minus}},
    {'e', "#.#^^^^", {.integerPlaces = 1, .hasPoint = true, .decimals = 1, .exponentDigits = 2}},
    {'!', "!", {}},  // a string field: it takes no number, so a line of numbers ends before it
};
// clang-format on

const NamedField& FieldNamed(char name) {
  for (const NamedField& named : kNamedFields) {
    if (named.name == name) return named;
  }
  ADD_FAILURE() << "no field named " << name;
  return kNamedFields[0];
}

// The template's text, every named field replaced by the field's own.
std::string TemplateText(std::string_view written) {
  std::string text;
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (written[i] == '@') {
      text += FieldNamed(written[++i]).text;
    } else {
      text += written[i];
    }
  }
  return text;
}

int NumberFieldCount(std::string_view written) {
  int count = 0;
  for (std::size_t i = 0; i + 1 < written.size(); ++i)
    count += written[i] == '@' && written[i + 1] != '!' ? 1 : 0;
  return count;
}

// The text of one value in a field: the reference's, and for infinities and
// NaNs the overflow texts, which the reference leaves out.
std::string ExpectedFieldText(float value, const PictureField& field, OverflowMark mark) {
  std::string text;
  if (std::isnan(value)) {
    text = "%NAN";
  } else if (std::isinf(value)) {
    text = value < 0 ? "%-INF" : "%INF";
  } else {
    text = test::ReferenceRealText(value, field);
  }
  if (mark == OverflowMark::Omit && text[0] == '%') text.erase(0, 1);
  return text;
}

// The items of a template written with named fields: literal runs, and fields by their names.
struct TemplateItem {
  std::string literal;
  char field = 0;  // the field's name; 0 for a literal run
};

std::vector<TemplateItem> ItemsOf(std::string_view written) {
  std::vector<TemplateItem> items;
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (written[i] == '@') {
      items.push_back({"", written[++i]});
    } else {
      if (items.empty() || items.back().field != 0) items.emplace_back();
      items.back().literal += written[i];
    }
  }
  return items;
}

// The whole line of the values, CR LF included: the literal text before the
// first field, then each value's text and the literal text up to the next
// field or the end; a value left over after the last field starts the
// template again, and the line ends at a string field.
std::string ExpectedLine(std::string_view written, std::span<const float> values, OverflowMark mark) {
  const std::vector<TemplateItem> items = ItemsOf(written);
  std::string line;
  std::size_t next = 0;
  for (const float value : values) {
    for (; next < items.size() && items[next].field == 0; ++next) line += items[next].literal;
    if (next == items.size() || items[next].field == '!') break;
    line += ExpectedFieldText(value, FieldNamed(items[next].field).field, mark);
    for (++next; next < items.size() && items[next].field == 0; ++next) line += items[next].literal;
    if (next == items.size()) next = 0;
  }
  return line + "\r\n";
}

// The templates of the two files.
// clang-format off
constexpr const char* kSystemTemplates[] = {
    "   cylinder{<@C,@C,@C>,<@C,@C,@C>,@R}",
    "   cylinder{<@C,@C,@C>,<0,@C,0>,@R}",
    "   sphere{<@C,@C,@C>,@C}",
    "   sphere{<0,@C,0>,@C}",
    "  triangle{<@C,@C,@C>,",
    "           <@C,@C,@C>,",
    "           <@C,@C,@C>}",
    "           <0,@C,0>,",
    "@C @C @C @C @C @C @C @C @C",
    "@C @C @C 0 @C 0 @C @C @C",
};
// clang-format on

// Templates the writers never use: other fields, literal runs longer than a
// block, a field at each end, a string field.
// clang-format off
constexpr const char* kOtherTemplates[] = {
    "@s and then a literal run that is longer than one block of text @C",
    "@g <@l> @$ @t @p^^^^",  // the last "^" of a template is literal, and so are the three before it
    "(@e) [@t]",
    "x @C",
    "@C y",
    "a=@R b=@! c",
};
// clang-format on

// Values of every kind: the coordinates and radii the system writes, values
// near the rounding places and the field widths, too wide ones, zeros of both
// signs, tiny ones, random bit patterns, infinities and NaN.
std::vector<float> InterestingValues() {
  std::vector<float> values = {0.0f,
                               -0.0f,
                               0.5f,
                               -0.5f,
                               5.0f,
                               -4.99999f,
                               123.456789f,
                               1234.5f,
                               -0.000001f,
                               0.05f,
                               0.06f,
                               -123.45f,
                               0.015625f,
                               1.0005f,
                               0.000005f,
                               99.9996f,
                               999.999f,
                               999.99999f,
                               999.999995f,
                               -99.99999f,
                               1234567.0f,
                               12345678.0f,
                               -12345678.0f,
                               9.9995f,
                               -9.9995f,
                               0.0005f,
                               -0.0005f,
                               1e-30f,
                               -1e-30f,
                               1e30f,
                               std::bit_cast<float>(1U),
                               INFINITY,
                               -INFINITY,
                               NAN};
  std::mt19937 random(8);
  std::uniform_real_distribution<float> coordinate(-1200.0f, 1200.0f);
  std::uniform_real_distribution<float> radius(-120.0f, 120.0f);
  for (int i = 0; i < 400; ++i) {
    values.push_back(coordinate(random));
    values.push_back(radius(random));
    values.push_back(std::bit_cast<float>(static_cast<uint32_t>(random())));
  }
  for (float v = -10.0f; v <= 10.0f; v += 0.0000625f * 997) values.push_back(v);
  return values;
}

TEST(LineLayout, TheReferenceLinesOfTheNodeTemplate) {
  // The reference lines themselves, against a line worked out by hand.
  const float values[] = {5, 0, 0, 0.06f};
  EXPECT_EQ(TemplateText(kSystemTemplates[2]), "   sphere{<###.#####,###.#####,###.#####>,###.#####}");
  EXPECT_EQ(ExpectedLine(kSystemTemplates[2], values, OverflowMark::Omit),
            "   sphere{<  5.00000,  0.00000,  0.00000>,  0.06000}\r\n");
  EXPECT_EQ(ExpectedLine("a=@R b=@! c", std::array{-1234.5f}, OverflowMark::Show), "a=%-1234.500 b=\r\n");
}

TEST(LineLayout, EveryTemplateGivesTheReferenceLinesInEveryChannel) {
  const std::vector<float> pool = InterestingValues();
  std::mt19937 random(2024);
  std::vector<std::string> templates(std::begin(kSystemTemplates), std::end(kSystemTemplates));
  templates.insert(templates.end(), std::begin(kOtherTemplates), std::end(kOtherTemplates));
  for (const std::string& written : templates) {
    const std::string pictureTemplate = TemplateText(written);
    SCOPED_TRACE(pictureTemplate);
    const int fields = NumberFieldCount(written);
    for (const OverflowMark mark : {OverflowMark::Omit, OverflowMark::Show}) {
      const LineLayout layout(pictureTemplate, mark);
      CaptureChannel capture;
      RoomChannel room(4096);
      std::string expected;
      for (int line = 0; line < 300; ++line) {
        std::vector<float> values;
        for (int i = 0; i < fields; ++i) values.push_back(pool[random() % pool.size()]);
        expected += ExpectedLine(written, values, mark);
        layout.Write(capture, values);
        layout.Write(room, values);
      }
      EXPECT_EQ(capture.text(), expected);
      EXPECT_EQ(room.text(), expected);
    }
  }
}

TEST(LineLayout, FixedValuesStandInTheirPlaces) {
  const std::vector<float> pool = InterestingValues();
  std::mt19937 random(77);
  for (const char* written : kSystemTemplates) {
    const std::string pictureTemplate = TemplateText(written);
    SCOPED_TRACE(pictureTemplate);
    const int fields = NumberFieldCount(written);
    for (int trial = 0; trial < 40; ++trial) {
      // Any choice of fixed fields, all of them included, with any values.
      std::vector<FixedValue> fixed;
      for (int i = 0; i < fields; ++i) {
        if (random() % 3 == 0 || trial == 0) {
          fixed.push_back({static_cast<std::size_t>(i), pool[random() % pool.size()]});
        }
      }
      const LineLayout layout(pictureTemplate, OverflowMark::Omit, fixed);
      EXPECT_EQ(layout.freeFieldCount(), static_cast<std::size_t>(fields) - fixed.size());
      CaptureChannel capture;
      RoomChannel room(2048);
      std::string expected;
      for (int line = 0; line < 20; ++line) {
        std::vector<float> all;
        std::vector<float> free;
        std::size_t next = 0;
        for (int i = 0; i < fields; ++i) {
          if (next < fixed.size() && fixed[next].field == static_cast<std::size_t>(i)) {
            all.push_back(fixed[next++].value);
          } else {
            all.push_back(pool[random() % pool.size()]);
            free.push_back(all.back());
          }
        }
        expected += ExpectedLine(written, all, OverflowMark::Omit);
        layout.Write(capture, free);
        layout.Write(room, free);
      }
      EXPECT_EQ(capture.text(), expected);
      EXPECT_EQ(room.text(), expected);
    }
  }
}

// ---------------------------------------------------------------------------
// Point texts, and lines of corners

// Points held ring after ring as the node grid holds them.
struct PointRings {
  PointRings(int ringCount, int sectorCount)
      : sectors(sectorCount), points(static_cast<std::size_t>(ringCount * sectorCount)) {}
  std::size_t index(int ring, int sector) const {
    return static_cast<std::size_t>((ring - 1) * sectors + sector - 1);
  }
  NodePoint& at(int ring, int sector) { return points[index(ring, sector)]; }
  int sectors;
  std::vector<NodePoint> points;
};

// Points that take values of every kind, most of them fitting, rings sharing
// their heights as the shape's rings do.
std::unique_ptr<PointRings> MixedGrid(int rings, int sectors) {
  auto grid = std::make_unique<PointRings>(rings, sectors);
  const std::vector<float> pool = InterestingValues();
  std::mt19937 random(5);
  std::uniform_real_distribution<float> fitting(-120.0f, 999.0f);  // below -99.999995 a minus leaves no room
  for (int r = 1; r <= rings; ++r) {
    const float height = r % 7 == 0 ? pool[random() % pool.size()] : fitting(random);
    for (int s = 1; s <= sectors; ++s) {
      NodePoint& p = grid->at(r, s);
      p.x = random() % 9 == 0 ? pool[random() % pool.size()] : fitting(random);
      p.y = s % 11 == 0 ? fitting(random) : height;
      p.z = random() % 9 == 0 ? pool[random() % pool.size()] : fitting(random);
    }
  }
  return grid;
}

TEST(PointTexts, EachPointThatFitsHasTheTextOfItsThreeFields) {
  constexpr int kRings = 40;
  constexpr int kSectors = 33;
  const PictureField coordinate = FieldNamed('C').field;
  const auto grid = MixedGrid(kRings, kSectors);
  PointTexts texts(grid->points);
  int laidOut = 0;
  int tooWide = 0;
  for (int pass = 0; pass < 2; ++pass) {  // laid out on the first pass, found again on the second
    for (int r = 1; r <= kRings; ++r) {
      for (int s = 1; s <= kSectors; ++s) {
        const NodePoint& p = grid->at(r, s);
        const std::string x = ExpectedFieldText(p.x, coordinate, OverflowMark::Show);
        const std::string y = ExpectedFieldText(p.y, coordinate, OverflowMark::Show);
        const std::string z = ExpectedFieldText(p.z, coordinate, OverflowMark::Show);
        const char* text = texts.Find(grid->index(r, s));
        if (x.size() == 9 && y.size() == 9 && z.size() == 9 && x[0] != '%' && y[0] != '%' && z[0] != '%') {
          ASSERT_NE(text, nullptr) << r << "/" << s;
          EXPECT_EQ(std::string(text, kPointTextLength), x + "," + y + "," + z) << r << "/" << s;
          laidOut += pass == 0 ? 1 : 0;
        } else {
          EXPECT_EQ(text, nullptr) << r << "/" << s << " " << x << " " << y << " " << z;
          tooWide += pass == 0 ? 1 : 0;
        }
      }
    }
  }
  EXPECT_GT(laidOut, 500);
  EXPECT_GT(tooWide, 100);
}

// Each point has a text of its own, laid out whenever it is first named: the
// order points are named in changes nothing, and a point that does not fit
// has none, named once or again.
TEST(PointTexts, EveryPointThatFitsHasItsTextInAnyOrder) {
  constexpr int kRings = 400;
  constexpr int kSectors = 200;
  PointRings grid(kRings, kSectors);
  for (int r = 1; r <= kRings; ++r) {
    for (int s = 1; s <= kSectors; ++s) {
      // Multiples of 1/8 up to 100: exact, and "%9.5f" shows them as the fields do.
      const float x = s % 10 == 0 ? 1000.0f : static_cast<float>(s) * 0.5f;
      grid.at(r, s) = {x, static_cast<float>(r) * 0.25f, -static_cast<float>(r + s) * 0.125f};
    }
  }
  PointTexts texts(grid.points);
  for (int pass = 0; pass < 2; ++pass) {
    int fitting = 0;
    int wrong = 0;
    // Backwards: the order the points are named in, not the order they are held in.
    for (int r = kRings; r >= 1; --r) {
      for (int s = kSectors; s >= 1; --s) {
        const NodePoint& p = grid.at(r, s);
        const char* text = texts.Find(grid.index(r, s));
        if (s % 10 == 0) {
          wrong += text != nullptr ? 1 : 0;
          continue;
        }
        ++fitting;
        char expected[40];
        std::snprintf(expected, sizeof expected, "%9.5f,%9.5f,%9.5f", p.x, p.y, p.z);
        wrong += text == nullptr || std::string(text, kPointTextLength) != expected ? 1 : 0;
      }
    }
    EXPECT_EQ(fitting, kRings * kSectors * 9 / 10);
    EXPECT_EQ(wrong, 0) << "pass " << pass;
  }
}

TEST(PointTexts, PointTextsWorkedOutByHand) {
  // clang-format off
  const std::vector<NodePoint> points = {
      {5.0f, 1.25f, -0.5f},
      {-99.99999f, 999.99f, 0.000005f},  // -99.9999923706..., 999.9899902..., 0.0000049999998...
      {1.0f, 2.0f, 999.99999f},          // stored as 1000: too wide
  };
  // clang-format on
  PointTexts texts(points);
  ASSERT_NE(texts.Find(0), nullptr);
  EXPECT_EQ(std::string(texts.Find(0), kPointTextLength), "  5.00000,  1.25000, -0.50000");
  ASSERT_NE(texts.Find(1), nullptr);
  EXPECT_EQ(std::string(texts.Find(1), kPointTextLength), "-99.99999,999.98999,  0.00000");
  EXPECT_EQ(texts.Find(2), nullptr);
}

TEST(LineLayout, CornersWithAndWithoutTextsGiveTheReferenceLines) {
  constexpr int kRings = 30;
  constexpr int kSectors = 25;
  const auto grid = MixedGrid(kRings, kSectors);
  PointTexts texts(grid->points);
  std::mt19937 random(99);
  const auto anyPoint = [&]() {
    return grid->index(1 + static_cast<int>(random() % kRings), 1 + static_cast<int>(random() % kSectors));
  };
  // The corner templates of both files, with their fixed values fixed.
  struct CornerTemplate {
    const char* written;
    int corners;
    std::vector<FixedValue> fixed;
  };
  // clang-format off
  const std::vector<CornerTemplate> cornerTemplates = {
      {kSystemTemplates[0], 2, {{6, 0.05f}}},
      {kSystemTemplates[1], 1, {{3, 5.0f}, {4, 123.456f}}},
      {kSystemTemplates[2], 1, {{3, -1234.5f}}},
      {kSystemTemplates[4], 1, {}},
      {kSystemTemplates[5], 1, {}},
      {kSystemTemplates[6], 1, {}},
      {kSystemTemplates[8], 3, {}},
      {kSystemTemplates[9], 2, {{3, 12345678.0f}}},
  };
  // clang-format on
  for (const CornerTemplate& corner : cornerTemplates) {
    const std::string pictureTemplate = TemplateText(corner.written);
    SCOPED_TRACE(pictureTemplate);
    const LineLayout layout(pictureTemplate, OverflowMark::Omit, corner.fixed);
    CaptureChannel capture;
    RoomChannel room(1500);
    std::string expected;
    for (int line = 0; line < 400; ++line) {
      std::vector<LineCorner> corners;
      std::vector<float> values;
      for (int k = 0; k < corner.corners; ++k) {
        const std::size_t index = anyPoint();
        const NodePoint& p = grid->points[index];
        corners.push_back({&p, random() % 4 == 0 ? nullptr : texts.Find(index)});
        values.insert(values.end(), {p.x, p.y, p.z});
      }
      for (const FixedValue& fixed : corner.fixed) {
        values.insert(values.begin() + static_cast<std::ptrdiff_t>(fixed.field), fixed.value);
      }
      expected += ExpectedLine(corner.written, values, OverflowMark::Omit);
      layout.WriteCorners(capture, corners);
      layout.WriteCorners(room, corners);
    }
    EXPECT_EQ(capture.text(), expected);
    EXPECT_EQ(room.text(), expected);
  }
}

TEST(LineLayout, TemplatesOfOtherFieldsTakeTheirCornersAsValues) {
  // Not three coordinate fields a corner: the corners are written as plain values.
  const NodePoint p{1.5f, -2.25f, 1234.5f};
  const LineCorner corners[] = {{&p, nullptr}};
  for (const char* written : {"<@R,@R,@R>", "<@C;@C,@C>", "[@C]"}) {
    const std::string pictureTemplate = TemplateText(written);
    SCOPED_TRACE(pictureTemplate);
    const LineLayout layout(pictureTemplate, OverflowMark::Omit);
    RoomChannel room(4096);
    layout.WriteCorners(room, corners);
    EXPECT_EQ(room.text(), ExpectedLine(written, std::array{p.x, p.y, p.z}, OverflowMark::Omit));
  }
}

TEST(LineLayout, AChannelWithTooLittleRoomTakesTheLineThroughPut) {
  const LineLayout node(TemplateText(kSystemTemplates[2]), OverflowMark::Omit);
  RoomChannel tiny(16);
  const std::array values{5.0f, 0.0f, 0.0f, 0.06f};
  node.Write(tiny, values);
  node.Write(tiny, values);
  EXPECT_EQ(tiny.text(),
            "   sphere{<  5.00000,  0.00000,  0.00000>,  0.06000}\r\n"
            "   sphere{<  5.00000,  0.00000,  0.00000>,  0.06000}\r\n");
  EXPECT_EQ(tiny.roomsMade(), 2);
}

TEST(OutputFile, LinesLaidOutInItsRoomAndPutLinesKeepTheirOrderAcrossBlocks) {
  const test::TempDirectory dir;
  const std::string path = dir / "ROOM.INC";
  const char* const written = kSystemTemplates[0];
  const LineLayout link(TemplateText(written), OverflowMark::Omit, std::array{FixedValue{6, 0.05f}});
  const std::vector<float> pool = InterestingValues();
  std::mt19937 random(3);
  std::string expected;
  {
    OutputFile file(path);
    // About three blocks of lines, with a text longer than a block in between.
    const std::string longText(OutputFile::kBlockSize + 123, 'x');
    for (int line = 0; line < 40'000; ++line) {
      std::array<float, 7> values{};
      for (float& value : values) value = pool[random() % pool.size()];
      values[6] = 0.05f;
      link.Write(file, std::span(values).first(6));
      expected += ExpectedLine(written, values, OverflowMark::Omit);
      if (line % 9'000 == 0) {
        file.Put("#declare Line=");
        file.EndLine();
        expected += "#declare Line=\r\n";
      }
      if (line == 20'000) {
        file.Put(longText);
        expected += longText;
      }
    }
    file.Close();
  }
  const std::string text = test::ReadFile(path);
  EXPECT_GT(text.size(), 3 * OutputFile::kBlockSize);
  EXPECT_TRUE(text == expected) << "the file differs from the lines written";
}

}  // namespace
}  // namespace varlok
