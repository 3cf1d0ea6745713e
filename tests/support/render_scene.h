#pragma once
// Scenes that place what varlok wrote, and what a rendered picture of one
// shows: which pixels hold the structure, and in which element's colour.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/render_povray.h"

namespace varlok::test {

// Each kind of element gets a pure colour of its own, so that a picture tells
// them apart: links red, nodes green, panes blue, on a black background.
inline constexpr const char* kLinkPigment = "pigment { rgb <1, 0, 0> }";
inline constexpr const char* kNodePigment = "pigment { rgb <0, 1, 0> }";
inline constexpr const char* kPanePigment = "pigment { rgb <0, 0, 1> }";

// The space a structure takes: rings of at most maxRadius around the y axis,
// from 0 up to height, elements standing out by at most elementRadius.
struct StructureBounds {
  double maxRadius = 0;
  double height = 0;
  double elementRadius = 0;
};

// The scene's opening: version, gamma, black background and a finish that
// keeps faces turned from the light visible.
std::string SceneOpening();

// A camera that sees the whole structure with a margin in a 4:3 picture, and
// two lights: one above and beside it, a weaker one at the camera.
std::string FramingCameraAndLights(const StructureBounds& bounds);

struct PixelCensus {
  int structure = 0;                               // pixels that are not the background
  int red = 0;                                     // pixels in the links' colour
  int green = 0;                                   // in the nodes' colour
  int blue = 0;                                    // in the panes' colour
  int left = 0, right = -1, top = 0, bottom = -1;  // the structure pixels' extent
  bool touchesEdge = false;                        // a structure pixel lies in the outermost rows or columns

  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

PixelCensus TakeCensus(const RgbImage& image);

// A pane line of a raw triangle file: exactly nine numbers separated by
// blanks, each wholly a decimal number. Nothing otherwise.
std::optional<std::array<double, 9>> ParseRawPaneLine(std::string_view line);

}  // namespace varlok::test
