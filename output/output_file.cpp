/*
 * Gathers text in a 1 MiB buffer and passes it to a POSIX descriptor, so that many short lines
 * cost few write calls. Put, EndLine and MakeRoom share the buffer's room; WriteBuffer empties it
 * through WriteAll. Close has to be called for the last partial block to reach the file, since the
 * destructor only unregisters and closes.
 */
#include "output/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/fatal_error.h"
#include "base/fatal_sites.h"
#include "output/file_errors.h"
#include "output/file_name.h"

namespace varlok {
namespace {}  // namespace

OutputFile::OutputFile(const std::string& name) {
  const std::string path = CheckedFilePath(name);
  // The buffer first: when memory runs out, no file has been created yet.
  buffer_ = std::make_unique_for_overwrite<char[]>(kBlockSize);
  SetRoom(buffer_.get(), buffer_.get() + kBlockSize);
  do {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) FatalError(OpenErrorNumber(errno), OutputSite::Create);
  RegisterOpenFile(*this);
}

OutputFile::~OutputFile() {
  UnregisterOpenFile(*this);
  if (fd_ >= 0) ::close(fd_);
}

void OutputFile::Put(std::string_view text) {
  if (text.size() > static_cast<std::size_t>(roomEnd() - roomNext())) {
    WriteBuffer();
    // Longer than the whole buffer, the text goes straight out; the flush above keeps it behind
    // earlier text.
    if (text.size() > kBlockSize) return WriteAll(text.data(), text.size());
  }
  std::memcpy(roomNext(), text.data(), text.size());
  Commit(roomNext() + text.size());
}

void OutputFile::EndLine() {
  char* const room = Room(2);
  if (room == nullptr) return Put("\r\n");
  room[0] = '\r';
  room[1] = '\n';
  Commit(room + 2);
}

char* OutputFile::MakeRoom(std::size_t size) {
  if (size > kBlockSize) return nullptr;
  WriteBuffer();
  return roomNext();
}

void OutputFile::Close() {
  if (fd_ < 0) return;
  WriteBuffer();
  const int fd = fd_;
  // Cleared before closing, so that a second Close or the destructor leaves the descriptor number
  // alone.
  fd_ = -1;
  UnregisterOpenFile(*this);
  // On Linux an interrupted close has already released the descriptor, so EINTR is neither retried
  // nor an error.
  if (::close(fd) != 0 && errno != EINTR) {
    FatalError(WriteErrorNumber(errno), OutputSite::Close);
  }
}

void OutputFile::WriteBuffer() {
  char* const start = buffer_.get();
  const std::size_t size = static_cast<std::size_t>(roomNext() - start);
  SetRoom(start, start + kBlockSize);
  WriteAll(start, size);
}

void OutputFile::WriteAll(const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t written = ::write(fd_, data + done, size - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) Fail(errno);
    // Without progress the loop would never end, so a write of zero bytes counts as a full disk.
    if (written == 0) Fail(ENOSPC);
    done += static_cast<std::size_t>(written);
  }
}

// The file is closed before the error ends the run: it keeps what was written.
void OutputFile::Fail(int errorCode) {
  SetRoom(buffer_.get(), buffer_.get() + kBlockSize);
  ::close(fd_);
  fd_ = -1;
  UnregisterOpenFile(*this);
  FatalError(WriteErrorNumber(errorCode), OutputSite::Write);
}

}  // namespace varlok
