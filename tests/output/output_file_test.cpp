// The output file on a real file system: names refused before anything is
// created, every creation and writing failure mapped to its error, and the
// file keeping what was written when a failure ends the run.

#include "output/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/fatal_error.h"
#include "base/open_files.h"
#include "output/file_errors.h"
#include "output/file_name.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;

class TempDirectory {
 public:
  TempDirectory() {
    char pattern[] = "/tmp/varlok-file-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempDirectory() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, ignored);
    fs::remove_all(path_, ignored);
  }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The error number a callable ends the run with, 0 when it returns.
template <typename F>
uint16_t ErrorOf(F&& action) {
  try {
    action();
  } catch (const RunEnded& ended) {
    return ended.number();
  }
  return 0;
}

TEST(FileNameChecks, RefusedNamesEndTheRunBeforeAnythingIsCreated) {
  struct Case {
    std::string name;
    uint16_t error;
  };
  const Case cases[] = {
      {"VIMO.INC", 0},
      {"A B.INC", 0},
      {"DIR\\X.INC", 0},  // "\" separates directories
      {"../X.INC", 0},
      {"V.X.INC", ErrorNumber::BadFileName},  // a second "." in one part
      {"A+B.INC", ErrorNumber::BadFileName},
      {"A,B.INC", ErrorNumber::BadFileName},
      {"A;B.INC", ErrorNumber::BadFileName},
      {"A<B.INC", ErrorNumber::BadFileName},
      {"A=B.INC", ErrorNumber::BadFileName},
      {"A>B.INC", ErrorNumber::BadFileName},
      {"A[B.INC", ErrorNumber::BadFileName},
      {"A]B.INC", ErrorNumber::BadFileName},
      {"A|B.INC", ErrorNumber::BadFileName},
      {"A\"B.INC", ErrorNumber::BadFileName},
      {"AB:.INC", ErrorNumber::BadFileName},
      {std::string("A\x1F" "B.INC"), ErrorNumber::BadFileName},
      {"C:VIMO.INC", ErrorNumber::DeviceUnavailable},  // no drive letters here
      {"C:\\X.INC", ErrorNumber::DeviceUnavailable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorOf([&] { CheckedFilePath(c.name); }), c.error);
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
  const uint16_t relative = ErrorOf([] { CheckedFilePath("VIMO.INC"); });
  const uint16_t below = ErrorOf([] { CheckedFilePath("SUB\\VIMO.INC"); });
  const uint16_t absolute = ErrorOf([&] { CheckedFilePath(dir / "VIMO.INC"); });
  ASSERT_EQ(fchdir(home), 0);
  close(home);
  EXPECT_EQ(relative, ErrorNumber::DeviceUnavailable);
  EXPECT_EQ(below, ErrorNumber::DeviceUnavailable);
  EXPECT_EQ(absolute, 0);
}

TEST(OutputFile, WritesLinesWithCrLfAndReplacesAnOldFile) {
  TempDirectory dir;
  {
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
  EXPECT_EQ(Contents(dir / "OLD.INC"), "first\r\n\r\nlast\r\n");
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
  {
    std::ofstream plain(dir / "PLAIN");
  }
  fs::create_directory(dir / "LOCKED");
  fs::permissions(dir / "LOCKED", fs::perms::owner_read | fs::perms::owner_exec);

  EXPECT_EQ(ErrorOf([&] { OutputFile f(dir / "MISSING/X.INC"); }), ErrorNumber::PathNotFound);
  EXPECT_EQ(ErrorOf([&] { OutputFile f(dir / "PLAIN/X.INC"); }), ErrorNumber::PathNotFound);
  EXPECT_EQ(ErrorOf([&] { OutputFile f(dir / "VIMO.INC"); }), ErrorNumber::PathFileAccessError);
  EXPECT_EQ(ErrorOf([&] { OutputFile f(dir / std::string(300, 'N')); }), ErrorNumber::BadFileName);
  if (geteuid() != 0) {  // root may write anywhere
    EXPECT_EQ(ErrorOf([&] { OutputFile f(dir / "LOCKED/X.INC"); }), ErrorNumber::PathFileAccessError);
  }
  EXPECT_FALSE(fs::exists(dir / "MISSING"));
}

TEST(FileErrors, SystemCodesMapOntoTheRunsErrors) {
  struct Case {
    int code;
    uint16_t onOpen;
    uint16_t onWrite;
  };
  const Case cases[] = {
      {ENOENT, ErrorNumber::PathNotFound, ErrorNumber::DeviceIoError},
      {ENOTDIR, ErrorNumber::PathNotFound, ErrorNumber::DeviceIoError},
      {EACCES, ErrorNumber::PathFileAccessError, ErrorNumber::PathFileAccessError},
      {EPERM, ErrorNumber::PathFileAccessError, ErrorNumber::PathFileAccessError},
      {EISDIR, ErrorNumber::PathFileAccessError, ErrorNumber::DeviceIoError},
      {EROFS, ErrorNumber::PermissionDenied, ErrorNumber::PermissionDenied},
      {EMFILE, ErrorNumber::TooManyFiles, ErrorNumber::DeviceIoError},
      {ENFILE, ErrorNumber::TooManyFiles, ErrorNumber::DeviceIoError},
      {ENOSPC, ErrorNumber::TooManyFiles, ErrorNumber::DiskFull},
      {EDQUOT, ErrorNumber::TooManyFiles, ErrorNumber::DiskFull},
      {EFBIG, ErrorNumber::DiskFull, ErrorNumber::DiskFull},
      {ENAMETOOLONG, ErrorNumber::BadFileName, ErrorNumber::DeviceIoError},
      {EIO, ErrorNumber::DeviceIoError, ErrorNumber::DeviceIoError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(OpenErrorNumber(c.code), c.onOpen);
    EXPECT_EQ(WriteErrorNumber(c.code), c.onWrite);
  }
}

// A full disk, met through the file-size limit in a child process: "Disk full",
// and the file holds exactly what fitted.
TEST(OutputFile, FullDiskClosesTheFileAndKeepsWhatWasWritten) {
  TempDirectory dir;
  const std::string path = dir / "FULL.INC";
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{3000, 3000};
    setrlimit(RLIMIT_FSIZE, &limit);
    const uint16_t error = ErrorOf([&] {
      OutputFile file(path);
      for (int i = 0; i < 100000; ++i) {
        file.Put("0123456789");
        file.EndLine();
      }
      file.Close();
    });
    _exit(error == ErrorNumber::DiskFull ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string text = Contents(path);
  EXPECT_EQ(text.size(), 3000u);
  EXPECT_EQ(text.substr(0, 24), "0123456789\r\n0123456789\r\n");
}

TEST(OpenFiles, ClosingAfterAnErrorWritesOutTheBuffer) {
  TempDirectory dir;
  OutputFile file(dir / "KEPT.INC");
  file.Put("header");
  file.EndLine();
  CloseOpenFiles();
  EXPECT_EQ(Contents(dir / "KEPT.INC"), "header\r\n");
}

}  // namespace
}  // namespace varlok
