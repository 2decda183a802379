#pragma once

#include "vendor/ssound/SsoundLibrary.h"

#include <string>

namespace vendor::ssound {

// The simulator's calls, bound when no vendor build is installed. It scores nothing: it answers as its
// script says, from a thread of its own, and keeps what it was given.
Calls SimulatorCalls();

// The script, a small JSON object: "result" (the result text the callback gives), "resultAfterBlocks"
// (the callback comes once that many blocks were fed; 0: after stop), "silent" (no callback at all),
// "createFails", "startError" (the start call's return). It also starts a fresh record. False for a
// text that is not a JSON object.
bool SetSimulatorScript(const std::string& json);

// What the simulator was given since the script was set.
struct SimulatorRecord {
    std::string config;
    std::string request;
    int blocks = 0;
    int stops = 0;
    int deletes = 0;
};
SimulatorRecord GetSimulatorRecord();
// Waits for the callback thread of the last session (tests).
void JoinSimulatorCallbacks();

}  // namespace vendor::ssound
