#pragma once
// The checks a name passes before the output file is created under it.

#include <string>

namespace varlok {

// Gives the path to open: "\" separates directories like "/". Ends the run with
// "Device unavailable" for a leading drive letter (this platform has none) and
// with "Bad file name" for a refused character or a second "." in one name part.
std::string CheckedFilePath(const std::string& name);

}  // namespace varlok
