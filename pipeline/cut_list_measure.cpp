#include "pipeline/cut_list_measure.h"

#include "lattice/lattice.h"
#include "pipeline/null_sinks.h"
#include "writers/measuring_sinks.h"

namespace varlok {
namespace {

// Rings times sectors from which the list is measured on threads of its own
// (100 x 100; measured: at 50 x 50 the threads made the run slower).
constexpr long kThreadFrom = 10000;

}  // namespace

void CutListMeasure::Start(const StructureParams& params, const GridExtent& extent, const NodeGrid& grid,
                           CutList& list) {
  // The frame (links, nodes, then the connectors told from them) and the
  // panes are measured apart: they fill separate parts of the list.
  const auto measure = [&params, extent, &grid, &list](bool frame, std::exception_ptr& failure) {
    try {
      StructureParams walked = params;
      walked.withLinks = frame && params.withLinks;
      walked.withNodes = frame && params.withNodes;
      walked.withPanes = !frame && params.withPanes;
      NullFrameSink nullFrame;
      NullPaneSink nullPanes;
      MeasuringFrameSink measuredFrame(nullFrame, list, params.height);
      MeasuringPaneSink measuredPanes(
          nullPanes, list, params.height,
          params.lattice == LatticeKind::Square ? PaneKind::QuadrilateralHalf : PaneKind::Triangle);
      ElementCounts counts;
      WriteLattice(walked, extent.ringCount, grid, LatticeSinks{measuredFrame, measuredPanes}, counts);
      if (frame) list.FinishFrame();
    } catch (...) {
      failure = std::current_exception();
    }
  };
  if (static_cast<long>(extent.ringCount) * params.horizontalSections >= kThreadFrom) {
    frameThread_ = std::jthread(measure, true, std::ref(frameFailure_));
    paneThread_ = std::jthread(measure, false, std::ref(paneFailure_));
  } else {
    measure(true, frameFailure_);
    measure(false, paneFailure_);
  }
  list_ = &list;
}

void CutListMeasure::Finish() {
  if (frameThread_.joinable()) frameThread_.join();
  if (paneThread_.joinable()) paneThread_.join();
  if (frameFailure_) std::rethrow_exception(frameFailure_);
  if (paneFailure_) std::rethrow_exception(paneFailure_);
  if (list_ != nullptr) list_->Finish();
}

}  // namespace varlok
