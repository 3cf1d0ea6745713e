#include "writers/structure_views.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "base/point_box.h"
#include "numbers/fixed_decimals.h"
#include "writers/cut_list_forms.h"
#include "writers/markup_text.h"
#include "writers/sheet_numbers.h"

namespace varlok {
namespace {

double Coordinate(const NodePoint& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

// A coordinate on the page to the hundredth of a millimetre.
char* PutCoordinate(char* at, double value) {
  char text[kFixedRoom];
  const std::size_t size = FixedInto(text, value, 2);
  return std::copy(text, text + size, at);
}

char* PutText(char* at, std::string_view text) { return std::copy(text.begin(), text.end(), at); }

// Which parts of a frame a label already covers, in cells of a quarter of a
// millimetre: a label is set only where it covers none of them.
class Covered {
 public:
  explicit Covered(double size) : cells_(CellOf(size) + 1), taken_(cells_ * cells_, false) {}
  // Whether the box (frame coordinates) is inside the frame and free; if so it is taken.
  bool Take(double left, double top, double right, double bottom) {
    if (left < 0 || top < 0 || CellOf(right) >= cells_ || CellOf(bottom) >= cells_) return false;
    for (std::size_t y = CellOf(top); y <= CellOf(bottom); ++y) {
      for (std::size_t x = CellOf(left); x <= CellOf(right); ++x) {
        if (taken_[y * cells_ + x]) return false;
      }
    }
    for (std::size_t y = CellOf(top); y <= CellOf(bottom); ++y) {
      for (std::size_t x = CellOf(left); x <= CellOf(right); ++x) taken_[y * cells_ + x] = true;
    }
    return true;
  }

 private:
  static std::size_t CellOf(double at) { return static_cast<std::size_t>(at * 4); }
  std::size_t cells_;
  std::vector<bool> taken_;
};

// A text's box around its anchor, with room to spare: from a little above the
// font's ascent to below its descent, a little wider than its advance.
struct TextBox {
  double left, top, right, bottom;
};
TextBox BoxOf(std::string_view text, double x, double baseline, bool centred) {
  const double width = MonospaceWidth(text, kDrawingFontSize);
  const double left = centred ? x - width / 2 : x;
  constexpr double kSpare = 0.3;
  return {left - kSpare, baseline - 0.85 * kDrawingFontSize - kSpare, left + width + kSpare,
          baseline + 0.25 * kDrawingFontSize + kSpare};
}

// A strut's label is centred on its middle (text-anchor="middle"), every other starts at x.
void PutLabel(LineChannel& channel, const char* kind, double x, double y, std::string_view text,
              bool centred = false) {
  channel.Put(std::string("<text class=\"") + kind + "\" x=\"" + Fixed(x, 2) + "\" y=\"" + Fixed(y, 2) +
              (centred ? "\" text-anchor=\"middle\">" : "\">") + Escaped(text) + "</text>");
  channel.EndLine();
}

}  // namespace

StructureViews::StructureViews(const CutList& list, double frameSize, double margin)
    : list_(list), frameSize_(frameSize) {
  PointBoxMeasure measure;
  list.ForEachLink([&measure](const NodePoint& p, const NodePoint& q, int) {
    measure.Add(p);
    measure.Add(q);
  });
  const std::optional<PointBox> found = measure.Box();
  if (!found) return;
  empty_ = false;
  const PointBox& box = *found;
  const double span =
      std::max({box.high[0] - box.low[0], box.high[1] - box.low[1], box.high[2] - box.low[2]});
  scale_ = span > 0 ? (frameSize - 2 * margin) / span : 1;
  const auto middle = [&box](int axis) { return (box.low[axis] + box.high[axis]) / 2; };
  views_ = {View{0, 2, middle(0), middle(2)}, View{0, 1, middle(0), middle(1)}};
}

double StructureViews::PageX(const View& view, const NodePoint& p, double left) const {
  return left + frameSize_ / 2 + (Coordinate(p, view.right) - view.middleRight) * scale_;
}

double StructureViews::PageY(const View& view, const NodePoint& p, double top) const {
  return top + frameSize_ / 2 - (Coordinate(p, view.up) - view.middleUp) * scale_;
}

void StructureViews::WriteLinks(LineChannel& channel, int view, double left, double top) const {
  const View& v = views_[static_cast<std::size_t>(view)];
  channel.Put(std::string("<g class=\"links ") + kNames[static_cast<std::size_t>(view)] + "\">");
  channel.EndLine();
  if (!empty_) {
    list_.ForEachLink([&](const NodePoint& p, const NodePoint& q, int label) {
      char line[160];
      char* at = PutText(line, "<line data-label=\"");
      at = PutText(at, LengthLabel(label));
      at = PutText(at, "\" x1=\"");
      at = PutCoordinate(at, PageX(v, p, left));
      at = PutText(at, "\" y1=\"");
      at = PutCoordinate(at, PageY(v, p, top));
      at = PutText(at, "\" x2=\"");
      at = PutCoordinate(at, PageX(v, q, left));
      at = PutText(at, "\" y2=\"");
      at = PutCoordinate(at, PageY(v, q, top));
      at = PutText(at, "\"/>");
      channel.Put(std::string_view(line, static_cast<std::size_t>(at - line)));
      channel.EndLine();
    });
  }
  channel.Put("</g>");
  channel.EndLine();
}

void StructureViews::WriteLabels(LineChannel& channel, int view, double left, double top) const {
  const View& v = views_[static_cast<std::size_t>(view)];
  channel.Put(std::string("<g class=\"labels ") + kNames[static_cast<std::size_t>(view)] + "\" font-size=\"" +
              Fixed(kDrawingFontSize, 1) + "\">");
  channel.EndLine();
  if (!empty_) {
    Covered covered(frameSize_);
    const auto take = [&](const TextBox& box) {
      return covered.Take(box.left - left, box.top - top, box.right - left, box.bottom - top);
    };
    // The hubs first: a label above and right of its hub, else below it, else left of it.
    const ConnectorKinds::List& connectors = list_.Connectors();
    for (std::size_t k = 0; k < connectors.size(); ++k) {
      const NodePoint& hub = list_.ConnectorPoint(k);
      const std::string text = ConnectorLabel(k);
      const double hubX = PageX(v, hub, left), hubY = PageY(v, hub, top);
      const double width = MonospaceWidth(text, kDrawingFontSize);
      bool placed = false;
      for (const double x : {hubX + 0.6, hubX - 0.6 - width}) {
        for (const double y : {hubY - 0.6, hubY + 0.6 + 0.85 * kDrawingFontSize}) {
          if (!placed && take(BoxOf(text, x, y, false))) {
            PutLabel(channel, "hub", x, y, text);
            placed = true;
          }
        }
      }
    }
    // A strut's label at its middle, where the drawn strut is longer than the label is wide.
    list_.ForEachLink([&](const NodePoint& p, const NodePoint& q, int label) {
      const double x1 = PageX(v, p, left), y1 = PageY(v, p, top);
      const double x2 = PageX(v, q, left), y2 = PageY(v, q, top);
      const std::string text = LengthLabel(label);
      if (std::hypot(x2 - x1, y2 - y1) < MonospaceWidth(text, kDrawingFontSize) + 2 * kDrawingFontSize)
        return;
      const double x = (x1 + x2) / 2, y = (y1 + y2) / 2 + 0.3 * kDrawingFontSize;
      if (take(BoxOf(text, x, y, true))) PutLabel(channel, "strut", x, y, text, true);
    });
  }
  channel.Put("</g>");
  channel.EndLine();
}

void StructureViews::WriteScaleBar(LineChannel& channel, double x, double y, double maxWidth,
                                   LengthUnit unit) const {
  WriteScaleBarAt(channel, scale_, x, y, maxWidth, unit);
}

void WriteScaleBarAt(LineChannel& channel, double scale, double x, double y, double maxWidth,
                     LengthUnit unit) {
  // The longest of 1, 2 and 5 times a power of ten that fits.
  const double most = maxWidth / scale;
  double length = std::pow(10.0, std::floor(std::log10(most)));
  for (const double step : {5.0, 2.0}) {
    if (length * step <= most) {
      length *= step;
      break;
    }
  }
  const double width = length * scale;
  const double bar = y - 0.9 * kDrawingFontSize - 1.2;  // the bar's line, above its texts
  std::string text = Fixed(length, length >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(length))));
  text += SheetUnitSuffix(unit);
  channel.Put("<g class=\"scale\" font-size=\"" + Fixed(kDrawingFontSize, 1) + "\">");
  channel.EndLine();
  channel.Put("<path d=\"M" + Fixed(x, 2) + " " + Fixed(bar - 1, 2) + "V" + Fixed(bar, 2) + "H" +
              Fixed(x + width, 2) + "V" + Fixed(bar - 1, 2) + "\"/>");
  channel.EndLine();
  PutLabel(channel, "scale", x, y, "0");
  // At the bar's right end, or past it where a short bar would put it over the 0.
  const double textLeft = std::max(x + width - MonospaceWidth(text, kDrawingFontSize),
                                   x + MonospaceWidth("0", kDrawingFontSize) + kDrawingFontSize);
  PutLabel(channel, "scale", textLeft, y, text);
  channel.Put("</g>");
  channel.EndLine();
}

}  // namespace varlok
