/*
 * Fills the slot table behind Find on demand: a point's first lookup lays out its text, and later
 * ones reuse it. A failure is recorded too, so no point is tried twice.
 */
#include "numbers/point_texts.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "numbers/system_fields.h"

namespace varlok {

static_assert(kPointTextLength == 3 * kCoordinateWidth + 2);

PointTexts::PointTexts(std::span<const NodePoint> points)
    : first_(reinterpret_cast<std::uintptr_t>(points.data())),
      count_(points.size()),
      slots_(std::make_unique<uint16_t[]>(count_)),
      texts_(std::make_unique_for_overwrite<Text[]>(std::min(count_, kTextCapacity))),
      textRoom_(std::min(count_, kTextCapacity)) {}

PointTexts::~PointTexts() = default;

const char* PointTexts::FindNotLaidOut(const NodePoint& p, std::size_t index) {
  if (index >= count_) return nullptr;
  if (slots_[index] == 0) LayOut(p, index);
  return slots_[index] != kNoText ? texts_[slots_[index] - 1].text : nullptr;
}

void PointTexts::LayOut(const NodePoint& p, std::size_t index) {
  // Set first, so that each early return below leaves the point marked as having no text.
  slots_[index] = kNoText;
  if (textCount_ == textRoom_) return;
  char* const text = texts_[textCount_].text;
  char* x = WritePlainField<3, 5>(p.x, text);
  // Comparing bits keeps 0.0 and -0.0 apart, which are equal as floats.
  const uint32_t heightBits = std::bit_cast<uint32_t>(p.y);
  if (x != nullptr && !(hasLastHeight_ && heightBits == lastHeightBits_)) {
    char* const end = WritePlainField<3, 5>(p.y, lastHeight_);
    hasLastHeight_ = end != nullptr;
    lastHeightBits_ = heightBits;
  }
  char* z =
      x != nullptr && hasLastHeight_ ? WritePlainField<3, 5>(p.z, text + 2 * kCoordinateWidth + 2) : nullptr;
  // textCount_ has not moved yet, so the next point overwrites this unfinished text.
  if (z == nullptr) return;
  text[kCoordinateWidth] = ',';
  std::memcpy(text + kCoordinateWidth + 1, lastHeight_, kCoordinateWidth);
  text[2 * kCoordinateWidth + 1] = ',';
  // Counting first leaves 0 for points not yet named: texts_[0] is stored as 1.
  slots_[index] = static_cast<uint16_t>(++textCount_);
}

}  // namespace varlok
