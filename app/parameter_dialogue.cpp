#include "app/parameter_dialogue.h"

namespace varlok {

// Until the prompts are read, the run takes what empty replies give.
void RunDialogue(Console&, StructureParams& params) {
  params.linkRadius = kDefaultLinkRadius;
  params.nodeRadius = kDefaultNodeRadius;
  params.baseName = kDefaultBaseName;
}

}  // namespace varlok
