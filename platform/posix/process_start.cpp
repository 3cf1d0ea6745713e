#include "platform/process_start.h"

namespace varlok {

// POSIX streams never translate line ends.
void SetStandardStreamsBinary() {}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace varlok
