// The note of the one unfinished file: removed once by whatever ends the run
// first, not at all once forgotten, and never noted when its path does not
// fit the note.

#include "base/unfinished_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varlok {
namespace {

std::vector<std::string> removed;
void RecordRemoval(const char* path) { removed.emplace_back(path); }

TEST(UnfinishedFile, RemovedOnceUnlessForgotten) {
  removed.clear();
  ASSERT_TRUE(NoteUnfinishedFile("sub/.VIMO.INC.varlok-abcdef", RecordRemoval));
  RemoveUnfinishedFile();
  RemoveUnfinishedFile();  // a second end (a signal after the failure) finds nothing left
  EXPECT_EQ(removed, std::vector<std::string>{"sub/.VIMO.INC.varlok-abcdef"});

  removed.clear();
  ASSERT_TRUE(NoteUnfinishedFile(".A.INC.varlok-123456", RecordRemoval));
  ForgetUnfinishedFile();  // completed: renamed into place
  RemoveUnfinishedFile();
  EXPECT_TRUE(removed.empty());
}

TEST(UnfinishedFile, APathBeyondTheNoteIsNotNoted) {
  removed.clear();
  ASSERT_TRUE(NoteUnfinishedFile("kept", RecordRemoval));
  // The longest path that fits, with its terminating zero, and one byte more.
  const std::string fits(kUnfinishedPathRoom - 1, 'a');
  const std::string tooLong(kUnfinishedPathRoom, 'b');
  EXPECT_FALSE(NoteUnfinishedFile(tooLong, RecordRemoval));
  ASSERT_TRUE(NoteUnfinishedFile(fits, RecordRemoval));
  RemoveUnfinishedFile();
  EXPECT_EQ(removed, std::vector<std::string>{fits});
}

}  // namespace
}  // namespace varlok
