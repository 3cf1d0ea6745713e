#pragma once
// The ways FormatReal reaches its digits. The system's two real fields,
// "###.#####" and "##.###", have a layout of their own for every value that
// fits them; most other values are rounded with 64-bit integers straight from
// the binary value; the rest go through the exact decimal expansion. All give
// the same text for every value.
//
// Beside them the two pieces that let the writers lay out whole lines in the
// room a channel lends: LineLayout, a template prepared once, with the values
// that never change in a run already in its text; and PointTexts, the
// coordinates of the grid's node points, each point laid out once for all the
// lines that name it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/line_channel.h"
#include "output/number_picture.h"
#include "base/node_point.h"

namespace varlok {

// FormatReal without its integer shortcuts: always through the exact decimal expansion.
std::size_t FormatRealExact(float value, const PictureField& field, char* out);

// FormatReal without the layouts of the system's two fields: through the
// integer rounding and the general layout, or the exact decimal expansion.
std::size_t FormatRealGeneral(float value, const PictureField& field, char* out);

// The fields with a layout of their own: a point and digit places only, no
// sign, currency, grouping, star fill or carets.
enum class SystemField : uint8_t {
  Other,
  Coordinate,  // "###.#####"
  Radius,      // "##.###"
};
SystemField SystemFieldOf(const PictureField& field);

// The three coordinates of a point in "###.#####" fields with a "," between
// them, when all three fit: 29 characters, in a block of 32 that may be copied whole.
inline constexpr std::size_t kPointTextLength = 29;
inline constexpr std::size_t kPointTextBlock = 32;

// A point of a line and, when known, the text of its coordinates.
struct LineCorner {
  const NodePoint* point;
  const char* text;  // kPointTextLength characters (kPointTextBlock readable), or null
};

// A field of a template whose value is the same on every line.
struct FixedValue {
  std::size_t field;  // its place among the template's fields, from 0
  float value;
};

// A template prepared for laying out whole lines in place: the literal text
// before each field whose value changes from line to line, and the text after
// the last one. A fixed value is laid out once and becomes part of the literal
// text around it. Lines come out as WritePictureLine writes them.
//
//   const FixedValue radius[] = {{3, 0.06f}};
//   const LineLayout node("   sphere{<###.#####,###.#####,###.#####>,###.#####}", OverflowMark::Omit, radius);
//   node.Write(file, std::array{5.0f, 0.0f, 0.0f});
//     -> "   sphere{<  5.00000,  0.00000,  0.00000>,  0.06000}" CR LF
class LineLayout {
 public:
  explicit LineLayout(std::string_view pictureTemplate, OverflowMark mark = OverflowMark::Show,
                      std::span<const FixedValue> fixed = {});
  // The pieces point into the layout's own text.
  LineLayout(const LineLayout&) = delete;
  LineLayout& operator=(const LineLayout&) = delete;

  // One line with the values of the fields that are not fixed, in order.
  void Write(LineChannel& channel, std::span<const float> values) const;

  // The same for a line whose free fields are the x, y and z of points, three
  // for each corner; a corner's text, when given, stands for its three fields.
  void WriteCorners(LineChannel& channel, std::span<const LineCorner> corners) const {
    char* const room = corners.size() == cornerCount_ ? channel.Room(longestLine_) : nullptr;
    if (room == nullptr) return WriteCornersThroughPut(channel, corners);
    char* out = CopyLiteralBlock(ComposeCornersBeforeTail(room, corners), tail_);
    out[0] = '\r';
    out[1] = '\n';
    channel.Commit(out + 2);
  }

  std::size_t freeFieldCount() const { return pieces_.size(); }

 private:
  // Literal text is copied in whole blocks; a block may reach past the text.
  static constexpr std::size_t kLiteralBlock = 32;
  struct Literal {
    const char* text = nullptr;  // in literals_
    std::size_t size = 0;
  };
  // The literal text before a free field, and the field.
  struct Piece {
    Literal before;
    PictureField field;
    SystemField shape = SystemField::Other;
  };

