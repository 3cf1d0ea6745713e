#include "app/run_sequence.h"

#include <memory>
#include <new>
#include <optional>

#include "app/output_file_name.h"
#include "app/parameter_dialogue.h"
#include "app/structure_output.h"
#include "base/fatal_error.h"
#include "base/fatal_sites.h"
#include "console/console.h"
#include "console/fatal_report.h"
#include "console/terminal.h"
#include "output/number_picture.h"
#include "output/output_file.h"
#include "platform/signals.h"
#include "shape/node_grid.h"

namespace varlok {
namespace {

void PrintSummary(Console& console, const ElementCounts& counts) {
  console.EndLine();
  WriteSummaryLine(console, counts);
  console.EndLine();
}

}  // namespace

void WriteSummaryLine(LineChannel& channel, const ElementCounts& counts) {
  static const NumberPicture summary =
      ParsePicture("Elements Generated: Links=#####, Nodes=#####, Panes=######");
  const int32_t values[] = {counts.linkCount, counts.nodeCount, counts.paneCount};
  WritePictureLine(channel, summary, values);
}

void PrepareProcess() {
  InstallTerminalGuards();
  IgnoreFileSizeLimitSignal();
}

int RunSequence(Console& console, const Dialogue& dialogue) {
  // Outlives the try block: after a failure the report's closing step still
  // ends the file (removes an unfinished new one, so the old file stays).
  std::unique_ptr<OutputFile> file;
  try {
    ShapeStorage shape = CreateShapeStorage();
    ElementCounts counts;
    const float degToRad = ComputeDegToRad();
    StructureParams params;  // the start defaults

    {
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
    }

    console.EndLine();
    console.Put("Working ......");
    console.EndLine();
    console.Flush();  // shown while the file is created and written, not after
    file = std::make_unique<OutputFile>(OutputFileName(params));
    WriteStructure(params, shape, degToRad, *file, counts);
    file->Close();

    PrintSummary(console, counts);
    console.Flush();
    return 0;
  } catch (const RunEnded& ended) {
    return EndRunWithError(ended, console);
  } catch (const std::bad_alloc&) {
    // Memory taken after the fixed storage (a reply's text, the file buffer,
    // the point texts) can run out too: the same report, and the old file
    // stays as it was.
    return EndRunWithError(RunEnded(ErrorNumber::OutOfMemory, AppSite::RunMemory), console);
  }
}

int RunVarlok() {
  PrepareProcess();
  Console console;
  return RunSequence(console, RunDialogue);
}

}  // namespace varlok
