#include "platform/signals.h"

#include <csignal>
#include <initializer_list>

#include "platform/posix/signal_disposition.h"

namespace varlok {
namespace {

SignalCleanup endingCleanup = nullptr;

void CleanUpAndReraise(int signalNumber) {
  if (endingCleanup != nullptr) endingCleanup();
  // The handler was installed to reset itself: this raise ends the process
  // by the default action, so the parent sees the signal.
  ::raise(signalNumber);
}

}  // namespace

void CleanUpOnEndingSignals(SignalCleanup cleanup) {
  endingCleanup = cleanup;
  struct sigaction action {};
  action.sa_handler = CleanUpAndReraise;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int signalNumber : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE}) {
    if (!IsIgnored(signalNumber)) ::sigaction(signalNumber, &action, nullptr);
  }
}

void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void StopThisProcess() { ::raise(SIGSTOP); }

}  // namespace varlok
