#pragma once
// Connector kinds: nodes whose links leave in the same directions, each with
// the same length label, up to a rotation. A node is told by the sequence of
// its links in order around its axis: each link's label, the cosines of its
// angles to the next three links and the triple product of its direction with
// the next two (which tells a node from its mirror image). Two nodes are one
// kind when one sequence, started at some link, matches the other within
// kCosineTolerance; up to seven links that compares the angle of every pair.
// The angles between links, unlike those to the axis, hardly move with the
// rounding of the stored points, even where the links nearly cancel out and
// the axis is ill-defined. That takes no trigonometry per node: the angles
// are worked out once per kind, from the node that started it.
//
// The axis is the reversed mean of the unit link directions (it points away
// from the links, out of a dome's apex); the order and the turns go
// counterclockwise seen from the axis' tip, looking down it onto the
// connector. Its links' projections sum to nothing across the axis, so no
// turn exceeds 180 degrees. A mirror image is another kind, unless it is
// also a rotation.

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace varlok {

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
    std::array<double, 3> cosNext;  // to the next link, the one after, the third
    double turned;                   // the triple product with the next two
  };
  struct Candidate {
    std::size_t first;  // in seen_
    std::size_t size;
  };
  bool Matches(std::size_t kind, const std::vector<Seen>& node) const;
  // Whether node matches the sequence c of kept, started at any link or at its first.
  static bool Alike(const std::vector<Seen>& kept, const Candidate& c, const std::vector<Seen>& node, bool anyStart);
  // The sequence of the links in this order.
  static void Describe(std::span<const LinkDirection> links, const std::vector<std::size_t>& order,
                       std::vector<Seen>& node);
  static uint64_t BucketOf(const std::vector<Seen>& node, long shift);
  static Link MakeLink(int label, double cosAxis, double turn);

  std::vector<Kind> kinds_;
  std::vector<Candidate> sequences_;  // each kind's first node's sequence
  std::vector<Seen> seen_;
  // Each kind's first node's links in the order they were given.
  std::vector<Candidate> givenSequences_;
  std::vector<Seen> givenSeen_;
  std::unordered_map<uint64_t, std::vector<std::size_t>> buckets_;
  std::size_t last_ = 0;  // the kind the node before was
  // Kept from one node to the next: no allocation per node.
  std::vector<Seen> node_;
  std::vector<std::size_t> order_;
  std::vector<std::size_t> asGiven_;
  std::vector<Seen> givenNode_;
  std::vector<double> across_, up_;
};

}  // namespace varlok
