#pragma once

// The user's choice of showing the homework views over the whole work area ("hw"/"fullscreen").
struct HWFullScreenSetting {
    static bool IsOn();
    // Stores the choice and writes the settings document; false when there is no user or it failed.
    static bool Store(bool on);
};
