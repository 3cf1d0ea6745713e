// What a report's address promises its user: the first group names the
// subsystem (0001 the run, 0002 console, 0003 shape, 0005 output: the file and
// its numbers), the second the raising place within it, so two places never
// show the same address. Each failure is provoked where the program raises
// it, and its address read from the report row the user sees.

#include <fcntl.h>
#include <malloc.h>
#include <pty.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <new>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>

#include "base/fatal_error.h"
#include "console/console.h"
#include "console/console_reply.h"
#include "console/fatal_report.h"
#include "console/reply_conversion.h"
#include "files/file_name.h"
#include "files/output_file.h"
#include "files/output_target.h"
#include "numbers/number_picture.h"
#include "pipeline/run_pipeline.h"
#include "shape/node_grid.h"
#include "support/capture_channel.h"
#include "support/child_run.h"
#include "support/run_end_of.h"
#include "support/sanitizers.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::RunEndOf;

// The segments as the user is told them, one for each subsystem.
constexpr const char* kRunSegment = "0001";
constexpr const char* kConsoleSegment = "0002";
constexpr const char* kShapeSegment = "0003";
constexpr const char* kOutputSegment = "0005";

// A reply read from inputFd, after which ended is called with the console in place.
std::optional<RunEnded> ReplyPastTheEnd(
    int inputFd, const std::function<void()>& ended = [] {}) {
  const fs::path out = fs::temp_directory_path() / ("varlok_fatal_sites." + std::to_string(getpid()));
  const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::optional<RunEnded> result;
  {
    Console console(inputFd, outFd);
    ended();
    result = RunEndOf([&] { ReadReply(console, "Name:"); });
  }
  close(outFd);
  fs::remove(out);
  return result;
}

std::optional<RunEnded> RedirectedInputEnds() {
  const int in = open("/dev/null", O_RDONLY);
  const std::optional<RunEnded> ended = ReplyPastTheEnd(in);
  close(in);
  return ended;
}

// A terminal whose other side goes away once the console has taken it: its
// reads find no more keys.
std::optional<RunEnded> TerminalInputEnds() {
  int master = -1;
  int terminal = -1;
  if (openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) return std::nullopt;
  const std::optional<RunEnded> ended = ReplyPastTheEnd(terminal, [master] { close(master); });
  close(terminal);
  return ended;
}

std::optional<RunEnded> ShapeOf(const std::function<void(StructureParams&)>& adjust) {
  StructureParams params;
  adjust(params);
  ShapeStorage storage = CreateShapeStorage();
  return RunEndOf([&] {
    const float degToRad = ComputeDegToRad();
    const GridExtent extent = BuildRingProfile(params, degToRad, *storage.profile);
    BuildNodeGrid(*storage.profile, extent.ringCount, params.horizontalSections, extent.sectorStep, degToRad,
                  *storage.grid);
  });
}

// Set where the system ran the child without the limit (qemu-user applies
// none to the program it runs) or where AddressSanitizer needs more room than
// it gives: the storage case then tells nothing.
bool addressLimitIgnored = false;

// The shape's storage with no room left for it, in a child so that the limit
// stays there: room for what the child holds and a little more, not for the
// grid's 480 KB. The child prints the number and the site it ended with.
std::optional<RunEnded> StorageMissing() {
  if (test::UnderAddressSanitizer()) {
    addressLimitIgnored = true;
    return std::nullopt;
  }
  const test::ChildRun child = test::RunInChild([] {
    malloc_trim(0);  // the storage of the shapes before, freed but still held
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit =
        static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (256 << 10);
    const rlimit tight{limit, limit};
    setrlimit(RLIMIT_AS, &tight);
    if (void* const beyond = std::malloc(64 << 20)) {
      std::free(beyond);
      return 3;
    }
    const std::optional<RunEnded> ended = RunEndOf([] { CreateShapeStorage(); });
    if (!ended) return 1;
    std::printf("%u %u %u", unsigned{ended->number()}, unsigned{ended->site().segment},
                unsigned{ended->site().offset});
    std::fflush(stdout);
    return 0;
  });
  addressLimitIgnored = child.exited && child.status == 3;
  unsigned number = 0;
  unsigned segment = 0;
  unsigned offset = 0;
  if (!child.exited || child.status != 0 ||
      std::sscanf(child.out.c_str(), "%u %u %u", &number, &segment, &offset) != 3) {
    return std::nullopt;
  }
  return RunEnded(static_cast<uint16_t>(number),
                  FatalSite{static_cast<uint16_t>(segment), static_cast<uint16_t>(offset)});
}

