#pragma once
// The cut list measured beside the file: once the structure is built, two
// threads measure it into the list while the file is written, so that a
// large list costs the run little time: one the links' lengths and then the
// connectors, the other the pane kinds, described once the lengths are
// known. The structure is only read from then on. A small list is measured
// at once: starting threads would cost more than they save. So is a large one
// when no thread can be started, and its panes with its links when only one
// can: the run then takes longer, and gives the same list.

#include <exception>
#include <latch>
#include <thread>

#include "analysis/cut_list.h"
#include "structure/structure.h"

namespace varlok {

class CutListMeasure {
 public:
  // Starts measuring structure into list; its points tell whether threads pay.
  void Start(const Structure& structure, CutList& list);
  // Waits for the measuring to end; a failure in it (memory) ends the run here.
  void Finish();

 private:
  void MeasureLinks(CutList& list);
  void MeasurePanes(CutList& list);

  std::latch lengthsKnown_{1};
  std::exception_ptr lengthsFailure_, connectorsFailure_, panesFailure_;
  // Declared after what they read, they are joined before those go.
  std::jthread links_, panes_;
};

}  // namespace varlok
