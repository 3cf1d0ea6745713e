/*
 * Streams the vertices in index order, the order the index lines count them in.
 */
#include "writers/mesh_lines.h"

namespace varlok {

void PutVertexLines(const MeshSource& mesh, std::string_view lead, LineChannel& out) {
  // A longer lead would overrun the kLeadSize bytes reserved below.
  lead = lead.substr(0, kLeadSize);
  LastPointTexts last;
  for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
    const NodePoint& p = mesh.Vertex(i);
    PutLaidOut<kLeadSize + kPointTextSize + 1>(out, [&](char* at) {
      at = LayOutPoint(LayOutText(at, lead), p, last);
      *at++ = '\n';
      return at;
    });
  }
}

}  // namespace varlok
