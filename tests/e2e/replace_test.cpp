// How the built program replaces its file. A run that fails in any way after
// "Working ......" (a shape error, a full disk, memory running out, a signal
// while the file is written, a closed output pipe) leaves a good old file
// byte for byte as it was, leaves no file where there was none, and leaves
// nothing beside it. A run that completes replaces the file, keeping its mode,
// its owner and a symbolic link to it; targets that cannot be written give
// their error and stay untouched; a FIFO, a device and a file whose directory
// takes no new entry are written as they are.
//
// The new file is watched with inotify: each failing run shows whether it was
// created beside the target and that it was removed again.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/child_wait.h"
#include "support/file_text.h"
#include "support/process_run.h"
#include "support/run_texts.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::kSceneHeader;
using test::ProcessOptions;
using test::ProcessResult;
using test::ReportRow;
using test::TempDirectory;
using test::WorkingLines;

// Answer files and the sizes of the files they write: the default dome's as
// the first user of this tool measured it; the others as the README's
// performance table gives them for the base name Big, and 3 bytes more for
// the one more letter of Vimo in each of the three declared names.
constexpr const char* kDefaultDome = "\n\n\n\n\n\n\n\n\n\n\n\n\n";
constexpr std::size_t kDefaultDomeBytes = 95'649;
constexpr const char* kDome50 = "\n\n\n\n50\n50\n\n\n\n\n\n\n\n";
constexpr std::size_t kDome50Bytes = 1'226'836 + 3;
constexpr const char* kDome200 = "\n\n\n\n200\n200\n\n\n\n\n\n\n\n";
constexpr std::size_t kDome200Bytes = 19'726'786 + 3;
constexpr const char* kPastCapacity = "\n\n\n\n500\n\n\n\n\n\n\n\n\n";
constexpr const char* kZeroSections = "\n\n\n\n0.4\n\n\n\n\n\n\n\n\n";

constexpr std::size_t kBlock = 128 << 10;  // the program's block
constexpr const char* kPauseHook = "VARLOK_TEST_PAUSE_BETWEEN_BLOCKS";

const std::regex& NewFileName() {
  static const std::regex name("\\.VIMO\\.INC\\.varlok-[A-Za-z0-9]{6}");
  return name;
}

// The names created in a directory, and the names that left it (removed or
// renamed away), from the start of the watch.
class DirectoryWatch {
 public:
  explicit DirectoryWatch(const fs::path& dir) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0 && inotify_add_watch(fd_, dir.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_FROM) < 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~DirectoryWatch() {
    if (fd_ >= 0) close(fd_);
  }
  DirectoryWatch(const DirectoryWatch&) = delete;
  DirectoryWatch& operator=(const DirectoryWatch&) = delete;

  bool watching() const { return fd_ >= 0; }

  // Takes in what happened so far.
  void Look() {
    alignas(inotify_event) char buffer[8192];
    for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        const std::string name = event->len > 0 ? std::string(event->name) : std::string();
        (event->mask & IN_CREATE ? created_ : gone_).push_back(name);
        at += sizeof(inotify_event) + event->len;
      }
    }
  }
  const std::vector<std::string>& created() const { return created_; }
  const std::vector<std::string>& gone() const { return gone_; }

 private:
  int fd_;
  std::vector<std::string> created_;
  std::vector<std::string> gone_;
};

// Checks that the directory saw exactly one new file, named as a new file of
// VIMO.INC is, and saw it go (or saw none when none was to be made).
void ExpectNewFileCameAndWent(DirectoryWatch& watch, bool made) {
  watch.Look();
  if (!made) {
    EXPECT_TRUE(watch.created().empty()) << "created " << watch.created().front();
    return;
  }
  ASSERT_EQ(watch.created().size(), 1u) << "expected one new file beside the target";
  const std::string& name = watch.created().front();
  EXPECT_TRUE(std::regex_match(name, NewFileName())) << name;
  EXPECT_NE(std::find(watch.gone().begin(), watch.gone().end(), name), watch.gone().end())
      << name << " was never removed";
}

// A good old VIMO.INC, written by a complete run in dir: its bytes.
std::string MakeGoodOldFile(const fs::path& dir) {
  const ProcessResult first = test::RunVarlokIn(dir, kDefaultDome);
  EXPECT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(first.files.count("VIMO.INC"), 1u);
  return first.files.count("VIMO.INC") ? first.files.at("VIMO.INC") : std::string();
}

