#pragma once
// The structure the user asked for, and the counts of what was written.

#include <cstdint>
#include <string>

namespace varlok {

// The dialogue's numbers for them: "1=Dome, 2=Column", "1=Triangle, 2=Square(ish)".
enum class StructureKind : int16_t { Dome = 1, Column = 2 };
// Triangle panes come from a lattice whose rings are staggered by half a sector.
enum class LatticeKind : int16_t { Staggered = 1, Square = 2 };
// The dialogue's P and R: a POV-Ray scene include file, or a raw triangle file.
enum class FileKind { Scene, Raw };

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
