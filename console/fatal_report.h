#pragma once
// How the dialogue shows a run that met a fatal error or the break key: the
// report on the console, the end pause on a terminal, the exit status.

#include <cstddef>
#include <string>
#include <string_view>

#include "base/failed_run.h"
#include "base/fatal_error.h"

namespace varlok {

class Console;

inline constexpr int kExitFatalError = 255;
// What a shell reports for a command its user interrupted.
inline constexpr int kExitBreak = 130;

// The report row: message, " in module VARLOK   at address SSSS:OOOO".
std::string ReportText(const RunEnded& ended);

// The report row laid out in a fixed buffer: it is also written when memory
// has run out, and where there is no console.
struct ReportRow {
  char text[128];
  int size;
  std::string_view view() const { return {text, static_cast<std::size_t>(size)}; }
};
ReportRow LayOutReportRow(const RunEnded& ended);

// Each failure as its report (a line end before and after it; none for the
// break key, whose "*Break*" the line editor has written); at the end the
// console flushed and the end pause held when input and output are both the
// terminal. The status is 130 after the break key, else 255.
class ConsoleFailureReport final : public FailureReporter {
 public:
  explicit ConsoleFailureReport(Console& console) : console_(console) {}
  void ReportFailure(const RunEnded& ended) override;
  int FinishFailedRun(const RunEnded& ended, bool closingFailed) override;

 private:
  Console& console_;
};

// The failed run ended through the console's report.
int EndRunWithError(const RunEnded& ended, Console& console);

}  // namespace varlok
