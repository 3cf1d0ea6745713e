// The dialogue's process, as main runs it, with an allocation failing
// (fault_seam/) in a child whose standard input is a file of answers. A
// failure the run's own path does not see (the console's memory, taken before
// the run starts) ends the process in its last-resort handler: the report row,
// the dialogue's fatal status 255, and a new file not yet owned by an open
// file removed, so that the old file stays as it was.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "app/process_main.h"
#include "fault_seam/fault_seam.h"
#include "pipeline/pipeline_sites.h"
#include "platform/temporary_file.h"
#include "support/argument_run.h"
#include "support/child_run.h"
#include "support/run_ends.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::ChildRun;
using test::TempDirectory;

// A dome of 2 rings of 4 sectors, everything else the defaults: VIMO.INC.
constexpr const char* kAnswers = "1\n\n\n\n2\n4\n\n\n\n\n\n\n\n";
constexpr const char* kOldText = "old VIMO.INC\r\n";

// The report row of memory running out, between its line ends.
std::string OutOfMemoryRow() {
  return "\r\nOut of memory in module VARLOK   at address " + test::SiteText(PipelineSite::RunMemory) +
         "\r\n";
}

struct Allocations {
  std::size_t failed;
};

Allocations* SharedAllocations() {
  static Allocations* const shared = static_cast<Allocations*>(
      ::mmap(nullptr, sizeof(Allocations), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  return shared;
}

// The dialogue in dir, over an old VIMO.INC, after arm() in the child.
ChildRun RunDialogueIn(const fs::path& dir, const std::function<void()>& arm) {
  test::ChildOptions options;
  options.input = kAnswers;
  *SharedAllocations() = {};
  return test::RunInChild(
      [&] {
        if (::chdir(dir.c_str()) != 0) return 120;
        char name[] = "varlok";
        char* argv[] = {name, nullptr};
        arm();
        const int status = ProcessMain(1, argv);
        SharedAllocations()->failed = test::AllocationsFailed();
        return status;
      },
      options);
}

void WriteOldFile(const fs::path& dir) { std::ofstream(dir / "VIMO.INC", std::ios::binary) << kOldText; }

const std::map<std::string, std::string> kOldFileAlone = {{"VIMO.INC", kOldText}};

// Every failing allocation of a dialogue run, one run each, the nth alone or
// the nth and every one after it: the run completes as it does without the
// failure, or ends with the report row and status 255, the old file kept and
// nothing beside it, wherever the failure is caught.
TEST(DialogueAllocationFailure, EveryOneCompletesOrEndsWithTheReportRowAndStatus255) {
  TempDirectory referenceDir;
  WriteOldFile(referenceDir.path());
  const ChildRun reference = RunDialogueIn(referenceDir.path(), [] {});
  ASSERT_TRUE(reference.exited && reference.status == 0) << reference.err;
  ASSERT_TRUE(reference.out.ends_with("Elements Generated: Links=    16 Nodes=     9 Panes=    12\r\n\r\n"))
      << reference.out;
  const std::map<std::string, std::string> completeFiles = test::FilesIn(referenceDir.path());
  ASSERT_NE(completeFiles, kOldFileAlone);

  for (const bool everyOneAfter : {true, false}) {
    SCOPED_TRACE(everyOneAfter ? "from the nth on" : "the nth alone");
    int refusals = 0;
    for (std::size_t nth = 1;; ++nth) {
      SCOPED_TRACE("allocation " + std::to_string(nth));
      TempDirectory dir;
      WriteOldFile(dir.path());
      const ChildRun run = RunDialogueIn(dir.path(), [&] { test::FailAllocationsFrom(nth, everyOneAfter); });
      ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
      EXPECT_EQ(run.err, "");
      if (run.status == 0) {
        EXPECT_EQ(run.out, reference.out);
        EXPECT_EQ(test::FilesIn(dir.path()), completeFiles);
        if (SharedAllocations()->failed == 0) break;  // past the run's last allocation
      } else {
        ++refusals;
        EXPECT_EQ(run.status, 255);
        EXPECT_TRUE(run.out.ends_with(OutOfMemoryRow())) << run.out;
        EXPECT_EQ(test::FilesIn(dir.path()), kOldFileAlone)
            << "the old file replaced, or a file left beside it";
      }
      if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(refusals, 0);
  }
}

// A new file is made, and before any open file owns it the console's own
// first allocation fails: the handler removes the new file, and the old one
// stays.
TEST(DialogueAllocationFailure, BeforeTheRunRemovesTheUnfinishedNewFile) {
  TempDirectory dir;
  WriteOldFile(dir.path());
  const ChildRun run = RunDialogueIn(dir.path(), [] {
    if (CreateUnfinishedFile(".VIMO.INC.varlok-test").fd < 0) std::_Exit(121);
    test::FailAllocationsFrom(1, false);
  });
  ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
  ASSERT_NE(run.status, 121) << "the new file could not be made";
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(SharedAllocations()->failed, 1u);
  // Nothing of the dialogue was shown: the row alone.
  EXPECT_EQ(run.out, OutOfMemoryRow());
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(test::FilesIn(dir.path()), kOldFileAlone) << "the new file was left, or the old one replaced";
}

}  // namespace
}  // namespace varlok
