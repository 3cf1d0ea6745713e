#pragma once
// What the two file writers share: how a file writes a too-wide value, and the
// texts of the node points their lines name.

#include "base/node_point.h"
#include "numbers/line_layout.h"
#include "numbers/number_picture.h"
#include "numbers/point_texts.h"

namespace varlok {

// A file never holds the overflow mark: a too-wide value is written whole without it.
inline constexpr OverflowMark kFileMark = OverflowMark::Omit;

// A line's corners, each with the text of its point when one is known.
class CornerTexts {
 public:
  // The texts of the points written, or null; the same lines come out either way.
  void Use(PointTexts* texts) { texts_ = texts; }
  LineCorner Of(const NodePoint& p) const { return {&p, texts_ != nullptr ? texts_->Find(p) : nullptr}; }

 private:
  PointTexts* texts_ = nullptr;
};

}  // namespace varlok
