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
    const Text& text = texts_[index];
    if (text.text[kStateAt] == kLaidOut) return text.text;
    return FindNotLaidOut(index);
  }

 private:
  struct alignas(kPointTextBlock) Text {
    char text[kPointTextBlock];
  };
  // Each point's text is at its own place, laid out the first time the
  // point is named; the last byte of its block, past the text, tells
  // whether it is yet. The texts come zeroed and untouched: a structure that
  // names a few of the points given touches a few pages of them.
  static constexpr std::size_t kStateAt = kPointTextBlock - 1;
  static constexpr char kNotLaidOut = 0;
  static constexpr char kLaidOut = 1;
  static constexpr char kTooWide = 2;
  struct Release {
    void operator()(Text* texts) const;
  };

  // Find for a point not yet laid out, or without a text.
  const char* FindNotLaidOut(std::size_t index);
  void LayOut(const NodePoint& p, Text& text);

  std::span<const NodePoint> points_;
  std::unique_ptr<Text[], Release> texts_;
  // Points of one ring share their y: the last y laid out, and its text.
  uint32_t lastHeightBits_ = 0;
  char lastHeight_[16] = {};
  bool hasLastHeight_ = false;
};

}  // namespace varlok
