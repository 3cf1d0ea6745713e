/*
 * Sorts angles by label and size, then splits them into averaged groups in one pass.
 */
#include "analysis/angle_groups.h"

#include <algorithm>

namespace varlok {

std::vector<AngleGroup> GroupAngles(std::vector<LabelledAngle> angles) {
  std::sort(angles.begin(), angles.end(), [](const LabelledAngle& a, const LabelledAngle& b) {
    return a.label != b.label ? a.label < b.label : a.degrees < b.degrees;
  });
  std::vector<AngleGroup> groups;
  double smallest = 0;
  double total = 0;
  for (const LabelledAngle& angle : angles) {
    // Measured from the group's smallest, not the angle before: 10.000, 10.008 and 10.016 make two
    // groups, not one.
    if (groups.empty() || groups.back().label != angle.label || angle.degrees - smallest > kAngleTolerance) {
      if (!groups.empty()) groups.back().degrees = total / static_cast<double>(groups.back().count);
      groups.push_back({angle.label, 0, 0});
      smallest = angle.degrees;
      total = 0;
    }
    ++groups.back().count;
    total += angle.degrees;
  }
  // The loop averages a group only when the next begins, so the last still holds 0.
  if (!groups.empty()) groups.back().degrees = total / static_cast<double>(groups.back().count);
  return groups;
}

}  // namespace varlok
