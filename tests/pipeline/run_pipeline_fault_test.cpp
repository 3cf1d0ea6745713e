// The failures only a forced one shows (fault_seam/): the whole process, as
// main runs it, in a child, with the nth allocation failing, with no thread
// to be had, with the cut list's measuring running out of memory. Each run
// either completes (status 0, the same files and output as a run without
// the failure) or is refused cleanly ("varlok: Out of memory", status 1, the
// old files as they were, nothing left beside them); none crashes.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/process_main.h"
#include "fault_seam/fault_seam.h"
#include "support/argument_run.h"
#include "support/child_run.h"
#include "support/file_text.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::ChildRun;
using test::TempDirectory;

constexpr const char* kOutOfMemory = "varlok: Out of memory\n";

// What a child tells the test besides its status, in memory shared with it.
struct ChildReport {
  bool temporaryAtFailure;  // a new file stood beside the target at the first failing allocation
  std::size_t counted;
  std::size_t failed;
};

ChildReport* SharedReport() {
  static ChildReport* const report = static_cast<ChildReport*>(
      ::mmap(nullptr, sizeof(ChildReport), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  return report;
}

// Called at the first failing allocation, in the run's directory: whether a
// new file stands there. Reads the directory without operator new.
void NoteTemporary() {
  DIR* const dir = ::opendir(".");
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strstr(entry->d_name, ".varlok-") != nullptr) SharedReport()->temporaryAtFailure = true;
  }
  ::closedir(dir);
}

// Runs the process in dir with the arguments, after arm() in the child.
ChildRun RunProcessIn(const fs::path& dir, const std::vector<std::string>& arguments,
                      const std::function<void()>& arm) {
  std::vector<std::string> words = {"varlok"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  *SharedReport() = {};
  return test::RunInChild([&] {
    if (::chdir(dir.c_str()) != 0) return 120;
    test::WhenAllocationFails(NoteTemporary);
    arm();
    const int status = ProcessMain(static_cast<int>(words.size()), argv.data());
    SharedReport()->counted = test::AllocationsCounted();
    SharedReport()->failed = test::AllocationsFailed();
    return status;
  });
}

void WriteOldFiles(const fs::path& dir, const std::vector<std::string>& names) {
  for (const std::string& name : names)
    std::ofstream(dir / name, std::ios::binary) << "old " << name << "\r\n";
}

std::string OldText(const std::string& name) { return "old " + name + "\r\n"; }

// A run's files and output without any failure.
struct Reference {
  std::map<std::string, std::string> files;
  std::string out;
  std::string err;  // the summary, when a printed cut list is standard output
};

Reference ReferenceRun(const std::vector<std::string>& arguments) {
  TempDirectory dir;
  const ChildRun run = RunProcessIn(dir.path(), arguments, [] {});
  EXPECT_TRUE(run.exited && run.status == 0) << run.err;
  return {test::FilesIn(dir.path()), run.out, run.err};
}

// A refused run leaves each file as it was; files written before the one
// that failed (the include file before its scene or its sheet) are complete.
void ExpectCleanRefusal(const ChildRun& run, const fs::path& dir, const std::vector<std::string>& names,
                        const Reference& reference) {
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, kOutOfMemory);
  EXPECT_TRUE(run.out.empty()) << run.out.size() << " bytes of output";
  const std::map<std::string, std::string> files = test::FilesIn(dir);
  EXPECT_EQ(files.size(), names.size()) << "something was left beside the files";
  bool oldSoFar = false;
  for (const std::string& name : names) {
    ASSERT_TRUE(files.count(name)) << name;
    const bool old = files.at(name) == OldText(name);
    EXPECT_TRUE(old || (!oldSoFar && files.at(name) == reference.files.at(name)))
        << name << " is neither old nor complete";
    oldSoFar = oldSoFar || old;
  }
  EXPECT_TRUE(oldSoFar) << "the refused run replaced every file";
}

void ExpectCompleteRun(const ChildRun& run, const fs::path& dir, const Reference& reference) {
  EXPECT_EQ(run.err, reference.err);
  // Compared whole, reported by size: the files run to megabytes.
  EXPECT_TRUE(run.out == reference.out) << run.out.size() << " bytes of output, not " << reference.out.size();
  EXPECT_TRUE(test::FilesIn(dir) == reference.files)
      << "the files differ from those of a run without the failure";
}

struct Kind {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<std::string> files;  // in the order the run writes them
};

// Every failing allocation of a run, one run each: the nth alone, or the nth
// and every one after it (memory gone for good). On the way the failures
// come before the command line is read, before and after each new file is
// made, between its making and its registration as an open file, while the
// cut list is measured and laid out and after the files are in place.
TEST(AllocationFailure, EveryOneEndsTheRunCompleteOrCleanlyRefused) {
  const std::vector<Kind> kinds = {
      {"include", {"--rings", "10"}, {"VIMO.INC"}},
      {"cut list", {"--cut-list"}, {"VIMO.INC"}},
      {"scene", {"--scene"}, {"VIMO.INC", "VIMO.POV"}},
      {"sheet", {"--cut-list=svg"}, {"VIMO.INC", "VIMO.SVG"}},
      // A small dome: the workbook takes an allocation for nearly every line, each failed in a run of its
      // own.
      {"workbook", {"--rings", "2", "--sectors", "4", "--cut-list=html"}, {"VIMO.INC", "VIMO.HTML"}},
      {"glb", {"--format", "glb"}, {"VIMO.GLB"}},
      {"raw as given", {"--raw", "--no-links", "--no-nodes", "--output", "old.raw"}, {"old.raw"}},
  };
  for (const Kind& kind : kinds) {
    const Reference reference = ReferenceRun(kind.arguments);
    for (const bool everyOneAfter : {true, false}) {
      SCOPED_TRACE(std::string(kind.name) + (everyOneAfter ? ", from the nth on" : ", the nth alone"));
      int refusals = 0;
      int refusalsWithNewFile = 0;
      int completed = 0;
      for (std::size_t nth = 1;; ++nth) {
        SCOPED_TRACE("allocation " + std::to_string(nth));
        TempDirectory dir;
        WriteOldFiles(dir.path(), kind.files);
        const ChildRun run =
            RunProcessIn(dir.path(), kind.arguments, [&] { test::FailAllocationsFrom(nth, everyOneAfter); });
        ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
        const ChildReport report = *SharedReport();
        if (run.status == 0) {
          ExpectCompleteRun(run, dir.path(), reference);
          ++completed;
          if (report.failed == 0) break;  // past the run's last allocation
        } else {
          ExpectCleanRefusal(run, dir.path(), kind.files, reference);
          ++refusals;
          refusalsWithNewFile += report.temporaryAtFailure;
        }
        if (::testing::Test::HasFailure()) return;
      }
      EXPECT_GT(refusals, 0);
      EXPECT_GT(refusalsWithNewFile, 0) << "no allocation failed while a new file stood beside the target";
      EXPECT_GT(completed, 0);
    }
  }
}

