#pragma once

#include <string>

namespace vendor::msc {

// The calls of the speech library "msc" that the evaluation recorder makes. Zero returns and error
// codes mean success; QISEAudioWrite's endpoint status 3 means speech has ended, its recognition
// status 0 that a result is waiting; QISEGetResult's status 5 that the result is complete; audio
// status 1, 2 and 4 mark the first, a middle and the last block.
struct Calls {
    int (*MSPLogin)(const char* user, const char* password, const char* params) = nullptr;
    int (*MSPLogout)() = nullptr;
    const char* (*QISESessionBegin)(const char* params, const char* userModelId, int* errorCode) = nullptr;
    int (*QISETextPut)(const char* sessionId, const char* text, unsigned int length, const char* params) = nullptr;
    int (*QISEAudioWrite)(const char* sessionId, const void* audio, unsigned int length, int audioStatus,
                          int* endpointStatus, int* recognitionStatus) = nullptr;
    const char* (*QISEGetResult)(const char* sessionId, unsigned int* length, int* resultStatus,
                                 int* errorCode) = nullptr;
    int (*QISESessionEnd)(const char* sessionId, const char* hints) = nullptr;
    // Text to speech: a session per text, the whole text put at once, its audio fetched until the
    // synthesis status says the last of it was delivered.
    const char* (*QTTSSessionBegin)(const char* params, int* errorCode) = nullptr;
    int (*QTTSTextPut)(const char* sessionId, const char* text, unsigned int length,
                       const char* params) = nullptr;
    const void* (*QTTSAudioGet)(const char* sessionId, unsigned int* length, int* synthStatus,
                                int* errorCode) = nullptr;
    int (*QTTSSessionEnd)(const char* sessionId, const char* hints) = nullptr;
};

// QTTSAudioGet's synthesis status once the last audio of the session has been delivered.
constexpr int kTtsAudioComplete = 2;

constexpr int kEndpointEnded = 3;
constexpr int kResultWaiting = 0;
constexpr int kResultComplete = 5;
constexpr int kAudioFirst = 1, kAudioMiddle = 2, kAudioLast = 4;

// Binds "libmsc.so" when a vendor build is installed, else the built-in simulator; once per run, at
// start. Real scoring needs the vendor's library. The synthesis calls come from the vendor build when it
// has them all, else from the built-in offline engine (vendor/msc/OfflineTts.h).
const Calls& Load();
// Null before Load.
const Calls* Loaded();
// Which one Load bound: "libmsc.so" or "simulator".
std::string LoadedName();

}  // namespace vendor::msc
