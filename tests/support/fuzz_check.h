#pragma once
// What the fuzz targets share: a failed expectation, and a Console whose
// standard input is a given run of bytes.
//
// A failed expectation throws FuzzFailure. The fuzz targets let it escape,
// so libFuzzer reports the input as a crash; the regression replay catches
// it and shows the message.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "console/console.h"

namespace varlok::fuzz {

class FuzzFailure : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

[[noreturn]] void Fail(std::string message);

// Throws FuzzFailure with the message when the condition does not hold; a
// message that takes work to build is given as a function, called only then.
inline void Expect(bool condition, std::string_view message) {
  if (!condition) Fail(std::string(message));
}
template <typename Describe>
requires std::is_invocable_r_v<std::string, Describe>
inline void Expect(bool condition, Describe&& describe) {
  if (!condition) Fail(describe());
}

// The bytes shown with C escapes, for failure messages.
std::string Escaped(std::string_view bytes);

// A Console reading the bytes as a redirected standard input (a file) and
// writing to a redirected standard output that is kept for inspection.
class RedirectedConsole {
 public:
  RedirectedConsole(const uint8_t* data, std::size_t size);
  ~RedirectedConsole();
  RedirectedConsole(const RedirectedConsole&) = delete;
  RedirectedConsole& operator=(const RedirectedConsole&) = delete;

  Console& console() { return *console_; }
  // Everything written to standard output since the last call (flushed first).
  std::string TakeOutput();

 private:
  int inputFd_ = -1;
  int outputFd_ = -1;
  off_t outputRead_ = 0;
  std::unique_ptr<Console> console_;
};

}  // namespace varlok::fuzz