ProcessOptions HeldBetweenBlocks(std::function<void(pid_t)> whenStopped) {
  ProcessOptions options;
  options.environment = {{kPauseHook, "1"}};
  options.whenStopped = std::move(whenStopped);
  return options;
}

// The signal given to the run when it stops between two blocks (the first
// time: it ends there).
ProcessOptions SignalledBetweenBlocks(int signalNumber) {
  return HeldBetweenBlocks([signalNumber](pid_t pid) { kill(pid, signalNumber); });
}

ProcessOptions WithFileSizeLimit(rlim_t limit) {
  ProcessOptions options;
  options.fileSizeLimit = limit;
  return options;
}

struct FailingRun {
  const char* name;
  const char* input;
  ProcessOptions options;
  std::string ending;  // how standard output ends; nothing for a run a signal ends
  int status;          // the exit status, or the signal that ends the run
  bool bySignal;
  bool makesNewFile;  // the run gets as far as the new file beside the target
};

void PrintTo(const FailingRun& run, std::ostream* out) { *out << run.name; }

std::vector<FailingRun> FailingRuns() {
  const std::string diskFull = WorkingLines() + ReportRow("Disk full", "0005:0002");
  return {
      {"SectionsPastCapacity",
       kPastCapacity,
       {},
       WorkingLines() + ReportRow("Subscript out of range", "0003:0001"),
       255,
       false,
       true},
      {"SectionsRoundedToZero",
       kZeroSections,
       {},
       WorkingLines() + ReportRow("Division by zero", "0003:0003"),
       255,
       false,
       true},
      {"DiskFullAtOnce", kDefaultDome, WithFileSizeLimit(0), diskFull, 255, false, true},
      {"DiskFullInTheHeaderBlock", kDefaultDome, WithFileSizeLimit(4096), diskFull, 255, false, true},
      {"DiskFullAfterOneBlock", kDome50, WithFileSizeLimit(kBlock), diskFull, 255, false, true},
      {"DiskFullOneBytePastABlock", kDome50, WithFileSizeLimit(kBlock + 1), diskFull, 255, false, true},
      {"DiskFullInALargeRun", kDome200, WithFileSizeLimit(3 * kBlock + 5), diskFull, 255, false, true},
      {"TerminatedBetweenBlocks", kDome50, SignalledBetweenBlocks(SIGTERM), "", SIGTERM, true, true},
      {"InterruptedBetweenBlocks", kDome50, SignalledBetweenBlocks(SIGINT), "", SIGINT, true, true},
      {"HungUpBetweenBlocks", kDome50, SignalledBetweenBlocks(SIGHUP), "", SIGHUP, true, true},
      {"OutputPipeClosed", kDefaultDome, ProcessOptions{.outputClosed = true}, "", SIGPIPE, true, false},
  };
}

class FailedRun : public ::testing::TestWithParam<FailingRun> {};

