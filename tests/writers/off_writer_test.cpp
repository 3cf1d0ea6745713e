// The OFF file of a hand-made mesh, line for line: the counts, the vertices
// and the faces; the links are left out.

#include "writers/off_writer.h"

#include <gtest/gtest.h>

#include "support/listed_mesh.h"
#include "support/room_channel.h"

namespace varlok {
namespace {

TEST(OffFile, CountsVerticesAndFaces) {
  const test::ListedMesh mesh = test::TwoPanesAndALink();
  EXPECT_EQ(test::WrittenThroughEachRoom([&](LineChannel& out) { WriteOff(mesh.Source(), out); }),
            "OFF\n"
            "4 2 0\n"
            "-0 0 0\n"
            "10.0000105 0 0\n"
            "0 2 1e-45\n"
            "0.1 1e+06 -2.5\n"
            "3 0 1 2\n"
            "3 0 2 1\n");
}

}  // namespace
}  // namespace varlok
