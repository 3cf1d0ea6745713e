// The OBJ file of a hand-made mesh, line for line: the vertices once, the
// links and the panes each in an object of its own named as the include
// file's unions, an empty object left out.

#include "writers/obj_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/listed_mesh.h"
#include "support/room_channel.h"

namespace varlok {
namespace {

constexpr const char* kVertexLines =
    "v -0 0 0\n"
    "v 10.0000105 0 0\n"
    "v 0 2 1e-45\n"
    "v 0.1 1e+06 -2.5\n";

TEST(ObjFile, LinksAndPanesInObjectsOfTheirOwnOverSharedVertices) {
  const struct {
    const char* label;
    const char* name;
    bool faces;
    bool edges;
    std::string expected;
  } cases[] = {
      {"both", "Vimo", true, true,
       std::string("# Vimo\n") + kVertexLines + "o VimoLinks\nl 3 4\no VimoPanes\nf 1 2 3\nf 1 3 2\n"},
      {"the declared name", "my dome", true, true,
       std::string("# my dome\n") + kVertexLines +
           "o my_domeLinks\nl 3 4\no my_domePanes\nf 1 2 3\nf 1 3 2\n"},
      // The vertices are the points the elements written use: the link's ends alone, the panes' corners
      // alone.
      {"links alone", "Vimo", false, true, "# Vimo\nv 0 2 1e-45\nv 0.1 1e+06 -2.5\no VimoLinks\nl 1 2\n"},
      {"panes alone", "Vimo", true, false,
       "# Vimo\nv -0 0 0\nv 10.0000105 0 0\nv 0 2 1e-45\no VimoPanes\nf 1 2 3\nf 1 3 2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    test::ListedMesh mesh = test::TwoPanesAndALink();
    if (!c.faces) mesh.faces.clear();
    if (!c.edges) mesh.edges.clear();
    EXPECT_EQ(test::WrittenThroughEachRoom([&](LineChannel& out) { WriteObj(mesh.Source(), c.name, out); }),
              c.expected);
  }
}

}  // namespace
}  // namespace varlok
