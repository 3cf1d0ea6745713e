// The built program under an address-space limit (RLIMIT_AS, as `prlimit
// --as` sets it), swept from below what the program needs to start to well
// past what each output needs, for every output kind over an old file: each
// run completes (status 0, the files and output of a run without the limit)
// or is refused cleanly (status 1, "varlok: Out of memory", the old files as
// they were, nothing left beside them); none ends by a signal. A limit at
// which the program cannot even start (`--version` fails there too) is
// counted apart. The cut-list kinds are large enough to be measured on a
// thread of their own, so that the limits where that thread cannot start,
// and where its memory runs out, are swept too.

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/argument_run.h"
#include "support/child_run.h"
#include "support/sanitizers.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::ChildRun;
using test::TempDirectory;

constexpr rlim_t kStep = 256 << 10;
constexpr rlim_t kLowest = 1 << 20;  // the program does not start below some 2 MB
// Past the limit where the measuring thread's 8 MiB stack and the run's
// memory are had (some 15 MB), by more than that stack.
constexpr rlim_t kHighest = 28 << 20;
// Kinds swept side by side, each in its own directories.
constexpr int kWorkers = 4;

// Exit statuses of a child that did not get as far as the program.
constexpr int kNoDirectory = 120;
constexpr int kNoExec = 121;

ChildRun RunUnder(const fs::path& dir, const std::vector<std::string>& arguments,
                  std::optional<rlim_t> limit) {
  const test::Command command(VARLOK_BINARY, arguments);
  return test::RunInChild([&] {
    if (::chdir(dir.c_str()) != 0) return kNoDirectory;
    if (limit) {
      const rlimit cut{*limit, *limit};
      if (::setrlimit(RLIMIT_AS, &cut) != 0) return kNoExec;
    }
    command.Exec();
    return kNoExec;
  });
}

// Whether the program starts at all under the limit.
bool Starts(rlim_t limit) {
  TempDirectory dir;
  const ChildRun run = RunUnder(dir.path(), {"--version"}, limit);
  return run.exited && run.status == 0 && run.out.starts_with("varlok ");
}

// The new files made in a directory, seen as they are created.
class NewFileWatch {
 public:
  explicit NewFileWatch(const fs::path& dir) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) ::inotify_add_watch(fd_, dir.c_str(), IN_CREATE);
  }
  ~NewFileWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  NewFileWatch(const NewFileWatch&) = delete;
  NewFileWatch& operator=(const NewFileWatch&) = delete;
  bool SawNewFile() {
    alignas(inotify_event) char buffer[8192];
    bool seen = false;
    for (ssize_t got; fd_ >= 0 && (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0 && std::string(event->name).find(".varlok-") != std::string::npos) seen = true;
        at += sizeof(inotify_event) + event->len;
      }
    }
    return seen;
  }

 private:
  int fd_;
};

struct Kind {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<std::string> files;  // in the order the run writes them
  // Whether the run takes enough memory once its new file is made (texts,
  // tables) that some limit of the sweep runs out there. The mesh files take
  // a small table (the ASCII STL's last vertex texts) or a short text at
  // most, written straight from the structure: a limit may never fall there.
  bool takesMemoryPastNewFile = true;
};

std::string OldText(const std::string& name) { return "old " + name + "\r\n"; }

struct Tally {
  int tried = 0;
  int notStarted = 0;
  int refused = 0;
  int refusedAfterNewFile = 0;
  int completed = 0;
  int crashed = 0;
  int temporariesLeft = 0;
};