TEST_P(FailedRun, LeavesTheOldFileAsItWasAndNoFileWhereThereWasNone) {
  const FailingRun& c = GetParam();
  for (const bool oldFile : {true, false}) {
    SCOPED_TRACE(oldFile ? "over a good old file" : "with no file before");
    TempDirectory dir;
    const std::string old = oldFile ? MakeGoodOldFile(dir.path()) : std::string();
    if (oldFile) {
      ASSERT_EQ(old.size(), kDefaultDomeBytes);
    }
    DirectoryWatch watch(dir.path());
    ASSERT_TRUE(watch.watching()) << "no inotify here";
    const ProcessResult run = test::RunVarlokIn(dir.path(), c.input, c.options);
    EXPECT_EQ(run.exited, !c.bySignal) << (run.exited ? "exited " : "signal ") << run.status;
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(run.output.ends_with(c.ending))
        << run.output.substr(run.output.size() > 200 ? run.output.size() - 200 : 0);
    EXPECT_EQ(run.output.find("Elements Generated"), std::string::npos);
    if (oldFile) {
      EXPECT_EQ(run.entries, std::vector<std::string>{"VIMO.INC"});
      EXPECT_TRUE(run.files.count("VIMO.INC") && run.files.at("VIMO.INC") == old)
          << "the old file was changed";
    } else {
      EXPECT_EQ(run.entries, std::vector<std::string>{});
    }
    ExpectNewFileCameAndWent(watch, c.makesNewFile);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FailedRun, ::testing::ValuesIn(FailingRuns()),
                         [](const ::testing::TestParamInfo<FailingRun>& row) { return row.param.name; });

// The address space is cut to what the run holds at its first prompt and a
// margin, each margin larger than the last, until the run completes. On the way
// memory runs out in the dialogue, before the file's buffer and after the new
// file is made: "Out of memory" each time, and the old file stays.
TEST(Replace, MemoryRunningOutLeavesTheOldFile) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address-space limit leaves AddressSanitizer no room for its shadow memory";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "an address-space limit leaves AddressSanitizer no room for its shadow memory";
#endif
#endif
  int failedWithNewFile = 0;
  bool completed = false;
  for (rlim_t margin = 0; margin <= (64u << 20) && !completed; margin += 64 << 10) {
    SCOPED_TRACE("margin " + std::to_string(margin));
    TempDirectory dir;
    const std::string old = MakeGoodOldFile(dir.path());
    DirectoryWatch watch(dir.path());
    ASSERT_TRUE(watch.watching()) << "no inotify here";
    ProcessOptions options;
    options.atFirstPrompt = [margin](pid_t pid) {
      long pages = 0;
      std::ifstream("/proc/" + std::to_string(pid) + "/statm") >> pages;
      const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + margin;
      const rlimit cut{limit, limit};
      EXPECT_EQ(prlimit(pid, RLIMIT_AS, &cut, nullptr), 0);
    };
    const ProcessResult run = test::RunVarlokIn(dir.path(), kDome200, options);
    ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
    watch.Look();
    if (run.status == 0) {
      completed = true;
      EXPECT_EQ(run.files.at("VIMO.INC").size(), kDome200Bytes);
    } else {
      EXPECT_EQ(run.status, 255);
      EXPECT_TRUE(run.output.ends_with(ReportRow("Out of memory", "0001:0001"))) << run.output;
      EXPECT_TRUE(run.files.count("VIMO.INC") && run.files.at("VIMO.INC") == old)
          << "the old file was changed";
      failedWithNewFile += !watch.created().empty();
    }
    EXPECT_EQ(run.entries, std::vector<std::string>{"VIMO.INC"});
    for (const std::string& name : watch.created()) {
      EXPECT_NE(std::find(watch.gone().begin(), watch.gone().end(), name), watch.gone().end()) << name;
    }
  }
  EXPECT_TRUE(completed) << "no margin let the run complete";
  EXPECT_GT(failedWithNewFile, 0) << "memory never ran out after the new file was made";
}

// Held after every block: the new file beside the target holds exactly so
// many whole blocks each time, and the old file is untouched until the end.
TEST(Replace, EveryBlockGoesOutWholeWhileTheOldFileStays) {
  TempDirectory dir;
  const std::string old = MakeGoodOldFile(dir.path());
  std::size_t stops = 0;
  ProcessOptions options = HeldBetweenBlocks([&](pid_t) {
    ++stops;
    std::vector<fs::path> newFiles;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      if (std::regex_match(entry.path().filename().string(), NewFileName())) newFiles.push_back(entry.path());
    }
    ASSERT_EQ(newFiles.size(), 1u);
    EXPECT_EQ(fs::file_size(newFiles.front()), stops * kBlock) << "at stop " << stops;
    EXPECT_EQ(fs::file_size(dir / "VIMO.INC"), old.size()) << "at stop " << stops;
  });
  const ProcessResult run = test::RunVarlokIn(dir.path(), kDome200, options);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(stops, kDome200Bytes / kBlock);
  EXPECT_EQ(run.entries, std::vector<std::string>{"VIMO.INC"});
  EXPECT_EQ(run.files.at("VIMO.INC").size(), kDome200Bytes);
}

// The output's reader goes away while the file is written: the file is
// complete and in its place before the summary is shown, so the run that
// ends at the summary by SIGPIPE keeps the new file, whole.
TEST(Replace, OutputClosedWhileTheFileIsWrittenKeepsTheCompleteFile) {
  TempDirectory dir;
  MakeGoodOldFile(dir.path());
  ProcessOptions options = HeldBetweenBlocks([](pid_t) {});
  options.closeOutputWhenStopped = true;
  const ProcessResult run = test::RunVarlokIn(dir.path(), kDome50, options);
  EXPECT_FALSE(run.exited);
  EXPECT_EQ(run.status, SIGPIPE);
  EXPECT_EQ(run.entries, std::vector<std::string>{"VIMO.INC"});
  const std::string& file = run.files.at("VIMO.INC");
  EXPECT_EQ(file.size(), kDome50Bytes);
  EXPECT_TRUE(file.starts_with(kSceneHeader));
  EXPECT_TRUE(file.ends_with("}\r\n"));
}

mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

struct stat StatusOf(const fs::path& path) {
  struct stat status {};
  lstat(path.c_str(), &status);
  return status;
}

void ExpectCompleteDefaultDome(const std::string& file) {
  EXPECT_EQ(file.size(), kDefaultDomeBytes);
  EXPECT_TRUE(file.starts_with(kSceneHeader));
  EXPECT_TRUE(file.ends_with("}\r\n"));
}

// A replaced file keeps its mode (and, where root runs it, its owner and
// group); a new file gets 0666 less the umask.
TEST(Replace, ACompleteRunReplacesTheFileWithItsModeAndOwner) {
  TempDirectory dir;
  const fs::path target = dir / "VIMO.INC";
  std::ofstream(target) << "old";
  ASSERT_EQ(chmod(target.c_str(), 0604), 0);
  const passwd* nobody = getpwnam("nobody");
  const bool root = geteuid() == 0 && nobody != nullptr;
  if (root) {
    ASSERT_EQ(chown(target.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  }
  const ProcessResult run = test::RunVarlokIn(dir.path(), kDefaultDome, {.umask = 022});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.entries, std::vector<std::string>{"VIMO.INC"});
  ExpectCompleteDefaultDome(run.files.at("VIMO.INC"));
  EXPECT_EQ(ModeOf(target), 0604u);
  if (root) {
    EXPECT_EQ(StatusOf(target).st_uid, nobody->pw_uid);
    EXPECT_EQ(StatusOf(target).st_gid, nobody->pw_gid);
  }
  for (const mode_t mask : {mode_t{027}, mode_t{0}}) {
    TempDirectory fresh;
    const ProcessResult created = test::RunVarlokIn(fresh.path(), kDefaultDome, {.umask = mask});
    EXPECT_EQ(created.status, 0) << created.output;
    EXPECT_EQ(ModeOf(fresh / "VIMO.INC"), 0666u & ~mask) << "umask " << mask;
  }
}

// Who runs varlok where a directory's or a file's mode bits must hold: this
// user (no user to switch to), or nobody where the tests run as root.
struct OrdinaryUser {
  bool found = false;
  std::optional<uid_t> user;
};

OrdinaryUser FindOrdinaryUser() {
  if (geteuid() != 0) return {true, std::nullopt};
  if (const passwd* nobody = getpwnam("nobody")) return {true, nobody->pw_uid};
  return {};
}

bool NotStartedAsUser(const ProcessResult& run) {
  return run.exited && (run.status == 202 || run.status == 203);
}

bool Chattr(const fs::path& path, const char* flag) {
  return std::system(("chattr " + std::string(flag) + " '" + path.string() + "' 2>/dev/null").c_str()) == 0;
}

// A target that cannot be opened for writing: "Path/File access error" as
// ever, though the directory would take a new file, and the target untouched.
TEST(Replace, ATargetThatCannotBeWrittenGivesItsErrorAndStays) {
  const std::string ending = WorkingLines() + ReportRow("Path/File access error", "0005:0001");
  {
    SCOPED_TRACE("a read-only file");
    const OrdinaryUser ordinary = FindOrdinaryUser();
    if (!ordinary.found) {
      ADD_FAILURE() << "no ordinary user to run as";
    } else {
      TempDirectory dir;
      ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
      std::ofstream(dir / "VIMO.INC") << "old";
      ASSERT_EQ(chmod((dir / "VIMO.INC").c_str(), 0444), 0);
      const ProcessResult run = test::RunVarlokIn(dir.path(), kDefaultDome, {.user = ordinary.user});
      if (NotStartedAsUser(run)) GTEST_SKIP() << "varlok cannot be started as user nobody here";
      EXPECT_EQ(run.status, 255);
      EXPECT_TRUE(run.output.ends_with(ending)) << run.output;
      EXPECT_EQ(run.entries, std::vector<std::string>{"VIMO.INC"});
      EXPECT_EQ(run.files.at("VIMO.INC"), "old");
    }
  }
  {
    SCOPED_TRACE("a directory");
    TempDirectory dir;
    fs::create_directory(dir / "VIMO.INC");
    std::ofstream(dir / "VIMO.INC" / "inside") << "kept";
    const ProcessResult run = test::RunVarlokIn(dir.path(), kDefaultDome);
    EXPECT_EQ(run.status, 255);
    EXPECT_TRUE(run.output.ends_with(ending)) << run.output;
    EXPECT_EQ(run.entries, std::vector<std::string>{"VIMO.INC"});
    EXPECT_EQ(test::ReadFile(dir / "VIMO.INC" / "inside"), "kept");
  }
  {
    SCOPED_TRACE("an immutable file");
    TempDirectory dir;
    std::ofstream(dir / "VIMO.INC") << "old";
    if (geteuid() != 0 || !Chattr(dir / "VIMO.INC", "+i")) {
      GTEST_SKIP() << "chattr +i needs root and a file system that has the flag";
    }
    const ProcessResult run = test::RunVarlokIn(dir.path(), kDefaultDome);
    EXPECT_TRUE(Chattr(dir / "VIMO.INC", "-i"));
    EXPECT_EQ(run.status, 255);
    EXPECT_TRUE(run.output.ends_with(ending)) << run.output;
    EXPECT_EQ(run.entries, std::vector<std::string>{"VIMO.INC"});
    EXPECT_EQ(run.files.at("VIMO.INC"), "old");
  }
}

// A symbolic link keeps pointing where it pointed: the file it leads to is
// replaced (the new file made beside that one), or made where the link
// dangles; a failing run leaves that file as it was.
TEST(Replace, ALinkStaysALinkAndTheFileItLeadsToIsReplaced) {
  TempDirectory dir;
  fs::create_directory(dir / "scenes");
  std::ofstream(dir / "scenes" / "dome.inc") << "old";
  fs::create_symlink("scenes/dome.inc", dir / "VIMO.INC");
  DirectoryWatch scenes(dir / "scenes");
  const ProcessResult run = test::RunVarlokIn(dir.path(), kDefaultDome);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(fs::is_symlink(dir / "VIMO.INC"));
  EXPECT_EQ(fs::read_symlink(dir / "VIMO.INC"), "scenes/dome.inc");
  ExpectCompleteDefaultDome(test::ReadFile(dir / "scenes" / "dome.inc"));
  scenes.Look();
  ASSERT_EQ(scenes.created().size(), 1u);
  EXPECT_TRUE(
      std::regex_match(scenes.created().front(), std::regex("\\.dome\\.inc\\.varlok-[A-Za-z0-9]{6}")));

  const std::string complete = test::ReadFile(dir / "scenes" / "dome.inc");
  const ProcessResult failed = test::RunVarlokIn(dir.path(), kPastCapacity);
  EXPECT_EQ(failed.status, 255);
  EXPECT_TRUE(test::ReadFile(dir / "scenes" / "dome.inc") == complete) << "the linked file was changed";
  for (const auto& entry : fs::directory_iterator(dir / "scenes")) {
    EXPECT_EQ(entry.path().filename(), "dome.inc");
  }

  TempDirectory dangling;
  fs::create_directory(dangling / "scenes");
  fs::create_symlink("scenes/new.inc", dangling / "VIMO.INC");
  EXPECT_EQ(test::RunVarlokIn(dangling.path(), kDefaultDome).status, 0);
  EXPECT_EQ(fs::read_symlink(dangling / "VIMO.INC"), "scenes/new.inc");
  ExpectCompleteDefaultDome(test::ReadFile(dangling / "scenes" / "new.inc"));
}

// What a reader of the FIFO at path gets, until the writer closes it; nothing
// if no writer came and went by the deadline. The reader is open before the
// run starts, so the run's open does not wait.
class FifoReader {
 public:
  explicit FifoReader(const fs::path& path) : fd_(open(path.c_str(), O_RDONLY | O_NONBLOCK)) {
    if (fd_ >= 0) thread_ = std::thread([this] { Read(); });
  }
  ~FifoReader() {
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) close(fd_);
  }
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;

  std::optional<std::string> Bytes() {
    if (thread_.joinable()) thread_.join();
    return closed_ ? std::optional<std::string>(bytes_) : std::nullopt;
  }

 private:
  // Until a writer has opened it, the FIFO shows neither data nor a hang-up.
  void Read() {
    const test::Deadline deadline = test::DeadlineIn(test::kRunLimit);
    char buffer[65536];
    while (test::MillisecondsLeft(deadline) > 0) {
      pollfd readable{fd_, POLLIN, 0};
      if (poll(&readable, 1, std::min(test::MillisecondsLeft(deadline), 50)) <= 0) continue;
      const ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got > 0) bytes_.append(buffer, static_cast<std::size_t>(got));
      if (got == 0) {
        closed_ = true;
        return;
      }
    }
  }

  int fd_;
  std::thread thread_;
  std::string bytes_;
  bool closed_ = false;
};

