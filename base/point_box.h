#pragma once
// The box that holds a set of points, in double: on each axis the least and
// the greatest coordinate. The first point sets the box, each later one
// widens it where it lies outside, so the box is made of the points' own
// coordinates (a single's exactly, its sign of zero included).

#include <algorithm>
#include <optional>

#include "base/node_point.h"

namespace varlok {

struct PointBox {
  double low[3];
  double high[3];
};

class PointBoxMeasure {
 public:
  // The point itself.
  void Add(const NodePoint& p) {
    const double at[3] = {p.x, p.y, p.z};
    Take(at, at);
  }
  // The sphere of radius around p: each coordinate less and plus the radius.
  void Add(const NodePoint& p, double radius) {
    const double at[3] = {p.x, p.y, p.z};
    double low[3], high[3];
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = at[axis] - radius;
      high[axis] = at[axis] + radius;
    }
    Take(low, high);
  }
  // Nothing when no point was added.
  std::optional<PointBox> Box() const {
    if (empty_) return std::nullopt;
    return box_;
  }

 private:
  void Take(const double (&low)[3], const double (&high)[3]) {
    for (int axis = 0; axis < 3; ++axis) {
      box_.low[axis] = empty_ ? low[axis] : std::min(box_.low[axis], low[axis]);
      box_.high[axis] = empty_ ? high[axis] : std::max(box_.high[axis], high[axis]);
    }
    empty_ = false;
  }

  bool empty_ = true;
  PointBox box_{};
};

}  // namespace varlok
