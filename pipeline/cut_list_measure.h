#pragma once
// The cut list measured beside the file: once the shape is built, two more
// threads walk the lattice of the same grid into the list while the file is
// written, one its links and nodes (and then tells the connector kinds), one
// its panes, so that a large list costs the run little time. The grid is only
// read from then on. A small list is measured at once: starting threads
// would cost more than it saves.

#include <exception>
#include <functional>
#include <thread>

#include "base/structure_params.h"
#include "shape/node_grid.h"
#include "writers/cut_list.h"

namespace varlok {

class CutListMeasure {
 public:
  // Starts measuring the lattice of grid into list.
  void Start(const StructureParams& params, const GridExtent& extent, const NodeGrid& grid, CutList& list);
  // Waits for the measuring to end and completes the list; a failure in it
  // (memory) ends the run here.
  void Finish();

 private:
  CutList* list_ = nullptr;
  std::exception_ptr frameFailure_;
  std::exception_ptr paneFailure_;
  // Declared after what they write, they are joined before those go.
  std::jthread frameThread_;
  std::jthread paneThread_;
};

}  // namespace varlok
