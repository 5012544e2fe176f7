#pragma once

// Key codes without symbols of the X server's keyboard map, lent to characters that are typed
// through them. A client that falls behind reads the keyboard map when it gets to the
// mapping's notification, maybe well after the key was pressed: so a lent key keeps its
// symbol for a while after its press, each character of a text gets a key of its own, and a
// character typed again reuses the key that has it. Keys are given back (mapped to no symbol
// again) a few seconds after their last use, and all of them when the program quits.

// Xlib's own types, named without its header: its macros (None, KeyPress...) clash with Qt's.
struct _XDisplay;

namespace platform {

// The key code carrying symbol on both levels (so that Shift, Caps Lock or a case pair made of
// a lone letter cannot change the character), lent for the moment; 0 when the map has no free
// key and none has been idle long enough to take back. newlyMapped tells whether the map was
// changed for it (clients need a moment to see that). Call on the main thread.
unsigned char LendKeyFor(_XDisplay* display, unsigned long symbol, bool& newlyMapped);
// Marks a lent key as just pressed: it keeps its symbol for a while from now.
void KeyPressedNow(unsigned char code);

} // namespace platform
