#pragma once
// Reading, writing and closing the descriptors of the console and the output
// file. An interrupted call is retried, except where the caller is to see it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/system_error.h"

namespace varlok {

// Writes all of the bytes; gives up silently when the descriptor fails
// (console output has no error of its own).
void WriteAll(int fd, std::string_view bytes);

// Reads up to size bytes; 0 at the end of input or on a failure.
std::size_t ReadSome(int fd, uint8_t* buffer, std::size_t size);

// Whether a byte can be read within the time (also true at the end of input,
// which a read then reports).
bool WaitReadable(int fd, int milliseconds);

enum class ByteRead {
  Got,          // the byte
  End,          // the end of input
  Interrupted,  // a signal came first (a resize: see window_size.h)
  Failed,       // input left non-blocking, or a failure: ReadSome tells which
};

// One read of one byte, not retried when interrupted.
ByteRead ReadOneByte(int fd, uint8_t& byte);

struct Written {
  std::size_t size = 0;
  SystemError error = SystemError::None;
};

// One write of up to size bytes (retried only when interrupted): how many
// went, or why none did.
Written WriteSome(int fd, const char* data, std::size_t size);

// None also when the close was interrupted: the descriptor is closed then too.
SystemError CloseDescriptor(int fd);

}  // namespace varlok
