#pragma once
// The "x y z" text of the vertices of a mesh, for a file that names each
// vertex many times: ASCII STL repeats a vertex in every facet that has it
// for a corner, six times over in a lattice. The texts are remembered in a
// small table by vertex index: the faces come ring by ring, so the vertices
// they name lie within two rings of each other, and each text is laid out
// about once, in a table of a fixed size whatever the grid's.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "numbers/last_single_text.h"

namespace varlok {

// Vertices: what hands out each vertex by index, Vertex(index) (a mesh).
template <class Vertices>
class VertexTexts {
 public:
  explicit VertexTexts(const Vertices& vertices)
      : vertices_(vertices), slots_(std::make_unique<Slot[]>(kSlotCount)) {}

  // Valid until the next call.
  std::string_view Text(uint32_t index) {
    Slot& slot = slots_[index % kSlotCount];
    if (slot.index != index) {
      slot.index = index;
      slot.size = static_cast<uint8_t>(LayOutPoint(slot.text, vertices_.Vertex(index), last_) - slot.text);
    }
    return {slot.text, slot.size};
  }

 private:
  // Far more than two rings of the largest grid (401 vertices).
  static constexpr std::size_t kSlotCount = 4096;
  struct Slot {
    uint32_t index = UINT32_MAX;  // no vertex yet
    uint8_t size = 0;
    char text[kPointTextSize];
  };
  const Vertices& vertices_;
  std::unique_ptr<Slot[]> slots_;
  LastPointTexts last_;
};

}  // namespace varlok
