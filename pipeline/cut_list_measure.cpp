#include "pipeline/cut_list_measure.h"

#include <new>
#include <system_error>

namespace varlok {
namespace {

// Rings times sectors from which the list is measured on a thread of its own
// (100 x 100; measured: at 50 x 50 the thread made the run slower).
constexpr long kThreadFrom = 10000;

}  // namespace

void CutListMeasure::Start(const Structure& structure, long gridCells, CutList& list) {
  const auto measure = [this, &structure, &list] {
    try {
      list.Measure(structure);
    } catch (...) {
      failure_ = std::current_exception();
    }
  };
  if (gridCells >= kThreadFrom) {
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
