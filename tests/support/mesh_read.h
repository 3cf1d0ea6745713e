#pragma once
// The tests' own readers of varlok's files: the include file's points, panes
// and links, and each mesh format's vertices, faces and edges, indices from 0.
// The readers report what breaks the format's rules as test failures.

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace varlok::test {

using Point = std::array<float, 3>;

// A point as the include file names it, in units of its last decimal, so that -0 is 0.
using PointKey = std::array<long, 3>;
PointKey KeyOf(const std::array<double, 3>& p);
PointKey KeyOf(const Point& p);

// A point's bits, so that -0 and +0 are two points.
using PointBits = std::array<uint32_t, 3>;
PointBits BitsOf(const Point& p);

// The include file: its triangles' corners and its links' ends, as keys, in
// the file's order; points holds every point a line names.
struct Include {
  std::vector<std::array<PointKey, 3>> panes;
  std::vector<std::array<PointKey, 2>> links;
  std::set<PointKey> points;
};
Include ReadInclude(const std::string& text);

struct ReadMesh {
  std::vector<Point> vertices;
  std::vector<std::array<long, 3>> faces;
  std::vector<std::array<long, 2>> edges;
  std::vector<Point> normals;  // STL's facet normals, one a face
};

// A coordinate as a reader takes it: the nearest single to the whole text.
float ReadSingle(const std::string& text);

ReadMesh ReadObj(const std::string& text);
ReadMesh ReadOff(const std::string& text);
ReadMesh ReadPly(const std::string& text);
// STL repeats the corners: the reader shares those of equal bits.
ReadMesh ReadStl(const std::string& text);
// name: the base name the header holds.
ReadMesh ReadBinaryStl(const std::string& bytes, const std::string& name);
// Binary glTF: the TRIANGLES and LINES primitives of its meshes over their
// positions; a node that moves, turns or scales is a failure.
ReadMesh ReadGlb(const std::string& bytes);

// The reader for the format's name on the command line (obj ... stl-binary, glb).
ReadMesh ReadMeshFile(const std::string& format, const std::string& bytes, const std::string& name);

// The file a run with the default base name writes: VIMO.OBJ for obj, VIMO.STL for stl-binary.
std::string MeshFileName(const std::string& format);

}  // namespace varlok::test
