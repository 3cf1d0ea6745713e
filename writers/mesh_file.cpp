/*
 * Dispatches a mesh to the writer of the asked format; the switch has no default, so a value
 * outside the enumerators writes nothing.
 */
#include "writers/mesh_file.h"

#include "writers/gltf_writer.h"
#include "writers/obj_writer.h"
#include "writers/off_writer.h"
#include "writers/ply_writer.h"
#include "writers/stl_writer.h"

namespace varlok {

void WriteMeshFile(MeshFormat format, const MeshSource& mesh, const std::string& name, LineChannel& out) {
  switch (format) {
    case MeshFormat::Obj: return WriteObj(mesh, name, out);
    // OFF goes without the name, since WriteOff has no parameter for it.
    case MeshFormat::Off: return WriteOff(mesh, out);
    case MeshFormat::Ply: return WritePly(mesh, name, out);
    case MeshFormat::Stl: return WriteStlText(mesh, name, out);
    case MeshFormat::StlBinary: return WriteStlBinary(mesh, name, out);
    case MeshFormat::Glb: return WriteGlb(mesh, name, out);
  }
}

}  // namespace varlok
