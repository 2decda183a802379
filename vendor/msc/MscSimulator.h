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
// a fresh record. Text to speech: "ttsBeginError", "ttsPutError" and "ttsAudioError" (error codes of the
// session start, the text put and the audio fetch; the last two only for the text "ttsFailText" when it
// is given), "ttsBlocks" (audio blocks of 10 ms of silence per text, the last with the complete status).
// False for a text that is not a JSON object.
bool SetSimulatorScript(const std::string& json);
// While held, synthesis delivers no audio and never completes, so texts spoken meanwhile wait in order.
void HoldSimulatorSynthesis(bool held);

// What the simulator was given since the script was set.
struct SimulatorRecord {
    std::string loginParams;
    std::string sessionParams;
    std::string text;  // as put, in the library's encoding
    std::vector<int> audioStatuses;
    size_t audioBytes = 0;
    int sessionsEnded = 0;
    int logouts = 0;
    std::vector<std::string> ttsParams;  // one per synthesis session begun
    std::vector<std::string> ttsTexts;   // as put, one per session
    std::vector<std::string> ttsHints;   // one per synthesis session ended
};
SimulatorRecord GetSimulatorRecord();

}  // namespace vendor::msc
