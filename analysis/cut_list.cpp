#include "analysis/cut_list.h"

#include <cmath>
#include <cstdlib>

#include "analysis/connector_kinds.h"
#include "analysis/pane_kinds.h"
#include "base/vector_ops.h"

namespace varlok {
namespace {

constexpr double kDegreesPerRadian = 57.295779513082320876798154814105;

double Area(const NodePoint& a, const NodePoint& b, const NodePoint& c) {
  return Length(Cross(Difference(b, a), Difference(c, a))) / 2;
}

// The corner opposite edge c of a triangle of edges a, b, c, in degrees.
double Corner(double a, double b, double c) {
  if (!(a > 0 && b > 0)) return 0;
  return std::acos(std::clamp((a * a + b * b - c * c) / (2 * a * b), -1.0, 1.0)) * kDegreesPerRadian;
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
  structure_ = &structure;
  KeepLinks();
  GroupLengths();
  std::vector<uint8_t> nodesAt(structure.points.size(), 0);  // how many nodes stand on each point
  for (const PointIndex point : structure.nodes) ++nodesAt[point];
  GroupNodes(nodesAt);
  SortConnectors(nodesAt);
  SortPanes();
}

void CutList::KeepLinks() {
  // Counted first, then placed: each point's links in one run of linkTo_.
  const Structure& structure = *structure_;
  linkFrom_.assign(structure.points.size() + 1, 0);
  for (const StructureLink& link : structure.links) {
    ++linkFrom_[link.p + 1];
    ++linkFrom_[link.q + 1];
  }
  for (std::size_t point = 1; point < linkFrom_.size(); ++point) linkFrom_[point] += linkFrom_[point - 1];
  linkTo_.resize(2 * structure.links.size());
  std::vector<uint32_t> next(linkFrom_.begin(), linkFrom_.end() - 1);
  for (const StructureLink& link : structure.links) {
    linkTo_[next[link.p]++] = link.q;
    linkTo_[next[link.q]++] = link.p;
  }
}

bool CutList::Linked(std::size_t a, std::size_t b) const {
  for (const PointIndex other : LinksAt(a)) {
    if (other == b) return true;
  }
  return false;
}

void CutList::SortPanes() {
  const Structure& structure = *structure_;
  std::array<PaneGroup, 2> groups{{{PaneKind::QuadrilateralHalf, 0, 0}, {PaneKind::Triangle, 0, 0}}};
  std::vector<PaneKinds::Kind> kinds;
  {
    // Its search buckets go before the kinds are described.
    PaneKinds sort;
    for (std::size_t pane = 0; pane < structure.panes.size(); ++pane) {
      PaneGroup& group = groups[structure.KindOf(pane) == PaneKind::QuadrilateralHalf ? 0 : 1];
      const PaneCorners corners = structure.MeasuredCorners(pane);
      const NodePoint& a = At(corners[0]);
      const NodePoint& b = At(corners[1]);
      const NodePoint& c = At(corners[2]);
      const double area = Area(a, b, c);
      ++group.count;
      group.area += area;
      sort.Add({corners[0], corners[1], corners[2]}, {Distance(a, b), Distance(b, c), Distance(c, a)}, area);
    }
    kinds = sort.TakeKinds();
  }
  panes_.clear();
  for (const PaneGroup& group : groups) {
    if (group.count > 0) panes_.push_back(group);
  }
  paneTypes_.clear();
  paneTypes_.reserve(kinds.size());
  for (const PaneKinds::Kind& kind : kinds) {
    PaneType type{kind.count, kind.total, {}, {}, kind.area};
    for (int i = 0; i < 3; ++i) {
      const auto [a, b] = kind.corners[i];
      type.edges[i] = {kind.edges[i], Linked(a, b) ? LabelOf(Distance(At(a), At(b))) : -1};
    }
    const double a = kind.edges[0], b = kind.edges[1], c = kind.edges[2];
    type.angles = {Corner(b, c, a), Corner(c, a, b), Corner(a, b, c)};
    paneTypes_.push_back(type);
  }
}

void CutList::GroupLengths() {
  // Links written one after another (a ring's links, the links rising from
  // it) are counted together while they lie within the tolerance of each
  // other: only these runs are sorted.
  std::vector<Run> runs;
  for (const StructureLink& link : structure_->links) {
    const double length = Distance(At(link.p), At(link.q));
    Run* run = runs.empty() ? nullptr : &runs.back();
    if (run != nullptr && std::max(run->longest, length) - std::min(run->shortest, length) <=
                              kLengthTolerance * std::max(run->longest, length)) {
      run->shortest = std::min(run->shortest, length);
      run->longest = std::max(run->longest, length);
      ++run->count;
      run->total += length;
    } else {
      runs.push_back({length, length, 1, length});
    }
  }
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.shortest < b.shortest; });
  lengths_.clear();
  double shortest = 0;
  for (const Run& run : runs) {
    if (lengths_.empty() || run.shortest - shortest > kLengthTolerance * run.shortest) {
      lengths_.push_back({0, 0, 0, run.shortest, run.longest});
      shortest = run.shortest;
    }
    LengthGroup& group = lengths_.back();
    group.count += run.count;
    group.total += run.total;
    group.longest = std::max(group.longest, run.longest);
  }
  for (LengthGroup& group : lengths_) group.length = group.total / static_cast<double>(group.count);
}

bool CutList::InGroup(double length, int label) const {
  const std::size_t g = static_cast<std::size_t>(label);
  return g < lengths_.size() && length >= lengths_[g].shortest &&
         (g + 1 == lengths_.size() || length < lengths_[g + 1].shortest);
}

int CutList::LabelOf(double length) const {
  // The last group starting at or below the length.
  const auto after =
      std::upper_bound(lengths_.begin(), lengths_.end(), length,
                       [](double value, const LengthGroup& group) { return value < group.shortest; });
  return after == lengths_.begin() ? 0 : static_cast<int>(after - lengths_.begin() - 1);
}

void CutList::SortConnectors(const std::vector<uint8_t>& nodesAt) {
  ConnectorKinds kinds;
  std::vector<LinkDirection> directions;
  // The labels of the links in each place of a point's list, as the node
  // before had them: neighbours along a ring mostly repeat them.
  std::vector<int> labels;
  for (std::size_t point = 0; point < nodesAt.size(); ++point) {
    if (nodesAt[point] == 0) continue;
    const std::span<const PointIndex> to = LinksAt(point);
    directions.clear();
    if (labels.size() < to.size()) labels.resize(to.size(), 0);
    const NodePoint& p = At(point);
    for (std::size_t i = 0; i < to.size(); ++i) {
      const NodePoint& q = At(to[i]);
      const double length = Distance(p, q);
      const double scale = length > 0 ? 1 / length : 0;
      if (!InGroup(length, labels[i])) labels[i] = LabelOf(length);
      directions.push_back({labels[i], (static_cast<double>(q.x) - p.x) * scale,
                            (static_cast<double>(q.y) - p.y) * scale,
                            (static_cast<double>(q.z) - p.z) * scale});
    }
    kinds.Add(directions, nodesAt[point]);
  }
  connectors_ = kinds.TakeKinds();
  connectors_.shrink_to_fit();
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
