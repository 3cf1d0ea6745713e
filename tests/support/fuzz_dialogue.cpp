/*
 * Runs a whole parameter dialogue on arbitrary input bytes and judges it by its result and by the
 * prompts in its output. The output is turned into a list of step numbers, which are indexes into
 * kPrompts. When the dialogue finishes, its parameters are checked first and then used to work out
 * which steps had to appear. When it ends the run early, the error must be one the input can
 * cause, and just the order of the prompts is checked.
 */
#include "support/fuzz_dialogue.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/parameter_dialogue.h"
#include "base/fatal_error.h"
#include "base/structure_params.h"
#include "support/fuzz_check.h"
#include "support/prompts.h"
#include "support/run_end_of.h"

namespace varlok::fuzz {
namespace {

// The prompts in the order of the dialogue's steps.
constexpr const char* kPrompts[] = {
    test::prompt::kType,       test::prompt::kBaseX,    test::prompt::kBaseZ,      test::prompt::kHeight,
    test::prompt::kTopX,       test::prompt::kTopZ,     test::prompt::kVertical,   test::prompt::kHorizontal,
    test::prompt::kLinks,      test::prompt::kNodes,    test::prompt::kPanes,      test::prompt::kLinkRadius,
    test::prompt::kNodeRadius, test::prompt::kPaneType, test::prompt::kOutputKind, test::prompt::kBaseName,
};
constexpr int kStepCount = static_cast<int>(std::size(kPrompts));
// Indexes into kPrompts of the steps that depend on earlier answers; they must move along with the
// table.
enum Step { kTopX = 4, kTopZ = 5, kLinkRadius = 11, kNodeRadius = 12, kPaneType = 13, kOutputKind = 14 };

constexpr unsigned char kCtrlC = 3;

// The step whose prompt starts the row, or -1.
int StepOf(std::string_view row) {
  // The first match in table order wins, so no prompt may be the beginning of a later one.
  for (int step = 0; step < kStepCount; ++step) {
    if (row.starts_with(kPrompts[step])) return step;
  }
  return -1;
}

// The steps whose prompts the redirected output shows, once each, in order:
// every row is a prompt with the line typed after it, an empty row or "Redo
// from start" (followed by the same prompt again).
std::vector<int> StepsShown(const std::string& output) {
  std::vector<int> steps;
  bool redo = false;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find("\r\n", start);
    // The last row may lack its line end, as when the run stops at a prompt; start then passes the
    // size and the loop ends.
    if (end == std::string::npos) end = output.size();
    const std::string_view row(output.data() + start, end - start);
    start = end + 2;
    if (row.empty()) continue;
    if (row == "Redo from start") {
      // Fails for a redo before the first prompt and for two in a row, since a prompt must come
      // between them.
      Expect(!steps.empty() && !redo, "\"Redo from start\" without a prompt before it");
      redo = true;
      continue;
    }
    const int step = StepOf(row);
    Expect(step >= 0, [&] { return "a row that is no prompt: \"" + Escaped(row) + "\""; });
    if (redo) {
      // The repeated prompt must be the last one recorded and is not recorded again, so each step
      // stands once in the result.
      Expect(step == steps.back(),
             [&] { return "after \"Redo from start\" another prompt: \"" + Escaped(row) + "\""; });
      redo = false;
    } else {
      // Steps may be skipped but not repeated or revisited: 3 then 6 passes, 6 then 6 without a
      // redo fails.
      Expect(steps.empty() || step > steps.back(),
             [&] { return "a prompt out of turn: \"" + Escaped(row) + "\""; });
      steps.push_back(step);
    }
  }
  return steps;
}

// Turns down NaN and both infinities; a negative zero passes, as it compares equal to 0.
bool IsRealAtLeastZero(float value) { return std::isfinite(value) && value >= 0; }

void CheckParameters(const StructureParams& params) {
  const int structure = static_cast<int>(params.structure);
  Expect(structure == 1 || structure == 2, [&] { return "structure " + std::to_string(structure); });
  const int lattice = static_cast<int>(params.lattice);
  Expect(lattice == 1 || lattice == 2, [&] { return "lattice " + std::to_string(lattice); });
  Expect(params.fileKind == FileKind::Scene || params.fileKind == FileKind::Raw,
         "fileKind is neither P nor R");
  if (params.fileKind == FileKind::Raw) {
    Expect(params.withPanes && !params.withLinks && !params.withNodes,
           "raw output with links or nodes, or without panes");
  }
  for (float value :
       {params.baseRadiusX, params.baseRadiusZ, params.height, params.topRadiusX, params.topRadiusZ}) {
    Expect(IsRealAtLeastZero(value), [&] { return "a radius or height of " + std::to_string(value); });
  }
  // The two part radii count just when their part is switched on, the same condition under which
  // CheckStepsShown expects their prompts.
  if (params.withLinks)
    Expect(IsRealAtLeastZero(params.linkRadius),
           [&] { return "linkRadius " + std::to_string(params.linkRadius); });
  if (params.withNodes)
    Expect(IsRealAtLeastZero(params.nodeRadius),
           [&] { return "nodeRadius " + std::to_string(params.nodeRadius); });
  Expect(params.verticalSections >= 0 && params.horizontalSections >= 0, [&] {
    return "V " + std::to_string(params.verticalSections) + ", H " +
           std::to_string(params.horizontalSections);
  });
  Expect(!params.baseName.empty() && params.baseName.size() <= 255,
         [&] { return "a base name of " + std::to_string(params.baseName.size()) + " characters"; });
}

// Which prompts a finished dialogue shows follows from its answers.
void CheckStepsShown(const std::vector<int>& steps, const StructureParams& params) {
  // Starts from all steps and drops those an answer rules out. A dome with links and panes but no
  // nodes loses 4, 5, 12 and 14, which leaves 0 to 3, 6 to 11, 13 and 15.
  std::vector<int> expected;
  for (int step = 0; step < kStepCount; ++step) {
    bool shown = true;
    if (step == kTopX || step == kTopZ) shown = !params.isDome();
    if (step == kLinkRadius) shown = params.withLinks;
    if (step == kNodeRadius) shown = params.withNodes;
    if (step == kPaneType) shown = params.withPanes;
    if (step == kOutputKind) {
      shown = params.withPanes && !params.withLinks && !params.withNodes;
    }
    if (shown) expected.push_back(step);
  }
  Expect(steps == expected, "the prompts shown do not follow from the answers");
}

}  // namespace

