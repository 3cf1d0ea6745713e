#include "fault_seam/fault_seam.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace varlok::test {
namespace {

enum class Mode { Off, FromNth, OnlyNth, OffThread };

std::atomic<Mode> mode{Mode::Off};
std::atomic<std::size_t> counted{0};
std::atomic<std::size_t> failed{0};
std::size_t failingFrom = 0;
pthread_t armingThread;
void (*failureHook)() = nullptr;
thread_local bool inHook = false;

// Whether this allocation is to fail; counts it.
bool ThisOneFails() {
  const Mode now = mode.load();
  if (now == Mode::Off || inHook) return false;
  bool fails = false;
  if (now == Mode::OffThread) {
    fails = !pthread_equal(pthread_self(), armingThread);
  } else {
    const std::size_t number = ++counted;
    fails = now == Mode::FromNth ? number >= failingFrom : number == failingFrom;
  }
  if (!fails) return false;
  if (failed++ == 0 && failureHook != nullptr) {
    inHook = true;
    failureHook();
    inHook = false;
  }
  return true;
}

void* Allocate(std::size_t size) {
  if (ThisOneFails()) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void FailAllocationsFrom(std::size_t nth, bool everyOneAfter) {
  failingFrom = nth;
  counted = 0;
  failed = 0;
  mode = everyOneAfter ? Mode::FromNth : Mode::OnlyNth;
}

void FailAllocationsOffThisThread() {
  armingThread = pthread_self();
  failed = 0;
  mode = Mode::OffThread;
}

std::size_t AllocationsCounted() { return counted; }
std::size_t AllocationsFailed() { return failed; }
void WhenAllocationFails(void (*hook)()) { failureHook = hook; }

// The architectures whose clone takes its flags first; elsewhere (s390x)
// threads are not refused, and the tests that need it skip themselves.
#if defined(__x86_64__)
#define VARLOK_SEAM_ARCH AUDIT_ARCH_X86_64
#elif defined(__aarch64__)
#define VARLOK_SEAM_ARCH AUDIT_ARCH_AARCH64
#endif

bool RefuseThreadStarts() {
#if !defined(VARLOK_SEAM_ARCH)
  return false;
#else
  constexpr unsigned kArch = VARLOK_SEAM_ARCH;
  // clone3 is refused as a system without it refuses it, so that the C
  // library starts its thread through clone, whose CLONE_THREAD fails.
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EAGAIN),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#endif
}

}  // namespace varlok::test

// Every plain allocation of the program goes through these. The aligned
// forms are left to the library: nothing here asks for more than the
// default alignment.
void* operator new(std::size_t size) {
  void* const memory = varlok::test::Allocate(size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return varlok::test::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return varlok::test::Allocate(size);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
