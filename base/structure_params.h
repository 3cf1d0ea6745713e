#pragma once
// The structure the user asked for, and the counts of what was written.

#include <cstdint>
#include <string>

namespace varlok {

enum StructureType : int16_t { Dome = 1, Column = 2 };
enum PaneType : int16_t { Triangle = 1, Squarish = 2 };

struct StructureParams {
  int16_t structureType = Dome;
  float baseRadiusX = 5.0f;
  float baseRadiusZ = 5.0f;
  float height = 5.0f;
  float topRadiusX = 5.0f;
  float topRadiusZ = 5.0f;
  int16_t verticalSections = 10;    // V
  int16_t horizontalSections = 20;  // H
  char generateLinks = 'Y';
  char generateNodes = 'Y';
  char generatePanes = 'Y';
  float linkRadius = 0.0f;  // set by the dialogue when links are on
  float nodeRadius = 0.0f;  // set by the dialogue when nodes are on
  int16_t paneType = Squarish;
  char outputKind = 'P';  // 'P' scene include file, 'R' raw triangle file
  std::string baseName;   // set by the dialogue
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
