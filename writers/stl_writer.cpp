#include "writers/stl_writer.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "writers/single_text.h"

namespace varlok {
namespace {

std::string PointText(const NodePoint& p) {
  return ExactSingleText(p.x) + ' ' + ExactSingleText(p.y) + ' ' + ExactSingleText(p.z);
}

// The unit normal of the corners' turn, in double.
NodePoint NormalOf(const NodePoint& a, const NodePoint& b, const NodePoint& c) {
  const double ux = double{b.x} - a.x, uy = double{b.y} - a.y, uz = double{b.z} - a.z;
  const double vx = double{c.x} - a.x, vy = double{c.y} - a.y, vz = double{c.z} - a.z;
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (length == 0) return {0, 0, 0};
  return {static_cast<float>(nx / length), static_cast<float>(ny / length), static_cast<float>(nz / length)};
}

void PutWord(std::string& bytes, uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((word >> shift) & 0xFF);
}

void PutPoint(std::string& bytes, const NodePoint& p) {
  for (const float value : {p.x, p.y, p.z}) PutWord(bytes, std::bit_cast<uint32_t>(value));
}

constexpr std::size_t kHeaderSize = 80;

}  // namespace

std::string StlText(const MeshSource& mesh, const std::string& name) {
  std::string text = "solid " + name + '\n';
  mesh.ForEachFace([&](uint32_t first, uint32_t second, uint32_t third) {
    const NodePoint& a = mesh.Vertex(first);
    const NodePoint& b = mesh.Vertex(second);
    const NodePoint& c = mesh.Vertex(third);
    text += "  facet normal " + PointText(NormalOf(a, b, c)) + "\n    outer loop\n";
    for (const NodePoint* corner : {&a, &b, &c}) text += "      vertex " + PointText(*corner) + '\n';
    text += "    endloop\n  endfacet\n";
  });
  return text + "endsolid " + name + '\n';
}

std::string StlBytes(const MeshSource& mesh, const std::string& name) {
  std::string bytes = ("binary STL " + name).substr(0, kHeaderSize);
  bytes.resize(kHeaderSize, ' ');
  PutWord(bytes, static_cast<uint32_t>(mesh.FaceCount()));
  mesh.ForEachFace([&](uint32_t first, uint32_t second, uint32_t third) {
    const NodePoint& a = mesh.Vertex(first);
    const NodePoint& b = mesh.Vertex(second);
    const NodePoint& c = mesh.Vertex(third);
    PutPoint(bytes, NormalOf(a, b, c));
    for (const NodePoint* corner : {&a, &b, &c}) PutPoint(bytes, *corner);
    bytes += std::string(2, '\0');
  });
  return bytes;
}

}  // namespace varlok
