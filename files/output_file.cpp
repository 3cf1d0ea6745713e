#include "files/output_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "files/file_sites.h"
#include "files/file_errors.h"
#include "files/file_name.h"
#include "platform/descriptor_io.h"
#include "platform/signals.h"

namespace varlok {
namespace {

// Test hook: with VARLOK_TEST_PAUSE_BETWEEN_BLOCKS set, the process stops
// itself after each whole block, so that a test can look at the run
// between two blocks and signal it there. Read once.
bool PausesBetweenBlocks() {
  static const bool pauses = [] {
    const char* const value = std::getenv("VARLOK_TEST_PAUSE_BETWEEN_BLOCKS");
    return value != nullptr && *value != '\0';
  }();
  return pauses;
}

}  // namespace

OutputFile::OutputFile(const std::string& name, OutputPlace place) {
  const std::string path = place == OutputPlace::CheckedName ? CheckedFilePath(name) : name;
  // The buffer first: when memory runs out, nothing has been created yet.
  buffer_ = std::make_unique_for_overwrite<char[]>(kBlockSize + kSlackSize);
  SetRoom(buffer_.get(), BufferEnd());
  target_ = place == OutputPlace::StandardOutput ? StandardOutputTarget() : OpenOutputTarget(path);
  RegisterOpenFile(*this);
}

OutputFile::~OutputFile() {
  UnregisterOpenFile(*this);
  CloseTarget();
  if (target_.unfinished()) RemoveUnfinished(target_);
}

// Closes the target's descriptor, unless it is standard output, which the
// process keeps.
SystemError OutputFile::CloseTarget() {
  const int fd = std::exchange(target_.fd, -1);
  if (fd < 0 || target_.borrowed) return SystemError::None;
  return CloseDescriptor(fd);
}

void OutputFile::Put(std::string_view text) {
  while (!text.empty()) {
    const std::size_t size = std::min(text.size(), static_cast<std::size_t>(roomEnd() - roomNext()));
    std::memcpy(roomNext(), text.data(), size);
    Commit(roomNext() + size);
    text.remove_prefix(size);
    if (Filled() >= kBlockSize) WriteBlock();
  }
}

void OutputFile::EndLine() {
  char* const room = Room(2);
  if (room == nullptr) return Put("\r\n");
  room[0] = '\r';
  room[1] = '\n';
  Commit(room + 2);
}

// Called only when less than size is free: for size up to the slack, the
// buffer then holds more than a block.
char* OutputFile::MakeRoom(std::size_t size) {
  if (size > kSlackSize) return nullptr;
  WriteBlock();
  return roomNext();
}

void OutputFile::Close() {
  if (target_.fd < 0) return;
  WriteRest();
  UnregisterOpenFile(*this);
  const SystemError closed = CloseTarget();
  if (closed != SystemError::None) Fail(closed, FileSite::Close);
  // The last step of closing: a rename refused is a failure to close.
  if (target_.unfinished()) {
    const SystemError moved = MoveIntoPlace(target_);
    if (moved != SystemError::None) Fail(moved, FileSite::Close);
  }
}

void OutputFile::CloseAfterFailure() {
  if (!target_.unfinished()) return Close();
  SetRoom(buffer_.get(), BufferEnd());
  CloseTarget();
  UnregisterOpenFile(*this);
  RemoveUnfinished(target_);
}

// The first block of the buffer, which holds at least a block.
void OutputFile::WriteBlock() {
  char* const start = buffer_.get();
  WriteAll(start, kBlockSize);
  const std::size_t past = Filled() - kBlockSize;
  std::memmove(start, start + kBlockSize, past);
  SetRoom(start + past, BufferEnd());
  if (PausesBetweenBlocks()) StopThisProcess();
}

void OutputFile::WriteRest() {
  while (Filled() >= kBlockSize) WriteBlock();
  const std::size_t size = Filled();
  SetRoom(buffer_.get(), BufferEnd());
  WriteAll(buffer_.get(), size);
}

void OutputFile::WriteAll(const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const Written written = WriteSome(target_.fd, data + done, size - done);
    if (written.error != SystemError::None) Fail(written.error, FileSite::Write);
    if (written.size == 0) Fail(SystemError::NoSpace, FileSite::Write);
    done += written.size;
  }
}

// The file is closed before the error ends the run. A new file is removed, so
// the target stays as it was; a target written in place keeps what was written.
void OutputFile::Fail(SystemError error, FatalSite site) {
  SetRoom(buffer_.get(), BufferEnd());
  CloseTarget();
  UnregisterOpenFile(*this);
  if (target_.unfinished()) RemoveUnfinished(target_);
  FatalError(WriteErrorNumber(error), site);
}

}  // namespace varlok
