#pragma once
// The output files' names: the include or raw file's, the scene's and the
// assembly sheet's beside it,
// and the checks a name passes before a file is created under it.

#include <optional>
#include <string>
#include <string_view>

#include "base/structure_params.h"

namespace varlok {

// Gives the path to open: "\" separates directories like "/". Ends the run with
// "Device unavailable" for a leading drive letter that names no drive (every
// one, where the system has no drives) and with "Bad file name" for a refused
// character or a second "." in one name part.
std::string CheckedFilePath(const std::string& name);

// What the file rules refuse in a name after its drive letter: a character
// ("+,:;<=>[]|\"" or a control character), found before any dot is looked at,
// or a second "." in one part ("\" and "/" separate the parts):
//   "my:dome.INC" -> the character ':', "A.B.INC" -> a second dot,
//   "sub/a.inc" and "../x.inc" -> nothing.
struct NameFault {
  enum Kind { RefusedCharacter, SecondDot };
  Kind kind;
  char character;  // the refused character, for RefusedCharacter
};
std::optional<NameFault> FindNameFault(std::string_view name);

// Whether name starts with a drive letter ("C:", "d:x"), as the file rules read one.
bool StartsWithDriveLetter(std::string_view name);

// The first 8 characters of the base name and ".Inc" or ".Raw", the file's own
// name upper-cased (a to z only) and the directories in front of it as typed:
//   "Vimo" -> "VIMO.INC", "sub/a" -> "sub/A.INC", "Sub/dir/x" -> "Sub/dir/.INC"
// (the directories count towards the 8 characters).
// A given extension (".Obj") takes the place of the file kind's.
std::string OutputFileName(const StructureParams& params, std::string_view extension = {});

// The scene beside the include file at includePath: the same directories and
// name, the extension ".POV" in its place, lower-cased where the include's
// extension (or its name, when it has none) holds a lower-case letter:
//   "VIMO.INC" -> "VIMO.POV", "sub/tower.inc" -> "sub/tower.pov", "x" -> "x.pov",
//   "Sub/dir/.INC" -> "Sub/dir/.POV".
std::string SceneFileName(std::string_view includePath);

// The assembly sheet beside the structure's file, named as its scene would
// be with ".SVG": "VIMO.OBJ" -> "VIMO.SVG", "sub/tower.inc" -> "sub/tower.svg".
std::string SheetFileName(std::string_view structurePath);
// The workbook beside it: the same with .HTML (.html for a lower-case extension).
std::string WorkbookFileName(std::string_view structurePath);

}  // namespace varlok
