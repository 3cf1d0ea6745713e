#pragma once
// What a builder cuts and orders for the structure just written, measured in
// double from the same single node points the file holds: the link lengths,
// labelled A, B, ... from the shortest; the connector kinds C1, C2, ...,
// nodes whose links leave in the same directions up to a rotation, with the
// angles a hub is made from, at every joint where links meet, whether or not
// a node stands there; the end angles of the struts, by length; the pane
// kinds P1, P2, ..., panes of the same edges; the dihedrals between panes
// along the links, by length. Kinds are numbered from the base up.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/angle_groups.h"
#include "analysis/board_plan.h"
#include "analysis/connector_kinds.h"
#include "analysis/cut_list_tolerance.h"
#include "analysis/pane_kinds.h"
#include "base/node_point.h"
#include "structure/structure.h"

namespace varlok {

// "A" for 0, "Z" for 25, then "AA", "AB", ..., "ZZ", "AAA", ...
std::string LengthLabel(int index);

// Measured on threads of their own while the file is written: on cache lines
// of its own, so that the counts the writing thread keeps beside it on the
// stack do not move its lines to and fro with every element.
class alignas(64) CutList : private NodeLinks, private PaneEdges {
 public:
  CutList() = default;
  CutList(const CutList&) = delete;
  CutList& operator=(const CutList&) = delete;

  // Measures, groups and labels every element of structure, once; the
  // structure is read again for its links, nodes and panes while the list is
  // written, and must outlive the list.
  void Measure(const Structure& structure);
  // The same in parts that two threads may share, after Begin: the links
  // (their lengths) first, then the connectors; the pane kinds' search at
  // the same time, and their description once both are done.
  void Begin(const Structure& structure) { structure_ = &structure; }
  void MeasureLinks();
  void MeasureConnectors();
  void SearchPanes();
  void DescribePanes();

  struct LengthGroup {
    double length;  // the mean of the group
    long count;
    double total;
  };
  struct NodeGroup {
    int links;  // how many links meet at each of these nodes
    long count;
  };
  // The points where links meet or a node stands, each a connector.
  struct JointCount {
    long joints;
    long withoutNode;  // of them, those where no node stands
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
  // The pane kinds, each described when it is asked for.
  class PaneTypeList {
   public:
    std::size_t size() const { return list_.paneKinds_.size(); }
    bool empty() const { return list_.paneKinds_.empty(); }
    PaneType operator[](std::size_t kind) const { return list_.PaneTypeOf(kind); }

   private:
    friend class CutList;
    explicit PaneTypeList(const CutList& list) : list_(list) {}
    const CutList& list_;
  };

  const std::vector<LengthGroup>& Lengths() const { return lengths_; }
  // By the count of links meeting there, fewest first.
  const std::vector<NodeGroup>& Nodes() const { return nodes_; }
  // Those of any pane: quadrilateral halves, then triangles.
  const std::vector<PaneGroup>& Panes() const { return panes_; }
  const ConnectorKinds::List& Connectors() const { return connectors_; }
  JointCount Joints() const { return joints_; }
  // Each strut end's angle to its hub's plane across the axis, in degrees,
  // grouped by the strut's label, counted in strut ends.
  const std::vector<AngleGroup>& EndAngles() const { return endAngles_; }
  // Along each link that two panes share, the interior angle between them in
  // degrees (180 flat, above it where the panes fold outwards), grouped by
  // the link's label.
  const std::vector<AngleGroup>& Dihedrals() const { return dihedrals_; }
  PaneTypeList PaneTypes() const { return PaneTypeList(*this); }
  // A node of the connector kind: where a drawing labels the kind.
  const NodePoint& ConnectorPoint(std::size_t kind) const { return At(connectors_.FirstNode(kind)); }

  // The label of a link of this length, as measured from its ends by Distance.
  int LabelOf(double length) const;
  static double Distance(const NodePoint& p, const NodePoint& q);
  // Calls draw(p, q, label) for every link, each once.
  template <typename Draw>
  void ForEachLink(Draw&& draw) const;

  // The flat cells of the square(ish) lattice, each its two panes as one piece.
  struct QuadrilateralType {
    long count;
    double total;                   // the area of them all
    std::array<PaneEdge, 4> sides;  // in turn around it, from its shortest
    std::array<double, 4> angles;   // degrees, at the start of each side
    double area;
  };
  const std::vector<QuadrilateralType>& Quadrilaterals() const { return quadrilaterals_; }
  // The cells whose two panes do not lie in one plane: cut as two triangles.
  long CellsNotFlat() const { return cellsNotFlat_; }

  // The boards to buy, where a stock is given: planned from the lengths, kept with them.
  void KeepBoards(BoardPlan plan) { boards_ = std::move(plan); }
  const std::optional<BoardPlan>& Boards() const { return boards_; }

 private:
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
  void IndexLabels();
  void GroupNodes(const std::vector<uint8_t>& nodesAt);
  void SortConnectors(const std::vector<uint8_t>& nodesAt);
  void MeasureEndAngles();
  void MeasureDihedrals();
  PaneType PaneTypeOf(std::size_t kind) const;
  // After the lengths: the sides' labels are known.
  void FindQuadrilaterals();
  void LinksOf(std::size_t point, std::vector<LinkDirection>& links) const override;
  Vector3 AxisOf(std::size_t point) const override;
  std::array<double, 3> EdgesOf(const PaneSlots& slots) const override;

  const Structure* structure_ = nullptr;
  // The links at each point, both ends of each: those at point p from
  // linkFrom_[p] on in linkTo_, up to linkFrom_[p + 1].
  std::vector<uint32_t> linkFrom_{0};
  std::vector<PointIndex> linkTo_;
  std::vector<LengthGroup> lengths_;
  std::vector<double> groupShortest_;  // by group: where it starts, the shortest of its links
  // Where LabelOf looks: the groups starting in each bucket of a length's bits.
  std::vector<uint32_t> labelIndex_;
  int labelShift_ = 0;
  std::vector<NodeGroup> nodes_;
  std::vector<PaneGroup> panes_;
  ConnectorKinds::List connectors_;
  JointCount joints_{0, 0};
  std::vector<AngleGroup> endAngles_;
  std::vector<AngleGroup> dihedrals_;
  std::vector<PaneKinds::Kind> paneKinds_;
  // By pane kind: the labels of the links along its edges, shortest first.
  std::vector<std::array<int32_t, 3>> paneLabels_;
  std::optional<BoardPlan> boards_;
  std::vector<QuadrilateralType> quadrilaterals_;
  long cellsNotFlat_ = 0;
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
