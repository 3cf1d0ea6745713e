#pragma once
// The terminal window's size, and the news that it changed.

namespace varlok {

// The terminal's width in columns; 80 when the terminal does not say.
int TerminalWidth(int fd);

// While it lives, a change of the terminal's size (SIGWINCH) is noted, and a
// read that waits for a key ends for it (ByteRead::Interrupted), so that the
// line being typed can be shown again at the new width. The handler only
// notes it. A SIGWINCH ignored by whoever started the process stays ignored.
// Watches may nest: the outermost one puts the previous handling back.
class ResizeWatch {
 public:
  ResizeWatch();
  ~ResizeWatch();
  ResizeWatch(const ResizeWatch&) = delete;
  ResizeWatch& operator=(const ResizeWatch&) = delete;

 private:
  bool installed_ = false;
};

// Whether the terminal's size changed since the last call.
bool TakeResize();

}  // namespace varlok
