#pragma once
// The plan and the elevation of a structure, as SVG drawn into a square
// frame of a page (millimetres): every link one <line> carrying its label,
// the connector kinds' labels at a hub of each, and each link's length label
// beside its middle where the drawn link is long enough for it and the
// label lies over no other. The plan is the structure seen from above (from
// +y, x to the right, z up the page), the elevation from the front (from -z,
// x to the right, y up), both at one scale. Shared by the assembly sheet and
// the workbook; each writes its lines into the channel as it goes.

#include <array>
#include <string>
#include <string_view>

#include "analysis/cut_list.h"
#include "base/line_channel.h"
#include "numbers/length_unit.h"

namespace varlok {

// The size of the texts in a drawing, in millimetres printed.
inline constexpr double kDrawingFontSize = 2.6;
// A monospace character's advance (0.6 em in the common fonts), taken a little wider.
inline constexpr double kMonospaceAdvance = 0.62;

inline double MonospaceWidth(std::string_view text, double fontSize) {
  return static_cast<double>(text.size()) * kMonospaceAdvance * fontSize;
}

class StructureViews {
 public:
  // Drawings in frames of this size, the structure's largest extent filling
  // a frame less margin on each side.
  StructureViews(const CutList& list, double frameSize, double margin);

  static constexpr std::array<const char*, 2> kNames{"plan", "elevation"};

  // The links of view 0 (plan) or 1 (elevation) in the frame at left, top:
  // <g class="links plan"> with a <line data-label="A" .../> each.
  void WriteLinks(LineChannel& channel, int view, double left, double top) const;
  // Its labels: <g class="labels plan"> of <text class="hub"> and <text class="strut">.
  void WriteLabels(LineChannel& channel, int view, double left, double top) const;
  // A bar of a round length at most maxWidth long, its left end at x, on the
  // baseline y of its text, its length written in unit: <g class="scale">.
  void WriteScaleBar(LineChannel& channel, double x, double y, double maxWidth, LengthUnit unit) const;

  double Scale() const { return scale_; }  // millimetres drawn per unit

 private:
  struct View {
    int right, up;                 // the axes across and up the page: 0 x, 1 y, 2 z
    double middleRight, middleUp;  // of the structure
  };
  double PageX(const View& view, const NodePoint& p, double left) const;
  double PageY(const View& view, const NodePoint& p, double top) const;

  const CutList& list_;
  double frameSize_;
  double scale_ = 1;
  bool empty_ = true;
  std::array<View, 2> views_{};
};

// The same for a drawing at scale millimetres a unit.
void WriteScaleBarAt(LineChannel& channel, double scale, double x, double y, double maxWidth,
                     LengthUnit unit);

}  // namespace varlok
