#pragma once
// The binary glTF 2.0 file (GLB): one node holding one mesh, named after the
// structure's declared name, whose primitives share one POSITION accessor: a
// TRIANGLES primitive for the panes and a LINES primitive for the links, each
// left out when the structure has none. The panes share their vertices, so
// they carry no normals: one normal per vertex cannot be a flat pane's, and
// viewers shade a primitive without normals flat.
//
// Its layout, every length known from the counts before a byte is written:
//   the 12-byte header ("glTF", version 2, the file's length);
//   the JSON chunk, padded with spaces to a multiple of 4;
//   the BIN chunk: the vertices as little-endian singles (x, y, z), then the
//   panes' corners, then the links' ends, each part starting at a multiple of
//   4 and the chunk padded with zeros to one; the indices are 16-bit while
//   every index stays below 65535 (the value kept for primitive restart),
//   32-bit otherwise.

#include <string>

#include "base/line_channel.h"
#include "writers/mesh_source.h"

namespace varlok {

// Writes mesh to out as it goes, holding only the small JSON text.
void WriteGlb(const MeshSource& mesh, const std::string& name, LineChannel& out);

}  // namespace varlok