// Shared by the runs of a large cut list, which is measured on a thread of its own.
const std::vector<std::string> kLargeCutList = {"--rings",    "100",      "--sectors", "100",
                                                "--cut-list", "--output", "OLD.INC"};

// Without a thread the list is measured on the run's own thread: the same
// file, the same list.
TEST(ThreadStartFailure, TheListIsMeasuredOnTheRunsThread) {
  const Reference reference = ReferenceRun(kLargeCutList);
  // The counts of a dome of 100 rings of 100 sectors: 100 x 100 links along
  // the rings, as many rising, 100 x 100 nodes and the apex, two panes a
  // cell below the top ring and the cap's 100.
  ASSERT_EQ(reference.err, "Elements Generated: Links=20,000 Nodes=10,001 Panes= 19900\n");
  ASSERT_TRUE(reference.out.starts_with("Cut list\n")) << reference.out.substr(0, 200);
  TempDirectory dir;
  WriteOldFiles(dir.path(), {"OLD.INC"});
  bool refused = false;
  const ChildRun run = RunProcessIn(dir.path(), kLargeCutList, [&] {
    refused = test::RefuseThreadStarts();
    if (!refused) std::_Exit(77);
    try {
      std::thread([] {}).join();
      std::_Exit(78);  // the seam let a thread start
    } catch (const std::system_error&) {
    }
  });
  if (run.exited && run.status == 77) GTEST_SKIP() << "no system call filter here (seccomp)";
  ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
  ASSERT_NE(run.status, 78) << "a thread started under the seam";
  EXPECT_EQ(run.status, 0) << run.err;
  ExpectCompleteRun(run, dir.path(), reference);
}

// A large geodesic dome, whose points are worked out on threads of their own.
const std::vector<std::string> kLargeGeodesic = {"--geodesic", "40",       "--fraction",
                                                 "sphere",     "--output", "OLD.INC"};

// Without threads the points are worked out on the run's own: the same file.
TEST(ThreadStartFailure, TheGeodesicPointsAreWorkedOutOnTheRunsThread) {
  const Reference reference = ReferenceRun(kLargeGeodesic);
  // A 40V sphere: 30 x 40^2 links, 10 x 40^2 + 2 nodes, 20 x 40^2 panes.
  ASSERT_EQ(reference.out, "Elements Generated: Links=48,000 Nodes=16,002 Panes= 32000\n");
  TempDirectory dir;
  WriteOldFiles(dir.path(), {"OLD.INC"});
  bool refused = false;
  const ChildRun run = RunProcessIn(dir.path(), kLargeGeodesic, [&] {
    refused = test::RefuseThreadStarts();
    if (!refused) std::_Exit(77);
  });
  if (run.exited && run.status == 77) GTEST_SKIP() << "no system call filter here (seccomp)";
  ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
  EXPECT_EQ(run.status, 0) << run.err;
  ExpectCompleteRun(run, dir.path(), reference);
}

struct ThreadRun {
  std::string name;
  std::vector<std::string> arguments;
};

void PrintTo(const ThreadRun& run, std::ostream* os) { *os << run.name; }

class ThreadFailure : public ::testing::TestWithParam<ThreadRun> {};

// A thread of the run (the cut list's measuring, a geodesic dome's points)
// runs out of memory: the run fails with the old file in place, whether the
// file is written before the thread ends or after.
TEST_P(ThreadFailure, FailsTheRunAndKeepsTheOldFile) {
  TempDirectory dir;
  WriteOldFiles(dir.path(), {"OLD.INC"});
  const ChildRun run =
      RunProcessIn(dir.path(), GetParam().arguments, [] { test::FailAllocationsOffThisThread(); });
  ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
  EXPECT_GT(SharedReport()->failed, 0u) << "no allocation failed off the run's thread";
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, kOutOfMemory);
  EXPECT_TRUE(run.out.empty()) << run.out.size() << " bytes of output";
  EXPECT_TRUE(test::FilesIn(dir.path()) ==
              (std::map<std::string, std::string>{{"OLD.INC", OldText("OLD.INC")}}))
      << "OLD.INC was replaced, or something was left beside it";
}

INSTANTIATE_TEST_SUITE_P(Threads, ThreadFailure,
                         ::testing::Values(ThreadRun{"CutListMeasuring", kLargeCutList},
                                           ThreadRun{"GeodesicPoints", kLargeGeodesic}),
                         [](const ::testing::TestParamInfo<ThreadRun>& row) { return row.param.name; });

}  // namespace
}  // namespace varlok
