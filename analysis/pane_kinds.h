#pragma once
// Pane kinds: panes of the same three edge lengths, each within
// kLengthTolerance of the first pane's of the kind. A pane turned over is
// the same template, so a mirror image is the same kind. Told while the
// panes come, without keeping them: the kinds of the last few panes are
// tried first (the lattices write the two halves of each cell in turn), then
// those of the pane's perimeter.

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace varlok {

class PaneKinds {
 public:
  struct Kind {
    long count;
    std::array<double, 3> edges;                        // shortest first
    std::array<std::array<std::size_t, 2>, 3> corners;  // the slots each edge runs between, in the first pane
    double area;                                        // of the first pane
    double total;                                       // of all
    std::array<std::size_t, 3> lowest;                  // the least corner slots, lowest first, of any pane
  };

  // A pane with corners at these slots and the edges between them (edge i
  // from corner i to corner i + 1).
  void Add(const std::array<std::size_t, 3>& slots, const std::array<double, 3>& edges, double area);
  // From the base up: by their lowest pane, the one whose corners' slots,
  // lowest first, come first.
  std::vector<Kind> TakeKinds();

 private:
  bool Matches(const Kind& kind, const std::array<double, 3>& edges) const;
  static long BucketOf(const std::array<double, 3>& edges);

  std::vector<Kind> kinds_;
  std::unordered_map<long, std::vector<std::size_t>> buckets_;
  std::array<std::size_t, 3> recent_{};  // the kinds of the last panes
};

}  // namespace varlok