// A FIFO, or a link to a character device, is written as it is.
TEST(Replace, AFifoOrADeviceIsWrittenAsItIs) {
  TempDirectory dir;
  ASSERT_EQ(mkfifo((dir / "VIMO.INC").c_str(), 0600), 0);
  FifoReader reader(dir / "VIMO.INC");
  const ProcessResult run = test::RunVarlokIn(dir.path(), kDefaultDome);
  EXPECT_EQ(run.status, 0) << run.output;
  const std::optional<std::string> bytes = reader.Bytes();
  ASSERT_TRUE(bytes) << "the FIFO was not written to its end";
  ExpectCompleteDefaultDome(*bytes);
  EXPECT_TRUE(fs::is_fifo(dir / "VIMO.INC"));
  EXPECT_EQ(run.entries, std::vector<std::string>{"VIMO.INC"});

  TempDirectory device;
  fs::create_symlink("/dev/null", device / "VIMO.INC");
  const ProcessResult nowhere = test::RunVarlokIn(device.path(), kDefaultDome);
  EXPECT_EQ(nowhere.status, 0) << nowhere.output;
  EXPECT_EQ(fs::read_symlink(device / "VIMO.INC"), "/dev/null");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(nowhere.entries, std::vector<std::string>{"VIMO.INC"});
}

