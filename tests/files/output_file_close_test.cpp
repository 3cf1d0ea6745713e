// A close the file system refuses (fault_seam/close_seam.h): a file system
// that writes back only at close (NFS) reports a failed write there, with
// EIO or EDQUOT. The new file may then be incomplete: the run fails with the
// file error, the new file is removed and the old one stays as it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/process_main.h"
#include "base/fatal_error.h"
#include "fault_seam/close_seam.h"
#include "files/file_sites.h"
#include "files/output_file.h"
#include "support/argument_run.h"
#include "support/child_run.h"
#include "support/run_ends.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::TempDirectory;

constexpr const char* kNewFile = ".varlok-";  // in the new file's name, beside the target
constexpr const char* kOldText = "old\r\n";

TEST(FailedClose, FailsTheRunAndLeavesTheOldFileAlone) {
  struct Case {
    const char* name;
    int error;
    uint16_t number;
    bool oldFile;
  };
  for (const Case& c : {Case{"EIO over an old file", EIO, ErrorNumber::DeviceIoError, true},
                        Case{"EDQUOT over an old file", EDQUOT, ErrorNumber::DiskFull, true},
                        Case{"EIO where there was none", EIO, ErrorNumber::DeviceIoError, false}}) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    if (c.oldFile) std::ofstream(dir / "VIMO.INC", std::ios::binary) << kOldText;
    const std::map<std::string, std::string> before = test::FilesIn(dir.path());
    {
      OutputFile file(dir / "VIMO.INC");
      file.Put("new");
      file.EndLine();
      test::FailCloseOfFileNamed(kNewFile, c.error);
      EXPECT_RUN_ENDS(file.Close(), c.number, FileSite::Close);
      EXPECT_TRUE(test::CloseHasFailed()) << "the new file's close was not the one that failed";
      EXPECT_EQ(test::FilesIn(dir.path()), before) << "the old file replaced, or the new file left";
    }
    EXPECT_EQ(test::FilesIn(dir.path()), before);
  }
}

// The whole run, with options: its file error on standard error, status 1.
TEST(FailedClose, EndsTheRunWithStatus1AndTheFileError) {
  TempDirectory dir;
  std::ofstream(dir / "VIMO.INC", std::ios::binary) << kOldText;
  const test::ChildRun run = test::RunInChild([&] {
    if (::chdir(dir.path().c_str()) != 0) return 120;
    std::vector<std::string> words = {"varlok", "--rings", "2", "--sectors", "4"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    test::FailCloseOfFileNamed(kNewFile, EIO);
    const int status = ProcessMain(static_cast<int>(words.size()), argv.data());
    return test::CloseHasFailed() ? status : 121;
  });
  ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
  ASSERT_NE(run.status, 121) << "no close of the new file failed";
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "varlok: VIMO.INC: Device I/O error\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(test::FilesIn(dir.path()), (std::map<std::string, std::string>{{"VIMO.INC", kOldText}}));
}

}  // namespace
}  // namespace varlok
