#pragma once
// The decimal text of every vertex index of a mesh, counted from 0 or from 1:
// a lattice names each vertex in some six faces and four links. The texts are
// remembered in a small table by vertex index: the faces and the links come
// ring by ring, so the vertices they name lie within two rings of each other
// (402 vertices at most), and each text is worked out about once, all its
// digits at once (EightDigits), in a table of a fixed size whatever the grid's.

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "base/little_endian.h"
#include "numbers/eight_digits.h"

namespace varlok {

class IndexTexts {
 public:
  // Bytes that LayOut may write whatever the text's length.
  static constexpr std::size_t kCopySize = 16;

  // The texts of first, first + 1, ... for count vertices.
  IndexTexts(std::size_t count, uint64_t first);

  // Lays out the text of the vertex's index from at, which must have room for
  // kCopySize bytes; gives its end.
  char* LayOut(char* at, uint32_t vertex) const {
    Slot& slot = slots_[vertex % kSlotCount];
    if (slot.vertex != vertex) Fill(slot, vertex);
    std::memcpy(at, slot.text, kCopySize);
    return at + slot.size;
  }

 private:
  static constexpr std::size_t kSlotCount = 1024;
  // One whole slot is copied at a time: a single move.
  struct Slot {
    char text[11];
    uint8_t size;
    uint32_t vertex;
  };
  static_assert(sizeof(Slot) == kCopySize);

  void Fill(Slot& slot, uint32_t vertex) const;

  uint64_t first_;
  std::unique_ptr<Slot[]> slots_;
};

}  // namespace varlok
