// The process around the run: no arguments are read; the run sequence decides
// the exit status.

#include "app/run_sequence.h"

int main() { return varlok::RunVarlok(); }
