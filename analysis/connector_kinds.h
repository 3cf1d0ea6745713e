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
// The links are ordered for that around the reversed mean of their unit
// directions, which tells the same order for every node of a kind whatever
// the node's place. The angles printed are measured from the hub's own axis,
// the outward normal of the surface the nodes lie on (NodeLinks::AxisOf),
// at the kind's first node: fromAxis, the turn from the link before, the
// order and the turns counterclockwise seen from the axis' tip, looking down
// it onto the connector, and the end angle, the link's angle to the plane
// across the axis, to which a strut's end is cut or bent. A mirror image is
// another kind, unless it is also a rotation.
//
// A kind keeps no sequence: only its first node and the order of that node's
// links around their mean. Its sequence is made again from them, from the
// nodes' own links, when a node is compared with it; the kind of the node
// before keeps its sequences at hand, as most nodes are of that kind.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/vector_ops.h"

namespace varlok {

struct LinkDirection {
  int label;
  double x, y, z;  // a unit vector, or 0 for a link of no length
};

// Where the nodes' links come from: the same links, in the same order, each
// time a node is asked for.
class NodeLinks {
 public:
  virtual ~NodeLinks() = default;
  // The links leaving node, in the order given, into links, which holds
  // those of a node asked for before (their labels may help) or none.
  virtual void LinksOf(std::size_t node, std::vector<LinkDirection>& links) const = 0;
  // The hub's axis at node: a unit vector, outwards.
  virtual Vector3 AxisOf(std::size_t node) const = 0;
};

class ConnectorKinds {
 public:
  // One link of a kind, its angles in degrees as measured at the kind's
  // first node: full precision, for the forms that carry it.
  struct Link {
    int32_t label;
    double fromAxisDegrees;
    double turnDegrees;
    double endAngleDegrees;
    double fromAxis() const { return fromAxisDegrees; }
    double turn() const { return turnDegrees; }
    double endAngle() const { return endAngleDegrees; }
  };
  struct Kind {
    long count;
    std::span<const Link> links;
  };
  // The kinds found, in the order their first nodes came.
  class List {
   public:
    std::size_t size() const { return counts_.size(); }
    bool empty() const { return counts_.empty(); }
    Kind operator[](std::size_t kind) const {
      return {static_cast<long>(counts_[kind]),
              std::span<const Link>(links_.data() + from_[kind], from_[kind + 1] - from_[kind])};
    }
    // The first node found of the kind: where a drawing labels it.
    std::size_t FirstNode(std::size_t kind) const { return firstNodes_[kind]; }

   private:
    friend class ConnectorKinds;
    std::vector<uint32_t> counts_;
    std::vector<uint32_t> from_{0};  // kind k's links from from_[k] on in links_, up to from_[k + 1]
    std::vector<Link> links_;
    std::vector<uint32_t> firstNodes_;
  };

  explicit ConnectorKinds(const NodeLinks& nodes) : nodes_(nodes) {}
  // Room for the kinds of this many nodes with this many links in all, taken
  // at once and filled as they come (the kinds are never moved as they grow).
  void Reserve(std::size_t nodes, std::size_t links);
  // A node, count nodes standing on one point, with its links as nodes gives them.
  void Add(std::size_t node, long count);
  List TakeKinds();

 private:
  struct Seen {
    int label;
    std::array<double, 3> cosNext;  // to the next link, the one after, the third
    double turned;                  // the triple product with the next two
  };
  using Order = std::vector<uint16_t>;

  // Whether node matches the sequence kept, started at any link or at its first.
  static bool Alike(const std::vector<Seen>& kept, const std::vector<Seen>& node, bool anyStart);
  // The sequence of the links in this order.
  static void Describe(std::span<const LinkDirection> links, const Order& order, std::vector<Seen>& node);
  static uint64_t BucketOf(const std::vector<Seen>& node, long shift);
  // The order of links around axis, and the axis' east and north components of each.
  void SortAround(std::span<const LinkDirection> links, const Vector3& axis);
  // The reversed mean of the links, or an axis across them where they cancel out.
  static Vector3 MeanAxis(std::span<const LinkDirection> links);
  void AddKind(std::size_t node, long count, uint64_t bucket);
  // The kinds in the bucket, newest first: from bucketHeads_ along nextInBucket_.
  std::size_t SlotOf(uint64_t bucket) const;
  void Rebucket();

  const NodeLinks& nodes_;
  List list_;
  // By kind: its first node, the order of its links around the axis (from
  // list_.from_ on in orders_), its bucket and the next kind in its slot.
  std::vector<uint32_t> firstNodes_;
  std::vector<uint16_t> orders_;
  std::vector<uint64_t> buckets_;
  std::vector<uint32_t> nextInBucket_;
  std::vector<uint32_t> bucketHeads_;  // by slot; kNone for none
  std::vector<uint32_t> candidates_;
  // The kind of the node before, and its first node's sequences.
  std::size_t last_ = 0;
  std::vector<Seen> lastGiven_, lastAround_;
  // Kept from one node to the next: no allocation per node.
  std::vector<LinkDirection> links_, candidateLinks_;
  std::vector<Seen> node_, givenNode_, candidate_;
  Order order_, asGiven_, candidateOrder_;
  Vector3 axis_{0, 1, 0};
  std::vector<double> across_, up_, azimuth_, fromAxis_, turns_, endAngles_;
};

}  // namespace varlok
