#pragma once
// The mesh formats a structure can be written in, in place of the include file.

#include <string>

#include "base/line_channel.h"
#include "writers/mesh_source.h"

namespace varlok {

enum class MeshFormat { Obj, Off, Ply, Stl, StlBinary, Glb };

// Writes mesh as a file in format to out; name names the structure where the
// format has room for it.
void WriteMeshFile(MeshFormat format, const MeshSource& mesh, const std::string& name, LineChannel& out);

}  // namespace varlok
