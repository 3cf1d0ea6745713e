#pragma once
// Fuzz target "format": every 4 bytes of the input are one value, taken as
// the bit pattern of a float and as a 32-bit integer, written in every field
// of the system's templates and compared with the exact reference; then whole
// lines of the summary template and of a link template, the link line also
// laid out in place as the files write it.

#include <cstddef>
#include <cstdint>

namespace varlok::fuzz {

// Throws FuzzFailure when a text differs from the reference. Returns 0.
int FuzzFormat(const uint8_t* data, std::size_t size);

}  // namespace varlok::fuzz
