#pragma once
// The POV-Ray scene written beside an include file: it includes the file,
// places each union the file declares with a texture, and puts the camera and
// the lights where they frame the structure whole and centred, from the
// extents POV-Ray finds for the unions, whatever their size and proportions
// and the picture's.

#include <optional>
#include <string>
#include <string_view>

#include "base/point_box.h"

namespace varlok {

// The box that holds a structure, as the tool measures it: the box of its
// elements' spheres (base/point_box.h).
using SceneBox = PointBox;
using SceneBoxMeasure = PointBoxMeasure;

// The scene for the include file named includeName (found by POV-Ray in the
// directory it renders in) whose unions are declaredName followed by "Links",
// "Nodes" and "Panes"; sceneName is the scene's own name, for the command
// that renders it. LF line ends.
//
// With a box, the scene frames that box. Without one it frames the extents
// POV-Ray finds for the unions, which it cannot give for a structure more
// than a million units across (it takes so large an object for an unbounded
// one): the scene then warns.
std::string FramingSceneText(std::string_view sceneName, std::string_view includeName,
                             std::string_view declaredName, const std::optional<SceneBox>& box);

}  // namespace varlok
