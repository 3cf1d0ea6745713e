#pragma once
// Words laid out lowest byte first whatever the machine's own byte order: the
// words of digit characters in the number texts. Written out byte by byte,
// the compiler merges them into one store (a byte swap and a store where the
// machine is big-endian).

#include <cstdint>

namespace varlok {

inline void StoreLittleEndian(char* at, uint32_t word) {
  at[0] = static_cast<char>(word);
  at[1] = static_cast<char>(word >> 8);
  at[2] = static_cast<char>(word >> 16);
  at[3] = static_cast<char>(word >> 24);
}

inline void StoreLittleEndian(char* at, uint64_t word) {
  StoreLittleEndian(at, static_cast<uint32_t>(word));
  StoreLittleEndian(at + 4, static_cast<uint32_t>(word >> 32));
}

}  // namespace varlok
