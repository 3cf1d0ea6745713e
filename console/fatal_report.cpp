#include "console/fatal_report.h"

#include <cstdio>

#include "base/open_files.h"
#include "base/unfinished_file.h"
#include "console/console.h"

namespace varlok {
namespace {

constexpr const char* kModuleName = "VARLOK  ";

// The report is laid out in a fixed buffer: it is also written when memory
// has run out.
struct ReportLine {
  char text[128];
  int size;
};

ReportLine LayOutReport(const RunEnded& ended) {
  ReportLine line;
  const std::string_view message = ErrorMessage(ended.number());
  line.size = std::snprintf(line.text, sizeof line.text, "%.*s in module %s at address %04X:%04X",
                            static_cast<int>(message.size()), message.data(), kModuleName,
                            ended.site().segment, ended.site().offset);
  return line;
}

void WriteReport(Console& console, const RunEnded& ended) {
  const ReportLine line = LayOutReport(ended);
  console.EndLine();
  console.Put(std::string_view(line.text, static_cast<std::size_t>(line.size)));
  console.EndLine();
}

}  // namespace

std::string ReportText(const RunEnded& ended) {
  const ReportLine line = LayOutReport(ended);
  return std::string(line.text, static_cast<std::size_t>(line.size));
}

int EndRunWithError(const RunEnded& ended, Console& console) {
  int status = ended.isBreak() ? kExitBreak : kExitFatalError;
  if (!ended.isBreak()) WriteReport(console, ended);
  // Closing can fail too (the last block of a file written in place, on a
  // full disk): that error gets a report of its own, and closing goes on with
  // the files still open.
  for (;;) {
    try {
      CloseOpenFilesAfterFailure();
      break;
    } catch (const RunEnded& closing) {
      WriteReport(console, closing);
      status = kExitFatalError;
    }
  }
  // Also a new file that no open file holds any more (memory ran out while it
  // was being opened).
  RemoveUnfinishedFile();
  console.Flush();
  if (console.inputIsConsole() && console.outputIsConsole()) console.EndPause();
  return status;
}

}  // namespace varlok
