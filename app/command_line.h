#pragma once
// Reading a run's parameters from its arguments: one option per dialogue
// parameter, every value read as the dialogue reads a reply, and anything the
// dialogue would quietly keep or cut refused.

#include <string>
#include <vector>

#include "base/structure_params.h"

namespace varlok {

// The status of a run refused for its arguments.
inline constexpr int kExitUsage = 2;

struct OptionRunRequest {
  StructureParams params;  // as the dialogue leaves them with the same answers
  std::string outputPath;  // the file's name exactly as it is created
  bool quiet = false;      // no summary line
  enum CutListForm { NoCutList, CutListText, CutListCsv };
  CutListForm cutList = NoCutList;  // written on standard output after the summary
  enum MeshFormat { NoMesh, Obj, Off, Ply, Stl, StlBinary };
  MeshFormat mesh = NoMesh;  // the file is this mesh in place of the include file
  std::string scenePath;     // a scene framing the include file is written here, unless empty
};

struct CommandLine {
  enum Kind { Run, Help, Version, Refused };
  Kind kind = Run;
  OptionRunRequest request;  // for Run
  std::string refusal;       // for Refused: the stderr line without "varlok: " and line end
};

// Reads the arguments after the program name. An option given twice is
// refused; -h/--help and --version are answered as soon as they are met.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The usage text --help writes, ending with a line end.
std::string UsageText();

// The line --version writes, ending with a line end.
std::string VersionText();

}  // namespace varlok
