// The run sequence driven with a parameter record in place of the dialogue:
// the console bytes of a redirected run, the file it leaves, and how each
// failure ends the run.

#include "app/run_sequence.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "console/console.h"
#include "support/child_run.h"
#include "support/file_text.h"
#include "support/run_texts.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::kSceneHeader;
using test::OpeningLines;
using test::ReadFile;
using test::ReportRow;
using test::SummaryLines;
using test::TempDirectory;
using test::WorkingLines;

// Drives RunSequence in a fresh temporary directory and checks three things: the status it
// returns, the bytes it puts on the console and what it leaves on disk. RunIn does the driving: it
// makes the directory current, supplies a lambda that fills in the parameters, and returns a
// RunOutcome. Each test passes its own change to those parameters and compares the outcome with
// texts from the support helpers. RunIn switches the current directory of the whole process and
// puts it back, so runs must follow one another and not overlap.
struct RunOutcome {
  int status;
  std::string console;
};

// Runs the sequence in dir with params set as empty replies would leave them,
// then changed by adjust.
RunOutcome RunIn(const fs::path& dir, const std::function<void(StructureParams&)>& adjust) {
  const fs::path consolePath = dir / "console.out";
  // Opened before the current directory changes and read after it is restored, so the path names
  // the same file both times, even if dir is relative.
  const int out = open(consolePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int in = open("/dev/null", O_RDONLY);
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  int status;
  {
    // The inner block ends the console's life before its descriptors are closed and its output is
    // read back.
    Console console(in, out);
    status = RunSequence(console, [&](Console&, StructureParams& params) {
      params.linkRadius = kDefaultLinkRadius;
      params.nodeRadius = kDefaultNodeRadius;
      params.baseName = kDefaultBaseName;
      // Runs last, so a test's values win over the defaults set above.
      adjust(params);
    });
  }
  fs::current_path(before);
  close(in);
  close(out);
  RunOutcome outcome{status, ReadFile(consolePath)};
  // Removed so that tests which count files or expect an empty directory see only what the run
  // itself left.
  fs::remove(consolePath);
  return outcome;
}

TEST(RunSequence, DefaultRunWritesVimoIncAndTheSummary) {
  TempDirectory dir;
  const RunOutcome run = RunIn(dir.path(), [](StructureParams&) {});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, OpeningLines() + SummaryLines("Links=   400 Nodes=   201 Panes=   380"));
  const std::string file = ReadFile(dir.path() / "VIMO.INC");
  // The header is 47 characters and the two of its line end; the later tests use the same 49 as
  // the offset of the first line after it.
  EXPECT_EQ(file.substr(0, 47 + 2), kSceneHeader);
  EXPECT_EQ(file.substr(file.size() - 3), "}\r\n");
}

TEST(RunSequence, FileNameIsTheFirstEightCharactersUpperCased) {
  TempDirectory dir;
  const RunOutcome raw = RunIn(dir.path(), [](StructureParams& p) {
    p.baseName = "latticeDome";
    p.withLinks = false;
    p.withNodes = false;
    p.fileKind = FileKind::Raw;
  });
  EXPECT_EQ(raw.status, 0);
  ASSERT_TRUE(fs::exists(dir.path() / "LATTICED.RAW"));
  // Only the file name is cut: "latticeDome" gives LATTICED, while the first line keeps all 11
  // characters as typed, 13 bytes with CR LF.
  EXPECT_EQ(ReadFile(dir.path() / "LATTICED.RAW").substr(0, 13), "latticeDome\r\n");

  const RunOutcome none = RunIn(dir.path(), [](StructureParams& p) {
    p.baseName = "a b";
    p.withLinks = p.withNodes = p.withPanes = false;
  });
  EXPECT_EQ(none.status, 0);
  // With all three kinds of part switched off the file is the header alone. The space in the name
  // is kept.
  EXPECT_EQ(ReadFile(dir.path() / "A B.INC"), kSceneHeader);
  EXPECT_NE(none.console.find("Links=     0 Nodes=     0 Panes=     0"), std::string::npos);
}

TEST(RunSequence, AnExistingFileIsReplaced) {
  TempDirectory dir;
  {
    // Far longer than the header that replaces it, so a run that wrote over the start without
    // truncating would leave a tail of x and fail the comparison.
    std::string longer(200000, 'x');
    std::FILE* f = std::fopen((dir.path() / "VIMO.INC").c_str(), "wb");
    std::fwrite(longer.data(), 1, longer.size(), f);
    std::fclose(f);
  }
  RunIn(dir.path(), [](StructureParams& p) { p.withLinks = p.withNodes = p.withPanes = false; });
  EXPECT_EQ(ReadFile(dir.path() / "VIMO.INC"), kSceneHeader);
}

