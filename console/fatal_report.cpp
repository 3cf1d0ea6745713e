#include "console/fatal_report.h"

#include <cstdio>

#include "console/console.h"
#include "console/open_files.h"

namespace varlok {
namespace {

constexpr const char* kModuleName = "VARLOK  ";

void WriteReport(Console& console, const RunEnded& ended) {
  console.EndLine();
  console.Put(ReportText(ended));
  console.EndLine();
}

}  // namespace

std::string ReportText(const RunEnded& ended) {
  char location[16];
  std::snprintf(location, sizeof location, "%04X:%04X", ended.site().segment, ended.site().offset);
  std::string text(ErrorMessage(ended.number()));
  text += " in module ";
  text += kModuleName;
  text += " at address ";
  text += location;
  return text;
}

int EndRunWithError(const RunEnded& ended, Console& console) {
  int status = ended.isBreak() ? kExitBreak : kExitFatalError;
  if (!ended.isBreak()) WriteReport(console, ended);
  // Closing can fail too (the last block on a full disk): that error gets a
  // report of its own, and closing goes on with the files still open.
  for (;;) {
    try {
      CloseOpenFiles();
      break;
    } catch (const RunEnded& closing) {
      WriteReport(console, closing);
      status = kExitFatalError;
    }
  }
  console.Flush();
  if (console.inputIsConsole() && console.outputIsConsole()) console.EndPause();
  return status;
}

}  // namespace varlok
