#pragma once
// Failures that only a forced failure shows, for the tests that link this
// library (and no other test): allocations through operator new that fail
// with std::bad_alloc, and threads that cannot be started. Each is armed in
// a child process (support/child_run.h) just before the piece of the program
// it is to fail, and stays armed until that child ends.
//
//   RunInChild([] { FailAllocationsFrom(3); return RunSomething(); });

#include <cstddef>

namespace varlok::test {

// The allocations through operator new are counted from this call on; the
// nth of them (1 for the next one) fails, and with every true after it too.
void FailAllocationsFrom(std::size_t nth, bool everyOneAfter = true);
// Every allocation made on a thread other than the calling one fails.
void FailAllocationsOffThisThread();
// How many allocations were counted, and how many failed, since arming.
std::size_t AllocationsCounted();
std::size_t AllocationsFailed();
// Called at the first allocation that fails, before it fails; what it
// allocates itself is neither counted nor failed.
void WhenAllocationFails(void (*hook)());

// From now on no thread can be started in this process: the system call
// that starts one fails with EAGAIN, as when the process may have no more.
// Processes still can. False when the system does not let it be set up.
bool RefuseThreadStarts();

}  // namespace varlok::test
