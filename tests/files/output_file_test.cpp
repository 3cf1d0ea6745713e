// The output file on a real file system: names refused before anything is
// created, every creation and writing failure mapped to its error, a regular
// file replaced only by a complete new one (its mode and links kept), other
// targets written as they are, and every write but the last one whole block.

#include "files/output_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "base/fatal_error.h"
#include "base/open_files.h"
#include "files/file_name.h"
#include "files/file_sites.h"
#include "files/link_chain.h"
#include "support/child_run.h"
#include "support/child_wait.h"
#include "support/file_text.h"
#include "support/run_ends.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;
using test::TempDirectory;

TEST(FileNameChecks, RefusedNamesEndTheRunBeforeAnythingIsCreated) {
  struct Case {
    std::string name;
    uint16_t error;  // 0: accepted
    FatalSite site;
  };
  constexpr FatalSite kAccepted{};
  const Case cases[] = {
      {"VIMO.INC", 0, kAccepted},
      {"A B.INC", 0, kAccepted},
      {"DIR\\X.INC", 0, kAccepted},  // "\" separates directories
      {"../X.INC", 0, kAccepted},
      {"./X.INC", 0, kAccepted},
      {"V.X.INC", ErrorNumber::BadFileName, FileSite::NameDot},  // a second "." in one part
      {"D.V\\X.INC", 0, kAccepted},                              // "\" ends a part for the dots too
      {"D\\V.X.INC", ErrorNumber::BadFileName, FileSite::NameDot},
      {"V.X.INC+", ErrorNumber::BadFileName, FileSite::NameCharacter},  // characters before dots
      {"A+B.INC", ErrorNumber::BadFileName, FileSite::NameCharacter},
      {"A,B.INC", ErrorNumber::BadFileName, FileSite::NameCharacter},
      {"A;B.INC", ErrorNumber::BadFileName, FileSite::NameCharacter},
      {"A<B.INC", ErrorNumber::BadFileName, FileSite::NameCharacter},
      {"A=B.INC", ErrorNumber::BadFileName, FileSite::NameCharacter},
      {"A>B.INC", ErrorNumber::BadFileName, FileSite::NameCharacter},
      {"A[B.INC", ErrorNumber::BadFileName, FileSite::NameCharacter},
      {"A]B.INC", ErrorNumber::BadFileName, FileSite::NameCharacter},
      {"A|B.INC", ErrorNumber::BadFileName, FileSite::NameCharacter},
      {"A\"B.INC", ErrorNumber::BadFileName, FileSite::NameCharacter},
      {"AB:.INC", ErrorNumber::BadFileName, FileSite::NameCharacter},
      {std::string("A\x1F"
                   "B.INC"),
       ErrorNumber::BadFileName, FileSite::NameCharacter},
      {"C:VIMO.INC", ErrorNumber::DeviceUnavailable, FileSite::NameDrive},  // no drive letters here
      {"C:\\X.INC", ErrorNumber::DeviceUnavailable, FileSite::NameDrive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.error == 0) {
      EXPECT_FALSE(test::RunEndOf([&] { CheckedFilePath(c.name); }));
    } else {
      EXPECT_RUN_ENDS(CheckedFilePath(c.name), c.error, c.site);
    }
  }
  EXPECT_EQ(CheckedFilePath("A\\B\\C.INC"), "A/B/C.INC");
}

