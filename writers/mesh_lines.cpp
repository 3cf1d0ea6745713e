/*
 * Streams one line per vertex through PutEach, first cutting the lead to kLeadSize so a longer one
 * cannot outgrow the room counted per line.
 */
#include "writers/mesh_lines.h"

namespace varlok {

void PutVertexLines(const MeshSource& mesh, std::string_view lead, LineChannel& out) {
  lead = lead.substr(0, kLeadSize);
  LastPointTexts last;
  PutEach<kLeadSize + kPointTextSize + 1>(out, mesh.VertexCount(), [&](char* at, std::size_t i) {
    for (const char c : lead) *at++ = c;
    at = LayOutPoint(at, mesh.Vertex(i), last);
    *at++ = '\n';
    return at;
  });
}

}  // namespace varlok