TEST(MemoryLimit, EveryOutputCompletesOrIsRefusedCleanly) {
  // The sanitizers (and valgrind) reserve far more address space than any
  // limit here: the program would not start under one.
  if (test::UnderAddressSanitizer())
    GTEST_SKIP() << "AddressSanitizer needs more address space than any limit here";
  if (!Starts(kHighest))
    GTEST_SKIP() << "the program does not start under a limit of 28 MiB (sanitized or under valgrind?)";

  const std::vector<std::string> large = {"--rings", "100", "--sectors", "100"};
  const auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), large.begin(), large.end());
    return more;
  };
  const std::vector<Kind> kinds = {
      {"include", with({}), {"VIMO.INC"}},
      {"raw", with({"--raw", "--no-links", "--no-nodes"}), {"VIMO.RAW"}},
      {"obj", with({"--format", "obj"}), {"VIMO.OBJ"}, false},
      {"off", with({"--format", "off"}), {"VIMO.OFF"}, false},
      {"ply", with({"--format", "ply"}), {"VIMO.PLY"}, false},
      {"stl", with({"--format", "stl"}), {"VIMO.STL"}, false},
      {"stl-binary", with({"--format", "stl-binary"}), {"VIMO.STL"}, false},
      {"glb", with({"--format", "glb"}), {"VIMO.GLB"}, false},
      {"cut list text", with({"--cut-list"}), {"VIMO.INC"}},
      {"cut list csv", with({"--cut-list=csv"}), {"VIMO.INC"}},
      {"cut list json", with({"--cut-list=json", "--output", "old.inc"}), {"old.inc"}},
      {"sheet (svg)", with({"--cut-list=svg"}), {"VIMO.INC", "VIMO.SVG"}},
      {"scene", with({"--scene"}), {"VIMO.INC", "VIMO.POV"}},
      {"scene and sheet", with({"--scene", "--cut-list=svg"}), {"VIMO.INC", "VIMO.POV", "VIMO.SVG"}},
  };

  std::vector<rlim_t> limits;
  std::vector<bool> starts;
  for (rlim_t limit = kLowest; limit <= kHighest; limit += kStep) {
    limits.push_back(limit);
    starts.push_back(Starts(limit));
  }

  std::vector<Tally> tallies(kinds.size());
  const auto sweep = [&](const Kind& kind, Tally& tally) {
    SCOPED_TRACE(kind.name);
    TempDirectory referenceDir;
    const ChildRun reference = RunUnder(referenceDir.path(), kind.arguments, std::nullopt);
    ASSERT_TRUE(reference.exited && reference.status == 0) << reference.err;
    const std::map<std::string, std::string> referenceFiles = test::FilesIn(referenceDir.path());
    for (std::size_t i = 0; i < limits.size() && !::testing::Test::HasFailure(); ++i) {
      SCOPED_TRACE("limit " + std::to_string(limits[i]));
      ++tally.tried;
      if (!starts[i]) {
        ++tally.notStarted;
        continue;
      }
      TempDirectory dir;
      for (const std::string& name : kind.files) std::ofstream(dir / name, std::ios::binary) << OldText(name);
      NewFileWatch watch(dir.path());
      const ChildRun run = RunUnder(dir.path(), kind.arguments, limits[i]);
      const std::map<std::string, std::string> files = test::FilesIn(dir.path());
      for (const auto& [name, bytes] : files)
        tally.temporariesLeft += name.find(".varlok-") != std::string::npos;
      if (!run.exited || run.status == 134) {
        ++tally.crashed;
        ADD_FAILURE() << "ended by signal " << run.status << ": " << run.err;
      } else if (run.status == kNoExec) {
        ++tally.notStarted;
      } else if (run.status == 0) {
        ++tally.completed;
        EXPECT_EQ(run.err, reference.err);  // the summary, when a printed cut list is standard output
        // Compared whole, reported by size: the files run to megabytes.
        EXPECT_TRUE(run.out == reference.out)
            << run.out.size() << " bytes of output, not " << reference.out.size();
        EXPECT_TRUE(files == referenceFiles) << "the files differ from those of a run without the limit";
      } else {
        ++tally.refused;
        tally.refusedAfterNewFile += watch.SawNewFile();
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "varlok: Out of memory\n");
        EXPECT_TRUE(run.out.empty()) << run.out.size() << " bytes of output";
        // Each file as it was; only one written before the file that failed
        // (the include file before its scene or sheet) may be complete.
        bool oldSoFar = false;
        for (const std::string& name : kind.files) {
          const bool old = files.count(name) && files.at(name) == OldText(name);
          EXPECT_TRUE(old || (!oldSoFar && files.count(name) && files.at(name) == referenceFiles.at(name)))
              << name << " is neither old nor complete";
          oldSoFar = oldSoFar || old;
        }
        EXPECT_TRUE(oldSoFar) << "the refused run replaced every file";
      }
    }
    EXPECT_EQ(tally.temporariesLeft, 0);
    if (::testing::Test::HasFailure()) return;  // the sweep was cut short
    EXPECT_GT(tally.refused, 0);
    if (kind.takesMemoryPastNewFile) {
      EXPECT_GT(tally.refusedAfterNewFile, 0) << "memory never ran out once the new file was made";
    }
    EXPECT_GT(tally.completed, 0);
  };
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&] {
      for (std::size_t k; (k = next++) < kinds.size();) sweep(kinds[k], tallies[k]);
    });
  }
  for (std::thread& worker : workers) worker.join();

  std::printf(
      "Address-space limits %llu KiB to %llu KiB in steps of %llu KiB; '--rings 100 --sectors 100', an old "
      "file at each target\n",
      static_cast<unsigned long long>(kLowest >> 10), static_cast<unsigned long long>(kHighest >> 10),
      static_cast<unsigned long long>(kStep >> 10));
  std::printf("%-16s %6s %11s %8s %16s %9s %8s %12s\n", "output", "limits", "not started", "refused",
              "refused past new", "complete", "crashes", "temporaries");
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const Tally& t = tallies[k];
    std::printf("%-16s %6d %11d %8d %16d %9d %8d %12d\n", kinds[k].name, t.tried, t.notStarted, t.refused,
                t.refusedAfterNewFile, t.completed, t.crashed, t.temporariesLeft);
  }
}

}  // namespace
}  // namespace varlok