// Run in a current directory that another program removed: a name relative
// to it is "Device unavailable", an absolute one is still checked as a name.
TEST(FileNameChecks, RemovedCurrentDirectoryIsDeviceUnavailable) {
  TempDirectory dir;
  const int home = open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(home, 0);
  const fs::path gone = dir.path() / "gone";
  ASSERT_TRUE(fs::create_directory(gone));
  ASSERT_EQ(chdir(gone.c_str()), 0);
  ASSERT_EQ(rmdir(gone.c_str()), 0);
  const auto relative = test::RunEndOf([] { CheckedFilePath("VIMO.INC"); });
  const auto below = test::RunEndOf([] { CheckedFilePath("SUB\\VIMO.INC"); });
  const auto absolute = test::RunEndOf([&] { CheckedFilePath(dir / "VIMO.INC"); });
  std::string backslashed = (dir / "VIMO.INC").string();
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  const auto absoluteWithBackslashes = test::RunEndOf([&] { CheckedFilePath(backslashed); });
  ASSERT_EQ(fchdir(home), 0);
  close(home);
  EXPECT_TRUE(test::RunEndsWith(relative, ErrorNumber::DeviceUnavailable, FileSite::CurrentDirectory));
  EXPECT_TRUE(test::RunEndsWith(below, ErrorNumber::DeviceUnavailable, FileSite::CurrentDirectory));
  EXPECT_FALSE(absolute);
  EXPECT_FALSE(absoluteWithBackslashes) << backslashed;
}

// The user the tests that need another user's files run as: nobody, where
// they run as root.
const passwd* OtherUser() { return geteuid() == 0 ? getpwnam("nobody") : nullptr; }

// Runs body in a child as user, with group as its one supplementary group:
// whether body returned 0.
bool RunsAs(const passwd& user, gid_t group, const std::function<bool()>& body) {
  const test::ChildRun run = test::RunInChild([&] {
    if (setgroups(1, &group) != 0 || setgid(user.pw_gid) != 0 || setuid(user.pw_uid) != 0) return 2;
    return body() ? 0 : 1;
  });
  EXPECT_TRUE(run.exited) << "status " << run.status << ": " << run.err;
  return run.exited && run.status == 0;
}

// A current directory this user may not look into holds no new file either.
TEST(FileNameChecks, ACurrentDirectoryThatCannotBeLookedAtIsDeviceUnavailable) {
  TempDirectory dir;
  const fs::path closed = dir / "closed";
  ASSERT_TRUE(fs::create_directory(closed));
  ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
  const passwd* other = OtherUser();
  if (geteuid() == 0 && other == nullptr)
    GTEST_SKIP() << "root looks into every directory, and there is no user nobody";
  if (other != nullptr) {
    ASSERT_EQ(chown(closed.c_str(), other->pw_uid, other->pw_gid), 0);
  }
  const auto endsWithDeviceUnavailable = [&] {
    if (chdir(closed.c_str()) != 0 || chmod(".", 0) != 0) return false;
    const auto ended = test::RunEndOf([] { CheckedFilePath("VIMO.INC"); });
    return static_cast<bool>(
        test::RunEndsWith(ended, ErrorNumber::DeviceUnavailable, FileSite::CurrentDirectory));
  };
  if (other != nullptr) {
    EXPECT_TRUE(RunsAs(*other, other->pw_gid, endsWithDeviceUnavailable));
  } else {
    EXPECT_TRUE(test::RunInChild([&] { return endsWithDeviceUnavailable() ? 0 : 1; }).status == 0);
  }
  chmod(closed.c_str(), 0700);
}

// Everything in the directory, by name, in order.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool IsTemporaryOf(const std::string& entry, const std::string& name) {
  return std::regex_match(entry, std::regex("\\." + name + "\\.varlok-[A-Za-z0-9]{6}"));
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

TEST(OutputFile, WritesLinesWithCrLfAndReplacesAnOldFile) {
  TempDirectory dir;
  WriteText(dir / "OLD.INC", "a much longer former content that must disappear\n");
  OutputFile file(dir / "OLD.INC");
  file.Put("first");
  file.EndLine();
  file.EndLine();
  file.Put("last");
  file.EndLine();
  file.Close();
  file.Close();  // a second close does nothing
  EXPECT_EQ(ReadFile(dir / "OLD.INC"), "first\r\n\r\nlast\r\n");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"OLD.INC"});
}

