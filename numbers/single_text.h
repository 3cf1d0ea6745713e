#pragma once
// Numbers as the mesh files and the scene write them: a single as the
// shortest text that reads back as that single, an index in decimal.
//   1.0f -> "1", 0.1f -> "0.1", -0.0f -> "-0", 10.0000105f -> "10.0000105",
//   1e6f -> "1e+06", the least denormal -> "1e-45".

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

#include "numbers/shortest_single.h"

namespace varlok {

// At most this many bytes for a single ("-1.00000075e-36" is as long as any).
inline constexpr std::size_t kSingleTextSize = kShortestSingleSize;
// At most this many bytes for an index.
inline constexpr std::size_t kIndexTextSize = 20;

// Lays out value's text from at, which must have room for kSingleTextSize
// bytes (those past the text's end may be overwritten); gives its end. The
// text is the plain std::to_chars's, byte for byte: the shortest that reads
// back exactly, in fixed or exponent notation, whichever is shorter
// (shortest_single.h). The mesh files are mostly these texts, and
// libstdc++'s to_chars took most of their time.
inline char* LayOutSingle(char* at, float value) { return LayOutShortestSingle(at, value); }
inline char* LayOutIndex(char* at, uint64_t value) {
  return std::to_chars(at, at + kIndexTextSize, value).ptr;
}

std::string ExactSingleText(float value);

// The shortest text that reads back as the single's value taken as a double
// (the plain std::to_chars of the double), so that a reader gets the single's
// exact value whether it reads a double or a single:
//   1.0f -> "1", 0.1f -> "0.10000000149011612", -0.0f -> "-0".
std::string ExactDoubleText(float value);

}  // namespace varlok
