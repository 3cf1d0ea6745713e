#include "writers/mesh_file.h"

#include "writers/gltf_writer.h"
#include "writers/obj_writer.h"
#include "writers/off_writer.h"
#include "writers/ply_writer.h"
#include "writers/stl_writer.h"

namespace varlok {

void WriteMeshFile(MeshFormat format, const MeshSource& mesh, const std::string& name, LineChannel& out) {
  switch (format) {
    case MeshFormat::Obj: out.Put(ObjText(mesh, name)); return;
    case MeshFormat::Off: out.Put(OffText(mesh)); return;
    case MeshFormat::Ply: out.Put(PlyText(mesh, name)); return;
    case MeshFormat::Stl: out.Put(StlText(mesh, name)); return;
    case MeshFormat::StlBinary: out.Put(StlBytes(mesh, name)); return;
    case MeshFormat::Glb: WriteGlb(mesh, name, out); return;
  }
}

}  // namespace varlok
