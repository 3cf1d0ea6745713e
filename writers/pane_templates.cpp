#include "writers/pane_templates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <vector>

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

// A pane's outline in its own units, y up: corner i starts edge i, which
// runs to corner i + 1 (the last back to the first).
struct Outline {
  std::vector<Point> corners;
  std::vector<CutList::PaneEdge> edges;
};

// The longest edge (the third) along the foot from p to q, the shortest from q to r.
Outline TriangleOutline(const CutList::PaneType& type) {
  const double a = type.edges[0].length, b = type.edges[1].length, c = type.edges[2].length;
  const double rx = c > 0 ? (b * b + c * c - a * a) / (2 * c) : 0;
  const double ry = std::sqrt(std::max(0.0, b * b - rx * rx));
  return {{{0, 0}, {c, 0}, {rx, ry}}, {type.edges[2], type.edges[0], type.edges[1]}};
}

// The first side along the foot, the others in turn anticlockwise: the
// second and the fourth from their lengths and the corners at their ends on
// the foot, the third closing the outline.
Outline QuadrilateralOutline(const CutList::QuadrilateralType& type) {
  const auto radians = [&type](std::size_t i) {
    return type.angles[i] * std::numbers::pi / 180;
  };
  const double foot = type.sides[0].length;
  const double second = radians(1), first = radians(0);
  const Point q{foot, 0};
  const Point r{foot - type.sides[1].length * std::cos(second), type.sides[1].length * std::sin(second)};
  const Point s{type.sides[3].length * std::cos(first), type.sides[3].length * std::sin(first)};
  return {{{0, 0}, q, r, s}, {type.sides.begin(), type.sides.end()}};
}

void WriteTemplate(LineChannel& channel, const std::string& caption, const Outline& outline,
                   LengthUnit unit) {
  const auto line = [&channel](const std::string& text) {
    channel.Put(text);
    channel.EndLine();
  };
  double left = 0, right = 0, low = 0, high = 0;
  for (const Point& corner : outline.corners) {
    left = std::min(left, corner.x), right = std::max(right, corner.x);
    low = std::min(low, corner.y), high = std::max(high, corner.y);
  }
  const double scale =
      std::min(kMostWidth / std::max(right - left, 1e-300), kMostHeight / std::max(high - low, 1e-300));
  const double width = (right - left) * scale + 2 * kSide, height = (high - low) * scale + kAbove + kBelow;
  std::vector<Point> page;
  Point centre{0, 0};
  for (const Point& corner : outline.corners) {
    page.push_back({kSide + (corner.x - left) * scale, kAbove + (high - corner.y) * scale});
    centre.x += page.back().x / static_cast<double>(outline.corners.size());
    centre.y += page.back().y / static_cast<double>(outline.corners.size());
  }

  line("<figure class=\"template\">");
  line("<figcaption>" + caption + "</figcaption>");
  line("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Fixed(width, 2) + "mm\" height=\"" +
       Fixed(height, 2) + "mm\" viewBox=\"0 0 " + Fixed(width, 2) + " " + Fixed(height, 2) + "\">");
  std::string path;
  for (const Point& corner : page) {
    path += path.empty() ? 'M' : 'L';
    path += Fixed(corner.x, 2);
    path += ' ';
    path += Fixed(corner.y, 2);
  }
  line("<path class=\"pane\" d=\"" + path + "Z\"/>");
  line("<g class=\"edges\" font-size=\"" + Fixed(kTemplateFont, 1) + "\" text-anchor=\"middle\">");
  for (std::size_t i = 0; i < page.size(); ++i) {
    const Point& from = page[i];
    const Point& to = page[(i + 1) % page.size()];
    const int label = outline.edges[i].label;
    const std::string text =
        SheetLength(outline.edges[i].length, unit) + " " + (label < 0 ? "-" : LengthLabel(label));
    const Point middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    // Outward from the pane, square to the edge: the label's box just clear of the edge's line.
    double nx = from.y - to.y, ny = to.x - from.x;
    const double length = std::hypot(nx, ny);
    if (length > 0) nx /= length, ny /= length;
    if (nx * (middle.x - centre.x) + ny * (middle.y - centre.y) < 0) nx = -nx, ny = -ny;
    const double halfWidth = MonospaceWidth(text, kTemplateFont) / 2, halfHeight = kTemplateFont * 0.55;
    const double reach = kLabelGap + halfWidth * std::fabs(nx) + halfHeight * std::fabs(ny);
    const double x = middle.x + nx * reach, y = middle.y + ny * reach + kTemplateFont * 0.35;
    line("<text x=\"" + Fixed(x, 2) + "\" y=\"" + Fixed(y, 2) + "\">" + Escaped(text) + "</text>");
  }
  line("</g>");
  WriteScaleBarAt(channel, scale, kSide, height - 2, std::min(60.0, width - 2 * kSide), unit);
  line("</svg>");
  line("</figure>");
}

}  // namespace

void WritePaneTemplates(LineChannel& channel, const CutList& list, LengthUnit unit) {
  channel.Put("<section class=\"templates\" id=\"templates\"><h2>Pane templates</h2>");
  channel.EndLine();
  channel.Put(
      "<p class=\"note\">Each pane kind to scale on its own, each edge with its length and the label of the "
      "link along it; then each quadrilateral kind, its first side along the foot.</p>");
  channel.EndLine();
  const CutList::PaneTypeList types = list.PaneTypes();
  for (std::size_t k = 0; k < types.size(); ++k) {
    const CutList::PaneType type = types[k];
    WriteTemplate(channel,
                  PaneLabel(k) + " &#215; " + std::to_string(type.count) + ": area " +
                      Escaped(SheetArea(type.area, unit)),
                  TriangleOutline(type), unit);
  }
  const std::vector<CutList::QuadrilateralType>& quadrilaterals = list.Quadrilaterals();
  for (std::size_t k = 0; k < quadrilaterals.size(); ++k) {
    const CutList::QuadrilateralType& type = quadrilaterals[k];
    WriteTemplate(channel,
                  QuadrilateralLabel(k) + " &#215; " + std::to_string(type.count) + ": area " +
                      Escaped(SheetArea(type.area, unit)),
                  QuadrilateralOutline(type), unit);
  }
  channel.Put("</section>");
  channel.EndLine();
}

}  // namespace varlok
