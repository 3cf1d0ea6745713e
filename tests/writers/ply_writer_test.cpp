// The ASCII PLY file of a hand-made mesh, line for line: the header with the
// counts, the vertices, the faces and the links as edges.

#include "writers/ply_writer.h"

#include <gtest/gtest.h>

#include "support/listed_mesh.h"
#include "support/room_channel.h"

namespace varlok {
namespace {

TEST(PlyFile, HeaderVerticesFacesAndEdges) {
  const test::ListedMesh mesh = test::TwoPanesAndALink();
  EXPECT_EQ(test::WrittenThroughEachRoom([&](LineChannel& out) { WritePly(mesh.Source(), "Vimo", out); }),
            "ply\n"
            "format ascii 1.0\n"
            "comment Vimo\n"
            "element vertex 4\n"
            "property float x\n"
            "property float y\n"
            "property float z\n"
            "element face 2\n"
            "property list uchar int vertex_indices\n"
            "element edge 1\n"
            "property int vertex1\n"
            "property int vertex2\n"
            "end_header\n"
            "-0 0 0\n"
            "10.0000105 0 0\n"
            "0 2 1e-45\n"
            "0.1 1e+06 -2.5\n"
            "3 0 1 2\n"
            "3 0 2 1\n"
            "2 3\n");
}

}  // namespace
}  // namespace varlok