TEST(OutputFile, LargeOutputIsWrittenWhole) {
  TempDirectory dir;
  OutputFile file(dir / "BIG.INC");
  const std::string line(83, 'x');
  for (int i = 0; i < 50000; ++i) {
    file.Put(line);
    file.EndLine();
  }
  file.Close();
  EXPECT_EQ(fs::file_size(dir / "BIG.INC"), 50000u * 85u);
}

// While the file is written the target stays as it was; a new file beside it,
// named after it, takes the bytes and then the target's place, with the
// target's mode. A file that was not there gets 0666 less the umask.
TEST(OutputFile, TheTargetStaysAsItWasUntilTheNewFileIsComplete) {
  TempDirectory dir;
  const fs::path target = dir / "VIMO.INC";
  WriteText(target, "old");
  ASSERT_EQ(chmod(target.c_str(), 0604), 0);
  const mode_t savedMask = umask(027);
  {
    OutputFile file(target);
    file.Put(std::string(OutputFile::kBlockSize + 10, 'n'));  // one block goes to the file
    EXPECT_EQ(ReadFile(target), "old");
    const std::vector<std::string> entries = Entries(dir.path());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(IsTemporaryOf(entries[0], "VIMO\\.INC")) << entries[0];
    EXPECT_EQ(fs::file_size(dir / entries[0]), OutputFile::kBlockSize);
    file.Close();
  }
  EXPECT_EQ(ReadFile(target), std::string(OutputFile::kBlockSize + 10, 'n'));
  EXPECT_EQ(ModeOf(target), 0604u);
  {
    OutputFile file(dir / "NEW.INC");
    file.Put("new");
    file.Close();
  }
  umask(savedMask);
  EXPECT_EQ(ModeOf(dir / "NEW.INC"), 0640u);
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"NEW.INC", "VIMO.INC"}));
}

// Replaced by a user who may not give the file its owner: the new file is
// that user's, with the old file's mode, and its group where the user is in it.
TEST(OutputFile, AnOwnerThatCannotBeGivenLeavesTheGroupAndTheMode) {
  const passwd* other = OtherUser();
  if (other == nullptr) GTEST_SKIP() << "needs root, to make a file of another user, and a user nobody";
  constexpr gid_t kGroup = 4321;  // not nobody's own group
  TempDirectory dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  const fs::path target = dir / "VIMO.INC";
  WriteText(target, "old");
  ASSERT_EQ(chown(target.c_str(), 0, kGroup), 0);
  ASSERT_EQ(chmod(target.c_str(), 0664), 0);  // writable for the group
  EXPECT_TRUE(RunsAs(*other, kGroup, [&] {
    return !test::RunEndOf([&] {
      OutputFile file(target);
      file.Put("new");
      file.Close();
    });
  }));
  EXPECT_EQ(ReadFile(target), "new");
  struct stat status {};
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, other->pw_uid);
  EXPECT_EQ(status.st_gid, kGroup);
  EXPECT_EQ(status.st_mode & 07777, 0664u);
}

