/*
 * Collects links, nodes and panes as they are added and turns them into labelled groups when
 * results are first asked for. AddLink feeds two stores: runs of similar lengths, and the list of
 * links kept at each slot. Finish first sorts the runs into length groups, because the connector
 * and pane steps look up their labels there. Lengths, Connectors and PaneTypes go through Finish,
 * while Nodes and Panes read the running counts directly. The results sit behind one flag, so an
 * element added after the first such query would not reach them.
 */
#include "writers/cut_list.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "base/vector_ops.h"
#include "writers/connector_kinds.h"
#include "writers/pane_kinds.h"

namespace varlok {
namespace {

constexpr double kDegreesPerRadian = 57.295779513082320876798154814105;

double Area(const NodePoint& a, const NodePoint& b, const NodePoint& c) {
  return Length(Cross(Difference(b, a), Difference(c, a))) / 2;
}

// The corner opposite edge c of a triangle of edges a, b, c, in degrees.
double Corner(double a, double b, double c) {
  // An edge of no length has no corner; returning here also keeps the division below from dividing
  // by 0.
  if (!(a > 0 && b > 0)) return 0;
  // Law of cosines: edges 3, 4 and 5 give (9 + 16 - 25) / 24 = 0, so 90 degrees. Rounding can push
  // the quotient of a flat triangle just past 1 or -1, where acos gives NaN, hence the clamp.
  return std::acos(std::clamp((a * a + b * b - c * c) / (2 * a * b), -1.0, 1.0)) * kDegreesPerRadian;
}

}  // namespace

// Letters are found from last to first: index 27 gives n = 28, puts B, goes on with n = 27 / 26 =
// 1 and puts A before it, "AB".
std::string LengthLabel(int index) {
  std::string label;
  // Bijective base 26: A..Z, then AA..ZZ, then AAA...
  for (int n = index + 1; n > 0; n = (n - 1) / 26) label.insert(label.begin(), static_cast<char>('A' + (n - 1) % 26));
  return label;
}

double CutList::Distance(const NodePoint& p, const NodePoint& q) { return Length(Difference(q, p)); }

CutList::CutList(GridSlots slots, float height) : slots_(slots), apex_{0, height, 0}, nodesAt_(slots.Count(), 0) {
  // A slot number fits a link's end in 16 bits.
  if (slots.Count() > 0x10000) throw std::bad_alloc();
  // Zeroed by calloc: the pages of slots no link reaches are never touched.
  links_.reset(static_cast<Slot*>(std::calloc(slots.Count(), sizeof(Slot))));
  // calloc reports failure by null, not by throwing.
  if (!links_) throw std::bad_alloc();
}

CutList::~CutList() = default;

// The slots come from calloc, so they must go back through free, not delete[].
void CutList::SlotFree::operator()(Slot* slots) const { std::free(slots); }

void CutList::Link(std::size_t from, std::size_t to) {
  Slot& slot = links_[from];
  if (slot.count < kSlotRoom) {
    slot.to[slot.count] = static_cast<uint16_t>(to);
  } else {
    moreLinks_.emplace_back(static_cast<uint16_t>(from), static_cast<uint16_t>(to));
  }
  // The count goes on past the room: with 8 links, seven stand in the slot and one in moreLinks_,
  // and a count above kSlotRoom is what sends readers there.
  ++slot.count;
}

void CutList::AddLink(const NodePoint& p, const NodePoint& q) {
  const double length = Distance(p, q);
  // Links written one after another (a ring's links, the links rising from
  // it) are counted together while they lie within the tolerance of each
  // other: only these runs are sorted.
  Run* run = runs_.empty() ? nullptr : &runs_.back();
  // The run's whole span is tested, not the step from the link before, so a slow drift in length
  // cannot stretch a run past the tolerance.
  if (run != nullptr && std::max(run->longest, length) - std::min(run->shortest, length) <=
                            kLengthTolerance * std::max(run->longest, length)) {
    run->shortest = std::min(run->shortest, length);
    run->longest = std::max(run->longest, length);
    ++run->count;
    run->total += length;
  } else {
    runs_.push_back({length, length, 1, length});
  }
  const std::size_t from = slots_.Of(p);
  const std::size_t to = slots_.Of(q);
  Link(from, to);
  // Kept at both ends, so a link from a point to itself stands twice in its slot; ForEachLink
  // relies on that.
  Link(to, from);
}

void CutList::AddNode(const NodePoint& p) {
  const std::size_t slot = slots_.Of(p);
  ++nodesAt_[slot];
}

void CutList::AddPane(PaneKind kind, const NodePoint& a, const NodePoint& b, const NodePoint& c) {
  // The places match the order in which panes_ is initialised.
  PaneGroup& group = panes_[kind == PaneKind::QuadrilateralHalf ? 0 : 1];
  const double area = Area(a, b, c);
  ++group.count;
  group.area += area;
  const std::array<std::size_t, 3> slots{slots_.Of(a), slots_.Of(b), slots_.Of(c)};
  paneSort_.Add(slots, {Distance(a, b), Distance(b, c), Distance(c, a)}, area);
}

void CutList::LinksAt(std::size_t slot, std::vector<std::size_t>& to) const {
  to.clear();
  const Slot& kept = links_[slot];
  const std::size_t room = std::min<std::size_t>(kept.count, kSlotRoom);
  for (std::size_t i = 0; i < room; ++i) to.push_back(kept.to[i]);
  // The overflow pairs are scanned only for a slot that has outgrown its room; they came later, so
  // the order of arrival holds.
  if (kept.count > kSlotRoom) {
    for (const auto& [from, other] : moreLinks_) {
      if (from == slot) to.push_back(other);
    }
  }
}

bool CutList::Linked(std::size_t a, std::size_t b) const {
  const Slot& kept = links_[a];
  const std::size_t room = std::min<std::size_t>(kept.count, kSlotRoom);
  for (std::size_t i = 0; i < room; ++i) {
    if (kept.to[i] == b) return true;
  }
  if (kept.count > kSlotRoom) {
    for (const auto& [from, other] : moreLinks_) {
      if (from == a && other == b) return true;
    }
  }
  return false;
}

void CutList::Finish() const {
  if (finished_) return;
  // Must come first: LabelOf and InGroup search lengths_.
  GroupLengths();
  SortConnectors();
  paneTypes_.clear();
  for (const PaneKinds::Kind& kind : paneSort_.TakeKinds()) {
    PaneType type{kind.count, kind.total, {}, {}, kind.area};
    for (int i = 0; i < 3; ++i) {
      const auto [a, b] = kind.corners[i];
      type.edges[i] = {kind.edges[i], Linked(a, b) ? LabelOf(Distance(At(a), At(b))) : -1};
    }
    const double a = kind.edges[0], b = kind.edges[1], c = kind.edges[2];
    // Corner's last argument is the edge opposite the angle, so angle i faces edge i.
    type.angles = {Corner(b, c, a), Corner(c, a, b), Corner(a, b, c)};
    paneTypes_.push_back(type);
  }
  finished_ = true;
}

void CutList::GroupLengths() const {
  std::vector<Run>& runs = runs_;
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.shortest < b.shortest; });
  lengths_.clear();
  double shortest = 0;
  for (const Run& run : runs) {
    // Measured from the group's start, not from the run before, so a chain of close starts cannot
    // widen a group without end.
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

// Covers the same range as LabelOf's choice: from this group's start up to the next group's start.
bool CutList::InGroup(double length, int label) const {
  const std::size_t g = static_cast<std::size_t>(label);
  return g < lengths_.size() && length >= lengths_[g].shortest &&
         (g + 1 == lengths_.size() || length < lengths_[g + 1].shortest);
}

// With groups starting at 1.0, 1.5 and 2.0, a length of 1.7 finds the third, and one step back
// gives 1, "B". A length below the first group gets 0.
int CutList::LabelOf(double length) const {
  // The last group starting at or below the length.
  const auto after = std::upper_bound(lengths_.begin(), lengths_.end(), length,
                                      [](double value, const LengthGroup& group) { return value < group.shortest; });
  return after == lengths_.begin() ? 0 : static_cast<int>(after - lengths_.begin() - 1);
}

void CutList::SortConnectors() const {
  ConnectorKinds kinds;
  std::vector<std::size_t> to;
  std::vector<LinkDirection> directions;
  // The labels of the links in each place of a slot's list, as the node
  // before had them: neighbours along a ring mostly repeat them.
  std::vector<int> labels;
  for (std::size_t slot = 0; slot < slots_.Count(); ++slot) {
    // A point where links meet but no node stands is no connector.
    if (nodesAt_[slot] == 0) continue;
    LinksAt(slot, to);
    directions.clear();
    if (labels.size() < to.size()) labels.resize(to.size(), 0);
    const NodePoint& p = At(slot);
    for (std::size_t i = 0; i < to.size(); ++i) {
      const NodePoint& q = At(to[i]);
      const double length = Distance(p, q);
      // A link of no length gets the direction 0, as LinkDirection expects, instead of a division
      // by 0.
      const double scale = length > 0 ? 1 / length : 0;
      if (!InGroup(length, labels[i])) labels[i] = LabelOf(length);
      directions.push_back({labels[i], (static_cast<double>(q.x) - p.x) * scale,
                            (static_cast<double>(q.y) - p.y) * scale, (static_cast<double>(q.z) - p.z) * scale});
    }
    kinds.Add(directions, nodesAt_[slot]);
  }
  connectors_.clear();
  connectors_ = kinds.TakeKinds();
}

const std::vector<CutList::LengthGroup>& CutList::Lengths() const {
  Finish();
  return lengths_;
}

const std::vector<CutList::ConnectorKind>& CutList::Connectors() const {
  Finish();
  return connectors_;
}

const std::vector<CutList::PaneType>& CutList::PaneTypes() const {
  Finish();
  return paneTypes_;
}

std::vector<CutList::NodeGroup> CutList::Nodes() const {
  // Indexed by the number of links, so the groups come out from the fewest links up; a node
  // without links counts under 0.
  std::vector<long> byLinks;
  for (std::size_t slot = 0; slot < nodesAt_.size(); ++slot) {
    if (nodesAt_[slot] == 0) continue;
    const std::size_t links = links_[slot].count;
    if (links >= byLinks.size()) byLinks.resize(links + 1, 0);
    byLinks[links] += nodesAt_[slot];
  }
  std::vector<NodeGroup> groups;
  for (std::size_t links = 0; links < byLinks.size(); ++links) {
    if (byLinks[links] > 0) groups.push_back({static_cast<int>(links), byLinks[links]});
  }
  return groups;
}

std::vector<CutList::PaneGroup> CutList::Panes() const {
  std::vector<PaneGroup> groups;
  for (const PaneGroup& group : panes_) {
    if (group.count > 0) groups.push_back(group);
  }
  return groups;
}

}  // namespace varlok
