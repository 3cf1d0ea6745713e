#pragma once
// A structure written out by hand for the mesh writers: its points, panes,
// links and nodes as lists, and the mesh a writer reads off them.

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "structure/structure.h"
#include "writers/mesh_source.h"

namespace varlok::test {

struct ListedMesh {
  std::vector<NodePoint> vertices;   // the structure's points
  std::vector<PaneCorners> faces;    // its panes, each already turning outwards
  std::vector<StructureLink> edges;  // its links
  std::vector<PointIndex> nodes;
  // One bit for each pane that the mesh turns round (Structure::inwardPanes); none when empty.
  std::vector<uint64_t> inward;

  // The structure of the lists, valid while they stay as they are.
  Structure AsStructure() const {
    static const std::vector<uint64_t> kNoneInward(1024, 0);  // room for 65536 panes
    Structure structure;
    structure.points = vertices;
    structure.links = edges;
    structure.nodes = nodes;
    structure.panes = faces;
    structure.inwardPanes = inward.empty() ? std::span<const uint64_t>(kNoneInward) : inward;
    structure.capLinksFrom = edges.size();
    structure.capNodesFrom = nodes.size();
    structure.capPanesFrom = faces.size();
    return structure;
  }
  MeshSource Source() const { return MeshSource(AsStructure()); }
};

// Two panes on the same corners, wound one way and the other, and a link to
// a fourth vertex. Each number's shortest text that reads back as its single:
//   -0.0f                      "-0"
//   0x4120000B, 10.0000104904  "10.0000105": no decimal of eight digits lies
//                              within half a step (2^-21) of it
//   2.0f, 0.1f                 "2", "0.1"
//   0x00000001 (2^-149)        "1e-45", the least denormal
//   1e6f                       "1e+06", shorter than "1000000"
inline ListedMesh TwoPanesAndALink() {
  ListedMesh mesh;
  mesh.vertices = {{-0.0f, 0, 0},
                   {std::bit_cast<float>(uint32_t{0x4120000B}), 0, 0},
                   {0, 2, std::bit_cast<float>(uint32_t{1})},
                   {0.1f, 1e6f, -2.5f}};
  mesh.faces = {{0, 1, 2}, {0, 2, 1}};
  mesh.edges = {{2, 3}};
  return mesh;
}

}  // namespace varlok::test
