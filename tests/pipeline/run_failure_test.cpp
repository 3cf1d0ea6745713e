// What a failure that reaches the run as an exception ends it with: each
// kind of standard exception as its error number and the address its report
// shows, and the one failure path taking it, whoever threw it.

#include "pipeline/run_failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "pipeline/run_pipeline.h"

namespace varlok {
namespace {

// Error numbers and addresses written out by hand from the message table and
// the run's sites.
constexpr uint16_t kOutOfMemory = 7;
constexpr uint16_t kTooManyFiles = 67;
constexpr uint16_t kInternalError = 51;
constexpr FatalSite kRunMemory{0x0001, 0x0001};
constexpr FatalSite kRunFault{0x0001, 0x0002};

struct Thrown {
  const char* name;
  std::function<void()> raise;
  uint16_t number;
  FatalSite site;
};

std::vector<Thrown> ThrownCases() {
  const auto systemError = [](int code) { throw std::system_error(code, std::system_category(), "start"); };
  return {
      {"bad_alloc", [] { throw std::bad_alloc(); }, kOutOfMemory, kRunMemory},
      {"bad_array_new_length", [] { throw std::bad_array_new_length(); }, kOutOfMemory, kRunMemory},
      {"length_error", [] { std::string().reserve(std::string().max_size() + 1); }, kOutOfMemory, kRunMemory},
      {"thread without room (EAGAIN)", [=] { systemError(EAGAIN); }, kOutOfMemory, kRunMemory},
      {"ENOMEM", [=] { systemError(ENOMEM); }, kOutOfMemory, kRunMemory},
      {"EMFILE", [=] { systemError(EMFILE); }, kTooManyFiles, kRunFault},
      {"ENFILE", [=] { systemError(ENFILE); }, kTooManyFiles, kRunFault},
      {"another system error", [=] { systemError(EPERM); }, kInternalError, kRunFault},
      {"out_of_range", [] { (void)std::string("ab").substr(3); }, kInternalError, kRunFault},
      {"runtime_error", [] { throw std::runtime_error("x"); }, kInternalError, kRunFault},
      {"not a standard exception", [] { throw 3; }, kInternalError, kRunFault},
      {"a fatal error",
       [] {
         FatalError(61, {0x0005, 0x0002});
       },
       61,
       {0x0005, 0x0002}},
  };
}

TEST(FailureOfCurrentException, EachKindAsItsErrorAndAddress) {
  for (const Thrown& c : ThrownCases()) {
    SCOPED_TRACE(c.name);
    try {
      c.raise();
      ADD_FAILURE() << "nothing was thrown";
    } catch (...) {
      const RunEnded ended = FailureOfCurrentException();
      EXPECT_EQ(ended.number(), c.number);
      EXPECT_EQ(ended.site(), c.site);
    }
  }
}

// Records what the run shows of its failure.
class RecordingReporter final : public RunReporter {
 public:
  void StartWriting() override {}
  void NowWriting(std::string_view) override {}
  int FinishRun(const ElementCounts&, const ReportLines*) override { return 0; }
  void ReportFailure(const RunEnded& ended) override { reported.push_back(ended); }
  int FinishFailedRun(const RunEnded&, bool closingFailed) override { return closingFailed ? 4 : 3; }
  std::vector<RunEnded> reported;
};

// Thrown where the request is made (the dialogue's replies), each ends the
// run once through the reporter with the status it gives.
TEST(RunPipeline, EveryExceptionEndsThroughTheFailurePath) {
  for (const Thrown& c : ThrownCases()) {
    SCOPED_TRACE(c.name);
    RecordingReporter reporter;
    const int status = RunPipeline(
        [&]() -> RunRequest {
          c.raise();
          return {};
        },
        reporter);
    EXPECT_EQ(status, 3);
    ASSERT_EQ(reporter.reported.size(), 1u);
    EXPECT_EQ(reporter.reported[0].number(), c.number);
    EXPECT_EQ(reporter.reported[0].site(), c.site);
  }
}

}  // namespace
}  // namespace varlok
