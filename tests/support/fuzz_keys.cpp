#include "support/fuzz_keys.h"

#include <algorithm>
#include <optional>
#include <string>

#include "console/code_page_437.h"
#include "console/key_decoder.h"
#include "console/line_echo.h"
#include "console/line_editor.h"
#include "console/output_port.h"
#include "support/fuzz_check.h"
#include "support/pty_screen.h"
#include "support/screen_capture.h"

namespace varlok::fuzz {
namespace {

constexpr int kColumns = test::ScreenCapture::kColumns;
constexpr int kRows = 8;  // room for the longest prompt and line, and the line end
constexpr std::size_t kMaxLine = 255;
constexpr uint8_t kEraseCharacter = 127;

// The bytes arrive all at once: the rest of an escape sequence is always there.
class ByteRun : public ByteSource {
 public:
  ByteRun(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::optional<uint8_t> Next() override {
    if (position_ == size_) return std::nullopt;
    return data_[position_++];
  }
  std::optional<uint8_t> NextWithin(int) override { return Next(); }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// The screen holds the prompt and the line from the top left, wrapped at the
// last column, and nothing else; the cursor stands on the given index of the
// line. After most keys only the rows of the text and the row below it are
// looked at (rows below stay blank unless the text reached them before).
void CheckScreen(const test::PtyScreen& screen, const std::string& prompt, const std::string& line,
                 std::size_t cursor, bool everyRow = false) {
  const std::string text = prompt + line;
  const int rows = everyRow ? kRows : std::min(kRows, static_cast<int>(text.size()) / kColumns + 2);
  for (int row = 0; row < rows; ++row) {
    std::string expected;
    std::size_t trimmed = 0;  // the length without the blanks at its end
    const std::size_t first = static_cast<std::size_t>(row) * kColumns;
    for (std::size_t i = first; i < text.size() && i < first + kColumns; ++i) {
      const std::string_view glyph = Cp437Glyph(static_cast<uint8_t>(text[i]));
      expected += glyph;
      if (glyph != " ") trimmed = expected.size();
    }
    expected.resize(trimmed);
    Expect(screen.Row(row) == expected, [&] {
      return "row " + std::to_string(row) + " shows \"" + Escaped(screen.Row(row)) + "\" for the line \"" +
             Escaped(line) + "\"";
    });
  }
  const std::size_t at = prompt.size() + cursor;
  const int row = static_cast<int>(at / kColumns);
  const int column = static_cast<int>(at % kColumns);
  Expect(screen.cursorRow() == row && screen.cursorColumn() == column, [&] {
    return "the cursor stands at " + std::to_string(screen.cursorRow()) + "," +
           std::to_string(screen.cursorColumn()) + ", not at " + std::to_string(row) + "," +
           std::to_string(column) + ", for cursor " + std::to_string(cursor) + " in \"" + Escaped(line) +
           "\"";
  });
}

}  // namespace

int FuzzKeys(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string prompt(data[0] % 160, ':');
  ByteRun bytes(data + 1, size - 1);
  KeyDecoder decoder(bytes, kEraseCharacter);
  LineEditor editor;
  test::ScreenCapture capture(kRows);
  capture.port().Put(prompt);
  LineEcho echo(capture.port());
  while (!editor.lineDone()) {
    const std::optional<Key> key = decoder.Next();
    if (!key) {
      capture.Update();
      CheckScreen(capture.screen(), prompt, editor.lineText(), editor.cursor(), true);
      return 0;
    }
    const EditOutcome outcome = editor.Apply(*key);
    Expect(editor.lineText().size() <= kMaxLine, "a line of more than 255 characters");
    Expect(editor.cursor() <= editor.lineText().size(), "the cursor past the end of the line");
    if (outcome.breakKey) {
      echo.MoveTo(editor.lineText().size());
      capture.Update();
      CheckScreen(capture.screen(), prompt, editor.lineText(), editor.lineText().size(), true);
      return 0;
    }
    echo.Show(editor.lineText(), outcome.firstChanged, outcome.previousLength, editor.cursor());
    capture.Update();
    CheckScreen(capture.screen(), prompt, editor.lineText(), editor.cursor());
  }
  CheckScreen(capture.screen(), prompt, editor.lineText(), editor.cursor(), true);
  echo.EndLine(editor.lineText().size());
  capture.Update();
  const std::size_t rows = (prompt.size() + editor.lineText().size()) / kColumns + 1;
  Expect(capture.screen().cursorRow() == static_cast<int>(rows) && capture.screen().cursorColumn() == 0,
         "after the line end the cursor is not at the start of the row below the line");
  return 0;
}

}  // namespace varlok::fuzz
