#pragma once
// What the two file writers share: how a file writes a too-wide value, and the
// texts of the node points their lines name.

#include <span>

#include "base/node_point.h"
#include "numbers/line_layout.h"
#include "numbers/number_picture.h"
#include "numbers/point_texts.h"
#include "structure/structure.h"

namespace varlok {

// A file never holds the overflow mark: a too-wide value is written whole without it.
inline constexpr OverflowMark kFileMark = OverflowMark::Omit;

// A line's corners, each a structure's point with its text when one is known.
class CornerTexts {
 public:
  explicit CornerTexts(std::span<const NodePoint> points) : points_(points) {}
  // The texts of the points, or null; the same lines come out either way.
  void Use(PointTexts* texts) { texts_ = texts; }
  LineCorner Of(PointIndex p) const { return {&points_[p], texts_ != nullptr ? texts_->Find(p) : nullptr}; }

 private:
  std::span<const NodePoint> points_;
  PointTexts* texts_ = nullptr;
};

}  // namespace varlok
