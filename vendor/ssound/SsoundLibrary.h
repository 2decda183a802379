#pragma once

#include <string>

namespace vendor::ssound {

// The engine's result callback: (user data, request id, type, data, size), on the engine's thread.
using ResultCallback = int (*)(const void* userData, const char* requestId, int type, const void* data, int size);

// The calls of the cloud scoring engine "ssound" that the evaluation recorder makes. Zero returns mean
// success; start writes the request id into a 64-byte buffer.
struct Calls {
    void* (*ssound_new)(const char* config) = nullptr;
    int (*ssound_delete)(void* engine) = nullptr;
    int (*ssound_start)(void* engine, const char* request, char* requestId, ResultCallback callback,
                        const void* userData) = nullptr;
    int (*ssound_feed)(void* engine, const void* data, int size) = nullptr;
    int (*ssound_stop)(void* engine) = nullptr;
};

constexpr int kRequestIdBytes = 64;

// Binds "libssound.so" when a vendor build is installed, else the built-in simulator; once per run, at
// start. Real scoring needs the vendor's library.
const Calls& Load();
// Null before Load.
const Calls* Loaded();
// Which one Load bound: "libssound.so" or "simulator".
std::string LoadedName();

}  // namespace vendor::ssound
