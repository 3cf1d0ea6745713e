// The mesh read off a structure written by hand: the points that some link,
// node or pane uses are the vertices, renumbered in the points' order; the
// panes turn outwards, an inward one with its first two corners swapped; the
// links keep their ends.

#include "writers/mesh_source.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/listed_mesh.h"

namespace varlok {
namespace {

// Each vertex's x, which tells the point it is.
std::vector<float> VerticesOf(const MeshSource& mesh) {
  std::vector<float> vertices;
  for (std::size_t i = 0; i < mesh.VertexCount(); ++i) vertices.push_back(mesh.Vertex(i).x);
  return vertices;
}

std::vector<MeshFace> FacesOf(const MeshSource& mesh) {
  std::vector<MeshFace> faces;
  for (std::size_t i = 0; i < mesh.FaceCount(); ++i) faces.push_back(mesh.Face(i));
  return faces;
}

std::vector<MeshEdge> EdgesOf(const MeshSource& mesh) {
  std::vector<MeshEdge> edges;
  for (std::size_t i = 0; i < mesh.EdgeCount(); ++i) edges.push_back(mesh.Edge(i));
  return edges;
}

// Points 0 to 6 at x = 0 to 6. Point 1 and point 4 are used by nothing, point
// 6 by a node alone; the second pane turns inwards as listed.
test::ListedMesh SevenPoints() {
  test::ListedMesh listed;
  for (int x = 0; x < 7; ++x) listed.vertices.push_back({static_cast<float>(x), 0, 0});
  listed.faces = {{0, 2, 3}, {5, 3, 2}};
  listed.edges = {{5, 0}, {3, 5}};
  listed.nodes = {6, 2};
  listed.inward = {0b10};
  return listed;
}

TEST(MeshSource, TheUsedPointsAreTheVerticesInTheirOrderAndThePanesTurnOutwards) {
  const test::ListedMesh listed = SevenPoints();
  const MeshSource mesh = listed.Source();
  // Points 0, 2, 3, 5, 6 become vertices 0 to 4.
  EXPECT_EQ(VerticesOf(mesh), (std::vector<float>{0, 2, 3, 5, 6}));
  EXPECT_EQ(mesh.FaceCount(), 2u);
  EXPECT_EQ(FacesOf(mesh), (std::vector<MeshFace>{{0, 1, 2}, {2, 3, 1}}));
  EXPECT_EQ(mesh.EdgeCount(), 2u);
  EXPECT_EQ(EdgesOf(mesh), (std::vector<MeshEdge>{{3, 0}, {2, 3}}));
}

TEST(MeshSource, EveryPointUsedKeepsItsIndexAndNothingUsedLeavesNoVertex) {
  test::ListedMesh listed = SevenPoints();
  listed.nodes = {1, 4, 6};
  const MeshSource whole = listed.Source();
  EXPECT_EQ(VerticesOf(whole), (std::vector<float>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(FacesOf(whole), (std::vector<MeshFace>{{0, 2, 3}, {3, 5, 2}}));
  EXPECT_EQ(EdgesOf(whole), (std::vector<MeshEdge>{{5, 0}, {3, 5}}));

  listed.faces.clear();
  listed.edges.clear();
  listed.nodes.clear();
  const MeshSource empty = listed.Source();
  EXPECT_EQ(empty.VertexCount(), 0u);
  EXPECT_EQ(empty.FaceCount(), 0u);
  EXPECT_EQ(empty.EdgeCount(), 0u);
}

}  // namespace
}  // namespace varlok