// In a sticky directory (as /tmp) the file is replaced through a new one
// where this user may rename over it: as root, as the file's owner, or as the
// directory's.
TEST(OutputFile, AStickyDirectoryLetsItsOwnerTheFilesOwnerAndRootReplaceTheFile) {
  const passwd* other = OtherUser();
  if (other == nullptr) GTEST_SKIP() << "needs root, to make files of two users, and a user nobody";
  const uid_t nobody = other->pw_uid;
  const struct {
    const char* name;
    uid_t directoryOwner;
    uid_t fileOwner;
    bool asNobody;  // else as root
  } cases[] = {{"root, another user's file in another user's directory", nobody, nobody, false},
               {"the file's owner", 0, nobody, true},
               {"the directory's owner", nobody, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
    const fs::path sticky = dir / "sticky";
    ASSERT_TRUE(fs::create_directory(sticky));
    ASSERT_EQ(chown(sticky.c_str(), c.directoryOwner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(chmod(sticky.c_str(), 01777), 0);
    const fs::path target = sticky / "VIMO.INC";
    WriteText(target, "old");
    ASSERT_EQ(chown(target.c_str(), c.fileOwner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(chmod(target.c_str(), 0666), 0);
    struct stat before {};
    ASSERT_EQ(stat(target.c_str(), &before), 0);
    const auto replace = [&] {
      return !test::RunEndOf([&] {
        OutputFile file(target);
        file.Put("new");
        file.Close();
      });
    };
    EXPECT_TRUE(c.asNobody ? RunsAs(*other, other->pw_gid, replace) : replace());
    struct stat after {};
    ASSERT_EQ(stat(target.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place, not replaced";
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(Entries(sticky), std::vector<std::string>{"VIMO.INC"});
  }
}

TEST(OutputFile, CreationFailuresNameTheirError) {
  TempDirectory dir;
  fs::create_directory(dir / "VIMO.INC");
  { std::ofstream plain(dir / "PLAIN"); }
  fs::create_directory(dir / "LOCKED");
  fs::permissions(dir / "LOCKED", fs::perms::owner_read | fs::perms::owner_exec);
  fs::create_symlink("LOOP.INC", dir / "LOOP.INC");

  EXPECT_RUN_ENDS(OutputFile(dir / "MISSING/X.INC"), ErrorNumber::PathNotFound, FileSite::Create);
  EXPECT_RUN_ENDS(OutputFile(dir / "PLAIN/X.INC"), ErrorNumber::PathNotFound, FileSite::Create);
  EXPECT_RUN_ENDS(OutputFile(dir / "VIMO.INC"), ErrorNumber::PathFileAccessError, FileSite::Create);
  EXPECT_RUN_ENDS(OutputFile(dir / "LOOP.INC"), ErrorNumber::PathNotFound, FileSite::Create);
  EXPECT_RUN_ENDS(OutputFile(dir / std::string(300, 'N')), ErrorNumber::BadFileName, FileSite::Create);
  // A name that ends in "/" names a directory, and none is made.
  EXPECT_RUN_ENDS(OutputFile((dir / "NEW").string() + "/"), ErrorNumber::PathFileAccessError,
                  FileSite::Create);
  if (geteuid() != 0) {  // root may write anywhere
    EXPECT_RUN_ENDS(OutputFile(dir / "LOCKED/X.INC"), ErrorNumber::PathFileAccessError, FileSite::Create);
    WriteText(dir / "READONLY.INC", "kept");
    chmod((dir / "READONLY.INC").c_str(), 0444);
    EXPECT_RUN_ENDS(OutputFile(dir / "READONLY.INC"), ErrorNumber::PathFileAccessError, FileSite::Create);
    EXPECT_EQ(ReadFile(dir / "READONLY.INC"), "kept");
  }
  EXPECT_FALSE(fs::exists(dir / "MISSING"));
  EXPECT_FALSE(fs::exists(dir / "NEW"));
  EXPECT_TRUE(fs::is_directory(dir / "VIMO.INC"));
  EXPECT_TRUE(fs::is_empty(dir / "VIMO.INC"));
  for (const std::string& entry : Entries(dir.path())) {
    EXPECT_EQ(entry.find(".varlok-"), std::string::npos) << "left behind: " << entry;
  }
}

// Runs write in a child process with the file-size limit given: whether it
// ended with "Disk full" at 0005:0002.
bool EndsWithDiskFull(rlim_t sizeLimit, const std::function<void()>& write) {
  const test::ChildRun end = test::RunInChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{sizeLimit, sizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    const auto ended = test::RunEndOf(write);
    return ended && ended->number() == ErrorNumber::DiskFull && ended->site() == FileSite::Write ? 0 : 1;
  });
  return !end.timedOut && end.exited && end.status == 0;
}

// Every way a file can end before it is complete leaves the old file exactly
// as it was, and no file where there was none; nothing is left beside it.
TEST(OutputFile, AFileEndedEarlyLeavesTheTargetAsItWas) {
  const std::string line = "0123456789";
  const auto writeLines = [&](OutputFile& file, int count) {
    for (int i = 0; i < count; ++i) {
      file.Put(line);
      file.EndLine();
    }
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> end;  // writes to the path and ends the file early
  };
  const Case cases[] = {
      {"closed after a failure",
       [&](const fs::path& path) {
         OutputFile file(path);
         writeLines(file, 200000);  // past two blocks
         CloseOpenFilesAfterFailure();
       }},
      {"given up without closing",
       [&](const fs::path& path) {
         OutputFile file(path);
         writeLines(file, 200000);
       }},
      {"a full disk at once",
       [&](const fs::path& path) {
         EXPECT_TRUE(EndsWithDiskFull(0, [&] {
           OutputFile file(path);
           writeLines(file, 10);
           file.Close();
         }));
       }},
      {"a full disk in the first block",
       [&](const fs::path& path) {
         EXPECT_TRUE(EndsWithDiskFull(3000, [&] {
           OutputFile file(path);
           writeLines(file, 200000);
           file.Close();
         }));
       }},
      {"a full disk one byte past a block",
       [&](const fs::path& path) {
         EXPECT_TRUE(EndsWithDiskFull(OutputFile::kBlockSize + 1, [&] {
           OutputFile file(path);
           writeLines(file, 200000);
           file.Close();
         }));
       }},
  };
  for (const Case& c : cases) {
    for (const bool oldFile : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (oldFile ? ", over an old file" : ", no file before"));
      TempDirectory dir;
      const fs::path target = dir / "VIMO.INC";
      if (oldFile) WriteText(target, "the good old file\r\n");
      c.end(target);
      if (oldFile) {
        EXPECT_EQ(ReadFile(target), "the good old file\r\n");
        EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"VIMO.INC"});
      } else {
        EXPECT_TRUE(fs::is_empty(dir.path()));
      }
    }
  }
}

// A target whose path leaves no room within the system's path limit (4096
// bytes) for the new file's longer name is written in place, as it always was.
TEST(OutputFile, APathWithNoRoomForTheNewFilesNameIsWrittenInPlace) {
  TempDirectory dir;
  constexpr std::size_t kPathLength = 4090;  // the new file's name would add 15 bytes
  fs::path folder = dir.path();
  while (folder.string().size() + 1 + 200 + 1 + 10 <= kPathLength) folder /= std::string(200, 'd');
  ASSERT_TRUE(fs::create_directories(folder));
  const std::string name(kPathLength - folder.string().size() - 1, 'n');
  const fs::path target = folder / name;
  ASSERT_EQ(target.string().size(), kPathLength);
  WriteText(target, "old");
  struct stat before {};
  ASSERT_EQ(stat(target.c_str(), &before), 0);
  EXPECT_FALSE(test::RunEndOf([&] {
    OutputFile file(target);
    file.Put("new");
    file.Close();
  }));
  struct stat after {};
  ASSERT_EQ(stat(target.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "not the same file";
  EXPECT_EQ(ReadFile(target), "new");
  EXPECT_EQ(Entries(folder), std::vector<std::string>{name});
}

// A symbolic link stays as it is; the file at the end of its chain is the one
// replaced, or created where the chain dangles, through a new file beside it.
TEST(OutputFile, ALinkStaysALinkAndTheFileItLeadsToIsReplaced) {
  TempDirectory dir;
  fs::create_directory(dir / "scenes");
  WriteText(dir / "scenes" / "dome.inc", "old");
  fs::create_symlink("hop", dir / "VIMO.INC");
  fs::create_symlink("scenes/dome.inc", dir / "hop");
  fs::create_symlink("scenes/made.inc", dir / "NEW.INC");
  for (const char* name : {"VIMO.INC", "NEW.INC"}) {
    OutputFile file(dir / name);
    file.Put("new");
    file.Close();
  }
  EXPECT_EQ(fs::read_symlink(dir / "VIMO.INC"), "hop");
  EXPECT_EQ(fs::read_symlink(dir / "hop"), "scenes/dome.inc");
  EXPECT_EQ(fs::read_symlink(dir / "NEW.INC"), "scenes/made.inc");
  EXPECT_EQ(ReadFile(dir / "scenes" / "dome.inc"), "new");
  EXPECT_EQ(ReadFile(dir / "scenes" / "made.inc"), "new");
  EXPECT_EQ(Entries(dir / "scenes"), (std::vector<std::string>{"dome.inc", "made.inc"}));
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"NEW.INC", "VIMO.INC", "hop", "scenes"}));
}

// A FIFO is written as it is, also after a failure: what was buffered goes out.
TEST(OutputFile, AFifoIsWrittenAsItIs) {
  TempDirectory dir;
  const fs::path fifo = dir / "PIPE.INC";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const bool failed : {false, true}) {
    SCOPED_TRACE(failed ? "closed after a failure" : "closed");
    // The reader first, without waiting: the file's open then does not wait either.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    {
      OutputFile file(fifo);
      file.Put("header");
      file.EndLine();
      if (failed) {
        CloseOpenFilesAfterFailure();
      } else {
        file.Close();
      }
    }
    std::string got;
    char buffer[64];
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;)
      got.append(buffer, static_cast<std::size_t>(n));
    close(reader);
    EXPECT_EQ(got, "header\r\n");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"PIPE.INC"});
  }
}

