// The GLB file, byte for byte, for meshes small enough to work out by hand:
// the header, the JSON chunk padded with spaces, the BIN chunk with the
// vertices as the singles' own bits and the indices, little-endian, each part
// at a multiple of 4 and the chunk padded with zeros; 32-bit indices once an
// index reaches 65535.

#include "writers/gltf_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "support/capture_channel.h"
#include "support/listed_mesh.h"

namespace varlok {
namespace {

// A mesh given as its lists; nodes name points no face or edge uses, so that they are vertices too.
test::ListedMesh Listed(std::vector<NodePoint> vertices, std::vector<PaneCorners> faces,
                        std::vector<StructureLink> edges, std::vector<PointIndex> nodes = {}) {
  test::ListedMesh mesh;
  mesh.vertices = std::move(vertices);
  mesh.faces = std::move(faces);
  mesh.edges = std::move(edges);
  mesh.nodes = std::move(nodes);
  return mesh;
}

std::string Le(uint32_t value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}
std::string Le32s(const std::vector<uint32_t>& words) {
  std::string bytes;
  for (const uint32_t word : words) bytes += Le(word, 4);
  return bytes;
}
std::string Le16s(const std::vector<uint32_t>& values) {
  std::string bytes;
  for (const uint32_t value : values) bytes += Le(value, 2);
  return bytes;
}

// The file around the JSON text and the BIN chunk's bytes (none: no chunk).
std::string Glb(std::string json, const std::string& bin) {
  while (json.size() % 4 != 0) json += ' ';
  const std::size_t total = 12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size());
  std::string file =
      "glTF" + Le32s({2, static_cast<uint32_t>(total), static_cast<uint32_t>(json.size())}) + "JSON" + json;
  if (!bin.empty()) file += Le32s({static_cast<uint32_t>(bin.size())}) + std::string("BIN\0", 4) + bin;
  return file;
}

std::string Written(const test::ListedMesh& mesh, const std::string& name) {
  test::CaptureChannel out;
  WriteGlb(mesh.Source(), name, out);
  return out.text();
}

constexpr uint32_t kZero = 0x00000000, kOneAndAHalf = 0x3FC00000, kTwo = 0x40000000, kMinusHalf = 0xBF000000,
                   kTenth = 0x3DCCCCCD;

const std::string kHead =
    R"({"asset":{"version":"2.0","generator":"varlok 1.0.0"},"scene":0,"scenes":[{"nodes":[0]}],)"
    R"("nodes":[{"name":"Vimo","mesh":0}],"meshes":[{"name":"Vimo","primitives":[)";
// The bounds of the four vertices below; 0.1's single is written as its exact value.
const std::string kPositions =
    R"({"bufferView":0,"componentType":5126,"count":4,"type":"VEC3","min":[0,0,-0.5],)"
    R"("max":[1.5,2,0.10000000149011612]})";
const std::string kVertexBytes =
    Le32s({kZero, kZero, kZero, kOneAndAHalf, kZero, kZero, kZero, kTwo, kMinusHalf, kZero, kTwo, kTenth});
const std::vector<NodePoint> kVertices = {{0, 0, 0}, {1.5f, 0, 0}, {0, 2, -0.5f}, {0, 2, 0.1f}};
// Nodes at every vertex: each is written whether or not a face or an edge uses it.
const std::vector<PointIndex> kEveryVertex = {0, 1, 2, 3};

struct Case {
  const char* label;
  std::vector<PaneCorners> faces;
  std::vector<StructureLink> edges;
  std::string json;  // after kHead
  std::string bin;   // after the vertices
};

TEST(Glb, OneTriangleAndOneLinkOverSharedVertices) {
  const Case kCases[] = {
      {"a pane and a link: the link's ends start at 56, past 2 zero bytes",
       {{0, 1, 2}},
       {{2, 3}},
       R"({"attributes":{"POSITION":0},"indices":1,"mode":4},{"attributes":{"POSITION":0},"indices":2,"mode":1}]}],)"
       R"("accessors":[)" +
           kPositions +
           R"(,{"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"})"
           R"(,{"bufferView":2,"componentType":5123,"count":2,"type":"SCALAR"}],)"
           R"("bufferViews":[{"buffer":0,"byteLength":48,"target":34962},)"
           R"({"buffer":0,"byteOffset":48,"byteLength":6,"target":34963},)"
           R"({"buffer":0,"byteOffset":56,"byteLength":4,"target":34963}],"buffers":[{"byteLength":60}]})",
       Le16s({0, 1, 2}) + std::string(2, '\0') + Le16s({2, 3})},
      {"a pane alone: the chunk ends in 2 zero bytes",
       {{3, 1, 0}},
       {},
       R"({"attributes":{"POSITION":0},"indices":1,"mode":4}]}],"accessors":[)" + kPositions +
           R"(,{"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}],)"
           R"("bufferViews":[{"buffer":0,"byteLength":48,"target":34962},)"
           R"({"buffer":0,"byteOffset":48,"byteLength":6,"target":34963}],"buffers":[{"byteLength":56}]})",
       Le16s({3, 1, 0}) + std::string(2, '\0')},
      {"links alone: the first index accessor is the lines'",
       {},
       {{0, 3}, {3, 2}},
       R"({"attributes":{"POSITION":0},"indices":1,"mode":1}]}],"accessors":[)" + kPositions +
           R"(,{"bufferView":1,"componentType":5123,"count":4,"type":"SCALAR"}],)"
           R"("bufferViews":[{"buffer":0,"byteLength":48,"target":34962},)"
           R"({"buffer":0,"byteOffset":48,"byteLength":8,"target":34963}],"buffers":[{"byteLength":56}]})",
       Le16s({0, 3, 3, 2})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    const test::ListedMesh mesh = Listed(kVertices, c.faces, c.edges, kEveryVertex);
    EXPECT_EQ(Written(mesh, "Vimo"), Glb(kHead + c.json, kVertexBytes + c.bin));
  }
}

