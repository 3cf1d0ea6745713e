#include "numbers/line_layout.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "numbers/real_in_any_field.h"

namespace varlok {
namespace {

// The text of one field of a laid-out line, and its end. A value that does
// not fit the layout of its system field takes the general rules; a file
// leaves out the overflow mark.
char* WriteLineField(float value, const PictureField& field, SystemField system, OverflowMark mark,
                     char* out) {
  if (char* const end = WriteSystemField(value, system, out)) return end;
  std::size_t length = FormatRealInAnyField(value, field, out);
  if (mark == OverflowMark::Omit && out[0] == '%') std::memmove(out, out + 1, --length);
  return out + length;
}

// Lines up to this long are composed on the stack for a channel that lends no room.
constexpr std::size_t kStackLineSize = 4096;

}  // namespace

// ---------------------------------------------------------------------------
// Making the layout

struct LineLayout::TemplateParts {
  // runs[i] stands before fields[i], and the last run after the last field.
  std::vector<std::string> runs = std::vector<std::string>(1);
  std::vector<PictureField> fields;
  bool hasStringField = false;
  // The text of each fixed field's value; none for a free field.
  std::vector<std::optional<std::string>> fixedTexts;
};

LineLayout::LineLayout(std::string_view pictureTemplate, OverflowMark mark, std::span<const FixedValue> fixed)
    : picture_(ParsePicture(pictureTemplate)), mark_(mark), fixed_(fixed.begin(), fixed.end()) {
  TemplateParts parts = SplitTemplate(picture_);
  laidOut_ = CanLayOut(parts);
  if (!laidOut_) return;
  LayOutFixedValues(parts);
  GatherLiterals(parts);
  FindCorners();
  longestLine_ =
      literals_.size() + (freeFields_.size() + 1) * kLiteralBlock + freeFields_.size() * kMaxFieldText + 2;
}

LineLayout::TemplateParts LineLayout::SplitTemplate(const NumberPicture& picture) {
  TemplateParts parts;
  for (const PictureItem& item : picture.items) {
    switch (item.kind) {
      case PictureItem::Kind::Literal: parts.runs.back() += item.literal; break;
      case PictureItem::Kind::Numeric:
        parts.fields.push_back(item.field);
        parts.runs.emplace_back();
        break;
      case PictureItem::Kind::String: parts.hasStringField = true; break;
    }
  }
  return parts;
}

// Numeric fields only, at least one, and every fixed value names one of them.
bool LineLayout::CanLayOut(const TemplateParts& parts) const {
  if (parts.hasStringField || parts.fields.empty()) return false;
  return std::all_of(fixed_.begin(), fixed_.end(),
                     [&](const FixedValue& value) { return value.field < parts.fields.size(); });
}

void LineLayout::LayOutFixedValues(TemplateParts& parts) const {
  parts.fixedTexts.assign(parts.fields.size(), std::nullopt);
  for (const FixedValue& value : fixed_) {
    char text[kMaxFieldText + kLiteralBlock];
    const PictureField& field = parts.fields[value.field];
    const char* const end = WriteLineField(value.value, field, SystemFieldOf(field), mark_, text);
    parts.fixedTexts[value.field].emplace(text, static_cast<std::size_t>(end - text));
  }
}

// A fixed value's text joins the literal runs on either side of it; each free
// field gets the literal text before it.
void LineLayout::GatherLiterals(const TemplateParts& parts) {
  // Literals are placed by their offsets while the text grows, and pointed at once it is whole.
  std::vector<std::size_t> offsets;
  const auto addLiteral = [&](const std::string& text) {
    offsets.push_back(literals_.size());
    literals_ += text;
    return Literal{nullptr, text.size()};
  };
  std::string pending = parts.runs[0];
  for (std::size_t i = 0; i < parts.fields.size(); ++i) {
    if (parts.fixedTexts[i].has_value()) {
      pending += *parts.fixedTexts[i];
    } else {
      freeFields_.push_back({addLiteral(pending), parts.fields[i], SystemFieldOf(parts.fields[i])});
      pending.clear();
    }
    pending += parts.runs[i + 1];
  }
  tail_ = addLiteral(pending);
  literals_.append(kLiteralBlock, '\0');
  for (std::size_t i = 0; i < freeFields_.size(); ++i)
    freeFields_[i].before.text = literals_.data() + offsets[i];
  tail_.text = literals_.data() + offsets.back();
}

// Corners: three coordinate fields with the same single character between
// them, the same in every corner of the line, and every literal run within a block.
void LineLayout::FindCorners() {
  bool corners = freeFields_.size() % 3 == 0;
  for (std::size_t k = 0; corners && k < freeFields_.size(); k += 3) {
    const FreeField* const field = &freeFields_[k];
    for (int i = 0; i < 3; ++i) corners = corners && field[i].system == SystemField::Coordinate;
    corners = corners && field[1].before.size == 1 && field[2].before.size == 1;
    if (!corners) break;
    const char first = field[1].before.text[0];
    const char second = field[2].before.text[0];
    if (k == 0) cornerSeparator_ = first;
    corners = first == cornerSeparator_ && second == cornerSeparator_;
  }
  for (const FreeField& field : freeFields_) corners = corners && field.before.size <= kLiteralBlock;
  if (corners && tail_.size <= kLiteralBlock) cornerCount_ = freeFields_.size() / 3;
}

// ---------------------------------------------------------------------------
// Composing lines

char* LineLayout::ComposeValues(char* out, std::span<const float> values) const {
  for (std::size_t i = 0; i < freeFields_.size(); ++i) {
    const FreeField& field = freeFields_[i];
    out = CopyLiteral(out, field.before);
    out = WriteLineField(values[i], field.field, field.system, mark_, out);
  }
  return CopyLiteral(out, tail_);
}

void LineLayout::SeparateWith(char* text, char separator) {
  text[kCoordinateWidth] = separator;
  text[2 * kCoordinateWidth + 1] = separator;
}

char* LineLayout::ComposeCornerFields(char* out, const NodePoint& point, const FreeField* field) const {
  out = WriteLineField(point.x, field[0].field, field[0].system, mark_, out);
  out = CopyLiteral(out, field[1].before);
  out = WriteLineField(point.y, field[1].field, field[1].system, mark_, out);
  out = CopyLiteral(out, field[2].before);
  return WriteLineField(point.z, field[2].field, field[2].system, mark_, out);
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
  char small[kStackLineSize];
  char* const line =
      longestLine_ <= kStackLineSize ? small : (large = std::make_unique<char[]>(longestLine_)).get();
  const char* const end = compose(line);
  channel.Put(std::string_view(line, static_cast<std::size_t>(end - line)));
  channel.EndLine();
}

// ---------------------------------------------------------------------------
// Writing lines

// The fixed values in their places among the given ones, through the general picture line.
void LineLayout::WriteThroughPicture(LineChannel& channel, std::span<const float> values) const {
  std::vector<float> all(values.begin(), values.end());
  std::vector<FixedValue> fixed = fixed_;
  std::sort(fixed.begin(), fixed.end(),
            [](const FixedValue& a, const FixedValue& b) { return a.field < b.field; });
  for (const FixedValue& value : fixed) {
    all.insert(all.begin() + static_cast<std::ptrdiff_t>(std::min(value.field, all.size())), value.value);
  }
  WritePictureLine(channel, picture_, all, mark_);
}

void LineLayout::Write(LineChannel& channel, std::span<const float> values) const {
  if (!laidOut_ || values.size() != freeFields_.size()) return WriteThroughPicture(channel, values);
  WriteComposed(channel, [&](char* out) { return ComposeValues(out, values); });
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

}  // namespace varlok
