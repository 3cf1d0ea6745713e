#pragma once
// The coordinate texts of a run of node points, each point laid out the
// first time a line names it, for all the lines that name it.
//
//   PointTexts texts(points);
//   texts.Find(i)  -> "  5.00000,  1.25000, -0.50000" for points[i] = (5, 1.25, -0.5),
//                     null for one whose coordinates do not all fit "###.#####"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "base/node_point.h"

namespace varlok {

// The three coordinates of a point in "###.#####" fields with a "," between
// them, when all three fit: 29 characters, in a block of 32 that may be copied whole.
inline constexpr std::size_t kPointTextLength = 29;
inline constexpr std::size_t kPointTextBlock = 32;

// A point is known by its place among the points given; the points must not
// change while their texts are in use.
class PointTexts {
 public:
  explicit PointTexts(std::span<const NodePoint> points);
  ~PointTexts();
  PointTexts(const PointTexts&) = delete;
  PointTexts& operator=(const PointTexts&) = delete;

  // The text of the point at index (below the number of points), when its coordinates all fit; else null.
  const char* Find(std::size_t index) {
    const std::size_t slot = slots_[index];
    if (slot - 1 < kTextCapacity) return texts_[slot - 1].text;
    return FindNotLaidOut(index);
  }

 private:
  struct alignas(kPointTextBlock) Text {
    char text[kPointTextBlock];
  };
  // Where each point's text is: 0 until the point is first named, kNoText
  // when its coordinates do not all fit (or every text is taken), else one
  // more than the text's place. Texts are taken in the order points are first
  // named, so a structure that names a few of the points given touches a few
  // pages of texts.
  static constexpr uint16_t kNoText = UINT16_MAX;
  static constexpr std::size_t kTextCapacity = kNoText - 1;

  // Find for a point not yet laid out, or without a text.
  const char* FindNotLaidOut(std::size_t index);
  void LayOut(const NodePoint& p, std::size_t index);

  std::span<const NodePoint> points_;
  std::unique_ptr<uint16_t[]> slots_;
  std::unique_ptr<Text[]> texts_;
  std::size_t textCount_ = 0;  // texts laid out
  std::size_t textRoom_ = 0;   // texts there is room for
  // Points of one ring share their y: the last y laid out, and its text.
  uint32_t lastHeightBits_ = 0;
  char lastHeight_[16] = {};
  bool hasLastHeight_ = false;
};

}  // namespace varlok
