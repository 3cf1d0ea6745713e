#pragma once
// Fuzz target "reply": bytes as a redirected standard input, read line by line
// as the dialogue reads its replies, each reply then converted every way the
// dialogue converts one.

#include <cstddef>
#include <cstdint>

namespace varlok::fuzz {

// Throws FuzzFailure when a line, a reply or a conversion breaks its bounds,
// or the run ends in a way the input cannot cause. Returns 0.
int FuzzReply(const uint8_t* data, std::size_t size);

}  // namespace varlok::fuzz
