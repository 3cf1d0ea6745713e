#pragma once
// The signals that end the run, and the others the program sets.

namespace varlok {

// Async-signal-safe work that puts things right before the process ends.
using SignalCleanup = void (*)();

// SIGTERM, SIGHUP, SIGINT, SIGQUIT and SIGPIPE (those not ignored from the
// start) run cleanup once and then end the process by their default action,
// so that the parent sees the signal. SIGPIPE: the output went to a pipe
// whose reader is gone (varlok | head).
void CleanUpOnEndingSignals(SignalCleanup cleanup);

// A write past the file size limit fails (as a full disk) instead of ending
// the process (SIGXFSZ).
void IgnoreFileSizeLimitSignal();

// Stops the process until it is continued from outside (SIGSTOP).
void StopThisProcess();

}  // namespace varlok
