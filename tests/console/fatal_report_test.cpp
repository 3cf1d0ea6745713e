// How a failure ends the run: the message table, the report's bytes on a
// redirected console, the open files closed (a failure there reported too),
// and the exit status.

#include "console/fatal_report.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/run_sequence.h"
#include "base/fatal_error.h"
#include "base/open_files.h"
#include "console/console.h"
#include "console/console_sites.h"
#include "support/child_run.h"

namespace varlok {
namespace {

TEST(ErrorMessages, EveryReachableNumberHasItsRow) {
  // clang-format off
  const std::pair<uint16_t, const char*> rows[] = {
      {5, "Illegal function call"}, {6, "Overflow"}, {7, "Out of memory"},
      {9, "Subscript out of range"}, {11, "Division by zero"}, {13, "Type mismatch"},
      {25, "Device fault"}, {51, "Internal error"}, {57, "Device I/O error"}, {61, "Disk full"},
      {62, "Input past end of file"}, {64, "Bad file name"}, {67, "Too many files"},
      {68, "Device unavailable"}, {70, "Permission denied"}, {71, "Disk not ready"},
      {72, "Disk-media error"}, {75, "Path/File access error"}, {76, "Path not found"},
      {0, "Unprintable error"}, {1, "Unprintable error"}, {255, "Unprintable error"},
      {0x0109, "Unprintable error"}};
  for (const auto& [number, message] : rows) {
    EXPECT_EQ(ErrorMessage(number), message) << number;
  }
  // clang-format on
}

TEST(ReportText, MessageModuleAndAddress) {
  EXPECT_EQ(ReportText(RunEnded(9, {0x0003, 0x0002})),
            "Subscript out of range in module VARLOK   at address 0003:0002");
  EXPECT_EQ(ReportText(RunEnded(200, {0xABCD, 0x0F0E})),
            "Unprintable error in module VARLOK   at address ABCD:0F0E");
}

// A file whose closing fails, as the last block on a full disk does.
class FailingFile : public OpenFile {
 public:
  FailingFile() { RegisterOpenFile(*this); }
  ~FailingFile() override { UnregisterOpenFile(*this); }
  void CloseAfterFailure() override {
    UnregisterOpenFile(*this);
    FatalError(ErrorNumber::DiskFull, {0x0005, 0x0002});
  }
};

class ClosingFile : public OpenFile {
 public:
  ClosingFile() { RegisterOpenFile(*this); }
  ~ClosingFile() override { UnregisterOpenFile(*this); }
  void CloseAfterFailure() override {
    UnregisterOpenFile(*this);
    closed = true;
  }
  bool closed = false;
};

struct Ending {
  int status;
  std::string output;
};

Ending EndWith(const RunEnded& ended) {
  char name[] = "/tmp/varlok-report-XXXXXX";
  const int out = mkstemp(name);
  const int in = open("/dev/null", O_RDONLY);
  int status;
  {
    Console console(in, out);
    status = EndRunWithError(ended, console);
  }
  close(in);
  close(out);
  std::ifstream file(name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  unlink(name);
  return {status, text.str()};
}

TEST(EndRunWithError, RedirectedReportHasCrLfAndNoPause) {
  ClosingFile file;
  const Ending ending = EndWith(RunEnded(ErrorNumber::DivisionByZero, {0x0003, 0x0003}));
  EXPECT_EQ(ending.status, 255);
  EXPECT_EQ(ending.output, "\r\nDivision by zero in module VARLOK   at address 0003:0003\r\n");
  EXPECT_TRUE(file.closed);
}

TEST(EndRunWithError, BreakWritesNoReportAndEndsWith130) {
  ClosingFile file;
  const Ending ending = EndWith(RunEnded(ErrorNumber::Break, ConsoleSite::Break));
  EXPECT_EQ(ending.status, 130);
  EXPECT_EQ(ending.output, "");
  EXPECT_TRUE(file.closed);
}

TEST(EndRunWithError, AFailureWhileClosingGetsASecondReport) {
  ClosingFile first;
  FailingFile failing;
  ClosingFile last;
  const Ending ending = EndWith(RunEnded(ErrorNumber::SubscriptOutOfRange, {0x0003, 0x0002}));
  EXPECT_EQ(ending.status, 255);
  EXPECT_EQ(ending.output,
            "\r\nSubscript out of range in module VARLOK   at address 0003:0002\r\n"
            "\r\nDisk full in module VARLOK   at address 0005:0002\r\n");
  EXPECT_TRUE(first.closed);
  EXPECT_TRUE(last.closed);
}

// With too little memory for the shape storage the run ends before anything
// else is shown.
// Runs the sequence in a child process in dir with redirected input and a
// pipe as output; the address space is limited to what the child holds at
// that moment plus marginBytes, set from inside the dialogue (limitInDialogue)
// or before the run starts. Returns the exit status and the output.
std::pair<int, std::string> RunUnderMemoryLimit(const std::filesystem::path& dir, rlim_t marginBytes,
                                                bool limitInDialogue) {
  const test::ChildRun run = test::RunInChild([&] {
    if (chdir(dir.c_str()) != 0) return 99;
    Console console(STDIN_FILENO, STDOUT_FILENO);
    const auto limitMemory = [marginBytes] {
      long pages = 0;
      std::ifstream("/proc/self/statm") >> pages;
      const rlim_t limit = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + marginBytes;
      const rlimit rl{limit, limit};
      setrlimit(RLIMIT_AS, &rl);
    };
    if (!limitInDialogue) limitMemory();
    const int status = RunSequence(console, [&](Console&, StructureParams& params) {
      params.verticalSections = 200;
      params.horizontalSections = 200;
      params.baseName = "Vimo";
      if (limitInDialogue) limitMemory();
    });
    console.Flush();
    return status;
  });
  return {run.exited ? run.status : 1000 + run.status, run.out};
}

TEST(EndRunWithError, OutOfMemoryBeforeTheScreenIsCleared) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address-space limit leaves AddressSanitizer no room for its shadow memory";
#endif
  test::TempDirectory dir;
  // Room for what the process holds now and a little more, not for 480 KB more.
  const auto [status, output] = RunUnderMemoryLimit(dir.path(), 256 << 10, false);
  EXPECT_EQ(status, 255);
  EXPECT_EQ(output, "\r\nOut of memory in module VARLOK   at address 0003:0005\r\n");
}

// Memory taken after the dialogue (the file's buffer of 136 KiB, then the texts of
// the 40,000 node points) running out is the same report, not a crash: before
// the buffer nothing is created; after it the new file, which had its header,
// is removed again. Nothing is left in the directory either way.
TEST(EndRunWithError, OutOfMemoryAfterTheDialogue) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address-space limit leaves AddressSanitizer no room for its shadow memory";
#endif
  for (const rlim_t margin : {rlim_t{64 << 10}, rlim_t{1 << 20}}) {
    test::TempDirectory dir;
    const auto [status, output] = RunUnderMemoryLimit(dir.path(), margin, true);
    EXPECT_EQ(status, 255) << margin;
    EXPECT_TRUE(output.ends_with(
        "\r\nWorking ......\r\n\r\nOut of memory in module VARLOK   at address 0001:0001\r\n"))
        << output;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << margin;
  }
}

}  // namespace
}  // namespace varlok
