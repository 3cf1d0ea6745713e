#pragma once
// Which way a mesh's faces turn, worked out exactly from the singles a
// reader took from the file (GNU MPFR at a precision that holds every sum
// and product of them without rounding), and how the faces that share an
// edge run along it.

#include <string>

#include "support/mesh_read.h"

namespace varlok::test {

// The sign (-1, 0 or 1) of ((b - a) x (c - a)) . (sx, 0, sz) with s = a + b + c:
// whether the face a, b, c turns its front away from the vertical axis (its
// centre s / 3 less the axis' nearest point, (0, sy / 3, 0)).
int OutwardSign(const Point& a, const Point& b, const Point& c);

// The sign of normal . ((b - a) x (c - a)): whether a stored normal agrees
// with the face's winding.
int NormalSign(const Point& normal, const Point& a, const Point& b, const Point& c);

struct OrientationReport {
  long faces = 0;
  long inward = 0;          // faces whose front turns towards the axis
  long flat = 0;            // faces with no front: area 0, or in a plane through the axis
  long sharedEdges = 0;     // edges that two faces share
  long sameWay = 0;         // of those, run the same way in both faces
  long overShared = 0;      // edges that more than two faces share
  long normalsAgainst = 0;  // stored normals (STL) against the winding, or 0
  std::string firstInward;  // the first face of each kind, described
  std::string firstFlat;
  std::string firstSameWay;
  std::string firstNormalAgainst;
};

OrientationReport Orientation(const ReadMesh& mesh);

}  // namespace varlok::test
