#pragma once
// Fuzz target "keys": bytes as a terminal sends them, through the key
// decoder and the line editor, echoed on a modelled 80-column screen after a
// prompt whose length the first byte chooses.

#include <cstddef>
#include <cstdint>

namespace varlok::fuzz {

// Throws FuzzFailure when the line outgrows its 255 characters, or when the
// screen after a key does not show the prompt and the line with the cursor
// in its place. Returns 0.
int FuzzKeys(const uint8_t* data, std::size_t size);

}  // namespace varlok::fuzz
