#pragma once
// The STL file, ASCII or binary: one facet per pane with its unit normal,
// which follows the corners' winding (zero for a pane without area), and its
// three corners. STL holds no edges.

#include <string>

#include "base/line_channel.h"
#include "writers/mesh_source.h"

namespace varlok {

// ASCII, LF line ends; numbers that read back as the stored singles.
void WriteStlText(const MeshSource& mesh, const std::string& name, LineChannel& out);

// Binary: an 80-byte header naming the structure (never starting with
// "solid", which would make readers take the file for ASCII), the facet
// count, then per facet the normal and the corners as little-endian singles,
// the stored values themselves, and a zero attribute word: 50 bytes.
void WriteStlBinary(const MeshSource& mesh, const std::string& name, LineChannel& out);

}  // namespace varlok
