#pragma once
// Bytes as a terminal sends them, on a clock of their own: each burst arrives
// whole, a given time after the one before. The key decoder's waits for the
// rest of an escape sequence are answered from that clock, so a test of the
// lone Esc or of a sequence cut short neither waits nor depends on the load
// of the machine.
//
//   ScriptedBytes({"\x1b", "[A"})         Esc, a pause, then "[A"
//   ScriptedBytes({"\x1b", {"[A", 10}})   the same bytes 10 ms apart: an arrow

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/key_decoder.h"

namespace varlok::test {

// Far longer than the decoder waits for the rest of a sequence.
inline constexpr int kKeyPauseMilliseconds = 1000;

struct Burst {
  Burst(const char* burstBytes, int after = kKeyPauseMilliseconds)
      : bytes(burstBytes), afterMilliseconds(after) {}
  Burst(std::string burstBytes, int after = kKeyPauseMilliseconds)
      : bytes(std::move(burstBytes)), afterMilliseconds(after) {}

  std::string bytes;
  int afterMilliseconds;  // after the burst before it arrived
};

class ScriptedBytes : public ByteSource {
 public:
  explicit ScriptedBytes(const std::vector<Burst>& bursts) {
    long arrival = 0;
    for (const Burst& burst : bursts) {
      arrival += burst.afterMilliseconds;
      for (char byte : burst.bytes) bytes_.push_back({static_cast<uint8_t>(byte), arrival});
    }
  }

  // The next byte, the clock moved on to its arrival when that is later.
  std::optional<uint8_t> Next() override {
    if (next_ == bytes_.size()) return std::nullopt;
    now_ = std::max(now_, bytes_[next_].arrival);
    return bytes_[next_++].byte;
  }

  // The next byte if it arrives within the time; otherwise the time goes by.
  std::optional<uint8_t> NextWithin(int milliseconds) override {
    if (next_ == bytes_.size()) return std::nullopt;
    if (bytes_[next_].arrival > now_ + milliseconds) {
      now_ += milliseconds;
      return std::nullopt;
    }
    return Next();
  }

 private:
  struct TimedByte {
    uint8_t byte;
    long arrival;  // milliseconds from the start
  };
  std::vector<TimedByte> bytes_;
  std::size_t next_ = 0;
  long now_ = 0;
};

}  // namespace varlok::test
