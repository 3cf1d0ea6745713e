/*
 * Reads a descriptor one byte at a time and keeps nothing back; NextWithin waits for input before
 * calling Next.
 */
#include "console/terminal_bytes.h"

#include "platform/descriptor_io.h"

namespace varlok {

std::optional<uint8_t> TerminalBytes::Next() {
  uint8_t byte = 0;
  if (ReadSome(fd_, &byte, 1) != 1) return std::nullopt;
  return byte;
}

std::optional<uint8_t> TerminalBytes::NextWithin(int milliseconds) {
  if (!WaitReadable(fd_, milliseconds)) return std::nullopt;
  return Next();
}

}  // namespace varlok
