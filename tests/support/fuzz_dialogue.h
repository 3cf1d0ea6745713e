#pragma once
// Fuzz target "dialogue": bytes as the redirected standard input of a whole
// parameter dialogue.

#include <cstddef>
#include <cstdint>

namespace varlok::fuzz {

// Throws FuzzFailure when the dialogue ends with parameters that break their
// invariants, shows a prompt out of turn, or ends the run in a way the input
// cannot cause. Returns 0.
int FuzzDialogue(const uint8_t* data, std::size_t size);

}  // namespace varlok::fuzz
