/*
 * Asks for a structure's parameters one prompt at a time and stores the accepted replies. The
 * helpers share one rule: a reply that fails its test changes nothing, so whatever the field held
 * before the prompt is the default. RunDialogue relies on this by placing some defaults just
 * before asking, and it uses earlier answers to decide which later prompts appear.
 */
#include "app/parameter_dialogue.h"

#include <string>
#include <string_view>

#include "base/name_text.h"
#include "console/console_reply.h"
#include "console/reply_conversion.h"

namespace varlok {
namespace {

bool IsPositive(double value) { return value > 0; }
// Fractions such as 1.5 fail, so a choice is stored only from an exact 1 or 2.
bool IsChoice(double value) { return value == 1 || value == 2; }

// A number reply that passes its test replaces the field; one that fails
// leaves it as it was, without a message.
template <typename Test>
void AskSingle(Console& console, std::string_view prompt, Test test, float& field) {
  const double value = LeadingNumber(ReadReply(console, prompt));
  // The conversion comes after the test, so a rejected value is never converted.
  if (test(value)) field = StoreAsSingle(value);
}

template <typename Test>
void AskInteger(Console& console, std::string_view prompt, Test test, int16_t& field) {
  const double value = LeadingNumber(ReadReply(console, prompt));
  if (test(value)) field = StoreAsInteger(value);
}

// The whole upper-cased reply must be one of the two letters; any other
// reply keeps the field.
template <typename Choice>
void AskLetter(Console& console, std::string_view prompt, char first, Choice firstChoice, char second,
               Choice secondChoice, Choice& field) {
  // Only the reply is upper-cased, so callers must pass capital letters. "y" matches 'Y', but
  // "yes" matches neither letter and keeps the field.
  const std::string reply = UpperCaseText(ReadReply(console, prompt));
  if (reply == std::string(1, first)) field = firstChoice;
  if (reply == std::string(1, second)) field = secondChoice;
}

void AskSwitch(Console& console, std::string_view prompt, bool& field) {
  AskLetter(console, prompt, 'Y', true, 'N', false, field);
}

// "1" or "2" stored as the choice of that number.
template <typename Choice>
void AskNumberedChoice(Console& console, std::string_view prompt, Choice& field) {
  // Starts from the current choice, so a rejected reply casts the same value back. The enumerators
  // must carry the numbers shown in the prompt.
  int16_t number = static_cast<int16_t>(field);
  AskInteger(console, prompt, IsChoice, number);
  field = static_cast<Choice>(number);
}

}  // namespace

void RunDialogue(Console& console, StructureParams& params) {
  AskNumberedChoice(console, "Enter Structure Type (1=Dome, 2=Column) [1] :", params.structure);
  AskSingle(console, "Enter Base X-Radius [5] :", IsPositive, params.baseRadiusX);
  AskSingle(console, "Enter Base Z-Radius [5] :", IsPositive, params.baseRadiusZ);
  AskSingle(console, "Enter Height of Structure [5] :", IsPositive, params.height);
  // Depends on the structure type answered above; a dome keeps the top radii it came with.
  if (!params.isDome()) {
    AskSingle(console, "Enter Top X-Radius [5] :", IsPositive, params.topRadiusX);
    AskSingle(console, "Enter Top Z-Radius [5] :", IsPositive, params.topRadiusZ);
  }
  AskInteger(console, "Enter Number of Vertical Sections in Structure (Even < 201) [10] :", IsPositive,
             params.verticalSections);
  AskInteger(console, "Enter Number of Horizontal Sections in Structure (Even < 201) [20] :", IsPositive,
             params.horizontalSections);
  AskSwitch(console, "Generate Links (Y/n) ? [Y] :", params.withLinks);
  AskSwitch(console, "Generate Nodes (Y/n) ? [Y] :", params.withNodes);
  AskSwitch(console, "Generate Panes (Y/n) ? [Y] :", params.withPanes);
  if (params.withLinks) {
    // Set here, whatever params held before, so a rejected reply gives the default named in the
    // prompt.
    params.linkRadius = kDefaultLinkRadius;
    AskSingle(console, "Enter Link Radius [.05] :", IsPositive, params.linkRadius);
  }
  if (params.withNodes) {
    params.nodeRadius = kDefaultNodeRadius;
    AskSingle(console, "Enter Node Radius [.06] :", IsPositive, params.nodeRadius);
  }
  if (params.withPanes) {
    AskNumberedChoice(console, "Enter Pane Type ( 1=Triangle, 2=Square(ish) ) [2] :", params.lattice);
  }
  // Raw triangles can hold panes alone.
  params.fileKind = FileKind::Scene;
  // Needs all three switches answered. When the prompt is skipped, the Scene set just above
  // stands.
  if (params.withPanes && !params.withLinks && !params.withNodes) {
    AskLetter(console, "Pov or Raw output (P/R) [P] :", 'P', FileKind::Scene, 'R', FileKind::Raw,
              params.fileKind);
  }
  params.baseName = kDefaultBaseName;
  std::string name = ReadReply(console, "Enter Base Name for Structure (Max 8 Chars) [Vimo] :");
  // The reply is kept at full length; the cut to 8 characters happens in OutputFileName.
  if (!name.empty()) params.baseName = std::move(name);
}

}  // namespace varlok
