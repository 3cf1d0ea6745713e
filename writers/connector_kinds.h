#pragma once
// Connector kinds: nodes whose links leave in the same directions, each with
// the same length label, up to a rotation. A node is told by the sequence of
// its links in order around its axis, each link's label, the cosine of its
// angle to the axis and the cosine of its angle to the next link; two nodes
// are one kind when one sequence, started at some link, matches the other
// within kCosineTolerance. That takes no trigonometry per node: the angles
// are worked out once per kind, from the node that started it.
//
// The axis is the reversed mean of the unit link directions (it points away
// from the links, out of a dome's apex); the order and the turns go
// counterclockwise seen from the axis' tip, looking down it onto the
// connector. Its links' projections sum to nothing across the axis, so no
// turn exceeds 180 degrees and the order and the cosines fix the directions.
// A mirror image is another kind, unless it is also a rotation.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace varlok {

// Two links of connectors are alike when the cosines of their angles to the
// connector's axis and to the next link around it differ by at most this:
// 0.0057 degrees at a right angle, 0.033 degrees at 10 degrees.
inline constexpr double kCosineTolerance = 1e-4;

struct LinkDirection {
  int label;
  double x, y, z;  // a unit vector, or 0 for a link of no length
};

class ConnectorKinds {
 public:
  struct Link {
    int label;
    double fromAxis;  // degrees, to 0.01
    double turn;      // degrees, to 0.01
  };
  struct Kind {
    long count;
    std::vector<Link> links;
  };

  // One node (count nodes standing on one point) with the links leaving it.
  void Add(std::span<const LinkDirection> links, long count);
  // In the order their first nodes came.
  std::vector<Kind> TakeKinds();

 private:
  struct Seen {
    int label;
    double cosAxis;
    double cosNext;
  };
  struct Candidate {
    std::size_t first;  // in seen_
    std::size_t size;
  };
  bool Matches(std::size_t kind, const std::vector<Seen>& node) const;
  static uint64_t BucketOf(const std::vector<Seen>& node, long shift);
  Link MakeLink(int label, double cosAxis, double turn) const;

  std::vector<Kind> kinds_;
  std::vector<Candidate> sequences_;  // each kind's first node's sequence
  std::vector<Seen> seen_;
  std::unordered_map<uint64_t, std::vector<std::size_t>> buckets_;
  std::size_t last_ = 0;  // the kind the node before was
  // Kept from one node to the next: no allocation per node.
  std::vector<Seen> node_;
  std::vector<std::size_t> order_;
  std::vector<double> across_, up_;
};

}  // namespace varlok
