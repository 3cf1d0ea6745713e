#include "app/run_sequence.h"

#include <optional>

#include "app/parameter_dialogue.h"
#include "console/console.h"
#include "console/fatal_report.h"
#include "console/terminal.h"
#include "numbers/number_picture.h"
#include "pipeline/run_pipeline.h"
#include "platform/signals.h"

namespace varlok {
namespace {

const NumberPicture& SummaryPicture() {
  static const NumberPicture summary =
      ParsePicture("Elements Generated: Links=#####, Nodes=#####, Panes=######");
  return summary;
}

// The dialogue's run on the console: "Working ......" while the file is
// written, the summary line after it, a failure as the console's report.
class ConsoleRunReport final : public RunReporter {
 public:
  explicit ConsoleRunReport(Console& console) : console_(console), failures_(console) {}

  void StartWriting() override {
    PrepareSummaryLine();
    console_.EndLine();
    console_.Put("Working ......");
    console_.EndLine();
    console_.Flush();  // shown while the file is created and written, not after
  }
  void NowWriting(std::string_view) override {}
  int FinishRun(const ElementCounts& counts, const ReportLines*) override {
    console_.EndLine();
    WriteSummaryLine(console_, counts);
    console_.EndLine();
    console_.Flush();
    return 0;
  }
  void ReportFailure(const RunEnded& ended) override { failures_.ReportFailure(ended); }
  int FinishFailedRun(const RunEnded& ended, bool closingFailed) override {
    return failures_.FinishFailedRun(ended, closingFailed);
  }

 private:
  Console& console_;
  ConsoleFailureReport failures_;
};

}  // namespace

void WriteSummaryLine(LineChannel& channel, const ElementCounts& counts) {
  const int32_t values[] = {counts.linkCount, counts.nodeCount, counts.paneCount};
  WritePictureLine(channel, SummaryPicture(), values);
}

void PrepareSummaryLine() { SummaryPicture(); }

void PrepareProcess() {
  InstallTerminalGuards();
  IgnoreFileSizeLimitSignal();
}

int RunSequence(Console& console, const Dialogue& dialogue) {
  ConsoleRunReport report(console);
  const RequestSource askTheUser = [&] {
    StructureParams params;  // the start defaults
    // Raw from before the screen is cleared to the end of the dialogue, not
    // only while a reply is read: a key typed ahead waits unechoed for the
    // next reply, and Ctrl+C between two prompts is the break key of the next.
    std::optional<RawModeScope> keyboard;
    if (console.inputIsConsole()) keyboard.emplace(console.inputFd());
    console.ClearScreen();
    console.Put("Enter Parameters of structure (Defaults in square brackets).");
    console.EndLine();
    console.EndLine();
    dialogue(console, params);
    return DialogueRequest(std::move(params));
  };
  return RunPipeline(askTheUser, report);
}

int RunVarlok() {
  PrepareProcess();
  Console console;
  return RunSequence(console, RunDialogue);
}

}  // namespace varlok
