#pragma once
// The cut list measured beside the file: once the shape is built, a second
// thread walks the lattice of the same grid into the list while the file is
// written, so that a large list costs the run little time. The grid is only
// read from then on. A small list is measured at once: starting a thread
// would cost more than it saves. So is a large one when no thread can be
// started: the run then takes longer, and gives the same list.

#include <exception>
#include <thread>

#include "base/structure_params.h"
#include "shape/node_grid.h"
#include "writers/cut_list.h"

namespace varlok {

class CutListMeasure {
 public:
  // Starts measuring the lattice of grid into list.
  void Start(const StructureParams& params, const GridExtent& extent, const NodeGrid& grid, CutList& list);
  // Waits for the measuring to end; a failure in it (memory) ends the run here.
  void Finish();

 private:
  std::jthread thread_;  // declared after what it reads, it is joined before those go
  std::exception_ptr failure_;
};

}  // namespace varlok
