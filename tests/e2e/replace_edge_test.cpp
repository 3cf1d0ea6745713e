// The file replace at its edges, seen from a run stopped between two blocks
// of its file: the new file beside a target whose name leaves its own name
// barely room in the 255 bytes a name may hold, another hard link to the
// replaced file, and a final rename the system refuses.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/argument_run.h"
#include "support/file_text.h"
#include "support/paused_run.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;

// A dome of 50 x 50 (about 1.2 MB) stops between blocks four times; its
// size is the README's for the base name Big, and 3 bytes for the one more
// letter of Vimo in each of the three declared names.
const std::vector<std::string> kDome50{"--rings", "50", "--sectors", "50", "--quiet"};
constexpr std::uintmax_t kDome50Bytes = 1'226'836 + 3;

ino_t InodeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_ino;
}

std::set<std::string> NamesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& [name, bytes] : test::FilesIn(dir)) names.insert(name);
  return names;
}

// The new file's name is a dot, the target's name, ".varlok-" and six
// characters: 15 bytes more than the target's. A name holds at most 255
// bytes, so a target's name of more than 240 bytes is cut to its first 240
// there; a name of 240 just fits whole. Either way the target is replaced,
// not written in place: it is a new file (another inode), and another hard
// link to the old file keeps the old contents.
struct NameCase {
  std::size_t length;  // of the target's name; 0 for VIMO.INC without --output
  std::size_t kept;    // of it in the new file's name
};

void ExpectReplacedThroughANewFile(const NameCase& c) {
  test::TempDirectory dir;
  std::vector<std::string> arguments = kDome50;
  std::string target = "VIMO.INC";
  if (c.length != 0) {
    target = std::string(c.length - 4, 'n') + ".inc";
    arguments.insert(arguments.end(), {"--output", target});
  }
  std::ofstream(dir / target) << "old";
  fs::create_hard_link(dir / target, dir / "other.inc");
  const ino_t oldInode = InodeOf(dir / target);

  std::set<std::string> seen;
  const test::ArgumentRunResult run = test::RunPausedBetweenBlocks(dir.path(), arguments, [&](int stop) {
    if (stop == 1) seen = NamesIn(dir.path());
  });
  EXPECT_TRUE(run.exited && run.status == 0) << "status " << run.status << ": " << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");

  // At the first stop: the target, the other link and the new file.
  ASSERT_EQ(seen.size(), 3u) << "no new file beside the target: written in place";
  std::string temporary;
  for (const std::string& name : seen) {
    if (name != target && name != "other.inc") temporary = name;
  }
  std::string expectedStart = ".";
  expectedStart.append(target, 0, c.kept).append(".varlok-");
  ASSERT_TRUE(temporary.starts_with(expectedStart)) << temporary;
  EXPECT_TRUE(std::regex_match(temporary.substr(expectedStart.size()), std::regex("[A-Za-z0-9]{6}")))
      << temporary;

  EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"other.inc", target}));
  EXPECT_NE(InodeOf(dir / target), oldInode) << "written in place";
  EXPECT_EQ(fs::file_size(dir / target), kDome50Bytes);
  EXPECT_EQ(test::ReadFile(dir / "other.inc"), "old");
  EXPECT_EQ(fs::hard_link_count(dir / "other.inc"), 1u);
  EXPECT_EQ(fs::hard_link_count(dir / target), 1u);
}

// The new file's name is a dot, the target's name, ".varlok-" and six
// characters: 15 bytes more than the target's. A name holds at most 255
// bytes, so a target's name of more than 240 bytes is cut to its first 240
// there; a name of 240 just fits whole. Either way the target is replaced,
// not written in place: it is a new file (another inode), and another hard
// link to the old file keeps the old contents.
TEST(ReplaceEdge, EveryTargetNameLengthIsReplacedThroughANewFileThatFitsTheNameLimit) {
  for (const NameCase& c : {NameCase{0, 8}, NameCase{239, 239}, NameCase{240, 240}, NameCase{241, 240},
                            NameCase{247, 240}, NameCase{255, 240}}) {
    SCOPED_TRACE(c.length);
    ExpectReplacedThroughANewFile(c);
  }
}

bool Chattr(const fs::path& path, const char* flag) {
  return std::system(("chattr " + std::string(flag) + " '" + path.string() + "' 2>/dev/null").c_str()) == 0;
}

// The target made immutable while the run stands between two blocks: its
// new file is complete, but the exchange and the rename are refused. The run
// says so on standard error with status 1, removes its new file and leaves
// the old file as it was.
TEST(ReplaceEdge, AFinalRenameTheSystemRefusesIsReportedAndKeepsTheOldFile) {
  test::TempDirectory dir;
  std::ofstream(dir / "VIMO.INC") << "old";
  if (geteuid() != 0 || !Chattr(dir / "VIMO.INC", "+i") || !Chattr(dir / "VIMO.INC", "-i")) {
    GTEST_SKIP() << "chattr +i needs root and a file system that has the flag";
  }
  bool immutable = false;
  const test::ArgumentRunResult run = test::RunPausedBetweenBlocks(dir.path(), kDome50, [&](int stop) {
    if (stop == 1) immutable = Chattr(dir / "VIMO.INC", "+i");
  });
  if (immutable) {
    EXPECT_TRUE(Chattr(dir / "VIMO.INC", "-i"));
  }
  ASSERT_TRUE(immutable);
  EXPECT_TRUE(run.exited && run.status == 1) << "status " << run.status;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "varlok: VIMO.INC: Path/File access error\n");
  EXPECT_EQ(test::FilesIn(dir.path()), (std::map<std::string, std::string>{{"VIMO.INC", "old"}}));
}

}  // namespace
}  // namespace varlok
