/*
 * Writes the scene text that frames a structure for POV-Ray, and measures the picture that comes
 * back. FramingCameraAndLights derives the camera from the structure's bounds, TakeCensus counts
 * the lit pixels by colour and finds their extent, and ParseRawPaneLine checks a line of nine
 * numbers apart from any picture.
 */
#include "support/render_scene.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <numbers>
#include <regex>
#include <sstream>

namespace varlok::test {

namespace {

struct Vector3 {
  double x, y, z;
};

Vector3 Plus(Vector3 a, Vector3 b, double scale) {
  return {a.x + b.x * scale, a.y + b.y * scale, a.z + b.z * scale};
}

Vector3 Normalized(Vector3 v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / length, v.y / length, v.z / length};
}

std::string Pov(Vector3 v) {
  std::ostringstream text;
  text << std::setprecision(10) << "<" << v.x << ", " << v.y << ", " << v.z << ">";
  return text.str();
}

// Darker than this in every channel is the background.
constexpr int kDark = 24;

}  // namespace

std::string SceneOpening() {
  return "#version 3.7;\n"
         "global_settings { assumed_gamma 1.0 }\n"
         "background { rgb 0 }\n"
         "#default { finish { ambient 0.25 diffuse 0.75 } }\n";
}

std::string FramingCameraAndLights(const StructureBounds& bounds) {
  // The structure lies inside a sphere around the middle of its axis. The
  // camera's horizontal angle is 50 degrees; in a 4:3 picture the vertical
  // one is narrower, and the sphere must fit that one, with 10 % to spare.
  const double halfHeight = bounds.height / 2;
  // With maxRadius 3, height 8 and elementRadius 0.5 the sphere is 5 + 0.5 = 5.5. The vertical
  // half angle is about 19.3 degrees, so the distance is 5.5 / 0.330 * 1.1, about 18.3.
  const double sphere =
      std::sqrt(bounds.maxRadius * bounds.maxRadius + halfHeight * halfHeight) + bounds.elementRadius;
  const double verticalHalfAngle = std::atan(std::tan(25.0 * std::numbers::pi / 180) * 3 / 4);
  // The sine, not the tangent, because the outermost line of sight touches the sphere at a right
  // angle to its radius.
  const double distance = sphere / std::sin(verticalHalfAngle) * 1.1;
  const Vector3 middle{0, halfHeight, 0};
  const Vector3 camera = Plus(middle, Normalized({1, 0.9, -1.6}), distance);
  const Vector3 light = Plus(middle, Normalized({1.5, 3, -1}), 2 * distance);
  return "camera { location " + Pov(camera) + " look_at " + Pov(middle) + " angle 50 }\n" +
         "light_source { " + Pov(light) + " rgb 1 }\n" + "light_source { " + Pov(camera) + " rgb 0.5 }\n";
}

PixelCensus TakeCensus(const RgbImage& image) {
  PixelCensus census;
  // left and top start past the last pixel, so that the first structure pixel replaces them. With
  // none, Width() is minus the picture's width, not 0.
  census.left = image.width;
  census.top = image.height;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const auto& [r, g, b] = image.At(x, y);
      if (std::max({r, g, b}) <= kDark) continue;
      ++census.structure;
      census.left = std::min(census.left, x);
      census.right = std::max(census.right, x);
      census.top = std::min(census.top, y);
      census.bottom = std::max(census.bottom, y);
      if (x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1) census.touchesEdge = true;
      // A colour counts when it is more than twice both others, so no pixel counts for two; a
      // blend such as 100, 50, 0 counts for none.
      if (r > kDark && r > 2 * g && r > 2 * b) ++census.red;
      if (g > kDark && g > 2 * r && g > 2 * b) ++census.green;
      if (b > kDark && b > 2 * r && b > 2 * g) ++census.blue;
    }
  }
  return census;
}

std::optional<std::array<double, 9>> ParseRawPaneLine(std::string_view line) {
  // An exponent needs its sign: 1e+05 passes, 1e5 does not.
  static const std::regex number(R"(-?[0-9]+(\.[0-9]+)?([eE][-+][0-9]+)?)");
  std::array<double, 9> values{};
  std::size_t count = 0;
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && line[at] == ' ') ++at;
    if (at == line.size()) break;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ') ++end;
    const std::string token(line.substr(at, end - at));
    // The count is tested first, so a tenth number is refused before it could be stored past the
    // end.
    if (count == values.size() || !std::regex_match(token, number)) return std::nullopt;
    values[count++] = std::stod(token);
    at = end;
  }
  if (count != values.size()) return std::nullopt;
  return values;
}

}  // namespace varlok::test
