#pragma once
// How a piece of code ended the run: FatalError throws a RunEnded, which this
// catches, so the caller sees its number and site without the process exiting.
// Free of GoogleTest, for the fuzz targets too; tests use run_ends.h.

#include <functional>
#include <optional>

#include "base/fatal_error.h"

namespace varlok::test {

// The RunEnded that body ended with, or nothing when it returned.
inline std::optional<RunEnded> RunEndOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const RunEnded& ended) {
    return ended;
  }
  return std::nullopt;
}

}  // namespace varlok::test
