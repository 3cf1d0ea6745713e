#pragma once
// Angles grouped by the link they belong to: the end angles of the struts of
// one length, the dihedrals along the links of one length. Within a label,
// angles from the smallest up are one group while they lie within
// kAngleTolerance of the group's smallest; a group is printed as its mean.

#include <cstdint>
#include <vector>

namespace varlok {

// Degrees: angles that differ by at most this are one, as printed to 0.01.
inline constexpr double kAngleTolerance = 0.01;

struct LabelledAngle {
  int32_t label;
  double degrees;
};

struct AngleGroup {
  int label;
  double degrees;  // the mean of the group
  long count;
};

// The groups of angles, by label from A, each label's from its smallest angle up.
std::vector<AngleGroup> GroupAngles(std::vector<LabelledAngle> angles);

}  // namespace varlok
