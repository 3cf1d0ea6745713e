#include "numbers/index_texts.h"

#include <cstring>

#include "numbers/single_text.h"

namespace varlok {

IndexTexts::IndexTexts(std::size_t count, uint64_t first)
    : slots_(std::make_unique_for_overwrite<Slot[]>(count)) {
  for (std::size_t i = 0; i < count; ++i) {
    Slot& slot = slots_[i];
    // An index below 2^32 + 1 has ten digits at most: it fits the slot.
    char text[kIndexTextSize];
    const auto size = static_cast<std::size_t>(LayOutIndex(text, first + i) - text);
    std::memcpy(slot.text, text, size);
    slot.size = static_cast<uint8_t>(size);
  }
}

}  // namespace varlok
