// libFuzzer entry for the "options" target; the body lives in the test support
// library so that the test suite replays the same inputs.
#include <cstddef>
#include <cstdint>

#include "support/fuzz_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return varlok::fuzz::FuzzOptions(data, size);
}
