#pragma once
// Whether the keyboard is read raw (the break handler asks), and the news of
// a change of the window's size.

namespace varlok {

bool KeyboardIsRaw();

// A window size change seen among the input events, for TakeResize.
void NoteResize();

}  // namespace varlok