  // For the lines of corners, whose literal runs all fit a block.
  static char* CopyLiteralBlock(char* out, const Literal& literal) {
    std::memcpy(out, literal.text, kLiteralBlock);
    return out + literal.size;
  }
  static char* CopyLiteral(char* out, const Literal& literal) {
    if (literal.size <= kLiteralBlock) {
      std::memcpy(out, literal.text, kLiteralBlock);
    } else {
      std::memcpy(out, literal.text, literal.size);
    }
    return out + literal.size;
  }
  // A point text whose fields stand apart by another character than ",".
  static void SeparateWith(char* text, char separator);
  // The three fields of a corner without a text, from piece on.
  char* ComposeCornerFields(char* out, const NodePoint& point, const Piece* piece) const;
  char* Compose(char* out, std::span<const float> values) const;
  // The corners with the literal text before each, up to the line's tail.
  char* ComposeCornersBeforeTail(char* out, std::span<const LineCorner> corners) const {
    const Piece* piece = pieces_.data();
    for (const LineCorner& corner : corners) {
      out = CopyLiteralBlock(out, piece->before);
      if (corner.text != nullptr) {
        std::memcpy(out, corner.text, kPointTextBlock);
        if (cornerSeparator_ != ',') SeparateWith(out, cornerSeparator_);
        out += kPointTextLength;
      } else {
        out = ComposeCornerFields(out, *corner.point, piece);
      }
      piece += 3;
    }
    return out;
  }
  char* ComposeCorners(char* out, std::span<const LineCorner> corners) const;
  template <typename Compose>
  void WriteComposed(LineChannel& channel, Compose compose) const;
  // WriteCorners for a channel that lends no room, or a template that is not laid out in corners.
  void WriteCornersThroughPut(LineChannel& channel, std::span<const LineCorner> corners) const;
  void WriteThroughPicture(LineChannel& channel, std::span<const float> values) const;

  NumberPicture picture_;  // for templates that are not laid out in place
  OverflowMark mark_;
  std::vector<FixedValue> fixed_;
  bool laidOut_ = false;  // numeric fields only, at least one
  std::string literals_;  // every literal run, then one block of padding
  std::vector<std::size_t> offsets_;  // while the layout is made: where each literal starts
  std::vector<Piece> pieces_;
  Literal tail_;                       // after the last free field
  // Lines of corners: every three free fields are the coordinates of a point,
  // with the same single character between the fields of every corner, and
  // every literal run fits a block.
  std::size_t cornerCount_ = SIZE_MAX;  // SIZE_MAX when the free fields are not corners
  char cornerSeparator_ = ',';
  std::size_t longestLine_ = 0;        // room a line may need: CR LF and block overreach included
};

// The coordinate texts of a run of node points, each point laid out the
// first time a line names it. A point is known by where it is held among
// them; the points must not change while their texts are in use.
class PointTexts {
 public:
  explicit PointTexts(std::span<const NodePoint> points);
  ~PointTexts();
  PointTexts(const PointTexts&) = delete;
  PointTexts& operator=(const PointTexts&) = delete;

  // The text of p, when p is one of the points and its coordinates all fit; else null.
  const char* Find(const NodePoint& p) {
    // A point held elsewhere lies before the first point or past the last.
    const std::size_t index = (reinterpret_cast<std::uintptr_t>(&p) - first_) / sizeof(NodePoint);
    if (index < count_ && states_[index] == State::LaidOut) return texts_[index].text;
    return FindFirst(p, index);
  }

 private:
  enum class State : char { Unknown = 0, LaidOut, TooWide };
  struct alignas(kPointTextBlock) Text {
    char text[kPointTextBlock];
  };

  // Find for a point not yet laid out, or without a text.
  const char* FindFirst(const NodePoint& p, std::size_t index);
  void LayOut(const NodePoint& p, std::size_t index);

  std::uintptr_t first_ = 0;  // where the first point is held
  std::size_t count_ = 0;
  std::unique_ptr<State[]> states_;
  std::unique_ptr<Text[]> texts_;  // laid out as their states say
  // Points of one ring share their y: the last y laid out, and its text.
  uint32_t lastHeightBits_ = 0;
  char lastHeight_[16] = {};
  bool hasLastHeight_ = false;
};

}  // namespace varlok
