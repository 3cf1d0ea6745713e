#pragma once
// The coordinate texts of a run of node points, each point laid out the
// first time a line names it, for all the lines that name it.
//
//   PointTexts texts(points);
//   texts.Find(points[i])  -> "  5.00000,  1.25000, -0.50000" for the point (5, 1.25, -0.5),
//                             null for one whose coordinates do not all fit "###.#####"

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

// A point is known by where it is held among the points given; the points
// must not change while their texts are in use.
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
    if (index < count_) {
      const std::size_t slot = slots_[index];
      if (slot - 1 < kTextCapacity) return texts_[slot - 1].text;
    }
    return FindNotLaidOut(p, index);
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
  const char* FindNotLaidOut(const NodePoint& p, std::size_t index);
  void LayOut(const NodePoint& p, std::size_t index);

  std::uintptr_t first_ = 0;  // where the first point is held
  std::size_t count_ = 0;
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
