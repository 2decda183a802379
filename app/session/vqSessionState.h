#pragma once

#include <vector>

// Per-user facts of the application object that other parts set while a user is logged in; a logout
// or a session reset clears them.
struct vqSessionState {
    // The user came in through a start command.
    bool startCommandLogin = false;
    // A launched app's result is being waited for, and the call that waits.
    bool waitingApp = false;
    int waitedAppCallId = 0;
    int classFriendCount = 0;
    // The "sch_lab" bits of the user's schools.
    int schoolLabFlags = 0;
};

// Switches of the apps a user may use; every login resets them and the app extension information sets
// them again.
struct vqAppSwitches {
    bool paymentsEnabled = true;
    bool paidAppsBanned = false;
    std::vector<int> bannedAppIds;
};
