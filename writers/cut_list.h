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
#include <memory>
#include <string>
#include <vector>

#include "base/grid_slots.h"
#include "base/node_point.h"
#include "structure/structure.h"
#include "writers/connector_kinds.h"
#include "writers/cut_list_tolerance.h"
#include "writers/pane_kinds.h"

namespace varlok {

// "A" for 0, "Z" for 25, then "AA", "AB", ..., "ZZ", "AAA", ...
std::string LengthLabel(int index);

// Measured on a thread of its own while the file is written: on cache lines
// of its own, so that the counts the writing thread keeps beside it on the
// stack do not move its lines to and fro with every element.
class alignas(64) CutList {
 public:
  // Keeps the links meeting at each point by its place in the grid; the
  // dome's apex, outside it, stands at (0, height, 0).
  CutList(GridSlots slots, float height);
  ~CutList();
  CutList(const CutList&) = delete;
  CutList& operator=(const CutList&) = delete;

  void AddLink(const NodePoint& p, const NodePoint& q);
  void AddNode(const NodePoint& p);
  void AddPane(PaneKind kind, const NodePoint& a, const NodePoint& b, const NodePoint& c);

  // Groups and labels everything, once every element is in (the results
  // below ask for it themselves otherwise); no element is added after.
  void Finish() const;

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
    double total;  // the area of them all
    std::array<PaneEdge, 3> edges;  // shortest first
    std::array<double, 3> angles;   // degrees, each the corner opposite the edge
    double area;
  };

  const std::vector<LengthGroup>& Lengths() const;
  std::vector<NodeGroup> Nodes() const;
  std::vector<PaneGroup> Panes() const;
  const std::vector<ConnectorKind>& Connectors() const;
  const std::vector<PaneType>& PaneTypes() const;

  // The label of a link of this length, as measured from its ends by Distance.
  int LabelOf(double length) const;
  static double Distance(const NodePoint& p, const NodePoint& q);
  // Calls draw(p, q, label) for every link, each once.
  template <typename Draw>
  void ForEachLink(Draw&& draw) const;

 private:
  // Room for the links of any grid node: six in the triangle lattice, one
  // more to the apex.
  static constexpr int kSlotRoom = 7;
  struct Slot {
    std::array<uint16_t, kSlotRoom> to;
    uint16_t count;
  };
  struct SlotFree {
    void operator()(Slot* slots) const;
  };
  struct Run {
    double shortest;
    double longest;
    long count;
    double total;
  };

  void Link(std::size_t from, std::size_t to);
  const NodePoint& At(std::size_t slot) const { return slot == slots_.Apex() ? apex_ : slots_.At(slot); }
  // The slots the links at slot go to, in the order they came.
  void LinksAt(std::size_t slot, std::vector<std::size_t>& to) const;
  bool Linked(std::size_t a, std::size_t b) const;
  // Whether a link of this length has this label, without a search.
  bool InGroup(double length, int label) const;
  void GroupLengths() const;
  void SortConnectors() const;

  GridSlots slots_;
  NodePoint apex_;
  std::unique_ptr<Slot[], SlotFree> links_;                  // by slot: where its links go
  std::vector<std::pair<uint16_t, uint16_t>> moreLinks_;     // past a slot's room: the apex's
  std::vector<uint8_t> nodesAt_;                             // by slot: how many nodes stand there
  mutable std::vector<Run> runs_;                            // links written one after another alike
  std::array<PaneGroup, 2> panes_{{{PaneKind::QuadrilateralHalf, 0, 0}, {PaneKind::Triangle, 0, 0}}};
  mutable PaneKinds paneSort_;
  mutable bool finished_ = false;
  mutable std::vector<LengthGroup> lengths_;
  mutable std::vector<ConnectorKind> connectors_;
  mutable std::vector<PaneType> paneTypes_;
};

template <typename Draw>
void CutList::ForEachLink(Draw&& draw) const {
  // Each link is kept at both its ends: it is drawn from its lower slot, a
  // link from a point to itself from every second of its two entries.
  std::vector<std::size_t> to;
  for (std::size_t slot = 0; slot < slots_.Count(); ++slot) {
    LinksAt(slot, to);
    const NodePoint& p = At(slot);
    bool selfSeen = false;
    for (const std::size_t other : to) {
      if (other < slot) continue;
      if (other == slot) {
        selfSeen = !selfSeen;
        if (selfSeen) continue;
      }
      const NodePoint& q = At(other);
      draw(p, q, LabelOf(Distance(p, q)));
    }
  }
}

}  // namespace varlok