// A signal whose handler does not restart calls (as the window watch's does
// not) ends a wait in the open of a FIFO that has no reader yet, and in a
// write to a full one: the open and the write are made again, and the reader
// gets every byte. Several signals, so that some come while the child waits.
TEST(OutputFile, AFifosOpenAndWritesGoOnAfterASignal) {
  TempDirectory dir;
  const fs::path fifo = dir / "PIPE.INC";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string text;
  for (std::size_t i = 0; i < 3 * OutputFile::kBlockSize; ++i) text += static_cast<char>('a' + i % 23);
  test::ChildProcess child([&] {
    struct sigaction quiet {};
    quiet.sa_handler = [](int) {};
    sigemptyset(&quiet.sa_mask);
    quiet.sa_flags = 0;  // no SA_RESTART
    if (sigaction(SIGUSR1, &quiet, nullptr) != 0) return 2;
    if (write(1, "ready", 5) != 5) return 2;
    return test::RunEndOf([&] {
      OutputFile file(fifo);
      file.Put(text);
      file.Close();
    })
               ? 1
               : 0;
  });
  ASSERT_TRUE(child.WaitForOutput("ready", test::DeadlineIn(std::chrono::seconds(10))));
  const auto signalAWhile = [&] {
    for (int i = 0; i < 10; ++i) {
      kill(child.pid(), SIGUSR1);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };
  signalAWhile();  // the open waits for a reader
  ASSERT_FALSE(child.Ended()) << "the signal ended the open";
  const int reader = open(fifo.c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);
  signalAWhile();  // the writes wait for room in the FIFO
  std::string got;
  char buffer[1 << 16];
  for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;)
    got.append(buffer, static_cast<std::size_t>(n));
  close(reader);
  const test::ChildRun run = child.Finish();
  EXPECT_TRUE(run.exited && run.status == 0) << "status " << run.status;
  EXPECT_TRUE(got == text) << "the reader got " << got.size() << " bytes of " << text.size();
}

