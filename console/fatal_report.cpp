/*
 * Lays a RunEnded out as one row of text and puts it on the console, with EndRunWithError passing
 * the error and a ConsoleFailureReport to EndFailedRun.
 */
#include "console/fatal_report.h"

#include <cstdio>

#include "console/console.h"

namespace varlok {
namespace {

// The two trailing blanks are printed too, so with the format's own blank three stand before "at".
constexpr const char* kModuleName = "VARLOK  ";

void WriteReport(Console& console, const RunEnded& ended) {
  const ReportRow row = LayOutReportRow(ended);
  console.EndLine();
  console.Put(row.view());
  console.EndLine();
}

}  // namespace

ReportRow LayOutReportRow(const RunEnded& ended) {
  ReportRow row;
  const std::string_view message = ErrorMessage(ended.number());
  // The precision bounds the message, as a string_view need not end in a null; site 0x0002, 0x0301
  // prints as 0002:0301.
  row.size = std::snprintf(row.text, sizeof row.text, "%.*s in module %s at address %04X:%04X",
                           static_cast<int>(message.size()), message.data(), kModuleName,
                           ended.site().segment, ended.site().offset);
  return row;
}

std::string ReportText(const RunEnded& ended) { return std::string(LayOutReportRow(ended).view()); }

void ConsoleFailureReport::ReportFailure(const RunEnded& ended) {
  if (!ended.isBreak()) WriteReport(console_, ended);
}

int ConsoleFailureReport::FinishFailedRun(const RunEnded& ended, bool closingFailed) {
  console_.Flush();
  if (console_.inputIsConsole() && console_.outputIsConsole()) console_.EndPause();
  // A break gives 130 only if closingFailed is false; otherwise it gives 255 like an error.
  return ended.isBreak() && !closingFailed ? kExitBreak : kExitFatalError;
}

int EndRunWithError(const RunEnded& ended, Console& console) {
  ConsoleFailureReport report(console);
  return EndFailedRun(ended, report);
}

}  // namespace varlok
