#include "analysis/connector_kinds.h"

#include <algorithm>
#include <cmath>

#include "analysis/cut_list_tolerance.h"
#include "base/vector_ops.h"

namespace varlok {
namespace {

constexpr double kDegreesPerRadian = 57.295779513082320876798154814105;

// To the 0.01 degree printed: the kinds' lists compare as printed.
double Hundredths(double degrees) { return std::round(degrees * 100) / 100; }

// A unit vector across a (a unit vector): the coordinate axis least along it, made square to a.
Vector3 Across(const Vector3& a) {
  const Vector3 e = std::fabs(a.x) <= std::fabs(a.y) && std::fabs(a.x) <= std::fabs(a.z) ? Vector3{1, 0, 0}
                    : std::fabs(a.y) <= std::fabs(a.z)                                   ? Vector3{0, 1, 0}
                                                                                         : Vector3{0, 0, 1};
  const Vector3 c = Minus(e, Scaled(a, Dot(a, e)));
  return Scaled(c, 1 / Length(c));
}

}  // namespace

uint64_t ConnectorKinds::BucketOf(const std::vector<Seen>& node, long shift) {
  // Nodes of one kind hold the same labels and cosines within the tolerance:
  // their sums of cosines to the axis fall into one bucket of this width or
  // into neighbours.
  // Sums, so that where the sequence starts does not matter.
  double cosines = 0;
  uint64_t labels = node.size();
  for (const Seen& link : node) {
    cosines += link.cosNext[0];
    const uint64_t mixed = (static_cast<uint64_t>(link.label) + 1) * 0xD6E8FEB86659FD93u;
    labels += mixed ^ (mixed >> 29);
  }
  const double width = 2 * kCosineTolerance * static_cast<double>(std::max<std::size_t>(node.size(), 1));
  const long bucket = std::lround(std::floor(cosines / width)) + shift;
  return labels * 0x9E3779B97F4A7C15u ^ static_cast<uint64_t>(bucket);
}

bool ConnectorKinds::Matches(std::size_t kind, const std::vector<Seen>& node) const {
  return Alike(seen_, sequences_[kind], node, true);
}

bool ConnectorKinds::Alike(const std::vector<Seen>& kept, const Candidate& c, const std::vector<Seen>& node,
                           bool anyStart) {
  if (c.size != node.size()) return false;
  const Seen* first = kept.data() + c.first;
  const std::size_t n = node.size();
  if (n == 0) return true;
  for (std::size_t start = 0; start < (anyStart ? n : 1); ++start) {
    bool alike = true;
    std::size_t at = start;
    for (std::size_t i = 0; i < n && alike; ++i) {
      const Seen& a = first[i];
      const Seen& b = node[at];
      at = at + 1 == n ? 0 : at + 1;
      alike = a.label == b.label && std::fabs(a.cosNext[0] - b.cosNext[0]) <= kCosineTolerance &&
              std::fabs(a.cosNext[1] - b.cosNext[1]) <= kCosineTolerance &&
              std::fabs(a.cosNext[2] - b.cosNext[2]) <= kCosineTolerance &&
              std::fabs(a.turned - b.turned) <= kCosineTolerance;
    }
    if (alike) return true;
  }
  return false;
}

void ConnectorKinds::Describe(std::span<const LinkDirection> links, const std::vector<std::size_t>& order,
                              std::vector<Seen>& node) {
  const std::size_t n = links.size();
  node.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    const LinkDirection& u = links[order[k]];
    const Vector3 a{u.x, u.y, u.z};
    std::array<Vector3, 3> next;
    std::size_t at = k;
    for (std::size_t j = 0; j < 3; ++j) {
      at = at + 1 == n ? 0 : at + 1;
      const LinkDirection& v = links[order[at]];
      next[j] = {v.x, v.y, v.z};
    }
    node[k] = {u.label, {Dot(a, next[0]), Dot(a, next[1]), Dot(a, next[2])}, Dot(a, Cross(next[0], next[1]))};
  }
}

