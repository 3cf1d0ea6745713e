#include "output/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "console/fatal_error.h"
#include "output/file_errors.h"
#include "output/file_name.h"

namespace varlok {
namespace {

constexpr FatalSite kCreateSite{Segment::Output, 0x0001};
constexpr FatalSite kWriteSite{Segment::Output, 0x0002};
constexpr FatalSite kCloseSite{Segment::Output, 0x0003};

}  // namespace

OutputFile::OutputFile(const std::string& name) {
  const std::string path = CheckedFilePath(name);
  do {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) FatalError(OpenErrorNumber(errno), kCreateSite);
  buffer_.reserve(kBlockSize);
  RegisterOpenFile(*this);
}

OutputFile::~OutputFile() {
  UnregisterOpenFile(*this);
  if (fd_ >= 0) ::close(fd_);
}

void OutputFile::Put(std::string_view text) {
  if (buffer_.size() + text.size() > kBlockSize) WriteBuffer();
  buffer_.append(text);
}

void OutputFile::EndLine() { Put("\r\n"); }

void OutputFile::Close() {
  if (fd_ < 0) return;
  WriteBuffer();
  const int fd = fd_;
  fd_ = -1;
  UnregisterOpenFile(*this);
  if (::close(fd) != 0 && errno != EINTR) {
    FatalError(WriteErrorNumber(errno), kCloseSite);
  }
}

void OutputFile::WriteBuffer() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t written = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) Fail(errno);
    if (written == 0) Fail(ENOSPC);
    done += static_cast<std::size_t>(written);
  }
  buffer_.clear();
}

// The file is closed before the error ends the run: it keeps what was written.
void OutputFile::Fail(int errorCode) {
  buffer_.clear();
  ::close(fd_);
  fd_ = -1;
  UnregisterOpenFile(*this);
  FatalError(WriteErrorNumber(errorCode), kWriteSite);
}

}  // namespace varlok
