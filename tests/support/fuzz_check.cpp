/*
 * Builds a console over two files held in memory, so that given bytes become its redirected input
 * and its output can be read back. The constructor fills and rewinds the input before the console
 * is made, and outputRead_ marks where the next TakeOutput starts. System failures throw
 * std::runtime_error, apart from the FuzzFailure of a failed expectation.
 */
#include "support/fuzz_check.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

namespace varlok::fuzz {
namespace {

// A file that lives in memory only: input and output need no directory.
int MemoryFile(const char* name) {
  const int fd = memfd_create(name, MFD_CLOEXEC);
  if (fd < 0) throw std::runtime_error("memfd_create failed");
  return fd;
}

// One write may take fewer bytes than asked, so the rest is sent again until none is left.
void WriteAll(int fd, const uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written <= 0) throw std::runtime_error("writing the input file failed");
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

}  // namespace

void Fail(std::string message) { throw FuzzFailure(message); }

std::string Escaped(std::string_view bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c == '\\' || c == '"') {
      text += '\\';
      text += static_cast<char>(c);
    } else if (c >= 32 && c < 127) {
      text += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      text += escape;
    }
  }
  return text;
}

RedirectedConsole::RedirectedConsole(const uint8_t* data, std::size_t size)
    : inputFd_(MemoryFile("varlok-fuzz-input")), outputFd_(MemoryFile("varlok-fuzz-output")) {
  // Writing leaves the offset at the end, where a read would find nothing, hence the return to 0.
  WriteAll(inputFd_, data, size);
  ::lseek(inputFd_, 0, SEEK_SET);
  console_ = std::make_unique<Console>(inputFd_, outputFd_);
}

RedirectedConsole::~RedirectedConsole() {
  // The console goes while the descriptors it was given are still open.
  console_.reset();
  ::close(inputFd_);
  ::close(outputFd_);
}

std::string RedirectedConsole::TakeOutput() {
  console_->Flush();
  // The offset is the end of what was written; pread does not move it, so later output still lands
  // there.
  const off_t end = ::lseek(outputFd_, 0, SEEK_CUR);
  std::string text(static_cast<std::size_t>(end - outputRead_), '\0');
  if (!text.empty() &&
      ::pread(outputFd_, text.data(), text.size(), outputRead_) != static_cast<ssize_t>(text.size())) {
    throw std::runtime_error("reading the output file back failed");
  }
  outputRead_ = end;
  return text;
}

}  // namespace varlok::fuzz