// A directory that takes no new entry, or a sticky one (/tmp) where this user
// may not rename over the file, with the file itself writable: the file is
// written in place (the same file, its owner kept), as it always was, and a
// run that fails there leaves what it wrote.
TEST(Replace, WhereTheFileCannotBeReplacedItIsWrittenInPlace) {
  const OrdinaryUser ordinary = FindOrdinaryUser();
  if (!ordinary.found) GTEST_SKIP() << "running as root without a user nobody: no directory refuses root";
  const uid_t runner = ordinary.user.value_or(geteuid());
  struct Case {
    const char* name;
    mode_t directoryMode;
    bool targetOfTheRunner;  // else root's, writable for all
  };
  const Case cases[] = {{"a directory without write permission", 0555, true},
                        {"a sticky directory and another's file", 01777, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.targetOfTheRunner && geteuid() != 0) continue;  // needs a file of another user
    TempDirectory dir;
    const fs::path target = dir / "VIMO.INC";
    std::ofstream(target) << "old";
    ASSERT_EQ(chmod(target.c_str(), 0666), 0);
    if (c.targetOfTheRunner) {
      ASSERT_EQ(chown(target.c_str(), runner, static_cast<gid_t>(-1)), 0);
    }
    ASSERT_EQ(chmod(dir.path().c_str(), c.directoryMode), 0);
    const struct stat before = StatusOf(target);
    const ProcessResult run = test::RunVarlokIn(dir.path(), kDefaultDome, {.user = ordinary.user});
    if (NotStartedAsUser(run)) GTEST_SKIP() << "varlok cannot be started as user nobody here";
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.entries, std::vector<std::string>{"VIMO.INC"});
    ExpectCompleteDefaultDome(run.files.at("VIMO.INC"));
    EXPECT_EQ(StatusOf(target).st_ino, before.st_ino) << "not the same file";
    EXPECT_EQ(StatusOf(target).st_uid, before.st_uid);

    const ProcessResult failed = test::RunVarlokIn(dir.path(), kPastCapacity, {.user = ordinary.user});
    chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(failed.status, 255);
    EXPECT_EQ(failed.entries, std::vector<std::string>{"VIMO.INC"});
    EXPECT_EQ(failed.files.at("VIMO.INC"), kSceneHeader);
  }
}

}  // namespace
}  // namespace varlok
