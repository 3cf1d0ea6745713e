#pragma once
// The box that holds a structure's elements: each node a sphere of the node
// radius, each link's ends spheres of the link radius (a cylinder lies within
// the box of its end spheres), each pane its corners.

#include <optional>

#include "structure/structure.h"
#include "writers/framing_scene.h"

namespace varlok {

// Nothing for a structure without elements.
std::optional<SceneBox> StructureBox(const Structure& structure, float linkRadius, float nodeRadius);

}  // namespace varlok
