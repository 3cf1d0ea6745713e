#include "writers/mesh_file.h"

#include "writers/obj_writer.h"
#include "writers/off_writer.h"
#include "writers/ply_writer.h"
#include "writers/stl_writer.h"

namespace varlok {

std::string MeshFileText(MeshFormat format, const Mesh& mesh, const std::string& name) {
  switch (format) {
    case MeshFormat::Obj: return ObjText(mesh, name);
    case MeshFormat::Off: return OffText(mesh);
    case MeshFormat::Ply: return PlyText(mesh, name);
    case MeshFormat::Stl: return StlText(mesh, name);
    case MeshFormat::StlBinary: return StlBytes(mesh, name);
  }
  return {};
}

}  // namespace varlok
