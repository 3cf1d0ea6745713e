#include "writers/gltf_writer.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "base/point_box.h"
#include "numbers/single_text.h"
#include "writers/declared_name.h"
#include "writers/mesh_lines.h"

namespace varlok {
namespace {

constexpr uint32_t kMagic = 0x46546C67;      // "glTF"
constexpr uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
constexpr uint32_t kBinChunk = 0x004E4942;   // "BIN\0"
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kChunkHeaderSize = 8;
// Up to this many vertices every index fits 16 bits and stays below 65535,
// which marks a primitive restart.
constexpr std::size_t kShortIndexVertices = 65535;

std::size_t Padded(std::size_t size) { return (size + 3) / 4 * 4; }

// Where each part of the BIN chunk lies; a part of size 0 is left out.
struct Layout {
  std::size_t indexSize = 2;
  std::size_t positionBytes = 0;
  std::size_t faceOffset = 0;
  std::size_t faceBytes = 0;
  std::size_t edgeOffset = 0;
  std::size_t edgeBytes = 0;
  std::size_t binBytes = 0;  // padded
};

Layout LayoutOf(const MeshSource& mesh) {
  Layout layout;
  if (mesh.FaceCount() == 0 && mesh.EdgeCount() == 0) return layout;
  layout.indexSize = mesh.VertexCount() <= kShortIndexVertices ? 2 : 4;
  layout.positionBytes = 12 * mesh.VertexCount();
  layout.faceOffset = layout.positionBytes;
  layout.faceBytes = 3 * mesh.FaceCount() * layout.indexSize;
  layout.edgeOffset = Padded(layout.faceOffset + layout.faceBytes);
  layout.edgeBytes = 2 * mesh.EdgeCount() * layout.indexSize;
  layout.binBytes = Padded(layout.edgeOffset + layout.edgeBytes);
  return layout;
}

std::string PointText(const std::array<float, 3>& p) {
  return '[' + ExactDoubleText(p[0]) + ',' + ExactDoubleText(p[1]) + ',' + ExactDoubleText(p[2]) + ']';
}

std::string Number(std::size_t value) { return std::to_string(value); }

// The bounds of the vertices, which the POSITION accessor must declare.
struct Bounds {
  std::array<float, 3> min{};
  std::array<float, 3> max{};
};

Bounds BoundsOf(const MeshSource& mesh) {
  PointBoxMeasure measure;
  for (std::size_t i = 0; i < mesh.VertexCount(); ++i) measure.Add(mesh.Vertex(i));
  Bounds bounds;
  // The box holds the singles' own values: back to singles exactly.
  if (const std::optional<PointBox> box = measure.Box()) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
      bounds.min[axis] = static_cast<float>(box->low[axis]);
      bounds.max[axis] = static_cast<float>(box->high[axis]);
    }
  }
  return bounds;
}

// The JSON chunk's text, unpadded. The declared name is ASCII letters, digits
// and "_" alone, so it needs no escapes; an empty one names nothing.
std::string JsonText(const MeshSource& mesh, const std::string& name, const Layout& layout) {
  const std::string declared = DeclaredName(name);
  const std::string named = declared.empty() ? "" : "\"name\":\"" + declared + "\"";
  const auto Joined = [](const std::string& first, const std::string& second) {
    return first.empty() ? second : first + ',' + second;
  };
  std::string json = "{\"asset\":{\"version\":\"2.0\",\"generator\":\"varlok " VARLOK_VERSION
                     "\"},"
                     "\"scene\":0,\"scenes\":[{\"nodes\":[0]}],";
  if (layout.binBytes == 0) return json + "\"nodes\":[{" + named + "}]}";
  json += "\"nodes\":[{" + Joined(named, "\"mesh\":0") + "}],";
  const std::string indexType = layout.indexSize == 2 ? "5123" : "5125";  // UNSIGNED_SHORT, UNSIGNED_INT
  const Bounds bounds = BoundsOf(mesh);
  std::string primitives;
  std::string accessors = "{\"bufferView\":0,\"componentType\":5126,\"count\":" + Number(mesh.VertexCount()) +
                          ",\"type\":\"VEC3\",\"min\":" + PointText(bounds.min) +
                          ",\"max\":" + PointText(bounds.max) + "}";
  std::string views = "{\"buffer\":0,\"byteLength\":" + Number(layout.positionBytes) + ",\"target\":34962}";
  // A primitive of mode over count indices; its accessor and buffer view take the next number.
  std::size_t next = 1;
  const auto AddPrimitive = [&](int mode, std::size_t count, std::size_t offset, std::size_t bytes) {
    if (count == 0) return;
    primitives = Joined(primitives, "{\"attributes\":{\"POSITION\":0},\"indices\":" + Number(next) +
                                        ",\"mode\":" + std::to_string(mode) + "}");
    accessors += ",{\"bufferView\":" + Number(next) + ",\"componentType\":" + indexType +
                 ",\"count\":" + Number(count) + ",\"type\":\"SCALAR\"}";
    views += ",{\"buffer\":0,\"byteOffset\":" + Number(offset) + ",\"byteLength\":" + Number(bytes) +
             ",\"target\":34963}";
    ++next;
  };
  AddPrimitive(4, 3 * mesh.FaceCount(), layout.faceOffset, layout.faceBytes);  // TRIANGLES
  AddPrimitive(1, 2 * mesh.EdgeCount(), layout.edgeOffset, layout.edgeBytes);  // LINES
  return json + "\"meshes\":[{" + Joined(named, "\"primitives\":[" + primitives + "]") +
         "}],\"accessors\":[" + accessors + "],\"bufferViews\":[" + views +
         "],\"buffers\":[{\"byteLength\":" + Number(layout.binBytes) + "}]}";
}

