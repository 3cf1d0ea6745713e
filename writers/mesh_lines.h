#pragma once
// How the mesh writers lay out their lines and blocks: in the room the
// channel lends, many at a time, where it lends some, else in a buffer of
// their own that is then put; so a file is streamed and never held whole.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/line_channel.h"
#include "base/node_point.h"
#include "numbers/index_texts.h"
#include "numbers/last_single_text.h"
#include "numbers/single_text.h"
#include "writers/mesh_source.h"

namespace varlok {

// Lays out at most size bytes with layOut(char* at), which gives their end.
template <std::size_t size, class LayOut>
void PutLaidOut(LineChannel& out, LayOut&& layOut) {
  if (char* const room = out.Room(size)) {
    out.Commit(layOut(room));
    return;
  }
  char bytes[size];
  const char* const end = layOut(bytes);
  out.Put(std::string_view(bytes, static_cast<std::size_t>(end - bytes)));
}

// The room asked for at once when many elements are laid out together: far
// within the slack an output file keeps past its block.
inline constexpr std::size_t kBlockRoom = 4096;

// Lays out the elements 0 to count - 1, each at most size bytes, with
// layOut(char* at, std::size_t index), which gives its end: as many at a
// time as kBlockRoom holds.
template <std::size_t size, class LayOut>
void PutEach(LineChannel& out, std::size_t count, LayOut&& layOut) {
  static_assert(size <= kBlockRoom);
  constexpr std::size_t kPerRoom = kBlockRoom / size;
  for (std::size_t first = 0; first < count; first += kPerRoom) {
    const std::size_t end = std::min(count, first + kPerRoom);
    PutLaidOut<kPerRoom * size>(out, [&](char* at) {
      for (std::size_t i = first; i < end; ++i) at = layOut(at, i);
      return at;
    });
  }
}

// The bytes of text from at; gives their end.
inline char* LayOutText(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// A line of vertex indices after lead (at most kLeadSize bytes, a literal:
// copied in one piece of its own size), one space between them, LF.
inline constexpr std::size_t kLeadSize = 2;
template <std::size_t count>
inline constexpr std::size_t kIndexLineSize = kLeadSize + count* IndexTexts::kCopySize + 1;
template <std::size_t leadRoom, std::size_t count>
char* LayOutIndexLine(char* at, const char (&lead)[leadRoom], const IndexTexts& texts,
                      const std::array<uint32_t, count>& vertices) {
  static_assert(leadRoom - 1 <= kLeadSize);
  at = LayOutText(at, std::string_view(lead, leadRoom - 1));
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) *at++ = ' ';
    at = texts.LayOut(at, vertices[i]);
  }
  *at++ = '\n';
  return at;
}

// Each face of mesh as a line of its corners' indices after lead.
template <std::size_t leadRoom>
void PutFaceLines(const MeshSource& mesh, const char (&lead)[leadRoom], const IndexTexts& texts,
                  LineChannel& out) {
  PutEach<kIndexLineSize<3>>(out, mesh.FaceCount(), [&](char* at, std::size_t i) {
    return LayOutIndexLine(at, lead, texts, mesh.Face(i));
  });
}

// Each edge of mesh as a line of its ends' indices after lead.
template <std::size_t leadRoom>
void PutEdgeLines(const MeshSource& mesh, const char (&lead)[leadRoom], const IndexTexts& texts,
                  LineChannel& out) {
  PutEach<kIndexLineSize<2>>(out, mesh.EdgeCount(), [&](char* at, std::size_t i) {
    return LayOutIndexLine(at, lead, texts, mesh.Edge(i));
  });
}

// Each vertex as a line, "x y z" after lead (at most kLeadSize bytes), LF.
void PutVertexLines(const MeshSource& mesh, std::string_view lead, LineChannel& out);

}  // namespace varlok
