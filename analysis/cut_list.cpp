#include "analysis/cut_list.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numeric>

#include "analysis/connector_kinds.h"
#include "analysis/pane_kinds.h"
#include "base/portable_angles.h"
#include "base/vector_ops.h"

namespace varlok {
namespace {

double Area(const NodePoint& a, const NodePoint& b, const NodePoint& c) {
  return Length(Cross(Difference(b, a), Difference(c, a))) / 2;
}

}  // namespace

std::string LengthLabel(int index) {
  std::string label;
  // Bijective base 26: A..Z, then AA..ZZ, then AAA...
  for (int n = index + 1; n > 0; n = (n - 1) / 26)
    label.insert(label.begin(), static_cast<char>('A' + (n - 1) % 26));
  return label;
}

double CutList::Distance(const NodePoint& p, const NodePoint& q) { return Length(Difference(q, p)); }

void CutList::Measure(const Structure& structure) {
  Begin(structure);
  MeasureLinks();
  MeasureConnectors();
  SearchPanes();
  DescribePanes();
}

void CutList::MeasureLinks() {
  KeepLinks();
  GroupLengths();
}

void CutList::MeasureConnectors() {
  std::vector<uint8_t> nodesAt(structure_->points.size(), 0);  // how many nodes stand on each point
  for (const PointIndex point : structure_->nodes) ++nodesAt[point];
  GroupNodes(nodesAt);
  SortConnectors(nodesAt);
  MeasureEndAngles();
}

void CutList::KeepLinks() {
  // Counted first, then placed from the last link back: each point's links
  // in one run of linkTo_, in the order they come.
  const Structure& structure = *structure_;
  linkFrom_.assign(structure.points.size() + 1, 0);
  for (const StructureLink& link : structure.links) {
    ++linkFrom_[link.p + 1];
    ++linkFrom_[link.q + 1];
  }
  for (std::size_t point = 1; point < linkFrom_.size(); ++point) linkFrom_[point] += linkFrom_[point - 1];
  // linkFrom_[p + 1] is where point p's run ends, and once placed where it starts.
  linkTo_.resize(2 * structure.links.size());
  for (std::size_t l = structure.links.size(); l-- > 0;) {
    const StructureLink& link = structure.links[l];
    linkTo_[--linkFrom_[link.q + 1]] = link.p;
    linkTo_[--linkFrom_[link.p + 1]] = link.q;
  }
  std::copy(linkFrom_.begin() + 1, linkFrom_.end(), linkFrom_.begin());
  linkFrom_.back() = static_cast<uint32_t>(linkTo_.size());
}

bool CutList::Linked(std::size_t a, std::size_t b) const {
  for (const PointIndex other : LinksAt(a)) {
    if (other == b) return true;
  }
  return false;
}

std::array<double, 3> CutList::EdgesOf(const PaneSlots& slots) const {
  const NodePoint& a = At(slots[0]);
  const NodePoint& b = At(slots[1]);
  const NodePoint& c = At(slots[2]);
  return {Distance(a, b), Distance(b, c), Distance(c, a)};
}

void CutList::SearchPanes() {
  const Structure& structure = *structure_;
  std::array<PaneGroup, 2> groups{{{PaneKind::QuadrilateralHalf, 0, 0}, {PaneKind::Triangle, 0, 0}}};
  PaneKinds sort(*this);
  sort.Reserve(structure.panes.size());
  for (std::size_t pane = 0; pane < structure.panes.size(); ++pane) {
    PaneGroup& group = groups[structure.KindOf(pane) == PaneKind::QuadrilateralHalf ? 0 : 1];
    const PaneCorners corners = structure.MeasuredCorners(pane);
    const double area = Area(At(corners[0]), At(corners[1]), At(corners[2]));
    ++group.count;
    group.area += area;
    sort.Add(corners, EdgesOf(corners), area);
  }
  paneKinds_ = sort.TakeKinds();
  panes_.clear();
  for (const PaneGroup& group : groups) {
    if (group.count > 0) panes_.push_back(group);
  }
}

void CutList::DescribePanes() {
  MeasureDihedrals();
  paneLabels_.clear();
  paneLabels_.reserve(paneKinds_.size());
  for (const PaneKinds::Kind& kind : paneKinds_) {
    const PaneKinds::Sorted sorted = PaneKinds::SortEdges(kind.slots, EdgesOf(kind.slots));
    std::array<int32_t, 3> labels;
    for (int i = 0; i < 3; ++i) {
      const auto [a, b] = sorted.corners[i];
      labels[i] = Linked(a, b) ? LabelOf(sorted.edges[i]) : -1;
    }
    paneLabels_.push_back(labels);
  }
  FindQuadrilaterals();
}

CutList::PaneType CutList::PaneTypeOf(std::size_t k) const {
  const PaneKinds::Kind& kind = paneKinds_[k];
  const std::array<int32_t, 3>& labels = paneLabels_[k];
  const PaneKinds::Sorted sorted = PaneKinds::SortEdges(kind.slots, EdgesOf(kind.slots));
  PaneType type{static_cast<long>(kind.count),
                kind.total,
                {},
                PaneKinds::CornersOf(sorted.edges),
                Area(At(kind.slots[0]), At(kind.slots[1]), At(kind.slots[2]))};
  for (int i = 0; i < 3; ++i) type.edges[i] = {sorted.edges[i], labels[i]};
  return type;
}

void CutList::GroupLengths() {
  // Links written one after another (a ring's links, the links rising from
  // it) are counted together while they lie within the tolerance of each
  // other: only these runs are sorted. Each run is kept as its first link and
  // its shortest length, in 12 bytes, and measured again when it is counted.
  const std::span<const StructureLink> links = structure_->links;
  const auto lengthOf = [this, links](std::size_t l) { return Distance(At(links[l].p), At(links[l].q)); };
  struct Run {
    double shortest;
    double longest;
    uint32_t count;
    double total;
  };
  // The run that starts at link first.
  const auto runFrom = [&](std::size_t first) {
    const double length = lengthOf(first);
    Run run{length, length, 1, length};
    for (std::size_t l = first + 1; l < links.size(); ++l) {
      const double next = lengthOf(l);
      if (!(std::max(run.longest, next) - std::min(run.shortest, next) <=
            kLengthTolerance * std::max(run.longest, next)))
        break;
      run.shortest = std::min(run.shortest, next);
      run.longest = std::max(run.longest, next);
      ++run.count;
      run.total += next;
    }
    return run;
  };
  // A run's shortest length in two halves and its first link: sorted by the
  // shortest alone, those of one shortest in the order the sort leaves them.
  using Shortest = std::array<uint32_t, 3>;
  const auto shortestOf = [](const Shortest& run) {
    double length;
    std::memcpy(&length, run.data(), sizeof length);
    return length;
  };
  std::vector<Shortest> order;
  order.reserve(links.size());  // as many as links at most: only the runs' are touched
  for (std::size_t first = 0; first < links.size();) {
    const Run run = runFrom(first);
    Shortest kept;
    std::memcpy(kept.data(), &run.shortest, sizeof run.shortest);
    kept[2] = static_cast<uint32_t>(first);
    order.push_back(kept);
    first += run.count;
  }
  std::sort(order.begin(), order.end(),
            [&](const Shortest& a, const Shortest& b) { return shortestOf(a) < shortestOf(b); });
  lengths_.clear();
  groupShortest_.clear();
  for (const Shortest& kept : order) {
    const double shortest = shortestOf(kept);
    const Run run = runFrom(kept[2]);
    if (lengths_.empty() || shortest - groupShortest_.back() > kLengthTolerance * shortest) {
      lengths_.push_back({0, 0, 0});
      groupShortest_.push_back(shortest);
    }
    LengthGroup& group = lengths_.back();
    group.count += run.count;
    group.total += run.total;
  }
  for (LengthGroup& group : lengths_) group.length = group.total / static_cast<double>(group.count);
  lengths_.shrink_to_fit();
  groupShortest_.shrink_to_fit();
  IndexLabels();
}

bool CutList::InGroup(double length, int label) const {
  const std::size_t g = static_cast<std::size_t>(label);
  return g < groupShortest_.size() && length >= groupShortest_[g] &&
         (g + 1 == groupShortest_.size() || length < groupShortest_[g + 1]);
}

namespace {

// A length's place among lengths at or above zero: its bits, which grow as it does.
uint64_t BitsOf(double length) {
  uint64_t bits;
  std::memcpy(&bits, &length, sizeof bits);
  return bits;
}

}  // namespace

void CutList::IndexLabels() {
  // Buckets of the lengths' bits above the shortest group's, about two for
  // each group: a length's label lies among the groups that start in its bucket.
  labelIndex_.clear();
  labelShift_ = 0;
  if (groupShortest_.empty() || !(groupShortest_[0] >= 0) || std::signbit(groupShortest_[0])) return;
  const uint64_t span = BitsOf(groupShortest_.back()) - BitsOf(groupShortest_[0]);
  while ((span >> labelShift_) >= 2 * groupShortest_.size()) ++labelShift_;
  // labelIndex_[k]: how many groups start in the buckets before bucket k.
  labelIndex_.assign((span >> labelShift_) + 2, 0);
  for (const double start : groupShortest_)
    ++labelIndex_[((BitsOf(start) - BitsOf(groupShortest_[0])) >> labelShift_) + 1];
  for (std::size_t k = 1; k < labelIndex_.size(); ++k) labelIndex_[k] += labelIndex_[k - 1];
}

int CutList::LabelOf(double length) const {
  // The last group starting at or below the length (the first for a length below them all).
  const auto last = [this](std::size_t from, std::size_t to, double value) {
    const auto after = std::upper_bound(groupShortest_.begin() + static_cast<std::ptrdiff_t>(from),
                                        groupShortest_.begin() + static_cast<std::ptrdiff_t>(to), value);
    return after == groupShortest_.begin() ? 0 : static_cast<int>(after - groupShortest_.begin() - 1);
  };
  if (labelIndex_.empty() || !(length >= groupShortest_[0])) return last(0, groupShortest_.size(), length);
  const uint64_t bucket = (BitsOf(length) - BitsOf(groupShortest_[0])) >> labelShift_;
  if (bucket + 1 >= labelIndex_.size()) return static_cast<int>(groupShortest_.size()) - 1;
  return last(labelIndex_[bucket], labelIndex_[bucket + 1], length);
}

void CutList::LinksOf(std::size_t point, std::vector<LinkDirection>& links) const {
  // The labels links held before are tried first: the node asked for before
  // through the same list is mostly a neighbour, with links of the same lengths.
  const std::span<const PointIndex> to = LinksAt(point);
  links.resize(to.size());
  const NodePoint& p = At(point);
  for (std::size_t i = 0; i < to.size(); ++i) {
    const NodePoint& q = At(to[i]);
    const double length = Distance(p, q);
    const double scale = length > 0 ? 1 / length : 0;
    const int label = InGroup(length, links[i].label) ? links[i].label : LabelOf(length);
    links[i] = {label, (static_cast<double>(q.x) - p.x) * scale, (static_cast<double>(q.y) - p.y) * scale,
                (static_cast<double>(q.z) - p.z) * scale};
  }
}

Vector3 CutList::AxisOf(std::size_t point) const { return OutwardNormal(structure_->surface, At(point)); }

void CutList::SortConnectors(const std::vector<uint8_t>& nodesAt) {
  // Every joint: where links meet, with or without a node, and where a node
  // stands alone. A joint counts as its nodes, or once where none stands.
  ConnectorKinds kinds(*this);
  kinds.Reserve(nodesAt.size(), linkTo_.size());
  joints_ = {0, 0};
  for (std::size_t point = 0; point < nodesAt.size(); ++point) {
    if (nodesAt[point] == 0 && LinksAt(point).empty()) continue;
    ++joints_.joints;
    if (nodesAt[point] == 0) ++joints_.withoutNode;
    kinds.Add(point, std::max<long>(nodesAt[point], 1));
  }
  connectors_ = kinds.TakeKinds();
}

namespace {

constexpr double kDegreesPerRadian = 57.295779513082320876798154814105;

// The angle of direction (of any length) to the plane across the unit axis, in degrees.
double EndAngle(const Vector3& direction, const Vector3& axis) {
  const double length = Length(direction);
  if (!(length > 0)) return 0;
  return PortableAsin(std::min(std::fabs(Dot(direction, axis)) / length, 1.0)) * kDegreesPerRadian;
}

}  // namespace

void CutList::MeasureEndAngles() {
  std::vector<LabelledAngle> ends;
  ends.reserve(2 * structure_->links.size());
  for (const StructureLink& link : structure_->links) {
    const NodePoint& p = At(link.p);
    const NodePoint& q = At(link.q);
    const int label = LabelOf(Distance(p, q));
    const Vector3 along = Difference(q, p);
    ends.push_back({label, EndAngle(along, AxisOf(link.p))});
    ends.push_back({label, EndAngle(along, AxisOf(link.q))});
  }
  endAngles_ = GroupAngles(std::move(ends));
}

void CutList::MeasureDihedrals() {
  // Each pane's edges by their two points, the lower first: an edge two
  // panes share comes twice, one after the other once sorted.
  const Structure& structure = *structure_;
  struct Edge {
    uint32_t points;  // the lower point's index above the higher's
    uint32_t pane;
  };
  std::vector<Edge> edges;
  edges.reserve(3 * structure.panes.size());
  for (std::size_t pane = 0; pane < structure.panes.size(); ++pane) {
    const PaneCorners& c = structure.panes[pane];
    for (int i = 0; i < 3; ++i) {
      const uint32_t a = c[i];
      const uint32_t b = c[(i + 1) % 3];
      if (a == b) continue;
      edges.push_back({std::min(a, b) << 16 | std::max(a, b), static_cast<uint32_t>(pane)});
    }
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) {
    return x.points != y.points ? x.points < y.points : x.pane < y.pane;
  });
  // The corner of pane not on the edge from p to q.
  const auto farCorner = [&structure](std::size_t pane, std::size_t p, std::size_t q) {
    for (const PointIndex corner : structure.panes[pane]) {
      if (corner != p && corner != q) return static_cast<std::size_t>(corner);
    }
    return p;
  };
  std::vector<LabelledAngle> angles;
  for (std::size_t at = 0; at < edges.size();) {
    std::size_t end = at + 1;
    while (end < edges.size() && edges[end].points == edges[at].points) ++end;
    const std::size_t p = edges[at].points >> 16;
    const std::size_t q = edges[at].points & 0xFFFF;
    if (end - at == 2 && Linked(p, q)) {
      const std::size_t first = edges[at].pane;
      const std::size_t second = edges[at + 1].pane;
      const Vector3 edge = Difference(At(q), At(p));
      const double edgeLength = Length(edge);
      // The two panes' directions away from the edge, square to it.
      const auto away = [&](std::size_t pane) {
        const Vector3 to = Difference(At(farCorner(pane, p, q)), At(p));
        return edgeLength > 0 ? Minus(to, Scaled(edge, Dot(to, edge) / (edgeLength * edgeLength))) : to;
      };
      const Vector3 u1 = away(first);
      const Vector3 u2 = away(second);
      double angle = PortableAtan2(Length(Cross(u1, u2)), Dot(u1, u2)) * kDegreesPerRadian;
      // The first pane's outward side: the second folding that way opens the angle past 180.
      const PaneCorners c = structure.OutwardCorners(first);
      const Vector3 outward = Cross(Difference(At(c[1]), At(c[0])), Difference(At(c[2]), At(c[0])));
      if (Dot(outward, u2) > 0) angle = 360 - angle;
      angles.push_back({LabelOf(edgeLength), angle});
    }
    at = end;
  }
  dihedrals_ = GroupAngles(std::move(angles));
}

void CutList::GroupNodes(const std::vector<uint8_t>& nodesAt) {
  std::vector<long> byLinks;
  for (std::size_t point = 0; point < nodesAt.size(); ++point) {
    if (nodesAt[point] == 0) continue;
    const std::size_t links = LinksAt(point).size();
    if (links >= byLinks.size()) byLinks.resize(links + 1, 0);
    byLinks[links] += nodesAt[point];
  }
  nodes_.clear();
  for (std::size_t links = 0; links < byLinks.size(); ++links) {
    if (byLinks[links] > 0) nodes_.push_back({static_cast<int>(links), byLinks[links]});
  }
}

}  // namespace varlok
