#pragma once
// What the process sets up before anything else: its standard streams and its
// arguments.

#include <string>
#include <vector>

namespace varlok {

// The standard streams carry bytes as they are: no line end is translated.
void SetStandardStreamsBinary();

// The arguments after the program's name, each as bytes in the code page
// file names are read in (platform/files.h).
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace varlok
