#pragma once
// The output file's name: the checks it passes before the file is created
// under it, and where its own name starts after the directories.

#include <string>
#include <string_view>

namespace varlok {

// Gives the path to open: "\" separates directories like "/". Ends the run with
// "Device unavailable" for a leading drive letter (this platform has none) and
// with "Bad file name" for a refused character or a second "." in one name part.
std::string CheckedFilePath(const std::string& name);

// The part of a name after its last "/" or "\", the separators CheckedFilePath
// reads: "sub\dir/vimo" -> "vimo", "vimo" -> "vimo", "sub/" -> "".
std::string_view NamePart(std::string_view name);

}  // namespace varlok
