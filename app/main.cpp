// The process around the run: without arguments the dialogue, with arguments
// the run the options describe; the run decides the exit status.

#include <string>
#include <vector>

#include "app/option_run.h"
#include "app/run_sequence.h"
#include "app/window_hold.h"
#include "platform/process_start.h"

int main(int argc, char** argv) {
  varlok::SetStandardStreamsBinary();
  if (argc <= 1) return varlok::RunVarlok();
  return varlok::HoldWindowOpen(varlok::RunCommandLine(varlok::ProgramArguments(argc, argv)));
}
