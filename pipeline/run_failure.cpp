/*
 * Sorts the exception in flight by its type into a RunEnded, which RunPipeline's last catch passes
 * on to end the run.
 */
#include "pipeline/run_failure.h"

#include <new>
#include <stdexcept>
#include <system_error>

#include "pipeline/pipeline_sites.h"

namespace varlok {

RunEnded FailureOfCurrentException() {
  const RunEnded outOfMemory(ErrorNumber::OutOfMemory, PipelineSite::RunMemory);
  try {
    // Rethrown only to reach the handlers below; with no exception in flight this would call
    // std::terminate.
    throw;
  } catch (const RunEnded& ended) {
    return ended;
  } catch (const std::bad_alloc&) {
    return outOfMemory;
  } catch (const std::length_error&) {  // more than a string or a table can hold
    return outOfMemory;
  } catch (const std::system_error& error) {
    const std::error_code code = error.code();
    // Comparing with std::errc matches by meaning, so a system's own code that maps to one of
    // these conditions counts too.
    if (code == std::errc::not_enough_memory || code == std::errc::resource_unavailable_try_again) {
      return outOfMemory;
    }
    if (code == std::errc::too_many_files_open || code == std::errc::too_many_files_open_in_system) {
      return RunEnded(ErrorNumber::TooManyFiles, PipelineSite::RunFault);
    }
    return RunEnded(ErrorNumber::InternalError, PipelineSite::RunFault);
  } catch (...) {
    return RunEnded(ErrorNumber::InternalError, PipelineSite::RunFault);
  }
}

}  // namespace varlok
