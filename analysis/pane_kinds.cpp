#include "analysis/pane_kinds.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "analysis/cut_list_tolerance.h"
#include "base/portable_angles.h"

namespace varlok {
namespace {

// No kind: the end of a bucket's list.
constexpr uint32_t kNone = UINT32_MAX;

constexpr double kDegreesPerRadian = 57.295779513082320876798154814105;

// The corner opposite edge c of a triangle of edges a, b, c, in degrees.
double Corner(double a, double b, double c) {
  if (!(a > 0 && b > 0)) return 0;
  return PortableAcos(std::clamp((a * a + b * b - c * c) / (2 * a * b), -1.0, 1.0)) * kDegreesPerRadian;
}

}  // namespace

std::array<double, 3> PaneKinds::CornersOf(const std::array<double, 3>& edges) {
  const double a = edges[0], b = edges[1], c = edges[2];
  return {Corner(b, c, a), Corner(c, a, b), Corner(a, b, c)};
}

int32_t PaneKinds::BucketOf(const std::array<double, 3>& edges) {
  // Panes of one kind have perimeters within the tolerance of each other:
  // one bucket of the logarithm, or a neighbour. A double's logarithm is
  // within 745, so the bucket within 4 million.
  const double perimeter = edges[0] + edges[1] + edges[2];
  if (!(perimeter > 0)) return 0;
  return static_cast<int32_t>(std::lround(std::floor(std::log(perimeter) / (2 * kLengthTolerance))));
}

bool PaneKinds::EdgeMatches(double kind, double edge) {
  return !(std::fabs(edge - kind) > kLengthTolerance * std::max(edge, kind));
}

bool PaneKinds::Matches(const std::array<double, 3>& kind, const std::array<double, 3>& edges) {
  for (int i = 0; i < 3; ++i) {
    if (!EdgeMatches(kind[i], edges[i])) return false;
  }
  return true;
}

PaneKinds::Sorted PaneKinds::SortEdges(const PaneSlots& slots, const std::array<double, 3>& edges) {
  // Three edges sorted in place, as they came where they tie.
  std::array<int, 3> order{0, 1, 2};
  if (edges[1] < edges[0]) std::swap(order[0], order[1]);
  if (edges[2] < edges[order[1]]) {
    order[2] = order[1];
    if (edges[2] < edges[order[0]]) {
      order[1] = order[0];
      order[0] = 2;
    } else {
      order[1] = 2;
    }
  }
  Sorted sorted;
  for (int i = 0; i < 3; ++i) {
    sorted.edges[i] = edges[order[i]];
    sorted.corners[i] = {slots[order[i]], slots[(order[i] + 1) % 3]};
  }
  return sorted;
}

const std::array<double, 3>& PaneKinds::EdgesOfKind(std::size_t kind, std::size_t recent) {
  if (cachedKinds_[recent] != kind) {
    cachedKinds_[recent] = kind;
    cachedEdges_[recent] = SortEdges(kinds_[kind].slots, panes_.EdgesOf(kinds_[kind].slots)).edges;
  }
  return cachedEdges_[recent];
}

std::size_t PaneKinds::SlotOf(int32_t bucket) const {
  const uint64_t mixed = static_cast<uint64_t>(static_cast<uint32_t>(bucket)) * 0x9E3779B97F4A7C15u;
  return static_cast<std::size_t>(mixed >> 32) & (bucketHeads_.size() - 1);
}

void PaneKinds::Rebucket() {
  // Twice the slots, each kind again at the head of its slot's list: newest first still.
  bucketHeads_.assign(std::max<std::size_t>(2 * bucketHeads_.size(), 64), kNone);
  for (std::size_t kind = 0; kind < buckets_.size(); ++kind) {
    const std::size_t slot = SlotOf(buckets_[kind]);
    nextInBucket_[kind] = bucketHeads_[slot];
    bucketHeads_[slot] = static_cast<uint32_t>(kind);
  }
}

void PaneKinds::Reserve(std::size_t panes) {
  // Room for as many kinds as panes: only what the kinds fill is ever touched.
  kinds_.reserve(panes);
  lowest_.reserve(panes);
  buckets_.reserve(panes);
  shortest_.reserve(panes);
  nextInBucket_.reserve(panes);
}

void PaneKinds::Add(const PaneSlots& slots, const std::array<double, 3>& edges, double area) {
  const std::array<double, 3> sorted = SortEdges(slots, edges).edges;
  PaneSlots lowest = slots;
  std::sort(lowest.begin(), lowest.end());

  std::size_t found = kinds_.size();
  std::array<double, 3> foundEdges = sorted;  // those of the kind's first pane
  for (std::size_t r = 0; r < recent_.size(); ++r) {
    const std::size_t kind = recent_[r];
    if (kind < kinds_.size() && Matches(EdgesOfKind(kind, r), sorted)) {
      found = kind;
      foundEdges = cachedEdges_[r];
      break;
    }
  }
  if (found == kinds_.size() && !bucketHeads_.empty()) {
    const int32_t bucket = BucketOf(sorted);
    for (const int32_t near : {bucket, bucket - 1, bucket + 1}) {
      // The bucket's kinds whose shortest edge matches (most kinds of the
      // bucket differ there), oldest first.
      candidates_.clear();
      for (uint32_t kind = bucketHeads_[SlotOf(near)]; kind != kNone; kind = nextInBucket_[kind]) {
        if (buckets_[kind] == near && EdgeMatches(shortest_[kind], sorted[0])) candidates_.push_back(kind);
      }
      for (auto at = candidates_.rbegin(); at != candidates_.rend(); ++at) {
        const PaneSlots& first = kinds_[*at].slots;
        const std::array<double, 3> edgesOfKind = SortEdges(first, panes_.EdgesOf(first)).edges;
        if (Matches(edgesOfKind, sorted)) {
          found = *at;
          foundEdges = edgesOfKind;
          break;
        }
      }
      if (found != kinds_.size()) break;
    }
  }
  if (found == kinds_.size()) {
    kinds_.push_back({slots, 0, 0});
    lowest_.push_back(lowest);
    buckets_.push_back(BucketOf(sorted));
    shortest_.push_back(sorted[0]);
    nextInBucket_.push_back(kNone);
    if (buckets_.size() > bucketHeads_.size()) {
      Rebucket();
    } else {
      const std::size_t slot = SlotOf(buckets_.back());
      nextInBucket_.back() = bucketHeads_[slot];
      bucketHeads_[slot] = static_cast<uint32_t>(found);
    }
  }
  Kind& kind = kinds_[found];
  ++kind.count;
  kind.total += area;
  lowest_[found] = std::min(lowest_[found], lowest);
  if (recent_[0] != found) {
    // The edges at hand move with the kinds.
    recent_ = {found, recent_[0], recent_[1]};
    cachedKinds_ = {found, cachedKinds_[0], cachedKinds_[1]};
    cachedEdges_ = {foundEdges, cachedEdges_[0], cachedEdges_[1]};
  }
}

std::vector<PaneKinds::Kind> PaneKinds::TakeKinds() {
  std::vector<int32_t>().swap(buckets_);
  std::vector<double>().swap(shortest_);
  std::vector<uint32_t>().swap(nextInBucket_);
  std::vector<uint32_t>().swap(bucketHeads_);
  // By the lowest pane, those of one lowest pane in the order they came; the
  // kinds moved into that order where they stand.
  std::vector<uint32_t> order(kinds_.size());
  std::iota(order.begin(), order.end(), 0u);
  if (!std::is_sorted(lowest_.begin(), lowest_.end())) {
    std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
      return lowest_[a] < lowest_[b] || (lowest_[a] == lowest_[b] && a < b);
    });
  }
  std::vector<PaneSlots>().swap(lowest_);
  for (std::size_t start = 0; start < order.size(); ++start) {
    // Each cycle of the order once: place at takes the kind from order[at].
    if (order[start] == start) continue;
    const Kind first = kinds_[start];
    std::size_t at = start;
    while (order[at] != start) {
      const std::size_t from = order[at];
      kinds_[at] = kinds_[from];
      order[at] = static_cast<uint32_t>(at);
      at = from;
    }
    kinds_[at] = first;
    order[at] = static_cast<uint32_t>(at);
  }
  std::vector<uint32_t>().swap(order);
  return std::move(kinds_);
}

}  // namespace varlok
