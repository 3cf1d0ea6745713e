#pragma once
// A mesh source written out by hand: its vertices, faces and links as lists.

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "writers/mesh_source.h"

namespace varlok::test {

class ListedMesh final : public MeshSource {
 public:
  std::vector<NodePoint> vertices;
  std::vector<std::array<uint32_t, 3>> faces;
  std::vector<std::array<uint32_t, 2>> edges;

  std::size_t VertexCount() const override { return vertices.size(); }
  std::size_t FaceCount() const override { return faces.size(); }
  std::size_t EdgeCount() const override { return edges.size(); }
  const NodePoint& Vertex(std::size_t index) const override { return vertices.at(index); }
  void ForEachFaceBlock(const std::function<void(std::span<const MeshFace>)>& take) const override {
    take(faces);
  }
  void ForEachEdgeBlock(const std::function<void(std::span<const MeshEdge>)>& take) const override {
    take(edges);
  }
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
