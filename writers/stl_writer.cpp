/*
 * Writes a mesh as STL, either as text or as packed binary records. Both writers go face by face,
 * compute the normal from the three corners and lay the facet into a buffer of fixed room through
 * a cursor that each helper takes and returns advanced. The text form looks corner texts up by
 * vertex index, while the binary form copies the bits of the singles.
 */
#include "writers/stl_writer.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/vector_ops.h"
#include "writers/mesh_lines.h"
#include "numbers/vertex_texts.h"

namespace varlok {
namespace {

// The unit normal of the turn from a over b to c, (b - a) x (c - a), in double.
NodePoint NormalOf(const NodePoint& a, const NodePoint& b, const NodePoint& c) {
  const Vector3 n = Cross(Difference(b, a), Difference(c, a));
  const double length = Length(n);
  // Coincident or collinear corners give a zero cross product; dividing by its length would put
  // NaN in the file.
  if (length == 0) return {0, 0, 0};
  return {static_cast<float>(n.x / length), static_cast<float>(n.y / length),
          static_cast<float>(n.z / length)};
}

constexpr std::string_view kFacetNormal = "  facet normal ";
constexpr std::string_view kOuterLoop = "\n    outer loop\n";
constexpr std::string_view kVertex = "      vertex ";
constexpr std::string_view kFacetEnd = "    endloop\n  endfacet\n";
// Upper bound for one facet: four points (the normal and three corners), and a line end after each
// corner. It must grow with any text added to the facet.
constexpr std::size_t kFacetTextSize = kFacetNormal.size() + kOuterLoop.size() + 3 * (kVertex.size() + 1) +
                                       4 * kPointTextSize + kFacetEnd.size();

char* LayOutWord(char* at, uint32_t word) {
  // Shifting puts the lowest byte first whatever the host's byte order: 0x01020304 goes out as 04
  // 03 02 01.
  for (int shift = 0; shift < 32; shift += 8) *at++ = static_cast<char>((word >> shift) & 0xFF);
  return at;
}

char* LayOutSingles(char* at, const NodePoint& p) {
  for (const float value : {p.x, p.y, p.z}) at = LayOutWord(at, std::bit_cast<uint32_t>(value));
  return at;
}

constexpr std::size_t kHeaderSize = 80;
// Twelve singles of 4 bytes make 48, and the two zero bytes at the end make 50.
constexpr std::size_t kFacetSize = 50;

}  // namespace

void WriteStlText(const MeshSource& mesh, const std::string& name, LineChannel& out) {
  out.Put("solid " + name + '\n');
  VertexTexts texts(mesh);
  LastPointTexts normals;
  PutEach<kFacetTextSize>(out, mesh.FaceCount(), [&](char* at, std::size_t i) {
    const MeshFace face = mesh.Face(i);
    const NodePoint normal = NormalOf(mesh.Vertex(face[0]), mesh.Vertex(face[1]), mesh.Vertex(face[2]));
    at = LayOutPoint(LayOutText(at, kFacetNormal), normal, normals);
    at = LayOutText(at, kOuterLoop);
    for (const uint32_t corner : face) {
      at = LayOutText(at, kVertex);
      // The whole room of the text, which a vertex's text is kept in, in one
      // copy of a fixed size: only the text's own bytes count.
      const std::string_view text = texts.Text(corner);
      std::memcpy(at, text.data(), kPointTextSize);
      at += text.size();
      *at++ = '\n';
    }
    return LayOutText(at, kFacetEnd);
  });
  out.Put("endsolid " + name + '\n');
}

void WriteStlBinary(const MeshSource& mesh, const std::string& name, LineChannel& out) {
  // The prefix takes 11 bytes, so a name is cut after 69; a shorter one is padded with spaces,
  // since the facet count must start at byte 80.
  std::string header = ("binary STL " + name).substr(0, kHeaderSize);
  header.resize(kHeaderSize, ' ');
  out.Put(header);
  PutLaidOut<4>(out, [&](char* at) { return LayOutWord(at, static_cast<uint32_t>(mesh.FaceCount())); });
  PutEach<kFacetSize>(out, mesh.FaceCount(), [&](char* at, std::size_t i) {
    const MeshFace face = mesh.Face(i);
    const NodePoint& a = mesh.Vertex(face[0]);
    const NodePoint& b = mesh.Vertex(face[1]);
    const NodePoint& c = mesh.Vertex(face[2]);
    at = LayOutSingles(at, NormalOf(a, b, c));
    for (const NodePoint* corner : {&a, &b, &c}) at = LayOutSingles(at, *corner);
    *at++ = '\0';
    *at++ = '\0';
    return at;
  });
}

}  // namespace varlok
