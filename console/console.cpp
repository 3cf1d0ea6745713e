#include "console/console.h"

#include <functional>
#include <optional>
#include <utility>

#include "base/fatal_error.h"
#include "console/console_sites.h"
#include "console/key_decoder.h"
#include "console/key_event_keys.h"
#include "console/line_echo.h"
#include "console/line_editor.h"
#include "console/terminal_bytes.h"
#include "platform/descriptor_io.h"
#include "platform/key_events.h"
#include "platform/pause.h"
#include "platform/terminal_mode.h"
#include "platform/window_size.h"

namespace varlok {

namespace {

// Lets a key pressed while the report appeared go by unnoticed.
constexpr int kEndPauseMilliseconds = 250;
constexpr int kTextRow = 2;

// The terminal's bytes for the key decoder. A resize of the terminal while
// the first byte of a key is awaited ends the wait (ResizeWatch), and the
// line is shown again before the wait goes on; one that came just before the
// wait began is shown when the key arrives, before the key acts. The bytes
// within a key come as TerminalBytes gives them.
class KeyBytes : public ByteSource {
 public:
  KeyBytes(int fd, std::function<void()> showResized)
      : fd_(fd), bytes_(fd), showResized_(std::move(showResized)) {}

  std::optional<uint8_t> Next() override {
    for (;;) {
      if (TakeResize()) showResized_();
      uint8_t byte = 0;
      const ByteRead got = ReadOneByte(fd_, byte);
      if (got == ByteRead::Interrupted) continue;
      if (TakeResize()) showResized_();
      if (got == ByteRead::Got) return byte;
      if (got == ByteRead::End) return std::nullopt;
      return bytes_.Next();  // input left non-blocking, or a failure
    }
  }
  std::optional<uint8_t> NextWithin(int milliseconds) override { return bytes_.NextWithin(milliseconds); }

 private:
  int fd_;
  TerminalBytes bytes_;
  std::function<void()> showResized_;
};

}  // namespace

Console::Console(int inputFd, int outputFd)
    : inputFd_(inputFd),
      inputIsConsole_(IsTerminal(inputFd)),
      outputIsConsole_(IsTerminal(outputFd)),
      keyEvents_(inputIsConsole_ && GivesKeyEvents(inputFd)),
      output_(outputFd, outputIsConsole_),
      redirected_(inputFd) {
  if (inputIsConsole_ && !outputIsConsole_) {
    int echoFd = EchoDescriptorFor(inputFd);
    if (echoFd >= 0) {
      ownsEchoFd_ = echoFd != inputFd;
      echoOnly_ = std::make_unique<OutputPort>(echoFd, true);
    }
  }
}

Console::~Console() {
  Flush();
  if (ownsEchoFd_) CloseDescriptor(echoOnly_->fd());
}

void Console::Put(std::string_view text) { output_.Put(text); }

void Console::EndLine() { output_.EndLine(); }

void Console::Flush() {
  output_.Flush();
  if (echoOnly_) echoOnly_->Flush();
}

void Console::ClearScreen() {
  if (outputIsConsole_) output_.ClearScreen(kTextRow);
}

void Console::Bell() {
  if (outputIsConsole_) {
    output_.Control("\a");
  } else if (echoOnly_) {
    echoOnly_->Control("\a");
  }
}

void Console::EndPause() {
  if (!inputIsConsole_ || !outputIsConsole_) return;
  output_.EndLine();
  output_.Put("Hit any key to return to system");
  {
    RawModeScope raw(inputFd_);
    Flush();
    PauseMilliseconds(kEndPauseMilliseconds);
    DiscardTypedAhead(inputFd_);
    if (keyEvents_) {
      KeyEventReader(inputFd_, [] {}).Next();
    } else {
      uint8_t bytes[64];
      ReadSome(inputFd_, bytes, 1);
      // A special key sends several bytes; they all belong to the one key.
      while (WaitReadable(inputFd_, kEscapeWaitMilliseconds) && ReadSome(inputFd_, bytes, sizeof bytes) > 0) {
      }
    }
  }
  output_.EndLine();
  Flush();
}

OutputPort* Console::EchoScreen() { return outputIsConsole_ ? &output_ : echoOnly_.get(); }

std::string Console::ReadLine() {
  // Raw mode before anything shows: a prompt on the screen means keys are read raw.
  std::optional<RawModeScope> raw;
  if (inputIsConsole_) raw.emplace(inputFd_);
  OutputPort* screen = EchoScreen();
  // Watched before the width is taken, so that no resize goes by unseen.
  std::optional<ResizeWatch> resizes;
  if (inputIsConsole_ && screen) resizes.emplace();
  std::optional<LineEcho> echo;
  if (screen) {
    screen->RefreshWidth();
    echo.emplace(*screen);
  }
  Flush();

  LineEditor editor;
  const auto showResized = [&] {
    if (!echo) return;
    echo->Redraw(editor.lineText(), editor.cursor());
    Flush();
  };
  KeyBytes keyBytes(inputFd_, showResized);
  KeyDecoder decoder(keyBytes, inputIsConsole_ ? TerminalEraseCharacter(inputFd_) : std::nullopt);
  KeyEventReader keyEvents(inputFd_, showResized);

  while (!editor.lineDone()) {
    std::optional<Key> key = !inputIsConsole_ ? redirected_.NextKey()
                             : keyEvents_     ? keyEvents.Next()
                                              : decoder.Next();
    if (!key) {
      Flush();
      FatalError(ErrorNumber::InputPastEndOfFile,
                 inputIsConsole_ ? ConsoleSite::TerminalInputEnded : ConsoleSite::RedirectedInputEnded);
    }
    EditOutcome outcome = editor.Apply(*key);
    if (outcome.beep) Bell();
    if (outcome.breakKey) BreakOut(echo ? &*echo : nullptr, editor);
    if (echo) echo->Show(editor.lineText(), outcome.firstChanged, outcome.previousLength, editor.cursor());
    if (inputIsConsole_) Flush();
  }

  if (echo) echo->EndLine(editor.lineText().size());
  if (!outputIsConsole_) {
    output_.Put(editor.lineText());
    output_.EndLine();
  }
  Flush();
  return editor.lineText();
}

void Console::BreakOut(LineEcho* echo, const LineEditor& editor) {
  if (echo) echo->MoveTo(editor.lineText().size());
  if (inputIsConsole_) DiscardTypedAhead(inputFd_);
  output_.Put("*Break*");
  // The terminal's own echo row gets it too, so it is not left half done.
  if (echoOnly_) {
    echoOnly_->Put("*Break*");
    echoOnly_->EndLine();
  }
  Flush();
  throw RunEnded(ErrorNumber::Break, ConsoleSite::Break);
}

}  // namespace varlok