// A reporter that keeps the failure the run ended with.
class KeptFailure final : public RunReporter {
 public:
  void StartWriting() override {}
  void NowWriting(std::string_view) override {}
  int FinishRun(const ElementCounts&, const ReportLines*) override { return 0; }
  void ReportFailure(const RunEnded& ended) override {
    if (!ended_) ended_ = ended;
  }
  int FinishFailedRun(const RunEnded&, bool) override { return 255; }
  const std::optional<RunEnded>& ended() const { return ended_; }

 private:
  std::optional<RunEnded> ended_;
};

std::optional<RunEnded> MemoryRunsOutInTheRun() {
  KeptFailure reporter;
  RunPipeline([]() -> RunRequest { throw std::bad_alloc(); }, reporter);
  return reporter.ended();
}

// A failure the run has no error of its own for.
std::optional<RunEnded> AnUnforeseenFailureInTheRun() {
  KeptFailure reporter;
  RunPipeline([]() -> RunRequest { throw std::logic_error("unforeseen"); }, reporter);
  return reporter.ended();
}

std::optional<RunEnded> InADirectoryRemoved(const std::function<void()>& body) {
  test::TempDirectory dir;
  const fs::path gone = dir.path() / "gone";
  const int home = open(".", O_RDONLY | O_DIRECTORY);
  fs::create_directory(gone);
  std::optional<RunEnded> ended;
  if (chdir(gone.c_str()) == 0) {
    rmdir(gone.c_str());
    ended = RunEndOf(body);
    if (fchdir(home) != 0) ADD_FAILURE() << "cannot return to the test's directory";
  }
  close(home);
  return ended;
}

std::optional<RunEnded> PictureLine(const char* pictureTemplate) {
  test::CaptureChannel channel;
  return RunEndOf([&] {
    const std::array<float, 1> values{1.0f};
    WritePictureLine(channel, ParsePicture(pictureTemplate), values);
  });
}

struct Case {
  const char* name;
  std::function<std::optional<RunEnded>()> provoke;
  const char* segment;
  const char* documented = nullptr;  // the address itself, where the user is told it
};

