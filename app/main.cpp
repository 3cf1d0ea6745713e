// The program: the process around the run (app/process_main.h).

#include "app/process_main.h"

int main(int argc, char** argv) { return varlok::ProcessMain(argc, argv); }
