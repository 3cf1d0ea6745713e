#pragma once
// The decimal text of every vertex index of a mesh, counted from 0 or from 1,
// laid out once: a lattice names each vertex in some six faces and four links.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace varlok {

class IndexTexts {
 public:
  // Bytes that LayOut copies whatever the text's length.
  static constexpr std::size_t kCopySize = 16;

  // The texts of first, first + 1, ... for count vertices.
  IndexTexts(std::size_t count, uint64_t first);

  // Lays out the text of the vertex's index from at, which must have room for
  // kCopySize bytes; gives its end.
  char* LayOut(char* at, uint32_t vertex) const {
    const Slot& slot = slots_[vertex];
    std::memcpy(at, &slot, kCopySize);
    return at + slot.size;
  }

 private:
  // One whole slot is copied at a time: a single move.
  struct Slot {
    char text[kCopySize - 1];
    uint8_t size;
  };
  static_assert(sizeof(Slot) == kCopySize);

  std::unique_ptr<Slot[]> slots_;
};

}  // namespace varlok
