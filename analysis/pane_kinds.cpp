#include "analysis/pane_kinds.h"

#include <algorithm>
#include <cmath>

#include "analysis/cut_list_tolerance.h"

namespace varlok {

long PaneKinds::BucketOf(const std::array<double, 3>& edges) {
  // Panes of one kind have perimeters within the tolerance of each other:
  // one bucket of the logarithm, or a neighbour.
  const double perimeter = edges[0] + edges[1] + edges[2];
  if (!(perimeter > 0)) return 0;
  return std::lround(std::floor(std::log(perimeter) / (2 * kLengthTolerance)));
}

bool PaneKinds::Matches(const Kind& kind, const std::array<double, 3>& edges) const {
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(edges[i] - kind.edges[i]) > kLengthTolerance * std::max(edges[i], kind.edges[i])) return false;
  }
  return true;
}

void PaneKinds::Add(const std::array<std::size_t, 3>& slots, const std::array<double, 3>& edges, double area) {
  std::array<int, 3> order{0, 1, 2};
  std::sort(order.begin(), order.end(), [&](int a, int b) { return edges[a] < edges[b]; });
  const std::array<double, 3> sorted{edges[order[0]], edges[order[1]], edges[order[2]]};
  std::array<std::size_t, 3> lowest = slots;
  std::sort(lowest.begin(), lowest.end());

  std::size_t found = kinds_.size();
  for (const std::size_t kind : recent_) {
    if (kind < kinds_.size() && Matches(kinds_[kind], sorted)) {
      found = kind;
      break;
    }
  }
  if (found == kinds_.size()) {
    const long bucket = BucketOf(sorted);
    for (const long near : {bucket, bucket - 1, bucket + 1}) {
      const auto at = buckets_.find(near);
      if (at == buckets_.end()) continue;
      for (const std::size_t kind : at->second) {
        if (Matches(kinds_[kind], sorted)) {
          found = kind;
          break;
        }
      }
      if (found != kinds_.size()) break;
    }
  }
  if (found == kinds_.size()) {
    Kind kind{0, sorted, {}, area, 0, lowest};
    for (int i = 0; i < 3; ++i) kind.corners[i] = {slots[order[i]], slots[(order[i] + 1) % 3]};
    buckets_[BucketOf(sorted)].push_back(found);
    kinds_.push_back(kind);
  }
  Kind& kind = kinds_[found];
  ++kind.count;
  kind.total += area;
  kind.lowest = std::min(kind.lowest, lowest);
  if (recent_[0] != found) {
    recent_[2] = recent_[1];
    recent_[1] = recent_[0];
    recent_[0] = found;
  }
}

std::vector<PaneKinds::Kind> PaneKinds::TakeKinds() {
  std::stable_sort(kinds_.begin(), kinds_.end(), [](const Kind& a, const Kind& b) { return a.lowest < b.lowest; });
  return std::move(kinds_);
}

}  // namespace varlok
