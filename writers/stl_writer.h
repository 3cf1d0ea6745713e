#pragma once
// The STL file, ASCII or binary: one facet per pane with its unit normal
// (zero for a pane without area) and its three corners. STL holds no edges.

#include <string>

#include "writers/mesh_source.h"

namespace varlok {

// ASCII, LF line ends; numbers that read back as the stored singles.
std::string StlText(const MeshSource& mesh, const std::string& name);

// Binary: an 80-byte header naming the structure (never starting with
// "solid", which would make readers take the file for ASCII), the facet
// count, then per facet the normal and the corners as little-endian singles,
// the stored values themselves, and a zero attribute word.
std::string StlBytes(const MeshSource& mesh, const std::string& name);

}  // namespace varlok
