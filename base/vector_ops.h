#pragma once
// Vectors in double, for what is measured from node points (lengths, areas,
// normals, directions). Each operation is written out term by term in one
// fixed order: the files carry their results, so they must come out the same
// bits wherever they are used.

#include <cmath>

#include "base/node_point.h"

namespace varlok {

struct Vector3 {
  double x, y, z;
};

// to - from, each single widened to double before the subtraction.
inline Vector3 Difference(const NodePoint& to, const NodePoint& from) {
  return {static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y,
          static_cast<double>(to.z) - from.z};
}

inline Vector3 Minus(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 Plus(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 Scaled(const Vector3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }

// (a.x * b.x + a.y * b.y) + a.z * b.z.
inline double Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double Length(const Vector3& a) { return std::sqrt(Dot(a, a)); }

}  // namespace varlok
