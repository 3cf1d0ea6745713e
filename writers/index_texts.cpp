#include "writers/index_texts.h"

#include <charconv>

namespace varlok {

IndexTexts::IndexTexts(std::size_t count, uint64_t first)
    : slots_(std::make_unique_for_overwrite<Slot[]>(count)) {
  for (std::size_t i = 0; i < count; ++i) {
    Slot& slot = slots_[i];
    // An index below 2^32 + 1 has ten digits at most.
    const char* const end = std::to_chars(slot.text, slot.text + sizeof slot.text, first + i).ptr;
    slot.size = static_cast<uint8_t>(end - slot.text);
  }
}

}  // namespace varlok
