/*
 * Each byte read through a 4096-byte buffer becomes one key, apart from a line feed that directly
 * follows a carriage return.
 */
#include "console/redirected_input.h"

#include "console/key_decoder.h"
#include "platform/descriptor_io.h"

namespace varlok {

std::optional<uint8_t> RedirectedInput::NextByte() {
  if (position_ == filled_) {
    filled_ = ReadSome(fd_, buffer_.data(), buffer_.size());
    position_ = 0;
    if (filled_ == 0) return std::nullopt;
  }
  return buffer_[position_++];
}

std::optional<Key> RedirectedInput::NextKey() {
  for (;;) {
    std::optional<uint8_t> byte = NextByte();
    if (!byte) return std::nullopt;
    // The flag outlives the call, so a pair split between two buffer fills still drops its LF.
    bool pairedLineFeed = *byte == '\n' && afterCarriageReturn_;
    afterCarriageReturn_ = *byte == '\r';
    if (pairedLineFeed) continue;
    if (*byte == '\n') return Key::Of(KeyKind::Enter);
    return KeyForByte(*byte);
  }
}

}  // namespace varlok
