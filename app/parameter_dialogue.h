#pragma once
// The prompts that fill the structure's parameters.

#include "base/structure_params.h"

namespace varlok {

class Console;

// Asks the prompts in their fixed order and updates params in place.
void RunDialogue(Console& console, StructureParams& params);

}  // namespace varlok
