#pragma once
// The keys the X server holds down: pressed by the user and not yet released, or left down by a
// program that ended while it held them. Such a key repeats into whichever window has the focus.
#include <vector>

struct _XDisplay;

namespace platform::x11 {

// The key codes down in the server now.
std::vector<unsigned char> keysDown(_XDisplay* display);

}  // namespace platform::x11
