// Runs one command once and reports its wall-clock time, its processor times
// and its peak resident memory, for scripts/measure_performance.sh:
//
//   varlok_run_once [--stdin FILE] COMMAND [ARGUMENT...]
//   -> wall_us=41234 user_us=30112 sys_us=9876 maxrss_kb=4116 status=0
//
// Standard output of the command goes to /dev/null; standard input comes from
// FILE, or from /dev/null.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

long long Microseconds(const timeval& t) { return static_cast<long long>(t.tv_sec) * 1'000'000 + t.tv_usec; }

long long NowMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1'000;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  const char* input = "/dev/null";
  if (argc > 2 && std::strcmp(argv[1], "--stdin") == 0) {
    input = argv[2];
    first = 3;
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: %s [--stdin FILE] COMMAND [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  const int in = open(input, O_RDONLY | O_CLOEXEC);
  const int out = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (in < 0 || out < 0) {
    std::perror(input);
    return 2;
  }

  const long long start = NowMicroseconds();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    return 2;
  }
  if (child == 0) {
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    execvp(argv[first], argv + first);
    std::perror(argv[first]);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("wait4");
    return 2;
  }
  const long long wall = NowMicroseconds() - start;
  std::printf("wall_us=%lld user_us=%lld sys_us=%lld maxrss_kb=%ld status=%d\n", wall,
              Microseconds(usage.ru_utime), Microseconds(usage.ru_stime), usage.ru_maxrss,
              WIFEXITED(status) ? WEXITSTATUS(status) : 128);
  return 0;
}
