#pragma once
// The console of a run: standard output for every console line, standard
// input for the replies, each either the terminal or redirected (fixed once,
// when the console is made).
//
// Output is buffered and written before any input is read (and by Flush).
// Line ends are CR LF, on the terminal and redirected alike.
//
// Where the echo of typing goes:
//   input terminal,   output terminal:   on the screen, as it is edited
//   input terminal,   output redirected: on the terminal only; the output
//                                        gets the finished line after the prompt
//   input redirected, output terminal:   on the screen, byte by byte
//   input redirected, output redirected: nowhere; the output gets the finished line

#include <memory>
#include <string>
#include <string_view>

#include "base/line_channel.h"
#include "console/output_port.h"
#include "console/redirected_input.h"

namespace varlok {

class LineEcho;
class LineEditor;

class Console : public LineChannel {
 public:
  explicit Console(int inputFd = 0, int outputFd = 1);
  ~Console() override;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  bool inputIsConsole() const { return inputIsConsole_; }
  bool outputIsConsole() const { return outputIsConsole_; }
  int inputFd() const { return inputFd_; }

  void Put(std::string_view text) override;
  void EndLine() override;
  void Flush();

  // An empty screen with the cursor on row 2, column 1; nothing when the
  // output is redirected.
  void ClearScreen();
  // A beep, on the terminal only.
  void Bell();
  // "Hit any key to return to system" and the wait for one key (not echoed),
  // keys typed before it and the rest of that key's bytes discarded. Only
  // when input and output are both the terminal.
  void EndPause();

  // Reads one edited line at the output position (the prompt already put),
  // ends it with its line end and gives its text. Ends the run on the break
  // key (after "*Break*") and when the input ends before the line does.
  std::string ReadLine();

 private:
  OutputPort* EchoScreen();
  [[noreturn]] void BreakOut(LineEcho* echo, const LineEditor& editor);

  int inputFd_;
  bool inputIsConsole_;
  bool outputIsConsole_;
  bool keyEvents_;  // the input console gives key events, not a terminal's bytes
  OutputPort output_;
  // The terminal's echo when the output is redirected and the input is not.
  std::unique_ptr<OutputPort> echoOnly_;
  bool ownsEchoFd_ = false;
  RedirectedInput redirected_;
};

}  // namespace varlok