// Shape failures come after the header is written: the new file is removed
// again, and nothing is left.
TEST(RunSequence, ShapeFailuresLeaveNoFileAndEndWith255) {
  struct Case {
    const char* name;
    std::function<void(StructureParams&)> adjust;
    const char* message;
    const char* address;
  };
  // A column fails at 200 vertical sections with the message and address that the unchanged
  // structure gives at 201. Zero sections end as a division instead, with a separate address for
  // each direction.
  const Case cases[] = {
      {"H = 201", [](StructureParams& p) { p.horizontalSections = 201; }, "Subscript out of range",
       "0003:0002"},
      {"V = 201", [](StructureParams& p) { p.verticalSections = 201; }, "Subscript out of range",
       "0003:0001"},
      {"column V = 200",
       [](StructureParams& p) {
         p.structure = StructureKind::Column;
         p.verticalSections = 200;
       },
       "Subscript out of range", "0003:0001"},
      {"V = 0", [](StructureParams& p) { p.verticalSections = 0; }, "Division by zero", "0003:0003"},
      {"H = 0", [](StructureParams& p) { p.horizontalSections = 0; }, "Division by zero", "0003:0004"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    const RunOutcome run = RunIn(dir.path(), c.adjust);
    EXPECT_EQ(run.status, 255);
    // The report row stands where a successful run has its summary.
    EXPECT_EQ(run.console, OpeningLines() + WorkingLines() + ReportRow(c.message, c.address));
    EXPECT_TRUE(fs::is_empty(dir.path()));
  }
}

TEST(RunSequence, FileFailuresAreReportedAfterWorking) {
  struct Case {
    const char* name;
    std::string baseName;
    std::function<void(const fs::path&)> prepare;
    const char* message;
    const char* address;
  };
  // The three refused names each have an address of their own, while the failures that depend on
  // the disk share 0005:0001. "sub/v" fails beside an existing SUB because directory parts are not
  // upper-cased, which needs a file system that tells case apart. "Vimo" meets the directory
  // VIMO.INC because the file's own name is upper-cased.
  const Case cases[] = {
      {"a dot in the name", "vimo.x", nullptr, "Bad file name", "0005:0013"},
      {"a refused character", "a+b", nullptr, "Bad file name", "0005:0012"},
      {"a drive letter", "c:vimo", nullptr, "Device unavailable", "0005:0011"},
      {"a missing directory", "nodir\\v", nullptr, "Path not found", "0005:0001"},
      {"a directory typed in another case", "sub/v",
       [](const fs::path& d) { fs::create_directory(d / "SUB"); }, "Path not found", "0005:0001"},
      {"a directory of that name", "Vimo", [](const fs::path& d) { fs::create_directory(d / "VIMO.INC"); },
       "Path/File access error", "0005:0001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    // Most cases need nothing on disk and hold nullptr; calling an empty std::function would
    // throw.
    if (c.prepare) c.prepare(dir.path());
    const RunOutcome run = RunIn(dir.path(), [&](StructureParams& p) { p.baseName = c.baseName; });
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.console, OpeningLines() + WorkingLines() + ReportRow(c.message, c.address));
    std::size_t files = 0;
    // Directories made by prepare are still there, so only regular files are counted, each adding
    // 1.
    for (const auto& entry : fs::directory_iterator(dir.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 0u) << "no file is created";
  }
}

// The directories as typed, the file's own name upper-cased; the unions are
// declared after the name part alone.
TEST(RunSequence, DirectoryPartsAreFollowedAsTyped) {
  struct Case {
    std::string baseName;
    const char* directories;
    const char* file;
    const char* declareLine;
  };
  // Either slash separates directories. In "s/my d" the file name keeps its space, but the
  // declared name takes an underscore for it and stays in lower case.
  const Case cases[] = {
      {"sub/a", "sub", "sub/A.INC", "#declare aLinks="},
      {"sub\\v", "sub", "sub/V.INC", "#declare vLinks="},
      {"Sub/d/x", "Sub/d", "Sub/d/X.INC", "#declare xLinks="},
      {"s/my d", "s", "s/MY D.INC", "#declare my_dLinks="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baseName);
    TempDirectory dir;
    fs::create_directories(dir.path() / c.directories);
    const RunOutcome run = RunIn(dir.path(), [&](StructureParams& p) { p.baseName = c.baseName; });
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(fs::is_regular_file(dir.path() / c.file));
    const std::string file = ReadFile(dir.path() / c.file);
    EXPECT_EQ(file.substr(0, 49), kSceneHeader);
    // The text from the end of the header up to the next CR: for "sub/a" the CR is at 65, so 65 -
    // 49 = 16 characters are compared.
    EXPECT_EQ(file.substr(49, file.find('\r', 49) - 49), c.declareLine);
    std::size_t entries = 0;
    // Recursive from the top, so a stray copy beside the directories would be counted too.
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) entries += entry.is_regular_file();
    EXPECT_EQ(entries, 1u) << "the one file, nowhere else";
  }
}

// Every file handle in use when the output file is created: "Too many files".
// In a child process, so the limit and the handles stay there.
TEST(RunSequence, NoFileHandleLeftIsTooManyFiles) {
  TempDirectory dir;
  const test::ChildRun end = test::RunInChild([&] {
    // Descriptors 0 to 31 are allowed and the loop below uses them up. Once 30 and 31 are freed,
    // the two opens in RunIn take them and RunSequence finds none left. RunIn closes both before
    // it reads the console file, so that read still works.
    const rlimit limit{32, 32};
    setrlimit(RLIMIT_NOFILE, &limit);
    while (open("/dev/null", O_RDONLY) >= 0) {
    }
    close(30);  // for the console's output and input
    close(31);
    const RunOutcome run = RunIn(dir.path(), [](StructureParams&) {});
    const bool reported =
        run.console == OpeningLines() + WorkingLines() + ReportRow("Too many files", "0005:0001");
    // The verdict travels as the child's status, since an expectation that failed inside the child
    // would not reach the parent's test.
    return run.status == 255 && reported ? 0 : 1;
  });
  ASSERT_TRUE(end.exited);
  EXPECT_EQ(end.status, 0) << "the run did not end with the one report of \"Too many files\"";
  EXPECT_FALSE(fs::exists(dir.path() / "VIMO.INC"));
}

}  // namespace
}  // namespace varlok
