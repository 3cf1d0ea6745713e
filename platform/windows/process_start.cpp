#include "platform/process_start.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <cstdio>

#include "platform/windows/wide_text.h"

namespace varlok {

// Text mode would turn each LF written into CR LF (a CR LF line end into
// CR CR LF) and drop the CRs read.
void SetStandardStreamsBinary() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

// From the UTF-16 command line, not the C runtime's argv, whose bytes are in
// the ANSI code page rather than the console's.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* const wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(NarrowName(wide[i]));
  LocalFree(wide);
  return arguments;
}

}  // namespace varlok
