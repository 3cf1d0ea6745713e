#pragma once
// A thread for work that may also be done where it is asked for: the run
// goes on without the thread when the system will not start one.

#include <new>
#include <system_error>
#include <thread>
#include <utility>

namespace varlok {

// A thread running work, or none (not joinable) where none can be started.
template <typename Work>
std::jthread Started(Work&& work) {
  try {
    return std::jthread(std::forward<Work>(work));
  } catch (const std::system_error&) {
    // No thread to be had (its stack does not fit the address space, the
    // process may start no more).
  } catch (const std::bad_alloc&) {
  }
  return {};
}

}  // namespace varlok