void ConnectorKinds::Add(std::span<const LinkDirection> links, long count) {
  const std::size_t n = links.size();
  // Neighbours along a ring hand over their links in the same order: a node
  // whose links, in the order given, match those of the first node of the
  // kind the node before was, in that node's order, is of that kind without
  // its axis being worked out.
  asGiven_.resize(n);
  for (std::size_t i = 0; i < n; ++i) asGiven_[i] = i;
  Describe(links, asGiven_, givenNode_);
  if (!kinds_.empty() && Alike(givenSeen_, givenSequences_[last_], givenNode_, false)) {
    kinds_[last_].count += count;
    return;
  }
  Vector3 sum{0, 0, 0};
  for (const LinkDirection& link : links) sum = Plus(sum, {link.x, link.y, link.z});
  const double sumNorm = Length(sum);
  Vector3 axis;
  if (sumNorm > 1e-9) {
    axis = Scaled(sum, -1 / sumNorm);
  } else if (n > 0 && Length({links[0].x, links[0].y, links[0].z}) > 0) {
    // Links that cancel out (a straight run through the node): an axis across the first.
    axis = Across({links[0].x, links[0].y, links[0].z});
  } else {
    axis = {0, 1, 0};
  }
  // The plane across the axis, from the first link that does not run along it.
  Vector3 east{0, 0, 0};
  for (const LinkDirection& link : links) {
    const Vector3 u{link.x, link.y, link.z};
    const Vector3 flat = Minus(u, Scaled(axis, Dot(u, axis)));
    const double flatNorm = Length(flat);
    if (flatNorm > 1e-9) {
      east = Scaled(flat, 1 / flatNorm);
      break;
    }
  }
  if (Length(east) == 0) east = Across(axis);
  const Vector3 north = Cross(axis, east);  // a quarter turn counterclockwise seen from the axis' tip

  across_.resize(n);
  up_.resize(n);
  order_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3 u{links[i].x, links[i].y, links[i].z};
    across_[i] = Dot(u, east);
    up_[i] = Dot(u, north);
    order_[i] = i;
  }
  // Counterclockwise from east, without angles: the upper half first, then by cross products.
  const auto half = [this](std::size_t i) { return up_[i] < 0 || (up_[i] == 0 && across_[i] < 0); };
  const auto before = [&](std::size_t a, std::size_t b) {
    if (half(a) != half(b)) return !half(a);
    return across_[a] * up_[b] - up_[a] * across_[b] > 0;
  };
  // A handful of links: sorted in place, as they came where they tie.
  for (std::size_t i = 1; i < n; ++i) {
    const std::size_t taken = order_[i];
    std::size_t j = i;
    for (; j > 0 && before(taken, order_[j - 1]); --j) order_[j] = order_[j - 1];
    order_[j] = taken;
  }
  Describe(links, order_, node_);

  // The kind of the node before, then the kinds of the buckets around this node's.
  if (!kinds_.empty() && Matches(last_, node_)) {
    kinds_[last_].count += count;
    return;
  }
  for (const long shift : {0L, -1L, 1L}) {
    const auto found = buckets_.find(BucketOf(node_, shift));
    if (found == buckets_.end()) continue;
    for (const std::size_t kind : found->second) {
      if (Matches(kind, node_)) {
        last_ = kind;
        kinds_[kind].count += count;
        return;
      }
    }
  }
  // A new kind, described from this node.
  last_ = kinds_.size();
  buckets_[BucketOf(node_, 0)].push_back(last_);
  sequences_.push_back({seen_.size(), n});
  givenSequences_.push_back({givenSeen_.size(), n});
  givenSeen_.insert(givenSeen_.end(), givenNode_.begin(), givenNode_.end());
  seen_.insert(seen_.end(), node_.begin(), node_.end());
  Kind kind{count, {}};
  std::vector<double> azimuth(n);
  for (std::size_t k = 0; k < n; ++k) azimuth[k] = std::atan2(up_[order_[k]], across_[order_[k]]);
  for (std::size_t k = 0; k < n; ++k) {
    double turn = (azimuth[k] - azimuth[(k + n - 1) % n]) * kDegreesPerRadian;
    if (turn < 0) turn += 360;
    const LinkDirection& u = links[order_[k]];
    kind.links.push_back(MakeLink(u.label, Dot({u.x, u.y, u.z}, axis), turn));
  }
  // Links all in one direction turn once round from the last to the first.
  double turns = 0;
  for (const Link& link : kind.links) turns += link.turn;
  if (n > 0 && turns < 180) kind.links[0].turn = 360;
  // Started where the list, as printed, is least: the same kind, the same list.
  std::size_t start = 0;
  for (std::size_t s = 1; s < n; ++s) {
    for (std::size_t i = 0; i < n; ++i) {
      const Link& a = kind.links[(s + i) % n];
      const Link& b = kind.links[(start + i) % n];
      if (a.label != b.label) {
        if (a.label < b.label) start = s;
        break;
      }
      if (a.fromAxis != b.fromAxis) {
        if (a.fromAxis < b.fromAxis) start = s;
        break;
      }
      if (a.turn != b.turn) {
        if (a.turn < b.turn) start = s;
        break;
      }
    }
  }
  std::rotate(kind.links.begin(), kind.links.begin() + static_cast<std::ptrdiff_t>(start), kind.links.end());
  kinds_.push_back(std::move(kind));
}

ConnectorKinds::Link ConnectorKinds::MakeLink(int label, double cosAxis, double turn) {
  return {label, Hundredths(std::acos(std::clamp(cosAxis, -1.0, 1.0)) * kDegreesPerRadian), Hundredths(turn)};
}

std::vector<ConnectorKinds::Kind> ConnectorKinds::TakeKinds() { return std::move(kinds_); }

}  // namespace varlok
