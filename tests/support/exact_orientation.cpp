/*
 * Finds which way each face of a mesh turns and how neighbouring faces run along their common
 * edges, with no rounding in the geometry. Coordinates enter as singles into Exact numbers; Cross
 * forms the face normal from them, and DotSign reduces its product with a second vector to a sign.
 * Orientation makes one pass over the faces to count signs and record edge directions, then one
 * over the edges to judge them. Faces with a bad vertex number are reported and left out of both.
 */
#include "support/exact_orientation.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdio>
#include <map>
#include <utility>

namespace varlok::test {

namespace {

// A single is a multiple of 2^-149 below 2^128 in size: a sum of three fits
// 280 bits, a product of two differences 560, the dot product of such a
// product with a sum 842. Every operation here is then exact, and each one's
// ternary value (0 when exact) is checked all the same.
constexpr mpfr_prec_t kExactBits = 1024;

// Owns one MPFR number. Copying is deleted because a member-wise copy would share the digits'
// memory, and both destructors would free it.
class Exact {
 public:
  Exact() { mpfr_init2(value_, kExactBits); }
  // The delegated constructor allocates the number first; the 24 bits of a single then fit without
  // rounding.
  explicit Exact(float single) : Exact() { Check(mpfr_set_flt(value_, single, MPFR_RNDN)); }
  ~Exact() { mpfr_clear(value_); }
  Exact(const Exact&) = delete;
  Exact& operator=(const Exact&) = delete;

  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }
  int Sign() const { return mpfr_sgn(value_); }

  // A non-fatal expectation: an inexact step fails the test, but the calculation goes on.
  static void Check(int ternary) { EXPECT_EQ(ternary, 0) << "an inexact step in exact arithmetic"; }

 private:
  mpfr_t value_;
};

void Sub(Exact& out, const Exact& a, const Exact& b) {
  Exact::Check(mpfr_sub(out.get(), a.get(), b.get(), MPFR_RNDN));
}
void Add(Exact& out, const Exact& a, const Exact& b) {
  Exact::Check(mpfr_add(out.get(), a.get(), b.get(), MPFR_RNDN));
}

// out = a * b - c * d
void CrossTerm(Exact& out, const Exact& a, const Exact& b, const Exact& c, const Exact& d) {
  Exact left, right;
  Exact::Check(mpfr_mul(left.get(), a.get(), b.get(), MPFR_RNDN));
  Exact::Check(mpfr_mul(right.get(), c.get(), d.get(), MPFR_RNDN));
  Sub(out, left, right);
}

// The components of (b - a) x (c - a) that are asked for.
struct Cross {
  Exact x, y, z;
  Cross(const Point& a, const Point& b, const Point& c) {
    Exact u[3], v[3];
    for (std::size_t i = 0; i < 3; ++i) {
      const Exact ai(a[i]), bi(b[i]), ci(c[i]);
      Sub(u[i], bi, ai);
      Sub(v[i], ci, ai);
    }
    // The index pairs run cyclically, (1, 2), (2, 0), (0, 1); swapping one would flip that
    // component's sign and so the meaning of outward.
    CrossTerm(x, u[1], v[2], u[2], v[1]);
    CrossTerm(y, u[2], v[0], u[0], v[2]);
    CrossTerm(z, u[0], v[1], u[1], v[0]);
  }
};

// The sign of p . q + r . s + t . w (t, w may be absent).
int DotSign(const Exact& p, const Exact& q, const Exact& r, const Exact& s, const Exact* t = nullptr,
            const Exact* w = nullptr) {
  // The third product is added only when both t and w are given.
  Exact first, second, sum;
  Exact::Check(mpfr_mul(first.get(), p.get(), q.get(), MPFR_RNDN));
  Exact::Check(mpfr_mul(second.get(), r.get(), s.get(), MPFR_RNDN));
  Add(sum, first, second);
  if (t && w) {
    Exact third, all;
    Exact::Check(mpfr_mul(third.get(), t->get(), w->get(), MPFR_RNDN));
    Add(all, sum, third);
    return all.Sign();
  }
  return sum.Sign();
}

// The vertex numbers are used unchecked, so the face must have passed Orientation's range test.
// Nine significant digits are enough to tell any two different singles apart.
std::string Describe(long face, const ReadMesh& mesh) {
  std::string text = "face " + std::to_string(face) + ":";
  for (const long corner : mesh.faces[static_cast<std::size_t>(face)]) {
    const Point& p = mesh.vertices[static_cast<std::size_t>(corner)];
    char point[96];
    std::snprintf(point, sizeof point, " %ld (%.9g, %.9g, %.9g)", corner, static_cast<double>(p[0]),
                  static_cast<double>(p[1]), static_cast<double>(p[2]));
    text += point;
  }
  return text;
}

}  // namespace

