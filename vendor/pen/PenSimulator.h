#pragma once

#include "vendor/pen/PenLibrary.h"

#include <string>
#include <vector>

namespace vendor::pen {

// The simulator's calls, bound when no vendor build is installed.
Calls SimulatorCalls();

// The script, a small JSON object: "opens" (whether a device is made, default true), "status" (the
// query's answer) and "events": an array of objects with the "code" of the event kind and its values
// ("time", "penserial", "type", "pageserial", "x", "y", "force", "capacity", "filllvl", "pname",
// "btadd", "sw", "hw", "pid", "vid"), sent from a thread of the simulator once the callbacks are set.
// It also starts a fresh record. False for a text that is not a JSON object.
bool SetSimulatorScript(const std::string& json);

// What the simulator was given since the script was set.
struct SimulatorRecord {
    std::string openingData;
    std::vector<std::string> commands;  // "A:<serial>" ...
    int released = 0;
};
SimulatorRecord GetSimulatorRecord();

}  // namespace vendor::pen
