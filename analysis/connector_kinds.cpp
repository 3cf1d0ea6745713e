#include "analysis/connector_kinds.h"

#include <algorithm>
#include <cmath>

#include "analysis/cut_list_tolerance.h"
#include "base/portable_angles.h"
#include "base/vector_ops.h"

namespace varlok {
namespace {

constexpr double kDegreesPerRadian = 57.295779513082320876798154814105;

// To the 0.01 degree the text prints, in hundredths: a kind's list starts
// where it is least as printed, whatever the rounding of the points.
double HundredthsOf(double degrees) { return std::round(degrees * 100); }

// A unit vector across a (a unit vector): the coordinate axis least along it, made square to a.
Vector3 Across(const Vector3& a) {
  const Vector3 e = std::fabs(a.x) <= std::fabs(a.y) && std::fabs(a.x) <= std::fabs(a.z) ? Vector3{1, 0, 0}
                    : std::fabs(a.y) <= std::fabs(a.z)                                   ? Vector3{0, 1, 0}
                                                                                         : Vector3{0, 0, 1};
  const Vector3 c = Minus(e, Scaled(a, Dot(a, e)));
  return Scaled(c, 1 / Length(c));
}

// No kind: the end of a bucket's list.
constexpr uint32_t kNone = UINT32_MAX;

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

bool ConnectorKinds::Alike(const std::vector<Seen>& kept, const std::vector<Seen>& node, bool anyStart) {
  if (kept.size() != node.size()) return false;
  const std::size_t n = node.size();
  if (n == 0) return true;
  for (std::size_t start = 0; start < (anyStart ? n : 1); ++start) {
    bool alike = true;
    std::size_t at = start;
    for (std::size_t i = 0; i < n && alike; ++i) {
      const Seen& a = kept[i];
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

void ConnectorKinds::Describe(std::span<const LinkDirection> links, const Order& order,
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

Vector3 ConnectorKinds::MeanAxis(std::span<const LinkDirection> links) {
  Vector3 sum{0, 0, 0};
  for (const LinkDirection& link : links) sum = Plus(sum, {link.x, link.y, link.z});
  const double sumNorm = Length(sum);
  if (sumNorm > 1e-9) return Scaled(sum, -1 / sumNorm);
  // Links that cancel out (a straight run through the node): an axis across the first.
  if (!links.empty() && Length({links[0].x, links[0].y, links[0].z}) > 0)
    return Across({links[0].x, links[0].y, links[0].z});
  return {0, 1, 0};
}

void ConnectorKinds::SortAround(std::span<const LinkDirection> links, const Vector3& axis) {
  const std::size_t n = links.size();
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

  axis_ = axis;
  across_.resize(n);
  up_.resize(n);
  order_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3 u{links[i].x, links[i].y, links[i].z};
    across_[i] = Dot(u, east);
    up_[i] = Dot(u, north);
    order_[i] = static_cast<uint16_t>(i);
  }
  // Counterclockwise from east, without angles: the upper half first, then by cross products.
  const auto half = [this](std::size_t i) { return up_[i] < 0 || (up_[i] == 0 && across_[i] < 0); };
  const auto before = [&](std::size_t a, std::size_t b) {
    if (half(a) != half(b)) return !half(a);
    return across_[a] * up_[b] - up_[a] * across_[b] > 0;
  };
  // A handful of links: sorted in place, as they came where they tie.
  for (std::size_t i = 1; i < n; ++i) {
    const uint16_t taken = order_[i];
    std::size_t j = i;
    for (; j > 0 && before(taken, order_[j - 1]); --j) order_[j] = order_[j - 1];
    order_[j] = taken;
  }
}

std::size_t ConnectorKinds::SlotOf(uint64_t bucket) const {
  const uint64_t mixed = (bucket ^ (bucket >> 31)) * 0x9E3779B97F4A7C15u;
  return static_cast<std::size_t>(mixed >> 32) & (bucketHeads_.size() - 1);
}

void ConnectorKinds::Rebucket() {
  // Twice the slots, each kind again at the head of its slot's list: newest first still.
  bucketHeads_.assign(std::max<std::size_t>(2 * bucketHeads_.size(), 64), kNone);
  for (std::size_t kind = 0; kind < buckets_.size(); ++kind) {
    const std::size_t slot = SlotOf(buckets_[kind]);
    nextInBucket_[kind] = bucketHeads_[slot];
    bucketHeads_[slot] = static_cast<uint32_t>(kind);
  }
}

void ConnectorKinds::Reserve(std::size_t nodes, std::size_t links) {
  // Room for as many kinds as nodes: only what the kinds fill is ever touched.
  list_.counts_.reserve(nodes);
  list_.from_.reserve(nodes + 1);
  list_.links_.reserve(links);
  firstNodes_.reserve(nodes);
  orders_.reserve(links);
  buckets_.reserve(nodes);
  nextInBucket_.reserve(nodes);
}

void ConnectorKinds::Add(std::size_t node, long count) {
  nodes_.LinksOf(node, links_);
  const std::size_t n = links_.size();
  // Neighbours along a ring hand over their links in the same order: a node
  // whose links, in the order given, match those of the first node of the
  // kind the node before was, in that node's order, is of that kind without
  // its axis being worked out.
  asGiven_.resize(n);
  for (std::size_t i = 0; i < n; ++i) asGiven_[i] = static_cast<uint16_t>(i);
  Describe(links_, asGiven_, givenNode_);
  if (!list_.empty() && Alike(lastGiven_, givenNode_, false)) {
    list_.counts_[last_] += static_cast<uint32_t>(count);
    return;
  }
  SortAround(links_, MeanAxis(links_));
  Describe(links_, order_, node_);

  // The kind of the node before, then the kinds of the buckets around this node's.
  if (!list_.empty() && Alike(lastAround_, node_, true)) {
    list_.counts_[last_] += static_cast<uint32_t>(count);
    return;
  }
  for (const long shift : {0L, -1L, 1L}) {
    const uint64_t bucket = BucketOf(node_, shift);
    if (bucketHeads_.empty()) break;
    // The bucket's kinds of as many links, oldest first.
    candidates_.clear();
    for (uint32_t kind = bucketHeads_[SlotOf(bucket)]; kind != kNone; kind = nextInBucket_[kind]) {
      if (buckets_[kind] == bucket && list_.from_[kind + 1] - list_.from_[kind] == n)
        candidates_.push_back(kind);
    }
    for (auto at = candidates_.rbegin(); at != candidates_.rend(); ++at) {
      const uint32_t kind = *at;
      const std::size_t from = list_.from_[kind];
      // The kind's sequence, from its first node.
      nodes_.LinksOf(firstNodes_[kind], candidateLinks_);
      candidateOrder_.assign(orders_.begin() + static_cast<std::ptrdiff_t>(from),
                             orders_.begin() + static_cast<std::ptrdiff_t>(from + n));
      Describe(candidateLinks_, candidateOrder_, candidate_);
      if (Alike(candidate_, node_, true)) {
        last_ = kind;
        list_.counts_[kind] += static_cast<uint32_t>(count);
        std::swap(lastAround_, candidate_);
        Describe(candidateLinks_, asGiven_, lastGiven_);
        return;
      }
    }
  }
  AddKind(node, count, BucketOf(node_, 0));
}

void ConnectorKinds::AddKind(std::size_t node, long count, uint64_t bucket) {
  // A new kind, described from this node.
  const std::size_t n = links_.size();
  last_ = list_.size();
  std::swap(lastGiven_, givenNode_);
  std::swap(lastAround_, node_);
  firstNodes_.push_back(static_cast<uint32_t>(node));
  orders_.insert(orders_.end(), order_.begin(), order_.end());
  buckets_.push_back(bucket);
  nextInBucket_.push_back(kNone);
  if (buckets_.size() > bucketHeads_.size()) {
    Rebucket();
  } else {
    const std::size_t slot = SlotOf(bucket);
    nextInBucket_.back() = bucketHeads_[slot];
    bucketHeads_[slot] = static_cast<uint32_t>(last_);
  }

  // Its links' angles from the hub's own axis, in order around it, in degrees.
  SortAround(links_, nodes_.AxisOf(node));
  fromAxis_.resize(n);
  endAngles_.resize(n);
  turns_.resize(n);
  azimuth_.resize(n);
  for (std::size_t k = 0; k < n; ++k) azimuth_[k] = PortableAtan2(up_[order_[k]], across_[order_[k]]);
  for (std::size_t k = 0; k < n; ++k) {
    double turn = (azimuth_[k] - azimuth_[(k + n - 1) % n]) * kDegreesPerRadian;
    if (turn < 0) turn += 360;
    const LinkDirection& u = links_[order_[k]];
    const double along = std::clamp(Dot({u.x, u.y, u.z}, axis_), -1.0, 1.0);
    fromAxis_[k] = PortableAcos(along) * kDegreesPerRadian;
    endAngles_[k] = PortableAsin(std::fabs(along)) * kDegreesPerRadian;
    turns_[k] = turn;
  }
  // Links all in one direction turn once round from the last to the first.
  double turns = 0;
  for (std::size_t k = 0; k < n; ++k) turns += turns_[k];
  if (n > 0 && turns < 180) turns_[0] = 360;
  // Started where the list, as printed, is least: the same kind, the same list.
  const auto label = [&](std::size_t k) { return links_[order_[k]].label; };
  std::size_t start = 0;
  for (std::size_t s = 1; s < n; ++s) {
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t a = (s + i) % n;
      const std::size_t b = (start + i) % n;
      if (label(a) != label(b)) {
        if (label(a) < label(b)) start = s;
        break;
      }
      const double fromAxisA = HundredthsOf(fromAxis_[a]), fromAxisB = HundredthsOf(fromAxis_[b]);
      if (fromAxisA != fromAxisB) {
        if (fromAxisA < fromAxisB) start = s;
        break;
      }
      const double turnA = HundredthsOf(turns_[a]), turnB = HundredthsOf(turns_[b]);
      if (turnA != turnB) {
        if (turnA < turnB) start = s;
        break;
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t k = (start + i) % n;
    list_.links_.push_back({label(k), fromAxis_[k], turns_[k], endAngles_[k]});
  }
  list_.from_.push_back(static_cast<uint32_t>(list_.links_.size()));
  list_.counts_.push_back(static_cast<uint32_t>(count));
}

ConnectorKinds::List ConnectorKinds::TakeKinds() {
  // The search's own lists go first, then the kinds are taken at their size.
  list_.firstNodes_ = std::move(firstNodes_);
  firstNodes_ = {};
  std::vector<uint16_t>().swap(orders_);
  std::vector<uint64_t>().swap(buckets_);
  std::vector<uint32_t>().swap(nextInBucket_);
  std::vector<uint32_t>().swap(bucketHeads_);
  List taken = std::move(list_);
  list_ = List();
  return taken;
}

}  // namespace varlok