// Lays bytes out in the channel's room, or puts them where it lends none.
void PutBytes(LineChannel& out, const char* bytes, std::size_t size) {
  if (char* room = out.Room(size)) {
    std::memcpy(room, bytes, size);
    out.Commit(room + size);
  } else {
    out.Put(std::string_view(bytes, size));
  }
}

// The values as little-endian integers of Size bytes each.
template <std::size_t Size, std::size_t Count>
void PutLittleEndian(LineChannel& out, const std::array<uint32_t, Count>& values) {
  std::array<char, Size * Count> bytes{};
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    bytes[at] = static_cast<char>((values[at / Size] >> (8 * (at % Size))) & 0xFF);
  }
  PutBytes(out, bytes.data(), bytes.size());
}

void PutZeros(LineChannel& out, std::size_t count) {
  constexpr std::array<char, 4> kZeros{};
  PutBytes(out, kZeros.data(), count);
}

// value as Size little-endian bytes from at; gives their end.
template <std::size_t Size>
char* LayOutLittleEndian(char* at, uint32_t value) {
  for (std::size_t i = 0; i < Size; ++i) at[i] = static_cast<char>(value >> (8 * i));
  return at + Size;
}

// Each element's Count indices (element(i) gives them), IndexSize bytes each.
template <std::size_t IndexSize, std::size_t Count, class Element>
void PutIndicesOf(LineChannel& out, std::size_t count, Element&& element) {
  PutEach<IndexSize * Count>(out, count, [&](char* at, std::size_t i) {
    for (const uint32_t index : element(i)) at = LayOutLittleEndian<IndexSize>(at, index);
    return at;
  });
}

// The faces' corners, then the zeros up to the edges, then the edges' ends.
template <std::size_t IndexSize>
void PutIndices(LineChannel& out, const MeshSource& mesh, const Layout& layout) {
  PutIndicesOf<IndexSize, 3>(out, mesh.FaceCount(), [&](std::size_t i) { return mesh.Face(i); });
  PutZeros(out, layout.edgeOffset - (layout.faceOffset + layout.faceBytes));
  PutIndicesOf<IndexSize, 2>(out, mesh.EdgeCount(), [&](std::size_t i) { return mesh.Edge(i); });
}

}  // namespace

void WriteGlb(const MeshSource& mesh, const std::string& name, LineChannel& out) {
  const Layout layout = LayoutOf(mesh);
  std::string json = JsonText(mesh, name, layout);
  json.resize(Padded(json.size()), ' ');
  const std::size_t binChunk = layout.binBytes == 0 ? 0 : kChunkHeaderSize + layout.binBytes;
  const std::size_t total = kHeaderSize + kChunkHeaderSize + json.size() + binChunk;
  PutLittleEndian<4>(out, std::array<uint32_t, 5>{kMagic, 2, static_cast<uint32_t>(total),
                                                  static_cast<uint32_t>(json.size()), kJsonChunk});
  out.Put(json);
  if (binChunk == 0) return;
  PutLittleEndian<4>(out, std::array<uint32_t, 2>{static_cast<uint32_t>(layout.binBytes), kBinChunk});
  PutEach<12>(out, mesh.VertexCount(), [&](char* at, std::size_t i) {
    const NodePoint& p = mesh.Vertex(i);
    for (const float value : {p.x, p.y, p.z}) at = LayOutLittleEndian<4>(at, std::bit_cast<uint32_t>(value));
    return at;
  });
  if (layout.indexSize == 2) {
    PutIndices<2>(out, mesh, layout);
  } else {
    PutIndices<4>(out, mesh, layout);
  }
  PutZeros(out, layout.binBytes - (layout.edgeOffset + layout.edgeBytes));
}

}  // namespace varlok