TEST(Glb, TheNamesAreTheDeclaredOnesAndNothingToHoldLeavesTheMeshOut) {
  // Nothing but vertices: no primitive can hold them, so the node holds no mesh and there is no buffer.
  const test::ListedMesh bare = Listed(kVertices, {}, {}, kEveryVertex);
  EXPECT_EQ(Written(bare, "my dome"),
            Glb(R"({"asset":{"version":"2.0","generator":"varlok 1.0.0"},"scene":0,"scenes":[{"nodes":[0]}],)"
                R"("nodes":[{"name":"my_dome"}]})",
                ""));
  // A base name with nothing after its directories declares no name: none is written.
  const test::ListedMesh link = Listed(kVertices, {}, {{1, 2}}, kEveryVertex);
  const std::string file = Written(link, "sub/");
  EXPECT_NE(file.find(R"("nodes":[{"mesh":0}],"meshes":[{"primitives":[)"), std::string::npos) << file;
  EXPECT_EQ(file.find("name"), std::string::npos);
}

// Vertices at the origin and one pane naming the last two: while the last
// index is 65534 it is 16 bits; 65535, kept for primitive restart, makes them 32.
TEST(Glb, IndicesWidenWhenAnIndexWouldBeTheRestartValue) {
  struct Width {
    uint32_t vertices;
    const char* componentType;
    std::string indexBytes;  // the end of the BIN chunk
  };
  const Width kWidths[] = {
      {65535, R"("componentType":5123)", Le16s({0, 65533, 65534}) + std::string(2, '\0')},
      {65536, R"("componentType":5125)", Le32s({0, 65534, 65535})},
  };
  for (const Width& w : kWidths) {
    SCOPED_TRACE(w.vertices);
    std::vector<PointIndex> everyVertex(w.vertices);
    std::iota(everyVertex.begin(), everyVertex.end(), PointIndex{0});
    const PointIndex last = static_cast<PointIndex>(w.vertices - 1);
    const test::ListedMesh mesh = Listed(std::vector<NodePoint>(w.vertices, NodePoint{0, 0, 0}),
                                         {{0, static_cast<PointIndex>(last - 1), last}}, {}, everyVertex);
    const std::string file = Written(mesh, "Vimo");
    const std::string indexAccessor = std::string(R"({"bufferView":1,)") + w.componentType + R"(,"count":3,)";
    EXPECT_NE(file.find(indexAccessor), std::string::npos);
    const std::size_t binBytes = 12 * std::size_t{w.vertices} + w.indexBytes.size();
    EXPECT_NE(file.find(R"("buffers":[{"byteLength":)" + std::to_string(binBytes) + "}]"), std::string::npos);
    ASSERT_GE(file.size(), binBytes + 8);
    EXPECT_EQ(file.substr(file.size() - binBytes - 8, 8),
              Le32s({static_cast<uint32_t>(binBytes)}) + std::string("BIN\0", 4));
    EXPECT_EQ(file.substr(file.size() - w.indexBytes.size()), w.indexBytes);
  }
}

}  // namespace
}  // namespace varlok
