// The Windows platform's files under a real file system (wine's, in CI): the
// replace, a file another program holds, the new file removed while open,
// names in code page 437.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/unfinished_file.h"
#include "files/file_errors.h"
#include "platform/descriptor_io.h"
#include "platform/file_status.h"
#include "platform/files.h"
#include "platform/temporary_file.h"
#include "platform/windows/wide_text.h"

namespace varlok {
namespace {

// A directory of the test's own, the current one while the test runs.
class WindowsFiles : public ::testing::Test {
 protected:
  // Relative names in the tests land in this directory. The process id keeps two runs apart, but
  // tests of one process share the name, so CreateDirectoryW fails if the test before left the
  // directory behind.
  void SetUp() override {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    directory_ = std::wstring(base) + L"varlok-files-" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(directory_.c_str(), nullptr));
    GetCurrentDirectoryW(MAX_PATH, previous_);
    ASSERT_TRUE(SetCurrentDirectoryW(directory_.c_str()));
  }
  void TearDown() override {
    // The process leaves the directory first, because Windows does not remove one that is a
    // process's current directory.
    SetCurrentDirectoryW(previous_);
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((directory_ + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      // The search also returns the entries . and .., on which DeleteFileW just fails.
      // RemoveDirectoryW below needs the directory empty.
      do {
        DeleteFileW((directory_ + L"\\" + found.cFileName).c_str());
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
    RemoveDirectoryW(directory_.c_str());
  }

  // An ASSERT that fails here marks the test as failed but returns only from this helper, so the
  // test itself goes on.
  static void Write(const std::string& path, const std::string& bytes) {
    const OpenedFile file = CreateOrEmpty(path);
    ASSERT_GE(file.fd, 0);
    ASSERT_EQ(WriteSome(file.fd, bytes.data(), bytes.size()).size, bytes.size());
    ASSERT_EQ(CloseDescriptor(file.fd), SystemError::None);
  }

  // Gives at most the first 256 bytes. A file that cannot be opened gives (none), which tells it
  // from an empty one; that includes a file another handle holds without sharing reads.
  static std::string Read(const wchar_t* path) {
    const HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "(none)";
    char bytes[256];
    DWORD got = 0;
    ReadFile(file, bytes, sizeof bytes, &got, nullptr);
    CloseHandle(file);
    return std::string(bytes, got);
  }

  static bool Exists(const wchar_t* path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

  std::wstring directory_;
  wchar_t previous_[MAX_PATH] = {};
};

TEST_F(WindowsFiles, TheNewFileTakesTheOldOnesPlaceInOneStep) {
  Write("VIMO.INC", "old\r\n");
  Write(".VIMO.INC.varlok-abcdef", "new\r\n");
  EXPECT_EQ(MoveOver(".VIMO.INC.varlok-abcdef", "VIMO.INC"), SystemError::None);
  EXPECT_EQ(Read(L"VIMO.INC"), "new\r\n");  // binary: CR LF exactly once
  EXPECT_FALSE(Exists(L".VIMO.INC.varlok-abcdef"));
}

TEST_F(WindowsFiles, AFileAnotherProgramHoldsIsRefusedAsBusy) {
  Write("VIMO.INC", "old\r\n");
  // Share mode 0 refuses other opens for reading or writing while the handle lives. Read would be
  // refused too, so the handle is closed before the content is compared.
  const HANDLE held = CreateFileW(L"VIMO.INC", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const OpenedFile opened = OpenExistingForWriting("VIMO.INC");
  EXPECT_EQ(opened.fd, -1);
  EXPECT_EQ(opened.error, SystemError::Busy);  // "Permission denied"
  CloseHandle(held);
  EXPECT_EQ(Read(L"VIMO.INC"), "old\r\n");
}

TEST_F(WindowsFiles, AFileHeldOpenWithoutDeleteSharingIsNotReplacedAndStays) {
  Write("VIMO.INC", "old\r\n");
  Write(".VIMO.INC.varlok-abcdef", "new\r\n");
  // A reader that lets others write but not rename or delete (an editor, a viewer).
  const HANDLE held = CreateFileW(L"VIMO.INC", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const SystemError refused = MoveOver(".VIMO.INC.varlok-abcdef", "VIMO.INC");
  EXPECT_EQ(WriteErrorNumber(refused), 70);  // "Permission denied"
  CloseHandle(held);
  EXPECT_EQ(Read(L"VIMO.INC"), "old\r\n");
  EXPECT_EQ(Read(L".VIMO.INC.varlok-abcdef"), "new\r\n");
}

TEST_F(WindowsFiles, TheUnfinishedFileIsNewAndGoesWhenRemovedWhileOpen) {
  // A name already in use must be refused, and the x still inside shows that the attempt did not
  // empty the file.
  Write("taken", "x");
  EXPECT_EQ(CreateUnfinishedFile("taken").error, SystemError::AlreadyExists);
  EXPECT_EQ(Read(L"taken"), "x");

  const OpenedFile file = CreateUnfinishedFile(".new.varlok-123456");
  ASSERT_GE(file.fd, 0);
  // As the break handler does, on its own thread, while the file is open.
  RemoveUnfinishedFile();
  // The file was removed while this descriptor was open, and its name may last until the final
  // handle is closed, so its absence is checked only after the close.
  EXPECT_EQ(CloseDescriptor(file.fd), SystemError::None);
  EXPECT_FALSE(Exists(L".new.varlok-123456"));
}

TEST_F(WindowsFiles, StatusTellsAFileFromADeviceAndKnowsItUnderTwoNames) {
  Write("a.inc", "a");
  const OpenedFile opened = OpenExistingForWriting("a.inc");
  ASSERT_GE(opened.fd, 0);
  // The same file is reached once by descriptor and once by path; equal identities show that it is
  // one file.
  const FileStatus byDescriptor = StatusOfOpenFile(opened.fd);
  const FileStatus byPath = StatusOfPath("a.inc");
  CloseDescriptor(opened.fd);
  EXPECT_EQ(byDescriptor.kind, EntryKind::Regular);
  EXPECT_TRUE(byDescriptor.identity == byPath.identity);
  EXPECT_EQ(StatusOfPath("missing.inc").error, SystemError::NotFound);

  const OpenedFile device = OpenExistingForWriting("NUL");
  ASSERT_GE(device.fd, 0);
  EXPECT_EQ(StatusOfOpenFile(device.fd).kind, EntryKind::Other);
  CloseDescriptor(device.fd);
}

TEST_F(WindowsFiles, NameBytesAboveAsciiAreReadInTheConsolesCodePage) {
  if (NameCodePage() != 437) GTEST_SKIP() << "the names below are in code page 437";
  Write("CAF\x82.INC", "e acute");  // 0x82: e acute
  EXPECT_EQ(Read(L"CAF\u00E9.INC"), "e acute");
  EXPECT_EQ(NarrowName(L"CAF\u00C9"), "CAF\x90");  // E acute
}

TEST(WindowsDrives, OnlyTheSystemsDrivesAreThere) {
  wchar_t windows[MAX_PATH];
  ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
  // The path begins with the letter of a drive that must exist. Setting bit 0x20 makes it lower
  // case: C, 0x43, becomes c, 0x63.
  EXPECT_TRUE(DriveIsThere(static_cast<char>(windows[0])));
  EXPECT_TRUE(DriveIsThere(static_cast<char>(windows[0] | 0x20)));  // either case
  // A letter whose root the system does not know.
  for (char letter = 'Z'; letter >= 'D'; --letter) {
    const wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', 0};
    // Letters with a root are passed over. The first one without, going down from Z, is tried and
    // ends the loop; with D to Z all in use, nothing is checked here.
    if (GetDriveTypeW(root) != DRIVE_NO_ROOT_DIR) continue;
    EXPECT_FALSE(DriveIsThere(letter)) << letter;
    break;
  }
  EXPECT_FALSE(DriveIsThere('1'));
}

}  // namespace
}  // namespace varlok
