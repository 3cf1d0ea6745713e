#include "numbers/index_texts.h"

namespace varlok {

IndexTexts::IndexTexts(std::size_t /*count*/, uint64_t first)
    : first_(first), slots_(std::make_unique_for_overwrite<Slot[]>(kSlotCount)) {
  // No slot holds a vertex yet: vertex i % kSlotCount is never i + 1.
  for (std::size_t i = 0; i < kSlotCount; ++i) slots_[i].vertex = static_cast<uint32_t>(i + 1);
}

void IndexTexts::Fill(Slot& slot, uint32_t vertex) const {
  slot.vertex = vertex;
  const uint64_t index = first_ + vertex;
  if (index >= 100'000'000) {
    // Ten digits at most: an index below 2^32 + 1.
    slot.size =
        static_cast<uint8_t>(std::to_chars(slot.text, slot.text + sizeof slot.text, index).ptr - slot.text);
    return;
  }
  // The leading zeros are the low bytes of the digits' word: shifted out,
  // with the top byte's bit keeping 0 one digit long.
  const uint64_t digits = EightDigits(static_cast<uint32_t>(index));
  const int zeros = std::countr_zero(digits | uint64_t{1} << 56) / 8;
  StoreLittleEndian(slot.text, (digits >> (8 * zeros)) | 0x3030303030303030);
  slot.size = static_cast<uint8_t>(8 - zeros);
}

}  // namespace varlok
