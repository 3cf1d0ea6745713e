#pragma once
// The cut list measured beside the file: once the structure is built, a
// second thread measures it into the list while the file is written, so that
// a large list costs the run little time. The structure is only read from
// then on. A small list is measured at once: starting a thread would cost
// more than it saves. So is a large one when no thread can be started: the
// run then takes longer, and gives the same list.

#include <exception>
#include <thread>

#include "structure/structure.h"
#include "analysis/cut_list.h"

namespace varlok {

class CutListMeasure {
 public:
  // Starts measuring structure into list; gridCells: the rings times the
  // sectors of the grid it stands on, which tell whether a thread pays.
  void Start(const Structure& structure, long gridCells, CutList& list);
  // Waits for the measuring to end; a failure in it (memory) ends the run here.
  void Finish();

 private:
  std::jthread thread_;  // declared after what it reads, it is joined before those go
  std::exception_ptr failure_;
};

}  // namespace varlok
