#pragma once
// The Wavefront OBJ file: a comment naming the structure, the vertices, then
// the links as line elements in an object of their own (NAMELinks) and the
// panes as faces in another (NAMEPanes), NAME the name the include file
// declares its unions under; both share the vertices (1-based indices). An
// object with nothing in it is left out: a reader that finds lines in an
// object takes the whole object for lines. LF line ends.

#include <string>

#include "base/line_channel.h"
#include "writers/mesh_source.h"

namespace varlok {

void WriteObj(const MeshSource& mesh, const std::string& name, LineChannel& out);

}  // namespace varlok
