#pragma once
// Keys from a redirected standard input (a file or a pipe): every byte is one
// key of its own, by its control-character meaning. A line ends with CR,
// with LF, or with CR LF (the LF of a CR LF pair is skipped), so files of
// answers with either line end drive the dialogue.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/key.h"

namespace varlok {

class RedirectedInput {
 public:
  explicit RedirectedInput(int fd) : fd_(fd) {}

  // The next key; nullopt at the end of the input.
  std::optional<Key> NextKey();

 private:
  std::optional<uint8_t> NextByte();

  int fd_;
  std::array<uint8_t, 4096> buffer_{};
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool afterCarriageReturn_ = false;  // kept from one line to the next
};

}  // namespace varlok
