#pragma once
// The fixed texts of a run as a redirected standard output and its files hold
// them, CR LF line ends included, written out by hand once for every test.

#include <string>

#include "support/prompts.h"

namespace varlok::test {

// The dialogue's opening line and the empty line after it.
inline std::string OpeningLines() { return std::string(prompt::kOpening) + "\r\n\r\n"; }

// "Working ......" on a line of its own after an empty one.
inline std::string WorkingLines() { return std::string("\r\n") + prompt::kWorking + "\r\n"; }

// The summary after "Working ......", given the counts as shown:
//   SummaryLines("Links=   400 Nodes=   201 Panes=   380")
inline std::string SummaryLines(const std::string& counts) {
  return WorkingLines() + "\r\nElements Generated: " + counts + "\r\n\r\n";
}

// The report row of a fatal error with the empty line before it:
//   ReportRow("Disk full", "0005:0002")
//     -> "\r\nDisk full in module VARLOK   at address 0005:0002\r\n"
inline std::string ReportRow(const std::string& message, const std::string& address) {
  return "\r\n" + message + " in module VARLOK   at address " + address + "\r\n";
}

// The first two lines of every scene include file.
inline constexpr const char* kSceneHeader = "// PovRay Include file created by VARLOK V1.0\r\n\r\n";

}  // namespace varlok::test
