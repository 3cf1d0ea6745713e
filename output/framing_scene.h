#pragma once
// The POV-Ray scene written beside an include file: it includes the file,
// places each union the file declares with a texture, and puts the camera and
// the lights where they frame the structure whole and centred, from the
// extents POV-Ray finds for the unions, whatever their size and proportions
// and the picture's.

#include <string>
#include <string_view>

namespace varlok {

// The scene for the include file named includeName (found by POV-Ray in the
// directory it renders in) whose unions are declaredName followed by "Links",
// "Nodes" and "Panes"; sceneName is the scene's own name, for the command
// that renders it. LF line ends.
std::string FramingSceneText(std::string_view sceneName, std::string_view includeName,
                             std::string_view declaredName);

}  // namespace varlok
