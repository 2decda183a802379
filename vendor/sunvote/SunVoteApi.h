#pragma once

#include <string>

namespace os {
class DynamicLibrary;
}

namespace vendor::sunvote {

// The base station's events, on the library's own threads.
using ConnectHandler = void (*)(int kind, int baseId, const char* text);
using HDParamHandler = void (*)(int baseId, int param, const char* text);
using VoteHandler = void (*)(int baseId, int kind, const char* text);
using KeyHandler = void (*)(int baseId, const char* keypadId, int keyKind, double time, const char* value);

// The entry points of the SunVote library ("libSunVoteSDK.so"). Non-zero results mean success. Real base
// stations need the maker's Linux build of the library.
struct SunVoteApi {
    int (*Connect)(int mode, const char* text) = nullptr;
    int (*Disconnect)(int mode) = nullptr;
    int (*WriteHDParam)(int baseId, int param, const char* value) = nullptr;
    // The answer comes as a hardware-parameter event.
    int (*ReadHDParam)(int baseId, int param) = nullptr;
    int (*ReadHDParam2)(int baseId, int param) = nullptr;
    int (*VoteStart2)(int baseId, int mode, const char* text) = nullptr;
    int (*VoteStartExt)(int baseId, int mode, const char* text, const char* extra) = nullptr;
    int (*VoteStop)(int baseId) = nullptr;
    int (*VoteStop2)(int baseId) = nullptr;
    int (*SetConnectEventCallBack)(ConnectHandler handler) = nullptr;
    int (*SetHDParamEventCallBack)(HDParamHandler handler) = nullptr;
    int (*WriteKeypadParam)(int baseId, int keypadRange, const char* keypadId, int param,
                            const char* value) = nullptr;
    // Zero when the base no longer answers.
    int (*CheckBaseConnection)(int elapsedMs) = nullptr;
    int (*SetVoteEventCallBack)(VoteHandler handler) = nullptr;
    int (*SetKeyEventCallBack)(KeyHandler handler) = nullptr;

    // False (error set) when any entry point is missing.
    bool Bind(const os::DynamicLibrary& library, std::string* error);
};

}  // namespace vendor::sunvote
