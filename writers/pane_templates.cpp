#include "writers/pane_templates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "numbers/fixed_decimals.h"
#include "writers/cut_list_forms.h"
#include "writers/markup_text.h"
#include "writers/sheet_numbers.h"
#include "writers/structure_views.h"

namespace varlok {
namespace {

// A template's drawing, in millimetres: the room around the pane for the
// edges' labels, and the most the pane may take.
constexpr double kSide = 40;
constexpr double kAbove = 10;
constexpr double kBelow = 18;  // with the scale bar
constexpr double kMostWidth = 100;
constexpr double kMostHeight = 90;
constexpr double kTemplateFont = 3;
constexpr double kLabelGap = 2;  // from an edge to its label's nearest corner

struct Point {
  double x, y;
};

void WriteTemplate(LineChannel& channel, std::size_t kind, const CutList::PaneType& type) {
  const auto line = [&channel](const std::string& text) {
    channel.Put(text);
    channel.EndLine();
  };
  // The corners from the edges, shortest first: the longest along the foot
  // from p to q, the shortest from q to r.
  const double a = type.edges[0].length, b = type.edges[1].length, c = type.edges[2].length;
  const double rx = c > 0 ? (b * b + c * c - a * a) / (2 * c) : 0;
  const double ry = std::sqrt(std::max(0.0, b * b - rx * rx));
  const double low = std::min(0.0, rx), high = std::max(c, rx);
  const double scale =
      std::min(kMostWidth / std::max(high - low, 1e-300), kMostHeight / std::max(ry, 1e-300));
  const double width = (high - low) * scale + 2 * kSide, height = ry * scale + kAbove + kBelow;
  const auto at = [&](double x, double y) {
    return Point{kSide + (x - low) * scale, kAbove + (ry - y) * scale};
  };
  const Point p = at(0, 0), q = at(c, 0), r = at(rx, ry);
  const Point centre{(p.x + q.x + r.x) / 3, (p.y + q.y + r.y) / 3};

  line("<figure class=\"template\">");
  line("<figcaption>" + PaneLabel(kind) + " &#215; " + std::to_string(type.count) + ": area " +
       SheetArea(type.area) + "</figcaption>");
  line("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Fixed(width, 2) + "mm\" height=\"" +
       Fixed(height, 2) + "mm\" viewBox=\"0 0 " + Fixed(width, 2) + " " + Fixed(height, 2) + "\">");
  line("<path class=\"pane\" d=\"M" + Fixed(p.x, 2) + " " + Fixed(p.y, 2) + "L" + Fixed(q.x, 2) + " " +
       Fixed(q.y, 2) + "L" + Fixed(r.x, 2) + " " + Fixed(r.y, 2) + "Z\"/>");
  line("<g class=\"edges\" font-size=\"" + Fixed(kTemplateFont, 1) + "\" text-anchor=\"middle\">");
  // Edge i runs opposite corner i: the shortest from q to r, the middle one from r to p, the longest p to q.
  const std::array<std::array<Point, 2>, 3> ends{{{q, r}, {r, p}, {p, q}}};
  for (std::size_t i = 0; i < 3; ++i) {
    const int label = type.edges[i].label;
    const std::string text = SheetLength(type.edges[i].length) + " " + (label < 0 ? "-" : LengthLabel(label));
    const Point middle{(ends[i][0].x + ends[i][1].x) / 2, (ends[i][0].y + ends[i][1].y) / 2};
    // Outward from the pane, square to the edge: the label's box just clear of the edge's line.
    double nx = ends[i][0].y - ends[i][1].y, ny = ends[i][1].x - ends[i][0].x;
    const double length = std::hypot(nx, ny);
    if (length > 0) nx /= length, ny /= length;
    if (nx * (middle.x - centre.x) + ny * (middle.y - centre.y) < 0) nx = -nx, ny = -ny;
    const double halfWidth = MonospaceWidth(text, kTemplateFont) / 2, halfHeight = kTemplateFont * 0.55;
    const double reach = kLabelGap + halfWidth * std::fabs(nx) + halfHeight * std::fabs(ny);
    const double x = middle.x + nx * reach, y = middle.y + ny * reach + kTemplateFont * 0.35;
    line("<text x=\"" + Fixed(x, 2) + "\" y=\"" + Fixed(y, 2) + "\">" + Escaped(text) + "</text>");
  }
  line("</g>");
  WriteScaleBarAt(channel, scale, kSide, height - 2, std::min(60.0, width - 2 * kSide));
  line("</svg>");
  line("</figure>");
}

}  // namespace

void WritePaneTemplates(LineChannel& channel, const CutList& list) {
  channel.Put("<section class=\"templates\" id=\"templates\"><h2>Pane templates</h2>");
  channel.EndLine();
  channel.Put(
      "<p class=\"note\">Each pane kind to scale on its own, each edge with its length and the label of the "
      "link "
      "along it.</p>");
  channel.EndLine();
  const CutList::PaneTypeList types = list.PaneTypes();
  for (std::size_t k = 0; k < types.size(); ++k) WriteTemplate(channel, k, types[k]);
  channel.Put("</section>");
  channel.EndLine();
}

}  // namespace varlok