int FuzzDialogue(const uint8_t* data, std::size_t size) {
  // The size is tested first because memchr must not be given a null pointer, which an empty input
  // may have.
  const bool hasBreakKey = size > 0 && std::memchr(data, kCtrlC, size) != nullptr;
  RedirectedConsole redirected(data, size);
  StructureParams params;
  if (const std::optional<RunEnded> ended =
          test::RunEndOf([&] { RunDialogue(redirected.console(), params); })) {
    const uint16_t number = ended->number();
    // A break is accepted only if the input holds the Ctrl+C byte; the three error numbers are
    // accepted for any input.
    Expect(number == ErrorNumber::InputPastEndOfFile || number == ErrorNumber::Overflow ||
               number == ErrorNumber::TypeMismatch || (ended->isBreak() && hasBreakKey),
           [&] { return "the dialogue ended the run with error " + std::to_string(number); });
    // Whatever the run had shown so far still holds the prompts in order.
    std::string output = redirected.TakeOutput();
    // The break mark is no prompt and would fail in StepsShown, so the output is cut at its last
    // occurrence. Without a mark rfind gives npos and the whole text stays.
    if (ended->isBreak()) output = output.substr(0, output.rfind("*Break*"));
    // Called for its checks alone: the parameters may be half filled here, so the steps are not
    // compared with them.
    StepsShown(output);
    return 0;
  }
  CheckParameters(params);
  CheckStepsShown(StepsShown(redirected.TakeOutput()), params);
  return 0;
}

}  // namespace varlok::fuzz
