#pragma once
// A single as text for the mesh files.

#include <string>

namespace varlok {

// Text that reads back as the same single: nine significant digits.
std::string ExactSingleText(float value);

}  // namespace varlok
