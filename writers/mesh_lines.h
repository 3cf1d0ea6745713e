#pragma once
// How the mesh writers lay out their lines: in the room the channel lends,
// where it lends some, else in a buffer of their own that is then put; so a
// file is streamed line by line and never held whole.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/line_channel.h"
#include "base/node_point.h"
#include "numbers/index_texts.h"
#include "numbers/last_single_text.h"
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

// The bytes of text from at; gives their end.
inline char* LayOutText(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// A line of vertex indices after lead (at most kLeadSize bytes), one space
// between them, LF.
inline constexpr std::size_t kLeadSize = 2;
template <std::size_t count>
void PutIndexLine(LineChannel& out, std::string_view lead, const IndexTexts& texts,
                  const std::array<uint32_t, count>& vertices) {
  PutLaidOut<kLeadSize + count * IndexTexts::kCopySize + 1>(out, [&](char* at) {
    at = LayOutText(at, lead.substr(0, kLeadSize));
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) *at++ = ' ';
      at = texts.LayOut(at, vertices[i]);
    }
    *at++ = '\n';
    return at;
  });
}

// Each vertex as a line, "x y z" after lead (at most kLeadSize bytes), LF.
void PutVertexLines(const MeshSource& mesh, std::string_view lead, LineChannel& out);

}  // namespace varlok
