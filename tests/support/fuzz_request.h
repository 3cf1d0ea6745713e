#pragma once
// Fuzz target "request": a run request for a lattice or a geodesic dome, with
// random parameters and outputs (the include or raw file, each mesh format, a
// scene, a cut list), carried out by the run pipeline into a temporary
// directory, and each file read back.

#include <cstddef>
#include <cstdint>

namespace varlok::fuzz {

// Throws FuzzFailure when a complete run leaves other files than it was asked
// for, when a file disagrees with the counts the run reported (element lines,
// mesh vertices, faces and edges, STL facets), when a mesh index points past
// its vertices, when a binary STL does not parse, or when a cut list's counts
// do not add up; and when a failed run leaves any file behind. Returns 0.
int FuzzRequest(const uint8_t* data, std::size_t size);

}  // namespace varlok::fuzz
