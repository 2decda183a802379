#pragma once

// The process-wide companion of the full-screen phone screens (the flowers, the quick answer, the
// projected view). UI thread.
class CSyncMsgHelper {
public:
    // Closes the phone screen on show, if any: its flag is read and cleared in one step, so two
    // closes never pop two scenes.
    static void PopPhoneScreen();
};
