#pragma once
// The mesh formats as the README promises them and as the built varlok's
// --help lists them, for the tests that hold both to the hand-written list
// (kMeshFormats, mesh_cases.h): a format dropped from either fails there.

#include <string>
#include <vector>

namespace varlok::test {

// The formats of the README's mesh files section, in its order: its first
// "`--format obj|off|...`".
std::vector<std::string> ReadmeMeshFormats();

// The formats of the --format line in the built varlok's --help, in its order.
std::vector<std::string> HelpMeshFormats();

}  // namespace varlok::test
