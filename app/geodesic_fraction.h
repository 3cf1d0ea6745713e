#pragma once
// Reading how much of a geodesic dome's sphere stands: the words sphere and
// hemisphere, R/T (the first R of the whole polyhedron's T rows of
// triangles), and the 3V dome's traditional 3/8 and 5/8.

#include <string>
#include <string_view>

#include "base/structure_params.h"

namespace varlok {

// The rows kept, or why the text keeps none: the refusal after "--fraction: ".
struct FractionReading {
  int keptRows = 0;
  std::string refusal;  // empty when the text is read
};

// At 3V on the icosahedron (9 rows): "sphere" -> 9, "5/9" -> 5, "3/8" -> 4,
// "5/8" -> 5, "hemisphere" -> refused (no equator of links).
// On the octahedron of frequency 4 (8 rows): "hemisphere" -> 4, "3/8" -> 3.
FractionReading ReadFraction(std::string_view text, Polyhedron polyhedron, int frequency);

// "icosahedron" or "octahedron", as --polyhedron names them.
std::string_view PolyhedronName(Polyhedron polyhedron);

}  // namespace varlok
