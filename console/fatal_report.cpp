/*
 * Turns a RunEnded into its report row and the exit status: EndRunWithError hands a
 * ConsoleFailureReport to EndFailedRun, and ReportText gives the same row as a string.
 */
#include "console/fatal_report.h"

#include <cstdio>

#include "console/console.h"

namespace varlok {
namespace {

// With the space in the format, the two trailing spaces put three before "at".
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
  // snprintf returns the untruncated length, so the row must stay under 128 bytes or size would
  // reach past text.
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

void ConsoleFailureReport::ReportFailure(const RunEnded& ended) {
  if (!ended.isBreak()) WriteReport(console_, ended);
}

int ConsoleFailureReport::FinishFailedRun(const RunEnded& ended, bool closingFailed) {
  // EndPause is skipped when either side is redirected, so the report is flushed here first.
  console_.Flush();
  if (console_.inputIsConsole() && console_.outputIsConsole()) console_.EndPause();
  // A break whose closing also failed gives 255, not 130.
  return ended.isBreak() && !closingFailed ? kExitBreak : kExitFatalError;
}

int EndRunWithError(const RunEnded& ended, Console& console) {
  ConsoleFailureReport report(console);
  return EndFailedRun(ended, report);
}

}  // namespace varlok