// The write calls of this process so far (all of its threads).
long WriteCalls() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long value = 0;
  while (io >> key >> value) {
    if (key == "syscw:") return value;
  }
  return -1;
}

// Lines of 100 bytes, laid out in the file's room across the ends of blocks,
// then a remainder put to make the size: every write but the last is a whole
// block, so a file of n blocks and r more bytes takes n + (r > 0) writes
// (a write of less than a block at each block's end would take more).
TEST(OutputFile, EveryWriteButTheLastIsOneWholeBlock) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers make write calls of their own";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizers make write calls of their own";
#endif
#endif
  if (WriteCalls() < 0) GTEST_SKIP() << "/proc/self/io is not readable here";
  constexpr std::size_t kBlock = OutputFile::kBlockSize;
  // Laid out in the room, as the writers do, the lines run on into the slack
  // past the block; the file's last line can end there too.
  const struct {
    std::size_t size;
    long writes;
    bool inRoom = false;  // each line laid out in the room, else put
  } cases[] = {{100, 1},
               {kBlock, 1},
               {kBlock + 1, 2},
               {2 * kBlock, 2},
               {3 * kBlock + 77, 4},
               {5 * kBlock, 5},
               {kBlock + 56, 2, true},
               {2 * kBlock + 12, 3, true}};
  const std::string line = std::string(98, 'x');
  for (const auto& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size) + (c.inRoom ? ", lines laid out in the room" : ""));
    TempDirectory dir;
    std::string expected;
    const long before = WriteCalls();
    {
      OutputFile file(dir / "SIZES.INC");
      for (std::size_t at = 0; at + 100 <= c.size; at += 100) {
        if (c.inRoom) {
          char* const room = file.Room(100);
          ASSERT_NE(room, nullptr);
          std::copy(line.begin(), line.end(), room);
          std::copy_n("\r\n", 2, room + line.size());
          file.Commit(room + 100);
          continue;
        }
        file.Put(line);
        file.EndLine();
      }
      file.Put(std::string(c.size % 100, 'r'));
      file.Close();
    }
    EXPECT_EQ(WriteCalls() - before, c.writes);
    for (std::size_t at = 0; at + 100 <= c.size; at += 100) expected += line + "\r\n";
    expected += std::string(c.size % 100, 'r');
    EXPECT_TRUE(ReadFile(dir / "SIZES.INC") == expected) << "the file differs from what was written";
  }
}

