#pragma once

#include <csignal>

namespace varlok {

// A signal the process was started with ignored (nohup, a background job of a
// script) stays ignored.
inline bool IsIgnored(int signalNumber) {
  struct sigaction current {};
  return ::sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace varlok
