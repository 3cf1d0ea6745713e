#include "numbers/point_texts.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "numbers/system_fields.h"

namespace varlok {

static_assert(kPointTextLength == 3 * kCoordinateWidth + 2);

PointTexts::PointTexts(std::span<const NodePoint> points)
    : points_(points),
      slots_(std::make_unique<uint16_t[]>(points.size())),
      texts_(std::make_unique_for_overwrite<Text[]>(std::min(points.size(), kTextCapacity))),
      textRoom_(std::min(points.size(), kTextCapacity)) {}

PointTexts::~PointTexts() = default;

const char* PointTexts::FindNotLaidOut(std::size_t index) {
  if (slots_[index] == 0) LayOut(points_[index], index);
  return slots_[index] != kNoText ? texts_[slots_[index] - 1].text : nullptr;
}

void PointTexts::LayOut(const NodePoint& p, std::size_t index) {
  slots_[index] = kNoText;
  if (textCount_ == textRoom_) return;
  char* const text = texts_[textCount_].text;
  char* x = WritePlainField<3, 5>(p.x, text);
  const uint32_t heightBits = std::bit_cast<uint32_t>(p.y);
  if (x != nullptr && !(hasLastHeight_ && heightBits == lastHeightBits_)) {
    char* const end = WritePlainField<3, 5>(p.y, lastHeight_);
    hasLastHeight_ = end != nullptr;
    lastHeightBits_ = heightBits;
  }
  char* z =
      x != nullptr && hasLastHeight_ ? WritePlainField<3, 5>(p.z, text + 2 * kCoordinateWidth + 2) : nullptr;
  if (z == nullptr) return;
  text[kCoordinateWidth] = ',';
  std::memcpy(text + kCoordinateWidth + 1, lastHeight_, kCoordinateWidth);
  text[2 * kCoordinateWidth + 1] = ',';
  slots_[index] = static_cast<uint16_t>(++textCount_);
}

}  // namespace varlok