// A writer that asks for more room than the slack past a block when less is
// free gets none, and the buffer is left as it was for the line it puts.
TEST(OutputFile, RoomBeyondTheSlackIsRefused) {
  TempDirectory dir;
  const std::string head(OutputFile::kBlockSize - 10, 'h');
  {
    OutputFile file(dir / "ROOM.INC");
    file.Put(head);
    EXPECT_EQ(file.Room(OutputFile::kSlackSize + 11), nullptr);
    file.Put("tail");
    file.Close();
  }
  EXPECT_TRUE(ReadFile(dir / "ROOM.INC") == head + "tail") << "the file differs from what was written";
}

TEST(LinkChain, EndsAtTheFileTheLinksLeadTo) {
  TempDirectory dir;
  const fs::path d = dir.path();
  fs::create_directory(d / "sub");
  WriteText(d / "sub" / "real", "");
  fs::create_symlink("real", d / "sub" / "near");  // relative: from the link's own directory
  fs::create_symlink("sub/near", d / "two");       // a chain of two
  fs::create_symlink((d / "sub" / "real").string(), d / "absolute");
  fs::create_symlink("../gone", d / "sub" / "dangling");  // leads where nothing is yet
  fs::create_symlink("loop", d / "loop");
  fs::create_symlink("b", d / "a");
  fs::create_symlink("a", d / "b");
  const std::string base = d.string() + "/";
  struct Case {
    std::string path;
    std::optional<std::string> end;
  };
  const Case cases[] = {
      {base + "sub/real", base + "sub/real"}, {base + "missing", base + "missing"},
      {base + "sub/near", base + "sub/real"}, {base + "two", base + "sub/real"},
      {base + "absolute", base + "sub/real"}, {base + "sub/dangling", base + "sub/../gone"},
      {base + "loop", std::nullopt},          {base + "a", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EndOfLinkChain(c.path), c.end) << c.path;
  }
  // A name without a directory: the link stands in the current directory.
  const fs::path home = fs::current_path();
  fs::current_path(d);
  EXPECT_EQ(EndOfLinkChain("two"), std::optional<std::string>("sub/real"));
  fs::current_path(home);
}

}  // namespace
}  // namespace varlok