std::vector<Case> EveryRaisingPlace() {
  return {
      {"memory running out in the run", MemoryRunsOutInTheRun, kRunSegment, "0001:0001"},
      {"a failure the run has no error for", AnUnforeseenFailureInTheRun, kRunSegment},

      {"a reply past the end of redirected input", RedirectedInputEnds, kConsoleSegment},
      {"a reply past the end of the terminal's input", TerminalInputEnds, kConsoleSegment},
      {"a reply beyond a double", [] { return RunEndOf([] { LeadingNumber("1E400"); }); }, kConsoleSegment},
      {"a % reply beyond an integer", [] { return RunEndOf([] { LeadingNumber("40000%"); }); },
       kConsoleSegment},
      {"a & reply beyond a long", [] { return RunEndOf([] { LeadingNumber("2147483648&"); }); },
       kConsoleSegment},
      {"a @ reply with five decimals", [] { return RunEndOf([] { LeadingNumber("1.23456@"); }); },
       kConsoleSegment},
      {"40000 stored as a section count", [] { return RunEndOf([] { StoreAsInteger(40000); }); },
       kConsoleSegment},
      {"1E39 stored as a radius", [] { return RunEndOf([] { StoreAsSingle(1e39); }); }, kConsoleSegment},

      {"201 rings", [] { return ShapeOf([](StructureParams& p) { p.verticalSections = 201; }); },
       kShapeSegment},
      // The README's example row.
      {"201 sectors", [] { return ShapeOf([](StructureParams& p) { p.horizontalSections = 201; }); },
       kShapeSegment, "0003:0002"},
      {"no rings", [] { return ShapeOf([](StructureParams& p) { p.verticalSections = 0; }); }, kShapeSegment},
      {"no sectors", [] { return ShapeOf([](StructureParams& p) { p.horizontalSections = 0; }); },
       kShapeSegment},
      {"a column's step beyond a single",
       [] {
         return ShapeOf([](StructureParams& p) {
           p.structure = StructureKind::Column;
           p.verticalSections = 1;
           p.baseRadiusX = -3e38f;
           p.topRadiusX = 3e38f;
         });
       },
       kShapeSegment},
      {"no memory for the shape's storage", StorageMissing, kShapeSegment, "0003:0005"},

      {"a file in a missing directory", [] { return RunEndOf([] { OpenOutputTarget("no/such/V.INC"); }); },
       kOutputSegment},
      {"a full device",
       [] {
         return RunEndOf([] {
           OutputFile file("/dev/full", OutputPlace::NameAsGiven);
           file.Put("x");
           file.Close();
         });
       },
       kOutputSegment},
      {"a drive letter", [] { return RunEndOf([] { CheckedFilePath("C:VIMO.INC"); }); }, kOutputSegment},
      {"a refused character", [] { return RunEndOf([] { CheckedFilePath("A+B.INC"); }); }, kOutputSegment},
      {"a second dot", [] { return RunEndOf([] { CheckedFilePath("VIMO.X.INC"); }); }, kOutputSegment},
      {"a current directory removed", [] { return InADirectoryRemoved([] { CheckedFilePath("VIMO.INC"); }); },
       kOutputSegment},
      {"a picture field of 25 places", [] { return PictureLine("#########################"); },
       kOutputSegment},
      {"a picture without a field", [] { return PictureLine("text"); }, kOutputSegment},
      {"a number for a string field", [] { return PictureLine("&"); }, kOutputSegment},
  };
}

// The address a report row shows, "SSSS:OOOO", or "" when it shows none.
std::string AddressIn(const std::string& row) {
  static const std::regex address(" at address ([0-9A-F]{4}:[0-9A-F]{4})$");
  std::smatch found;
  return std::regex_search(row, found, address) ? found[1].str() : "";
}

TEST(FatalSites, EachRaisingPlaceShowsAnAddressOfItsOwnInItsSubsystemsSegment) {
  std::map<std::string, std::string> placeAt;
  for (const Case& c : EveryRaisingPlace()) {
    SCOPED_TRACE(c.name);
    const std::optional<RunEnded> ended = c.provoke();
    if (!ended && addressLimitIgnored) {
      std::cout << "not checked here, where no address-space limit holds: " << c.name << '\n';
      addressLimitIgnored = false;
      continue;
    }
    ASSERT_TRUE(ended.has_value()) << "the run went on";
    const std::string address = AddressIn(ReportText(*ended));
    ASSERT_EQ(address.size(), 9u) << ReportText(*ended);
    EXPECT_EQ(address.substr(0, 4), c.segment);
    if (c.documented != nullptr) {
      EXPECT_EQ(address, c.documented);
    }
    const auto [place, added] = placeAt.emplace(address, c.name);
    EXPECT_TRUE(added) << address << " is shown for " << place->second << " too";
  }
}

// The address names the place, not the values that met it there.
TEST(FatalSites, TheSamePlaceShowsTheSameAddressWhateverMetIt) {
  const auto addressOf = [](const std::optional<RunEnded>& ended) {
    return ended ? AddressIn(ReportText(*ended)) : "the run went on";
  };
  EXPECT_EQ(addressOf(RunEndOf([] { StoreAsInteger(40000); })),
            addressOf(RunEndOf([] { StoreAsInteger(-32769); })));
  EXPECT_EQ(addressOf(RunEndOf([] { CheckedFilePath("A+B.INC"); })),
            addressOf(RunEndOf([] { CheckedFilePath("SUB/A[B.INC"); })));
  EXPECT_EQ(addressOf(ShapeOf([](StructureParams& p) { p.horizontalSections = 201; })),
            addressOf(ShapeOf([](StructureParams& p) { p.horizontalSections = 250; })));
}

}  // namespace
}  // namespace varlok
