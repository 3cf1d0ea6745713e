// libFuzzer entry for the "request" target; the body lives in the test support
// library so that the test suite replays the same inputs.
#include <cstddef>
#include <cstdint>

#include "support/fuzz_request.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return varlok::fuzz::FuzzRequest(data, size);
}
