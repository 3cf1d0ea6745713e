#include "app/option_run.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/run_sequence.h"
#include "base/fatal_error.h"
#include "files/file_sites.h"
#include "pipeline/run_pipeline.h"

namespace varlok {
namespace {

// The summary line and the cut list after it, lines ended as the platform
// ends them, for standard output: laid out in a buffer of its own and
// written a block at a time, since the files are in place when they are
// written and memory running out then must not fail the run. Once a write
// fails nothing more is written: a script reading the output must not take a
// lost part for a complete run.
class ReportStream final : public LineChannel {
 public:
  explicit ReportStream(std::FILE* stream) : stream_(stream) {}
  void Put(std::string_view text) override {
    while (!text.empty()) {
      if (size_ == sizeof buffer_) WriteBlock();
      const std::size_t size = std::min(text.size(), sizeof buffer_ - size_);
      std::memcpy(buffer_ + size_, text.data(), size);
      size_ += size;
      text.remove_prefix(size);
    }
  }
  void EndLine() override { Put("\n"); }
  // Whether everything reached the stream; a report that put nothing writes nothing.
  bool Flush() {
    if (!written_ && size_ == 0) return true;
    WriteBlock();
    return std::fflush(stream_) == 0 && !failed_;
  }

 private:
  void WriteBlock() {
    if (!failed_ && std::fwrite(buffer_, 1, size_, stream_) != size_) failed_ = true;
    written_ = true;
    size_ = 0;
  }

  std::FILE* stream_;
  char buffer_[32 << 10];
  std::size_t size_ = 0;
  bool written_ = false;
  bool failed_ = false;
};

// Whether all of text reached the stream.
bool WriteOut(std::FILE* stream, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && written;
}

// The run with options in a script: the summary line on standard output,
// each failure as one line on standard error, "varlok: NAME.INC: Disk full"
// for a failure of the file written, "varlok: Out of memory" for one of the
// run. A cut list printed is the whole of standard output, so that
// "> dome.json" holds JSON alone: the summary then goes to standard error.
// When the file itself is standard output, the summary and the list both go
// to standard error.
class ScriptRunReport final : public RunReporter {
 public:
  explicit ScriptRunReport(const RunRequest& request)
      : quiet_(request.quiet),
        toStandardOutput_(request.toStandardOutput),
        list_(toStandardOutput_ ? stderr : stdout) {}

  void StartWriting() override { PrepareSummaryLine(); }
  void NowWriting(std::string_view path) override {
    path_ = toStandardOutput_ && path == "-" ? std::string_view("standard output") : path;
  }
  int FinishRun(const ElementCounts& counts, const ReportLines* cutList) override {
    std::FILE* const summary = cutList != nullptr || toStandardOutput_ ? stderr : stdout;
    // The summary first: on a terminal it still comes before the list.
    ReportStream out(summary);
    if (!quiet_) WriteSummaryLine(out, counts);
    if (cutList != nullptr && list_ == summary) cutList->WriteTo(out);
    if (!out.Flush()) return Unwritten(summary, "the summary");
    if (cutList == nullptr || list_ == summary) return 0;
    ReportStream list(list_);
    cutList->WriteTo(list);
    return list.Flush() ? 0 : Unwritten(list_, "the cut list");
  }
  // Written without taking memory: running out of it may be the failure.
  void ReportFailure(const RunEnded& ended) override {
    const std::string_view path = ended.site().segment == FileSite::kSegment ? path_ : std::string_view();
    const std::string_view message = ErrorMessage(ended.number());
    std::fprintf(stderr, "varlok: %.*s%s%.*s\n", static_cast<int>(path.size()), path.data(),
                 path.empty() ? "" : ": ", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
  }
  int FinishFailedRun(const RunEnded&, bool) override { return kExitRunFailed; }

 private:
  static int Unwritten(std::FILE* stream, std::string_view what) {
    std::fprintf(stderr, "varlok: %s: %.*s could not be written\n",
                 stream == stderr ? "standard error" : "standard output", static_cast<int>(what.size()),
                 what.data());
    std::fflush(stderr);
    return kExitRunFailed;
  }

  bool quiet_;
  bool toStandardOutput_;  // the file is standard output
  std::FILE* list_;        // where the cut list goes
  std::string path_;
};

}  // namespace

int RunWithOptions(const RunRequest& request) {
  ScriptRunReport report(request);
  return RunPipeline([&] { return request; }, report);
}

int RunCommandLine(const std::vector<std::string>& arguments) {
  const CommandLine line = ReadCommandLine(arguments);
  switch (line.kind) {
    case CommandLine::Help: WriteOut(stdout, UsageText()); return 0;
    case CommandLine::Version: WriteOut(stdout, VersionText()); return 0;
    case CommandLine::Refused:
      WriteOut(stderr, "varlok: " + line.refusal + "\nTry 'varlok --help' for more information.\n");
      return kExitUsage;
    case CommandLine::Run: break;
  }
  PrepareProcess();
  return RunWithOptions(line.request);
}

}  // namespace varlok
