#pragma once
// The structure the user asked for, and the counts of what was written.

#include <cstdint>
#include <optional>
#include <string>

namespace varlok {

// The dialogue's numbers for them: "1=Dome, 2=Column", "1=Triangle, 2=Square(ish)".
enum class StructureKind : int16_t { Dome = 1, Column = 2 };
// Triangle panes come from a lattice whose rings are staggered by half a sector.
enum class LatticeKind : int16_t { Staggered = 1, Square = 2 };
// The dialogue's P and R: a POV-Ray scene include file, or a raw triangle file.
enum class FileKind { Scene, Raw };

// The polyhedron a geodesic dome is broken down from, a vertex at its top.
enum class Polyhedron { Icosahedron, Octahedron };

// The most a geodesic dome's polyhedron edges are divided into.
inline constexpr int kGeodesicFrequencyCapacity = 60;

// A geodesic dome: each face of the polyhedron broken into frequency^2
// triangles projected onto the sphere, the first keptRows of the whole
// polyhedron's rows of triangles (GeodesicRows) standing, counted from the top.
struct GeodesicParams {
  int16_t frequency = 2;
  Polyhedron polyhedron = Polyhedron::Icosahedron;
  int16_t keptRows = 3;
};

// The rows of triangles of the whole polyhedron, broken down at frequency:
// the icosahedron's top cap, its band and its bottom cap, frequency each;
// the octahedron's two caps.
constexpr int GeodesicRows(Polyhedron polyhedron, int frequency) {
  return (polyhedron == Polyhedron::Icosahedron ? 3 : 2) * frequency;
}

// The rows down to the equator where a ring of links runs along it: the
// icosahedron's at an even frequency, the octahedron's at any.
constexpr std::optional<int> HemisphereRows(Polyhedron polyhedron, int frequency) {
  if (polyhedron == Polyhedron::Icosahedron && frequency % 2 != 0) return std::nullopt;
  return GeodesicRows(polyhedron, frequency) / 2;
}

// The hemisphere where there is one, else the cut just below the equator.
constexpr int DefaultKeptRows(Polyhedron polyhedron, int frequency) {
  const std::optional<int> hemisphere = HemisphereRows(polyhedron, frequency);
  return hemisphere ? *hemisphere : (GeodesicRows(polyhedron, frequency) + 1) / 2;
}

struct StructureParams {
  StructureKind structure = StructureKind::Dome;
  float baseRadiusX = 5.0f;
  float baseRadiusZ = 5.0f;
  float height = 5.0f;
  float topRadiusX = 5.0f;
  float topRadiusZ = 5.0f;
  int16_t verticalSections = 10;    // rings of a dome; a column has one more
  int16_t horizontalSections = 20;  // sectors of every ring
  bool withLinks = true;
  bool withNodes = true;
  bool withPanes = true;
  float linkRadius = 0.0f;  // set by the dialogue when links are on
  float nodeRadius = 0.0f;  // set by the dialogue when nodes are on
  LatticeKind lattice = LatticeKind::Square;
  FileKind fileKind = FileKind::Scene;
  std::string baseName;  // set by the dialogue
  // Only from the command line: a geodesic dome in place of the lattice,
  // on the ellipsoid of semi-axes baseRadiusX, height and baseRadiusZ.
  std::optional<GeodesicParams> geodesic;

  bool isDome() const { return structure == StructureKind::Dome; }
};

// The radii the dialogue gives on empty replies: the singles 0x3D4CCCCD and 0x3D75C28F.
inline constexpr float kDefaultLinkRadius = 0.05f;
inline constexpr float kDefaultNodeRadius = 0.06f;
inline constexpr const char* kDefaultBaseName = "Vimo";

struct ElementCounts {
  int32_t linkCount = 0;
  int32_t nodeCount = 0;
  int32_t paneCount = 0;
};

}  // namespace varlok
