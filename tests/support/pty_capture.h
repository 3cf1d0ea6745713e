#pragma once
// A terminal output port on a pseudo-terminal whose bytes land on a modelled
// screen (PtyScreen), and whose width can change: for the echo's redraw after
// a resize without a terminal emulator. Update reads back what the port
// wrote, up to a mark written after it, so it never waits on the clock.

#include <string>

#include "console/output_port.h"
#include "support/pty_screen.h"

namespace varlok::test {

class PtyCapture {
 public:
  PtyCapture(int columns, int rows);
  ~PtyCapture();
  PtyCapture(const PtyCapture&) = delete;
  PtyCapture& operator=(const PtyCapture&) = delete;

  OutputPort& port() { return port_; }
  const PtyScreen& screen() const { return screen_; }

  // Flushes the port and shows its bytes on the screen; gives the bytes.
  std::string Update();
  // The screen rewraps at the new width and the terminal reports it.
  void Resize(int columns);

 private:
  struct Pty {
    int master = -1;
    int slave = -1;
  };
  static Pty Open(int columns, int rows);

  Pty pty_;
  OutputPort port_;
  PtyScreen screen_;
};

}  // namespace varlok::test
