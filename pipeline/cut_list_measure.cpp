#include "pipeline/cut_list_measure.h"

#include <new>
#include <system_error>

#include "lattice/lattice.h"
#include "pipeline/null_sinks.h"
#include "writers/measuring_sinks.h"

namespace varlok {
namespace {

// Rings times sectors from which the list is measured on a thread of its own
// (100 x 100; measured: at 50 x 50 the thread made the run slower).
constexpr long kThreadFrom = 10000;

}  // namespace

void CutListMeasure::Start(const StructureParams& params, const GridExtent& extent, const NodeGrid& grid,
                           CutList& list) {
  const auto measure = [this, &params, extent, &grid, &list] {
    try {
      NullFrameSink frame;
      NullPaneSink panes;
      MeasuringFrameSink measuredFrame(frame, list, params.height);
      MeasuringPaneSink measuredPanes(
          panes, list, params.height,
          params.lattice == LatticeKind::Square ? PaneKind::QuadrilateralHalf : PaneKind::Triangle);
      ElementCounts counts;
      WriteLattice(params, extent.ringCount, grid, LatticeSinks{measuredFrame, measuredPanes}, counts);
      list.Finish();
    } catch (...) {
      failure_ = std::current_exception();
    }
  };
  if (static_cast<long>(extent.ringCount) * params.horizontalSections >= kThreadFrom) {
    try {
      thread_ = std::jthread(measure);
      return;
    } catch (const std::system_error&) {
      // No thread to be had (its stack does not fit the address space, the
      // process may start no more): measured here instead, before the file.
    } catch (const std::bad_alloc&) {
    }
  }
  measure();
}

void CutListMeasure::Finish() {
  if (thread_.joinable()) thread_.join();
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace varlok
