#pragma once
// The shortest text of a single, remembered from one value to the next: the
// vertices of a ring share their height, so the coordinate that repeats is
// copied instead of laid out anew (at 200 x 200, a third of all coordinates).
// Mirrored x and z of a ring's sectors differ in their last bits, so nothing
// more is remembered.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/node_point.h"
#include "numbers/shortest_single.h"

namespace varlok {

class LastSingleText {
 public:
  // What LayOutShortestSingle lays out, with the same room, the same end and
  // the same freedom to overwrite the room past the end.
  char* LayOut(char* at, float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    if (bits != bits_ || size_ == 0) {
      bits_ = bits;
      size_ = static_cast<uint8_t>(LayOutShortestSingle(text_, value) - text_);
    }
    std::memcpy(at, text_, kShortestSingleSize);
    return at + size_;
  }

 private:
  uint32_t bits_ = 0;
  uint8_t size_ = 0;  // 0 until the first text
  char text_[kShortestSingleSize]{};
};

// One for each coordinate of a point.
struct LastPointTexts {
  LastSingleText x, y, z;
};

// "x y z", each the shortest text of its single; at most kPointTextSize
// bytes, laid out and overwritten as LayOutShortestSingle's. Only y is taken
// from last: the points of a ring share it, where no two of them share an x
// or a z, nor two pane normals much of anything.
inline constexpr std::size_t kPointTextSize = 3 * kShortestSingleSize + 2;
inline char* LayOutPoint(char* at, const NodePoint& p, LastPointTexts& last) {
  at = LayOutShortestSingle(at, p.x);
  *at++ = ' ';
  at = last.y.LayOut(at, p.y);
  *at++ = ' ';
  return LayOutShortestSingle(at, p.z);
}

}  // namespace varlok
