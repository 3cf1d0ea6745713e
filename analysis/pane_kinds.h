#pragma once
// Pane kinds: panes of the same three edge lengths, each within
// kLengthTolerance of the first pane's of the kind. A pane turned over is
// the same template, so a mirror image is the same kind. Told while the
// panes come, without keeping them: the kinds of the last few panes are
// tried first (the lattices write the two halves of each cell in turn), then
// those of the pane's perimeter. A kind keeps its first pane's corners, not
// its edges: they are measured again when a pane is compared with it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace varlok {

using PaneSlots = std::array<uint16_t, 3>;

// Where the panes' edges come from: the same lengths each time a pane is asked for.
class PaneEdges {
 public:
  virtual ~PaneEdges() = default;
  // Edge i of the pane with corners at these slots, from corner i to corner i + 1.
  virtual std::array<double, 3> EdgesOf(const PaneSlots& slots) const = 0;
};

class PaneKinds {
 public:
  struct Kind {
    PaneSlots slots;  // the corners of its first pane
    uint32_t count;
    double total;  // the area of all
  };

  explicit PaneKinds(const PaneEdges& panes) : panes_(panes) {}

  // Room for the kinds of this many panes, taken at once and filled as they
  // come (the kinds are never moved as they grow).
  void Reserve(std::size_t panes);
  // A pane with corners at these slots, its edges as panes gives them, and its area.
  void Add(const PaneSlots& slots, const std::array<double, 3>& edges, double area);
  // From the base up: by their lowest pane, the one whose corners' slots,
  // lowest first, come first.
  std::vector<Kind> TakeKinds();

  // The edges, shortest first, and the corners each runs between: edge i
  // from corner corners[i][0] to corner corners[i][1].
  struct Sorted {
    std::array<double, 3> edges;
    std::array<std::array<uint16_t, 2>, 3> corners;
  };
  static Sorted SortEdges(const PaneSlots& slots, const std::array<double, 3>& edges);
  // The corners of a triangle of these edges in degrees, each opposite its edge.
  static std::array<double, 3> CornersOf(const std::array<double, 3>& edges);

 private:
  static bool EdgeMatches(double kind, double edge);
  static bool Matches(const std::array<double, 3>& kind, const std::array<double, 3>& edges);
  static int32_t BucketOf(const std::array<double, 3>& edges);
  // The sorted edges of a kind's first pane.
  const std::array<double, 3>& EdgesOfKind(std::size_t kind, std::size_t recent);
  std::size_t SlotOf(int32_t bucket) const;
  void Rebucket();

  const PaneEdges& panes_;
  std::vector<Kind> kinds_;
  std::vector<PaneSlots> lowest_;  // by kind: the least corner slots, lowest first, of any pane
  // By kind: its bucket and the next (older) kind in its slot, newest first from bucketHeads_.
  std::vector<int32_t> buckets_;
  std::vector<double> shortest_;  // by kind: its shortest edge
  std::vector<uint32_t> nextInBucket_;
  std::vector<uint32_t> bucketHeads_;  // by slot; kNone for none
  std::vector<uint32_t> candidates_;
  std::array<std::size_t, 3> recent_{};  // the kinds of the last panes
  // The sorted edges of the kinds last compared, at hand for the next pane.
  std::array<std::size_t, 3> cachedKinds_{SIZE_MAX, SIZE_MAX, SIZE_MAX};
  std::array<std::array<double, 3>, 3> cachedEdges_{};
};

}  // namespace varlok
