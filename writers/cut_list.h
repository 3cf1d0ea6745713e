#pragma once
// What a builder cuts and orders for the structure just written: the distinct
// link lengths, the connector kinds (nodes by how many links meet there) and
// the panes, measured in double from the same single node points the file holds.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/grid_slots.h"
#include "base/node_point.h"

namespace varlok {

// Lengths whose difference is at most this fraction of the length are one
// length: the file's five decimals move a link of about 1 by up to 2E-5.
inline constexpr double kLengthTolerance = 1e-4;

enum class PaneKind { QuadrilateralHalf, Triangle };

class CutList {
 public:
  // Counts the links meeting at each point by its place in the grid.
  explicit CutList(GridSlots slots);

  void AddLink(const NodePoint& p, const NodePoint& q);
  void AddNode(const NodePoint& p);
  void AddPane(PaneKind kind, const NodePoint& a, const NodePoint& b, const NodePoint& c);

  struct LengthGroup {
    double length;  // the mean of the group
    long count;
    double total;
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
  // Puts the lengths in order, once every link is in; the groups ask for it
  // themselves otherwise.
  void SortLengths();

  // Sorted lengths joined while each is within the tolerance of the group's shortest.
  std::vector<LengthGroup> Lengths() const;
  std::vector<NodeGroup> Nodes() const;
  std::vector<PaneGroup> Panes() const;

  // The plain text and the CSV (a header row, RFC 4180), each line ended by '\n'.
  std::string Text() const;
  std::string Csv() const;

 private:
  GridSlots slots_;
  mutable std::vector<double> lengths_;  // sorted where they are, when the groups are asked for
  mutable bool sorted_ = false;
  std::vector<uint16_t> linksAt_;  // by slot: at most the sector count meet at the apex
  std::vector<uint8_t> nodesAt_;   // by slot: how many nodes stand there
  std::array<PaneGroup, 2> panes_{{{PaneKind::QuadrilateralHalf, 0, 0}, {PaneKind::Triangle, 0, 0}}};
};

}  // namespace varlok
