#include "writers/cut_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace varlok {
namespace {

double Distance(const NodePoint& p, const NodePoint& q) {
  const double dx = static_cast<double>(q.x) - p.x;
  const double dy = static_cast<double>(q.y) - p.y;
  const double dz = static_cast<double>(q.z) - p.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double Area(const NodePoint& a, const NodePoint& b, const NodePoint& c) {
  const double ux = static_cast<double>(b.x) - a.x;
  const double uy = static_cast<double>(b.y) - a.y;
  const double uz = static_cast<double>(b.z) - a.z;
  const double vx = static_cast<double>(c.x) - a.x;
  const double vy = static_cast<double>(c.y) - a.y;
  const double vz = static_cast<double>(c.z) - a.z;
  const double nx = uy * vz - uz * vy;
  const double ny = uz * vx - ux * vz;
  const double nz = ux * vy - uy * vx;
  return std::sqrt(nx * nx + ny * ny + nz * nz) / 2;
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

const char* PaneName(PaneKind kind) {
  return kind == PaneKind::QuadrilateralHalf ? "quadrilateral half" : "triangle";
}

}  // namespace

CutList::CutList(GridSlots slots) : slots_(slots), linksAt_(slots.Count(), 0), nodesAt_(slots.Count(), 0) {
  // Room for every link a grid of this size can have, had at once:
  // growing by doubling would hold both the old and the new storage a while.
  // Pages never written cost nothing.
  lengths_.reserve(2 * slots.Count() + 1);
}

void CutList::AddLink(const NodePoint& p, const NodePoint& q) {
  lengths_.push_back(Distance(p, q));
  sorted_ = false;
  ++linksAt_[slots_.Of(p)];
  ++linksAt_[slots_.Of(q)];
}

void CutList::AddNode(const NodePoint& p) { ++nodesAt_[slots_.Of(p)]; }

void CutList::AddPane(PaneKind kind, const NodePoint& a, const NodePoint& b, const NodePoint& c) {
  PaneGroup& group = panes_[kind == PaneKind::QuadrilateralHalf ? 0 : 1];
  ++group.count;
  group.area += Area(a, b, c);
}

void CutList::SortLengths() {
  std::sort(lengths_.begin(), lengths_.end());
  sorted_ = true;
}

std::vector<CutList::LengthGroup> CutList::Lengths() const {
  if (!sorted_) {
    std::sort(lengths_.begin(), lengths_.end());
    sorted_ = true;
  }
  const std::vector<double>& sorted = lengths_;
  std::vector<LengthGroup> groups;
  double shortest = 0;
  for (const double length : sorted) {
    if (groups.empty() || length - shortest > kLengthTolerance * length) {
      groups.push_back({0, 0, 0});
      shortest = length;
    }
    ++groups.back().count;
    groups.back().total += length;
  }
  for (LengthGroup& group : groups) group.length = group.total / static_cast<double>(group.count);
  return groups;
}

std::vector<CutList::NodeGroup> CutList::Nodes() const {
  std::vector<long> byLinks;
  for (std::size_t slot = 0; slot < nodesAt_.size(); ++slot) {
    if (nodesAt_[slot] == 0) continue;
    const std::size_t links = linksAt_[slot];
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

std::string CutList::Text() const {
  const std::vector<LengthGroup> lengths = Lengths();
  long links = 0;
  double total = 0;
  for (const LengthGroup& group : lengths) {
    links += group.count;
    total += group.total;
  }
  std::string text = "Cut list\n";
  text += "Links: " + std::to_string(links) + " in " + std::to_string(lengths.size()) +
          " lengths, total length " + Fixed(total, 5) + "\n";
  for (const LengthGroup& group : lengths) {
    text += "  length " + Fixed(group.length, 5) + "  count " + std::to_string(group.count) + "  total " +
            Fixed(group.total, 5) + "\n";
  }
  const std::vector<NodeGroup> nodes = Nodes();
  long nodeCount = 0;
  for (const NodeGroup& group : nodes) nodeCount += group.count;
  text += "Nodes: " + std::to_string(nodeCount) + "\n";
  for (const NodeGroup& group : nodes) {
    text += "  " + std::to_string(group.links) + " links  count " + std::to_string(group.count) + "\n";
  }
  const std::vector<PaneGroup> panes = Panes();
  long paneCount = 0;
  double area = 0;
  for (const PaneGroup& group : panes) {
    paneCount += group.count;
    area += group.area;
  }
  text += "Panes: " + std::to_string(paneCount) + " triangles, total area " + Fixed(area, 5) + "\n";
  for (const PaneGroup& group : panes) {
    text += "  " + std::string(PaneName(group.kind)) + "  count " + std::to_string(group.count) + "  area " +
            Fixed(group.area, 5) + "\n";
  }
  return text;
}

std::string CutList::Csv() const {
  // No field holds a comma, a quote or a line end, so none needs quoting.
  std::string text = "element,kind,measure,count,total\n";
  for (const LengthGroup& group : Lengths()) {
    text += "link,length," + Fixed(group.length, 6) + "," + std::to_string(group.count) + "," +
            Fixed(group.total, 6) + "\n";
  }
  for (const NodeGroup& group : Nodes()) {
    text += "node,links meeting," + std::to_string(group.links) + "," + std::to_string(group.count) + ",\n";
  }
  for (const PaneGroup& group : Panes()) {
    text += "pane," + std::string(PaneName(group.kind)) + ",," + std::to_string(group.count) + "," +
            Fixed(group.area, 6) + "\n";
  }
  return text;
}

}  // namespace varlok
