#include "pipeline/cut_list_measure.h"

#include "pipeline/lattice_pass.h"
#include "pipeline/null_sinks.h"

namespace varlok {

void CutListMeasure::Start(const StructureParams& params, const GridExtent& extent, const NodeGrid& grid,
                           CutList& list) {
  thread_ = std::jthread([this, &params, extent, &grid, &list] {
    try {
      NullFrameSink frame;
      NullPaneSink panes;
      ElementCounts counts;
      WriteLatticeTo(params, extent, grid, LatticeSinks{frame, panes}, counts, &list);
      list.SortLengths();
    } catch (...) {
      failure_ = std::current_exception();
    }
  });
}

void CutListMeasure::Finish() {
  if (thread_.joinable()) thread_.join();
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace varlok
