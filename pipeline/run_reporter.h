#pragma once
// What a run shows its user on the way and at its end: the dialogue on the
// console, a run with options on standard output and standard error.

#include <string>
#include <string_view>

#include "base/failed_run.h"
#include "base/line_channel.h"
#include "base/structure_params.h"

namespace varlok {

// Lines a run prints after its summary (the cut list), written into the
// report's channel once the files are in place. Writing them takes no memory.
class ReportLines {
 public:
  virtual void WriteTo(LineChannel& channel) const = 0;

 protected:
  ~ReportLines() = default;
};

class RunReporter : public FailureReporter {
 public:
  // The request is known: the files are about to be created and written.
  virtual void StartWriting() = 0;
  // The file the run creates and writes from now on, for the failures it may meet.
  virtual void NowWriting(std::string_view path) = 0;
  // Every file is complete: the summary of counts and then the cut list's
  // lines, if one was asked for (null otherwise). Gives the exit status.
  virtual int FinishRun(const ElementCounts& counts, const ReportLines* cutList) = 0;
};

}  // namespace varlok
