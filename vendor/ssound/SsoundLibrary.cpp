#include "vendor/ssound/SsoundLibrary.h"

#include "os/DynamicLibrary.h"
#include "vendor/ssound/SsoundSimulator.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace vendor::ssound {
namespace {

std::once_flag g_once;
Calls g_calls;
std::string g_name;
std::atomic<bool> g_loaded{false};

// Every call or none: a build that lacks one is not used.
bool Bind(const os::DynamicLibrary& library, Calls* calls) {
    std::string error;
    calls->ssound_new = library.function<void*(const char*)>("ssound_new", &error);
    calls->ssound_delete = library.function<int(void*)>("ssound_delete", &error);
    calls->ssound_start =
        library.function<int(void*, const char*, char*, ResultCallback, const void*)>("ssound_start", &error);
    calls->ssound_feed = library.function<int(void*, const void*, int)>("ssound_feed", &error);
    calls->ssound_stop = library.function<int(void*)>("ssound_stop", &error);
    return calls->ssound_new && calls->ssound_delete && calls->ssound_start && calls->ssound_feed &&
           calls->ssound_stop;
}

}  // namespace

const Calls& Load() {
    std::call_once(g_once, [] {
        std::string error;
        static std::optional<os::DynamicLibrary> library = os::DynamicLibrary::open("libssound.so", &error);
        if (library && Bind(*library, &g_calls)) {
            g_name = "libssound.so";
        } else {
            g_calls = SimulatorCalls();
            g_name = "simulator";
        }
        g_loaded = true;
    });
    return g_calls;
}

const Calls* Loaded() {
    return g_loaded ? &g_calls : nullptr;
}

std::string LoadedName() {
    return g_loaded ? g_name : std::string();
}

}  // namespace vendor::ssound
