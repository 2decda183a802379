#pragma once

#include <cstdint>

// The reminders of time spent online, after 15, 25 and 40 minutes: each shown once, at most one per call,
// as a platform message box.
class vqOnlineTimeTip {
public:
    // Shows the next reminder when `elapsed` seconds online have made it due; false when none is.
    bool ShowDue(int64_t elapsed);
    int GetStage() const { return m_nStage; }

private:
    int m_nStage = 0;
};
