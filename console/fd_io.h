#pragma once
// Reading and writing file descriptors, with interrupted calls retried.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varlok {

// Writes all of the bytes; gives up silently when the descriptor fails
// (console output has no error of its own).
void WriteAll(int fd, std::string_view bytes);

// Reads up to size bytes; 0 at the end of input or on a failure.
std::size_t ReadSome(int fd, uint8_t* buffer, std::size_t size);

// Whether a byte can be read within the time (also true at the end of input,
// which a read then reports).
bool WaitReadable(int fd, int milliseconds);

void PauseMilliseconds(int milliseconds);

}  // namespace varlok
