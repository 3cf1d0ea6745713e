#pragma once
// What a builder cuts and orders for the structure just written, measured in
// double from the same single node points the file holds: the link lengths,
// labelled A, B, ... from the shortest; the connector kinds C1, C2, ...,
// nodes whose links leave in the same directions up to a rotation, with the
// angles a hub is made from; the pane kinds P1, P2, ..., panes of the same
// edges. Kinds are numbered from the base up.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/node_point.h"
#include "structure/structure.h"
#include "analysis/connector_kinds.h"
#include "analysis/cut_list_tolerance.h"
#include "analysis/pane_kinds.h"

namespace varlok {

// "A" for 0, "Z" for 25, then "AA", "AB", ..., "ZZ", "AAA", ...
std::string LengthLabel(int index);

// Measured on a thread of its own while the file is written: on cache lines
// of its own, so that the counts the writing thread keeps beside it on the
// stack do not move its lines to and fro with every element.
class alignas(64) CutList {
 public:
  CutList() = default;
  CutList(const CutList&) = delete;
  CutList& operator=(const CutList&) = delete;

  // Measures, groups and labels every element of structure, once; the
  // structure is read again for its links (ForEachLink) and must outlive
  // the list.
  void Measure(const Structure& structure);

  struct LengthGroup {
    double length;  // the mean of the group
    long count;
    double total;
    double shortest;
    double longest;
  };
  struct NodeGroup {
    int links;  // how many links meet at each of these nodes
    long count;
  };
  struct PaneGroup {
    PaneKind kind;
    long count;
    double area;
  };
  // Its links in order around its axis, each with its length's label.
  using ConnectorKind = ConnectorKinds::Kind;
  struct PaneEdge {
    double length;
    int label;  // of the link along it, or -1 where none runs
  };
  struct PaneType {
    long count;
    double total;                   // the area of them all
    std::array<PaneEdge, 3> edges;  // shortest first
    std::array<double, 3> angles;   // degrees, each the corner opposite the edge
    double area;
  };

  const std::vector<LengthGroup>& Lengths() const { return lengths_; }
  // By the count of links meeting there, fewest first.
  const std::vector<NodeGroup>& Nodes() const { return nodes_; }
  // Those of any pane: quadrilateral halves, then triangles.
  const std::vector<PaneGroup>& Panes() const { return panes_; }
  const std::vector<ConnectorKind>& Connectors() const { return connectors_; }
  const std::vector<PaneType>& PaneTypes() const { return paneTypes_; }

  // The label of a link of this length, as measured from its ends by Distance.
  int LabelOf(double length) const;
  static double Distance(const NodePoint& p, const NodePoint& q);
  // Calls draw(p, q, label) for every link, each once.
  template <typename Draw>
  void ForEachLink(Draw&& draw) const;

 private:
  struct Run {
    double shortest;
    double longest;
    long count;
    double total;
  };

  const NodePoint& At(std::size_t point) const { return structure_->points[point]; }
  // The points the links at point go to, in the order the links come.
  std::span<const PointIndex> LinksAt(std::size_t point) const {
    return {linkTo_.data() + linkFrom_[point], linkFrom_[point + 1] - linkFrom_[point]};
  }
  bool Linked(std::size_t a, std::size_t b) const;
  // Whether a link of this length has this label, without a search.
  bool InGroup(double length, int label) const;
  void KeepLinks();
  void GroupLengths();
  void GroupNodes(const std::vector<uint8_t>& nodesAt);
  void SortConnectors(const std::vector<uint8_t>& nodesAt);
  void SortPanes();

  const Structure* structure_ = nullptr;
  // The links at each point, both ends of each: those at point p from
  // linkFrom_[p] on in linkTo_, up to linkFrom_[p + 1].
  std::vector<uint32_t> linkFrom_{0};
  std::vector<PointIndex> linkTo_;
  std::vector<LengthGroup> lengths_;
  std::vector<NodeGroup> nodes_;
  std::vector<PaneGroup> panes_;
  std::vector<ConnectorKind> connectors_;
  std::vector<PaneType> paneTypes_;
};

template <typename Draw>
void CutList::ForEachLink(Draw&& draw) const {
  // Each link is kept at both its ends: it is drawn from its lower point, a
  // link from a point to itself from every second of its two entries.
  const std::size_t points = linkFrom_.size() - 1;
  for (std::size_t point = 0; point < points; ++point) {
    const NodePoint& p = At(point);
    bool selfSeen = false;
    for (const std::size_t other : LinksAt(point)) {
      if (other < point) continue;
      if (other == point) {
        selfSeen = !selfSeen;
        if (selfSeen) continue;
      }
      const NodePoint& q = At(other);
      draw(p, q, LabelOf(Distance(p, q)));
    }
  }
}

}  // namespace varlok
