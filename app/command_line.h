#pragma once
// Reading a run's parameters from its arguments: one option per dialogue
// parameter, every value read as the dialogue reads a reply, and anything the
// dialogue would quietly keep or cut refused.

#include <string>
#include <vector>

#include "pipeline/run_request.h"

namespace varlok {

// The status of a run refused for its arguments.
inline constexpr int kExitUsage = 2;

struct CommandLine {
  enum Kind { Run, Help, Version, Refused };
  Kind kind = Run;
  RunRequest request;   // for Run
  std::string refusal;  // for Refused: the stderr line without "varlok: " and line end
};

// Reads the arguments after the program name. An option given twice is
// refused; -h/--help and --version are answered as soon as they are met.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The usage text --help writes, ending with a line end.
std::string UsageText();

// The lines --version writes: the version, then the copyright and licence.
std::string VersionText();

}  // namespace varlok
