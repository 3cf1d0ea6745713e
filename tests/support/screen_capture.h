#pragma once
// A terminal output port whose bytes land on a modelled screen: the port
// writes to a memory file, Update feeds what it wrote since the last time to
// a PtyScreen. For the editor and its echo without a terminal (a test table,
// a fuzz target). Free of GoogleTest, for the fuzz targets too.
//
// The screen is 80 columns wide: the width the port takes for a device that
// does not tell its own.

#include <sys/mman.h>
#include <sys/types.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "console/output_port.h"
#include "support/pty_screen.h"

namespace varlok::test {

class ScreenCapture {
 public:
  static constexpr int kColumns = 80;

  explicit ScreenCapture(int rows)
      : fd_(::memfd_create("varlok-test-screen", MFD_CLOEXEC)), port_(fd_, true), screen_(kColumns, rows) {
    if (fd_ < 0) throw std::runtime_error("memfd_create failed");
  }
  ~ScreenCapture() { ::close(fd_); }
  ScreenCapture(const ScreenCapture&) = delete;
  ScreenCapture& operator=(const ScreenCapture&) = delete;

  OutputPort& port() { return port_; }
  const PtyScreen& screen() const { return screen_; }

  // Flushes the port and shows its bytes on the screen.
  void Update() {
    port_.Flush();
    const off_t end = ::lseek(fd_, 0, SEEK_CUR);
    std::string bytes(static_cast<std::size_t>(end - read_), '\0');
    if (!bytes.empty() &&
        ::pread(fd_, bytes.data(), bytes.size(), read_) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("reading the screen bytes back failed");
    }
    read_ = end;
    screen_.Feed(bytes);
  }

 private:
  int fd_;
  OutputPort port_;
  PtyScreen screen_;
  off_t read_ = 0;
};

}  // namespace varlok::test
