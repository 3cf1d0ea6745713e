/*
 * Runs a given function in a thread at the slave end of a pseudo-terminal, while the test types
 * and reads at the master end. What arrives there is taken in by ReadScreen, which the waiting
 * methods call over and over; this also keeps the terminal's buffer from filling up and blocking
 * the body. Start comes before the waits for the body, and Finish joins the thread. After HangUp
 * master_ is -1, and nothing more can be read or typed.
 */
#include "support/pty_session.h"

#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>

#include "support/process_state.h"

namespace varlok::test {

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kReadSliceMilliseconds = 20;
}  // namespace

PtySession::PtySession(int columns, int rows) : screen_(columns, rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
}

PtySession::~PtySession() {
  // A std::thread destroyed while joinable ends the whole program. The slave is closed after the
  // join, as the body may still read from it.
  if (body_.joinable()) Finish(1000);
  HangUp();
  if (slave_ >= 0) ::close(slave_);
}

void PtySession::Start(std::function<void()> body) {
  body_ = std::thread([this, work = std::move(body)] {
    // Kept so that WaitForKeyRead can look up this one thread in /proc.
    bodyThread_ = ::gettid();
    work();
    done_ = true;
  });
}

void PtySession::Type(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(master_, bytes.data(), bytes.size());
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool PtySession::ReadScreen(int milliseconds) {
  if (master_ < 0) return false;
  pollfd ready{master_, POLLIN, 0};
  if (::poll(&ready, 1, milliseconds) <= 0) return false;
  char buffer[4096];
  ssize_t got = ::read(master_, buffer, sizeof buffer);
  if (got <= 0) return false;
  output_.append(buffer, static_cast<std::size_t>(got));
  screen_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
  return true;
}

::testing::AssertionResult PtySession::WaitFor(const std::function<bool(const PtyScreen&)>& done,
                                               int milliseconds) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  // Tested before the deadline, so a condition that already holds succeeds even with a limit of 0.
  while (!done(screen_)) {
    if (Clock::now() >= deadline) {
      return ::testing::AssertionFailure() << "waited " << milliseconds << " ms; the screen:\n"
                                           << screen_.Text();
    }
    ReadScreen(kReadSliceMilliseconds);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PtySession::WaitForKeyRead(int milliseconds) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    const pid_t thread = bodyThread_;
    const std::optional<ProcessState> state = thread == 0 ? std::nullopt : StateOf(thread);
    // Sleeping alone is not enough, since the body may be waiting elsewhere; the read has to be on
    // the slave.
    if (state && state->state == 'S' && state->readingFrom == slave_) return ::testing::AssertionSuccess();
    if (Clock::now() >= deadline) {
      return ::testing::AssertionFailure()
             << "waited " << milliseconds << " ms for the body to read a key; it is "
             << (state ? state->Text() : std::string("not running")) << "; the screen:\n"
             << screen_.Text();
    }
    ReadScreen(kReadSliceMilliseconds);
  }
}

bool PtySession::WaitForRawMode(int milliseconds) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    termios settings{};
    if (::tcgetattr(slave_, &settings) == 0 && (settings.c_lflag & ICANON) == 0) return true;
    if (Clock::now() >= deadline) return false;
    ReadScreen(1);
  }
}

void PtySession::Resize(int columns) {
  // Bytes written at the old width are shown before the model rewraps.
  while (ReadScreen(0)) {
  }
  screen_.Resize(columns);
  winsize size{};
  ::ioctl(master_, TIOCGWINSZ, &size);
  size.ws_col = static_cast<unsigned short>(columns);
  ::ioctl(master_, TIOCSWINSZ, &size);
  // The body's thread is signalled directly, so the signal reaches that thread and not another one
  // of the process.
  if (body_.joinable()) ::pthread_kill(body_.native_handle(), SIGWINCH);
}

bool PtySession::Finish(int milliseconds) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  bool inTime = true;
  while (!done_) {
    if (Clock::now() >= deadline) {
      inTime = false;
      // Closing the master ends a blocking read on the slave, which lets the join below return for
      // a body waiting there.
      HangUp();
      break;
    }
    ReadScreen(kReadSliceMilliseconds);
  }
  if (body_.joinable()) body_.join();
  while (ReadScreen(0)) {
  }
  return inTime;
}

void PtySession::HangUp() {
  if (master_ < 0) return;
  ::close(master_);
  master_ = -1;
}

}  // namespace varlok::test
