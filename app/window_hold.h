#pragma once
// The end of a run with options in a console window of its own (a double
// click on the program): the window waits for a key, as the dialogue's after
// a fatal error, so that the summary or the refusal can be read before it
// closes.

namespace varlok {

// Waits for a key where the console closes with the run and the keyboard
// and the screen are both its; gives the status back.
int HoldWindowOpen(int status);

}  // namespace varlok
