#include "app/run_sequence.h"

namespace varlok {

int RunVarlok() { return 0; }

}  // namespace varlok
