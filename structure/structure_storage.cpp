#include "structure/structure_storage.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>

#include "base/fatal_error.h"
#include "shape/node_grid.h"
#include "shape/shape_sites.h"

namespace varlok {
namespace {

template <typename T>
T* Zeroed(std::size_t count) {
  static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>);
  // At least one: calloc may answer a request for nothing with null.
  return static_cast<T*>(std::calloc(count > 0 ? count : 1, sizeof(T)));
}

}  // namespace

StructureCapacity LargestStructure() {
  // A lattice of R rings (at most V + 1 for a column) and H sectors holds at
  // most (2R - 1) H links, one a sector more to a dome's apex; V H nodes and
  // the apex; 2 (R - 1) H panes (a dome's cap adds H where it has one ring
  // fewer); a row break between every two rings.
  constexpr std::size_t rings = kRingCapacity + 1;
  constexpr std::size_t sectors = kSectorCapacity;
  // A geodesic sphere of frequency F holds 30 F^2 links, 10 F^2 + 2 nodes,
  // 20 F^2 panes and a row break between every two of its 3 F + 1 rows.
  constexpr std::size_t faceTriangles = std::size_t{kGeodesicFrequencyCapacity} * kGeodesicFrequencyCapacity;
  return StructureCapacity{
      .links = std::max((2 * rings - 1) * sectors, 30 * faceTriangles),
      .nodes = std::max(std::size_t{kRingCapacity} * sectors + 1, 10 * faceTriangles + 2),
      .panes = std::max(2 * (rings - 1) * sectors, 20 * faceTriangles),
      .rowBreaks = std::max(rings, std::size_t{3} * kGeodesicFrequencyCapacity),
  };
}

void StructureStorage::Release::operator()(void* storage) const { std::free(storage); }

StructureStorage::StructureStorage(const StructureCapacity& capacity)
    : capacity_(capacity),
      links_(Zeroed<StructureLink>(capacity.links)),
      nodes_(Zeroed<PointIndex>(capacity.nodes)),
      panes_(Zeroed<PaneCorners>(capacity.panes)),
      rowBreaks_(Zeroed<uint32_t>(capacity.rowBreaks)),
      inwardPanes_(Zeroed<uint64_t>(InwardWords(capacity.panes))) {
  if (!links_ || !nodes_ || !panes_ || !rowBreaks_ || !inwardPanes_) {
    FatalError(ErrorNumber::OutOfMemory, ShapeSite::Storage);
  }
}

}  // namespace varlok
