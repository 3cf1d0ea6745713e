#pragma once
// Whole lines laid out in place, in the room a channel lends: a template is
// prepared once, with the values that never change in a run already in its
// text, and each line is then the literal text around its free fields. Lines
// come out as WritePictureLine writes them.
//
//   const FixedValue radius[] = {{3, 0.06f}};
//   const LineLayout node("   sphere{<###.#####,###.#####,###.#####>,###.#####}", OverflowMark::Omit,
//   radius); node.Write(file, std::array{5.0f, 0.0f, 0.0f});
//     -> "   sphere{<  5.00000,  0.00000,  0.00000>,  0.06000}" CR LF

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/line_channel.h"
#include "base/node_point.h"
#include "numbers/number_picture.h"
#include "numbers/point_texts.h"
#include "numbers/system_fields.h"

namespace varlok {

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
// before each field whose value changes from line to line (a free field), and
// the text after the last one. A fixed value is laid out once and becomes part
// of the literal text around it.
class LineLayout {
 public:
  explicit LineLayout(std::string_view pictureTemplate, OverflowMark mark = OverflowMark::Show,
                      std::span<const FixedValue> fixed = {});
  // The free fields point into the layout's own text.
  LineLayout(const LineLayout&) = delete;
  LineLayout& operator=(const LineLayout&) = delete;

  // One line with the values of the free fields, in order.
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

  std::size_t freeFieldCount() const { return freeFields_.size(); }

 private:
  // Literal text is copied in whole blocks; a block may reach past the text.
  static constexpr std::size_t kLiteralBlock = 32;
  struct Literal {
    const char* text = nullptr;  // in literals_
    std::size_t size = 0;
  };
  // The literal text before a free field, and the field.
  struct FreeField {
    Literal before;
    PictureField field;
    SystemField system = SystemField::Other;
  };
  // The template taken apart while the layout is made; in line_layout.cpp.
  struct TemplateParts;

  // The steps of making the layout, in order.
  static TemplateParts SplitTemplate(const NumberPicture& picture);
  bool CanLayOut(const TemplateParts& parts) const;
  void LayOutFixedValues(TemplateParts& parts) const;
  void GatherLiterals(const TemplateParts& parts);
  void FindCorners();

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
  // The three fields of a corner without a text, from field on.
  char* ComposeCornerFields(char* out, const NodePoint& point, const FreeField* field) const;
  char* ComposeValues(char* out, std::span<const float> values) const;
  // The corners with the literal text before each, up to the line's tail.
  char* ComposeCornersBeforeTail(char* out, std::span<const LineCorner> corners) const {
    const FreeField* field = freeFields_.data();
    for (const LineCorner& corner : corners) {
      out = CopyLiteralBlock(out, field->before);
      if (corner.text != nullptr) {
        std::memcpy(out, corner.text, kPointTextBlock);
        if (cornerSeparator_ != ',') SeparateWith(out, cornerSeparator_);
        out += kPointTextLength;
      } else {
        out = ComposeCornerFields(out, *corner.point, field);
      }
      field += 3;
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
  std::vector<FreeField> freeFields_;
  Literal tail_;  // after the last free field
  // Lines of corners: every three free fields are the coordinates of a point,
  // with the same single character between the fields of every corner, and
  // every literal run fits a block.
  std::size_t cornerCount_ = SIZE_MAX;  // SIZE_MAX when the free fields are not corners
  char cornerSeparator_ = ',';
  std::size_t longestLine_ = 0;  // room a line may need: CR LF and block overreach included
};

}  // namespace varlok
