#pragma once

namespace os {

// Synthesises a press and a release of one key (an X keysym) on the display GTK runs on, through XTest.
// False without a running GTK session, a key code for the keysym or the XTest extension.
bool pressKeysym(unsigned long keysym);

}  // namespace os
