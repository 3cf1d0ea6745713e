#include "platform/key_events.h"

namespace varlok {

// A terminal gives bytes, never key events.
bool GivesKeyEvents(int) { return false; }

KeyEventRead ReadKeyEvent(int, KeyEvent&) { return KeyEventRead::Failed; }

}  // namespace varlok
