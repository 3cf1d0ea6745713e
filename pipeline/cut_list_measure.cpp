#include "pipeline/cut_list_measure.h"

#include "base/started_thread.h"

namespace varlok {
namespace {

// The points from which the list is measured on threads of its own (a 50 x
// 50 dome; measured: there the threads make the run a little faster, a
// tenth for an elliptical dome, whose kinds are many).
constexpr std::size_t kThreadFrom = 2500;

}  // namespace

void CutListMeasure::MeasureLinks(CutList& list) {
  try {
    list.MeasureLinks();
  } catch (...) {
    lengthsFailure_ = std::current_exception();
  }
  lengthsKnown_.count_down();
  if (lengthsFailure_) return;
  try {
    list.MeasureConnectors();
  } catch (...) {
    connectorsFailure_ = std::current_exception();
  }
}

void CutListMeasure::MeasurePanes(CutList& list) {
  try {
    list.SearchPanes();
  } catch (...) {
    panesFailure_ = std::current_exception();
  }
  lengthsKnown_.wait();
  if (panesFailure_ || lengthsFailure_) return;
  try {
    list.DescribePanes();
  } catch (...) {
    panesFailure_ = std::current_exception();
  }
}

void CutListMeasure::Start(const Structure& structure, CutList& list) {
  list.Begin(structure);
  if (structure.points.size() >= kThreadFrom) {
    // The links' thread first: the lengths and then the connectors take longest.
    links_ = Started([this, &list] { MeasureLinks(list); });
    panes_ = Started([this, &list] { MeasurePanes(list); });
    if (panes_.joinable()) {
      // Here, before the file, unless its thread runs it: the panes' thread waits for the lengths.
      if (!links_.joinable()) MeasureLinks(list);
      return;
    }
    if (links_.joinable()) {
      // The panes after the lengths, here: the lengths are measured on their thread meanwhile.
      MeasurePanes(list);
      return;
    }
  }
  MeasureLinks(list);
  MeasurePanes(list);
}

void CutListMeasure::Finish() {
  if (links_.joinable()) links_.join();
  if (panes_.joinable()) panes_.join();
  for (const std::exception_ptr& failure : {lengthsFailure_, connectorsFailure_, panesFailure_}) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace varlok
