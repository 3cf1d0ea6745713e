/*
 * Collects what an output port writes to a pseudo-terminal and replays it on a screen model.
 * Update flushes the port, writes a mark behind its bytes on the same descriptor, reads the other
 * end up to that mark and feeds the rest to the screen. Resize changes the model and the terminal
 * together, so bytes written at the old width need an Update before it.
 */
#include "support/pty_capture.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

namespace varlok::test {

namespace {

// A sequence the port never writes and the screen ignores.
constexpr std::string_view kMark = "\x1b[7;7Z";
// For one wait, not the whole Update: it starts anew with each read.
constexpr int kReadWaitMilliseconds = 5000;

}  // namespace

PtyCapture::Pty PtyCapture::Open(int columns, int rows) {
  Pty pty;
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (::openpty(&pty.master, &pty.slave, nullptr, nullptr, &size) != 0)
    throw std::runtime_error("openpty failed");
  termios settings{};
  ::tcgetattr(pty.slave, &settings);
  ::cfmakeraw(&settings);  // the bytes as the port wrote them, no CR added
  ::tcsetattr(pty.slave, TCSANOW, &settings);
  return pty;
}

PtyCapture::PtyCapture(int columns, int rows)
    : pty_(Open(columns, rows)), port_(pty_.slave, true), screen_(columns, rows) {}

PtyCapture::~PtyCapture() {
  ::close(pty_.slave);
  ::close(pty_.master);
}

std::string PtyCapture::Update() {
  port_.Flush();
  if (::write(pty_.slave, kMark.data(), kMark.size()) != static_cast<ssize_t>(kMark.size())) {
    throw std::runtime_error("writing the mark failed");
  }
  std::string bytes;
  // The mark may arrive split over two reads, so the end of all the bytes so far is compared.
  while (bytes.size() < kMark.size() ||
         bytes.compare(bytes.size() - kMark.size(), kMark.size(), kMark) != 0) {
    pollfd ready{pty_.master, POLLIN, 0};
    char buffer[4096];
    if (::poll(&ready, 1, kReadWaitMilliseconds) <= 0)
      throw std::runtime_error("the port's bytes did not come");
    const ssize_t got = ::read(pty_.master, buffer, sizeof buffer);
    if (got <= 0) throw std::runtime_error("reading the port's bytes failed");
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  bytes.resize(bytes.size() - kMark.size());
  screen_.Feed(bytes);
  return bytes;
}

void PtyCapture::Resize(int columns) {
  screen_.Resize(columns);
  // The size is read first, to keep the row count.
  winsize size{};
  ::ioctl(pty_.master, TIOCGWINSZ, &size);
  size.ws_col = static_cast<unsigned short>(columns);
  ::ioctl(pty_.master, TIOCSWINSZ, &size);
}

}  // namespace varlok::test
