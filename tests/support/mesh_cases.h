#pragma once
// The structures every mesh format is read back for, by the tests' own
// readers and by real consumers, and the formats the built varlok offers.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/mesh_read.h"

namespace varlok::test {

struct MeshCase {
  std::string label;  // structure and format, as a test name takes it: TriangleColumn_stl_binary
  std::vector<std::string> arguments;  // the structure's options, without --format
  std::string format;
};

void PrintTo(const MeshCase& meshCase, std::ostream* out);

// Every format a mesh test knows, offered or not.
inline const std::vector<std::string> kMeshFormats = {"obj", "off", "ply", "stl", "stl-binary", "glb"};

// The default dome; a column narrowing to radius 3 in the staggered triangle
// lattice; an elliptical dome of panes alone; the largest dome, 200 x 200;
// each in every format of formats.
std::vector<MeshCase> MeshCases(const std::vector<std::string>& formats);

// The include file the case's structure writes without --format, read back.
Include IncludeOf(const MeshCase& meshCase, const std::filesystem::path& dir);

// The mesh file of the case, written in dir: its path.
std::filesystem::path WriteMesh(const MeshCase& meshCase, const std::filesystem::path& dir);

// The include file's points that are corners of its panes.
std::set<PointKey> PaneCorners(const Include& include);

// Whether the built varlok names the format in the --format line of its --help.
bool Offers(const std::string& format);

}  // namespace varlok::test
