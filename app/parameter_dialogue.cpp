#include "app/parameter_dialogue.h"

#include <string>
#include <string_view>

#include "console/console_reply.h"
#include "console/reply_conversion.h"

namespace varlok {
namespace {

bool IsPositive(double value) { return value > 0; }
bool IsChoice(double value) { return value == 1 || value == 2; }

// A number reply that passes its test replaces the field; one that fails
// leaves it as it was, without a message.
template <typename Test>
void AskSingle(Console& console, std::string_view prompt, Test test, float& field) {
  const double value = LeadingNumber(ReadReply(console, prompt));
  if (test(value)) field = StoreAsSingle(value);
}

template <typename Test>
void AskInteger(Console& console, std::string_view prompt, Test test, int16_t& field) {
  const double value = LeadingNumber(ReadReply(console, prompt));
  if (test(value)) field = StoreAsInteger(value);
}

// The whole upper-cased reply must be one of the two letters.
void AskSwitch(Console& console, std::string_view prompt, char first, char second, char& field) {
  const std::string reply = UpperCaseText(ReadReply(console, prompt));
  if (reply == std::string(1, first)) field = first;
  if (reply == std::string(1, second)) field = second;
}

}  // namespace

void RunDialogue(Console& console, StructureParams& params) {
  AskInteger(console, "Enter Structure Type (1=Dome, 2=Column) [1] :", IsChoice, params.structureType);
  AskSingle(console, "Enter Base X-Radius [5] :", IsPositive, params.baseRadiusX);
  AskSingle(console, "Enter Base Z-Radius [5] :", IsPositive, params.baseRadiusZ);
  AskSingle(console, "Enter Height of Structure [5] :", IsPositive, params.height);
  if (params.structureType == Column) {
    AskSingle(console, "Enter Top X-Radius [5] :", IsPositive, params.topRadiusX);
    AskSingle(console, "Enter Top Z-Radius [5] :", IsPositive, params.topRadiusZ);
  }
  AskInteger(console, "Enter Number of Vertical Sections in Structure (Even < 201) [10] :", IsPositive,
             params.verticalSections);
  AskInteger(console, "Enter Number of Horizontal Sections in Structure (Even < 201) [20] :", IsPositive,
             params.horizontalSections);
  AskSwitch(console, "Generate Links (Y/n) ? [Y] :", 'Y', 'N', params.generateLinks);
  AskSwitch(console, "Generate Nodes (Y/n) ? [Y] :", 'Y', 'N', params.generateNodes);
  AskSwitch(console, "Generate Panes (Y/n) ? [Y] :", 'Y', 'N', params.generatePanes);
  if (params.generateLinks == 'Y') {
    params.linkRadius = kDefaultLinkRadius;
    AskSingle(console, "Enter Link Radius [.05] :", IsPositive, params.linkRadius);
  }
  if (params.generateNodes == 'Y') {
    params.nodeRadius = kDefaultNodeRadius;
    AskSingle(console, "Enter Node Radius [.06] :", IsPositive, params.nodeRadius);
  }
  if (params.generatePanes == 'Y') {
    AskInteger(console, "Enter Pane Type ( 1=Triangle, 2=Square(ish) ) [2] :", IsChoice, params.paneType);
  }
  // Raw triangles can hold panes alone.
  params.outputKind = 'P';
  if (params.generatePanes == 'Y' && params.generateLinks != 'Y' && params.generateNodes != 'Y') {
    AskSwitch(console, "Pov or Raw output (P/R) [P] :", 'P', 'R', params.outputKind);
  }
  params.baseName = kDefaultBaseName;
  std::string name = ReadReply(console, "Enter Base Name for Structure (Max 8 Chars) [Vimo] :");
  if (!name.empty()) params.baseName = std::move(name);
}

}  // namespace varlok