// Uses the sum of the corners in place of their mean, since a division by 3 would not be exact and
// cannot change the sign. The normal's y is not needed because the other vector has y = 0. For a =
// (1, 0, 0), b = (1, 1, 0), c = (1, 0, 1) the normal is (1, 0, 0) and sx = 3, so the sign is 1;
// with b and c swapped it is -1.
int OutwardSign(const Point& a, const Point& b, const Point& c) {
  const Cross n(a, b, c);
  Exact sx, sz, ab;
  const Exact ax(a[0]), bx(b[0]), cx(c[0]), az(a[2]), bz(b[2]), cz(c[2]);
  Add(ab, ax, bx);
  Add(sx, ab, cx);
  Add(ab, az, bz);
  Add(sz, ab, cz);
  return DotSign(n.x, sx, n.z, sz);
}

int NormalSign(const Point& normal, const Point& a, const Point& b, const Point& c) {
  const Cross n(a, b, c);
  const Exact nx(normal[0]), ny(normal[1]), nz(normal[2]);
  return DotSign(n.x, nx, n.y, ny, &n.z, &nz);
}

OrientationReport Orientation(const ReadMesh& mesh) {
  OrientationReport report;
  report.faces = static_cast<long>(mesh.faces.size());
  const long vertexCount = static_cast<long>(mesh.vertices.size());
  // For each edge, lower vertex first: how often it runs upwards and downwards.
  std::map<std::pair<long, long>, std::pair<int, int>> runs;
  for (long f = 0; f < report.faces; ++f) {
    const std::array<long, 3>& face = mesh.faces[static_cast<std::size_t>(f)];
    bool inRange = true;
    for (const long corner : face) inRange = inRange && corner >= 0 && corner < vertexCount;
    if (!inRange) {
      ADD_FAILURE() << "face " << f << " names a vertex beyond the " << vertexCount;
      // The skipped face still counts in report.faces but adds no edges, so an edge it shares with
      // one neighbour is seen once.
      continue;
    }
    const Point& a = mesh.vertices[static_cast<std::size_t>(face[0])];
    const Point& b = mesh.vertices[static_cast<std::size_t>(face[1])];
    const Point& c = mesh.vertices[static_cast<std::size_t>(face[2])];
    const int sign = OutwardSign(a, b, c);
    // The increment comes after the sign test, so only matching faces are counted, and the old
    // count of 0 picks the first to describe.
    if (sign < 0 && report.inward++ == 0) report.firstInward = Describe(f, mesh);
    if (sign == 0 && report.flat++ == 0) report.firstFlat = Describe(f, mesh);
    // Faces without a stored normal are passed over, so a mesh with no normals reports none
    // against.
    if (f < static_cast<long>(mesh.normals.size()) &&
        NormalSign(mesh.normals[static_cast<std::size_t>(f)], a, b, c) <= 0 && report.normalsAgainst++ == 0) {
      report.firstNormalAgainst = Describe(f, mesh);
    }
    for (std::size_t k = 0; k < 3; ++k) {
      const long from = face[k], to = face[(k + 1) % 3];
      // Both directions of an edge meet under one key. The face 4, 7, 2 adds an upward run to (4,
      // 7), a downward one to (2, 7) and an upward one to (2, 4).
      std::pair<int, int>& run = runs[{std::min(from, to), std::max(from, to)}];
      ++(from < to ? run.first : run.second);
    }
  }
  for (const auto& [edge, run] : runs) {
    const int faces = run.first + run.second;
    if (faces > 2) ++report.overShared;
    // An edge seen once is a border and is not counted. With two faces, consistent winding gives
    // one run each way, so run.first is 1; 0 or 2 means both run the same way.
    if (faces != 2) continue;
    ++report.sharedEdges;
    if (run.first != 1 && report.sameWay++ == 0) {
      report.firstSameWay =
          "vertices " + std::to_string(edge.first) + " and " + std::to_string(edge.second) + ", both faces " +
          (run.first == 2 ? "from the first to the second" : "from the second to the first");
    }
  }
  return report;
}

}  // namespace varlok::test
