/*
 * Lays out a point's three coordinates as one text on first request and records the outcome in the
 * block's last byte, so that later requests, even for a point that does not fit, skip the layout.
 */
#include "numbers/point_texts.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

#include "numbers/system_fields.h"

namespace varlok {

static_assert(kPointTextLength == 3 * kCoordinateWidth + 2);

// At least one block is requested: calloc may return null for zero bytes, which would pass for a
// failed allocation.
PointTexts::PointTexts(std::span<const NodePoint> points)
    : points_(points),
      texts_(static_cast<Text*>(std::calloc(std::max<std::size_t>(points.size(), 1), sizeof(Text)))) {
  if (!texts_) throw std::bad_alloc();
}

PointTexts::~PointTexts() = default;

void PointTexts::Release::operator()(Text* texts) const { std::free(texts); }

const char* PointTexts::FindNotLaidOut(std::size_t index) {
  Text& text = texts_[index];
  if (text.text[kStateAt] == kNotLaidOut) LayOut(points_[index], text);
  return text.text[kStateAt] == kLaidOut ? text.text : nullptr;
}

void PointTexts::LayOut(const NodePoint& p, Text& block) {
  // Set first, so that the early return below leaves the point marked as too wide.
  block.text[kStateAt] = kTooWide;
  char* const text = block.text;
  char* x = WritePlainField<3, 5>(p.x, text);
  // Bits are compared because 0.0 == -0.0, though their signs differ.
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
  block.text[kStateAt] = kLaidOut;
}

}  // namespace varlok
