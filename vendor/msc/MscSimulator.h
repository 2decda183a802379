#pragma once

#include "vendor/msc/MscLibrary.h"

#include <string>
#include <vector>

namespace vendor::msc {

// The simulator's calls, bound when no vendor build is installed. It scores nothing: it answers as its
// script says and keeps what it was given.
Calls SimulatorCalls();

// The script, a small JSON object: "result" (the final result text), "partial" (a result waiting after
// "partialAfter" blocks), "endpointAfter" (speech ends after that many blocks; 0 never),
// "pollsBeforeComplete" (result polls after the last block before the result is complete),
// "beginError" and "resultError" (error codes of the session start and of the polls). It also starts
// a fresh record. False for a text that is not a JSON object.
bool SetSimulatorScript(const std::string& json);

// What the simulator was given since the script was set.
struct SimulatorRecord {
    std::string loginParams;
    std::string sessionParams;
    std::string text;  // as put, in the library's encoding
    std::vector<int> audioStatuses;
    size_t audioBytes = 0;
    int sessionsEnded = 0;
    int logouts = 0;
};
SimulatorRecord GetSimulatorRecord();

}  // namespace vendor::msc
