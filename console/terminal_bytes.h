#pragma once
// The bytes of a terminal, read one at a time so that a wait for the rest of
// an escape sequence sees exactly what the terminal has sent.

#include "console/key_decoder.h"

namespace varlok {

class TerminalBytes : public ByteSource {
 public:
  explicit TerminalBytes(int fd) : fd_(fd) {}
  std::optional<uint8_t> Next() override;
  std::optional<uint8_t> NextWithin(int milliseconds) override;

 private:
  int fd_;
};

}  // namespace varlok
