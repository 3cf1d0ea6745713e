// Every mesh format of four structures read back by the tests' own readers:
// the counts and extents of the include file the same options write, and
// panes that face away from the vertical axis and meet edge to edge, worked
// out in exact arithmetic from the singles in the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "support/exact_orientation.h"
#include "support/file_text.h"
#include "support/mesh_cases.h"
#include "support/mesh_read.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

using test::MeshCase;
using test::PointKey;

// The least and the greatest x, y and z of the points.
struct Extents {
  PointKey least{};
  PointKey greatest{};
  bool operator==(const Extents&) const = default;
};

template <typename Keys>
Extents ExtentsOf(const Keys& keys) {
  Extents extents;
  bool first = true;
  for (const PointKey& key : keys) {
    for (std::size_t i = 0; i < 3; ++i) {
      extents.least[i] = first ? key[i] : std::min(extents.least[i], key[i]);
      extents.greatest[i] = first ? key[i] : std::max(extents.greatest[i], key[i]);
    }
    first = false;
  }
  return extents;
}

std::ostream& operator<<(std::ostream& out, const Extents& e) {
  return out << "x " << e.least[0] << ".." << e.greatest[0] << ", y " << e.least[1] << ".." << e.greatest[1]
             << ", z " << e.least[2] << ".." << e.greatest[2] << " (units of 1E-5)";
}

// Faces or links as sorted lists of their corners' keys: the same whatever their order and winding.
template <std::size_t N>
std::vector<std::array<PointKey, N>> Unordered(std::vector<std::array<PointKey, N>> items) {
  for (std::array<PointKey, N>& item : items) std::sort(item.begin(), item.end());
  std::sort(items.begin(), items.end());
  return items;
}

template <std::size_t N>
std::vector<std::array<PointKey, N>> KeysOf(const test::ReadMesh& mesh,
                                            const std::vector<std::array<long, N>>& items) {
  std::vector<std::array<PointKey, N>> keys;
  for (const std::array<long, N>& item : items) {
    std::array<PointKey, N> corners{};
    for (std::size_t k = 0; k < N; ++k) {
      const long at = item[k];
      if (at < 0 || at >= static_cast<long>(mesh.vertices.size())) {
        ADD_FAILURE() << "an index beyond the vertices: " << at;
        return {};
      }
      corners[k] = test::KeyOf(mesh.vertices[static_cast<std::size_t>(at)]);
    }
    keys.push_back(corners);
  }
  return keys;
}

bool HoldsLinks(const std::string& format) { return format == "obj" || format == "ply" || format == "glb"; }
bool IsStl(const std::string& format) { return format.rfind("stl", 0) == 0; }

class MeshReadBackTest : public ::testing::TestWithParam<MeshCase> {
 protected:
  void SetUp() override {
    // A format the README promises and --help leaves out is a failure, not a skip.
    ASSERT_TRUE(test::Offers(GetParam().format)) << "--help lists no --format " << GetParam().format;
  }
};

TEST_P(MeshReadBackTest, HoldsTheIncludeFilesPointsPanesLinksAndExtents) {
  const MeshCase& c = GetParam();
  test::TempDirectory dir;
  const test::Include include = test::IncludeOf(c, dir.path());
  const test::ReadMesh mesh =
      test::ReadMeshFile(c.format, test::ReadFile(test::WriteMesh(c, dir.path())), "Vimo");

  std::set<test::PointBits> distinct;
  std::vector<PointKey> keys;
  for (const test::Point& p : mesh.vertices) {
    distinct.insert(test::BitsOf(p));
    keys.push_back(test::KeyOf(p));
  }
  EXPECT_EQ(distinct.size(), mesh.vertices.size()) << "a point written twice";
  // STL holds the panes' corners alone.
  const std::set<PointKey> points = IsStl(c.format) ? test::PaneCorners(include) : include.points;
  EXPECT_EQ(mesh.vertices.size(), points.size()) << "vertices against the include file's distinct points";
  EXPECT_EQ(mesh.faces.size(), include.panes.size()) << "faces against panes";
  EXPECT_EQ(mesh.edges.size(), HoldsLinks(c.format) ? include.links.size() : 0u) << "edges against links";
  EXPECT_EQ(ExtentsOf(keys), ExtentsOf(points)) << "the extents, to the include file's five decimals";

  EXPECT_TRUE(Unordered(KeysOf(mesh, mesh.faces)) == Unordered(include.panes))
      << "the faces are not the include file's panes";
  if (HoldsLinks(c.format)) {
    EXPECT_TRUE(Unordered(KeysOf(mesh, mesh.edges)) == Unordered(include.links))
        << "the edges are not the include file's links";
  }
}

// Every face's front turns away from the axis, every edge two faces share runs
// once each way, and STL's normals agree with the winding.
TEST_P(MeshReadBackTest, PanesFaceOutwardAndMeetEdgeToEdge) {
  const MeshCase& c = GetParam();
  test::TempDirectory dir;
  const test::ReadMesh mesh =
      test::ReadMeshFile(c.format, test::ReadFile(test::WriteMesh(c, dir.path())), "Vimo");
  const test::OrientationReport report = test::Orientation(mesh);
  ASSERT_GT(report.faces, 0);
  EXPECT_GT(report.sharedEdges, 0) << "no face shares an edge with another: the orientation is not checked";
  EXPECT_EQ(report.inward, 0) << report.inward << " of " << report.faces
                              << " faces turn their front towards the axis; the first, "
                              << report.firstInward;
  EXPECT_EQ(report.flat, 0) << report.flat << " of " << report.faces << " faces have no front; the first, "
                            << report.firstFlat;
  EXPECT_EQ(report.sameWay, 0) << report.sameWay << " of " << report.sharedEdges
                               << " shared edges run the same way in both faces; the first, "
                               << report.firstSameWay;
  EXPECT_EQ(report.overShared, 0) << "edges shared by more than two faces";
  EXPECT_EQ(report.normalsAgainst, 0)
      << report.normalsAgainst << " of " << report.faces << " normals point against the winding; the first, "
      << report.firstNormalAgainst;
}

INSTANTIATE_TEST_SUITE_P(Structures, MeshReadBackTest,
                         ::testing::ValuesIn(test::MeshCases(test::kMeshFormats)),
                         [](const ::testing::TestParamInfo<MeshCase>& param) { return param.param.label; });

}  // namespace
}  // namespace varlok
