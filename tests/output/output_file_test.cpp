// The output file on a real file system: names refused before anything is
// created, every creation and writing failure mapped to its error, and the
// file keeping what was written when a failure ends the run.

#include "output/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/fatal_error.h"
#include "base/fatal_sites.h"
#include "base/open_files.h"
#include "output/file_name.h"
#include "support/child_wait.h"
#include "support/file_text.h"
#include "support/run_ends.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;
using test::TempDirectory;

// CheckedFilePath either returns or ends the run; RunEndOf turns that ending into a value to look
// at, empty when the call came back normally. The translated path itself is compared only in the
// last line.
TEST(FileNameChecks, RefusedNamesEndTheRunBeforeAnythingIsCreated) {
  struct Case {
    std::string name;
    uint16_t error;  // 0: accepted
    FatalSite site;
  };
  constexpr FatalSite kAccepted{};
  // The literal with the control character is split in two because B is a hexadecimal digit:
  // written in one piece, the escape would run on and take it in. 0x1F is the code just below the
  // space, which the second row accepts.
  const Case cases[] = {
      {"VIMO.INC", 0, kAccepted},
      {"A B.INC", 0, kAccepted},
      {"DIR\\X.INC", 0, kAccepted},  // "\" separates directories
      {"../X.INC", 0, kAccepted},
      {"V.X.INC", ErrorNumber::BadFileName, OutputSite::NameDot},  // a second "." in one part
      {"A+B.INC", ErrorNumber::BadFileName, OutputSite::NameCharacter},
      {"A,B.INC", ErrorNumber::BadFileName, OutputSite::NameCharacter},
      {"A;B.INC", ErrorNumber::BadFileName, OutputSite::NameCharacter},
      {"A<B.INC", ErrorNumber::BadFileName, OutputSite::NameCharacter},
      {"A=B.INC", ErrorNumber::BadFileName, OutputSite::NameCharacter},
      {"A>B.INC", ErrorNumber::BadFileName, OutputSite::NameCharacter},
      {"A[B.INC", ErrorNumber::BadFileName, OutputSite::NameCharacter},
      {"A]B.INC", ErrorNumber::BadFileName, OutputSite::NameCharacter},
      {"A|B.INC", ErrorNumber::BadFileName, OutputSite::NameCharacter},
      {"A\"B.INC", ErrorNumber::BadFileName, OutputSite::NameCharacter},
      {"AB:.INC", ErrorNumber::BadFileName, OutputSite::NameCharacter},
      {std::string("A\x1F"
                   "B.INC"),
       ErrorNumber::BadFileName, OutputSite::NameCharacter},
      {"C:VIMO.INC", ErrorNumber::DeviceUnavailable, OutputSite::NameDrive},  // no drive letters here
      {"C:\\X.INC", ErrorNumber::DeviceUnavailable, OutputSite::NameDrive},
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
  // Holds the starting directory open so that fchdir can return there without resolving a path.
  const int home = open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(home, 0);
  const fs::path gone = dir.path() / "gone";
  ASSERT_TRUE(fs::create_directory(gone));
  // The directory is entered first and removed while it is current, which Linux allows. From then
  // on the process stands in a directory that no path leads to.
  ASSERT_EQ(chdir(gone.c_str()), 0);
  ASSERT_EQ(rmdir(gone.c_str()), 0);
  // The outcomes are only collected here and judged after fchdir, so that failure reports and
  // later tests run from a valid directory.
  const auto relative = test::RunEndOf([] { CheckedFilePath("VIMO.INC"); });
  const auto below = test::RunEndOf([] { CheckedFilePath("SUB\\VIMO.INC"); });
  const auto absolute = test::RunEndOf([&] { CheckedFilePath(dir / "VIMO.INC"); });
  ASSERT_EQ(fchdir(home), 0);
  close(home);
  EXPECT_TRUE(test::RunEndsWith(relative, ErrorNumber::DeviceUnavailable, OutputSite::CurrentDirectory));
  EXPECT_TRUE(test::RunEndsWith(below, ErrorNumber::DeviceUnavailable, OutputSite::CurrentDirectory));
  EXPECT_FALSE(absolute);
}

TEST(OutputFile, WritesLinesWithCrLfAndReplacesAnOldFile) {
  TempDirectory dir;
  {
    // The former content is 49 bytes and the new one 15, so a file opened without being emptied
    // would keep 34 old bytes at its end. The inner scope closes the stream, and so writes it out,
    // before OutputFile opens the same path.
    std::ofstream old(dir / "OLD.INC");
    old << "a much longer former content that must disappear\n";
  }
  OutputFile file(dir / "OLD.INC");
  file.Put("first");
  file.EndLine();
  file.EndLine();
  file.Put("last");
  file.EndLine();
  file.Close();
  file.Close();  // a second close does nothing
  EXPECT_EQ(ReadFile(dir / "OLD.INC"), "first\r\n\r\nlast\r\n");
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

TEST(OutputFile, CreationFailuresNameTheirError) {
  TempDirectory dir;
  fs::create_directory(dir / "VIMO.INC");
  { std::ofstream plain(dir / "PLAIN"); }
  fs::create_directory(dir / "LOCKED");
  // Read and search without write: names inside can be reached, but no entry can be added.
  fs::permissions(dir / "LOCKED", fs::perms::owner_read | fs::perms::owner_exec);

  EXPECT_RUN_ENDS(OutputFile(dir / "MISSING/X.INC"), ErrorNumber::PathNotFound, OutputSite::Create);
  EXPECT_RUN_ENDS(OutputFile(dir / "PLAIN/X.INC"), ErrorNumber::PathNotFound, OutputSite::Create);
  EXPECT_RUN_ENDS(OutputFile(dir / "VIMO.INC"), ErrorNumber::PathFileAccessError, OutputSite::Create);
  // 300 bytes is over the 255 that common Linux file systems allow for one name, so creating the
  // file fails, hence the site Create.
  EXPECT_RUN_ENDS(OutputFile(dir / std::string(300, 'N')), ErrorNumber::BadFileName, OutputSite::Create);
  if (geteuid() != 0) {  // root may write anywhere
    EXPECT_RUN_ENDS(OutputFile(dir / "LOCKED/X.INC"), ErrorNumber::PathFileAccessError, OutputSite::Create);
  }
  EXPECT_FALSE(fs::exists(dir / "MISSING"));
}

// A full disk, met through the file-size limit in a child process: "Disk full",
// and the file holds exactly what fitted.
TEST(OutputFile, FullDiskClosesTheFileAndKeepsWhatWasWritten) {
  TempDirectory dir;
  const std::string path = dir / "FULL.INC";
  // The size limit holds for the whole process, and a lowered hard limit cannot be raised again
  // without privilege, so it is set only in a child.
  const pid_t child = fork();
  if (child == 0) {
    // By default SIGXFSZ kills a process that writes past its limit. Ignored, it leaves the write
    // to fail with EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
    // 3000 bytes hold exactly 250 lines of 12 bytes, far less than the 1200000 the loop would
    // produce.
    const rlimit limit{3000, 3000};
    setrlimit(RLIMIT_FSIZE, &limit);
    const auto ended = test::RunEndOf([&] {
      OutputFile file(path);
      for (int i = 0; i < 100000; ++i) {
        file.Put("0123456789");
        file.EndLine();
      }
      file.Close();
    });
    // _exit skips the exit handlers and stream flushes inherited from the parent. The child
    // reports through its status alone: 0 when both the error and the site match.
    _exit(ended && ended->number() == ErrorNumber::DiskFull && ended->site() == OutputSite::Write ? 0 : 1);
  }
  ASSERT_GT(child, 0);
  const test::ChildEnd end = test::AwaitChild(child, test::DeadlineIn(test::kRunLimit));
  EXPECT_FALSE(end.timedOut);
  ASSERT_TRUE(end.exited);
  EXPECT_EQ(end.status, 0) << "the writes did not end with \"Disk full\" at 0005:0002";
  const std::string text = ReadFile(path);
  EXPECT_EQ(text.size(), 3000u);
  EXPECT_EQ(text.substr(0, 24), "0123456789\r\n0123456789\r\n");
}

TEST(OpenFiles, ClosingAfterAnErrorWritesOutTheBuffer) {
  TempDirectory dir;
  OutputFile file(dir / "KEPT.INC");
  file.Put("header");
  file.EndLine();
  // CloseOpenFiles is given no file, so it has to find the open one through shared state. The
  // content is read while file is still alive, so the bytes cannot have come from its destructor.
  CloseOpenFiles();
  EXPECT_EQ(ReadFile(dir / "KEPT.INC"), "header\r\n");
}

}  // namespace
}  // namespace varlok
