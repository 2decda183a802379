/*
 * Fills one process-wide table of speech calls on the first Load and hands out the same table
 * afterwards. Evaluation calls come as a set from libmsc.so or from the simulator, and synthesis
 * calls are then chosen as a separate set. g_loaded is set last, so Loaded and LoadedName give out
 * the table or name only once they are complete.
 */
#include "vendor/msc/MscLibrary.h"

#include "os/DynamicLibrary.h"
#include "vendor/msc/MscSimulator.h"
#include "vendor/msc/OfflineTts.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace vendor::msc {
namespace {

std::once_flag g_once;
// Plain data, written only inside the call_once; the atomic flag makes those writes visible to
// threads that read it as true.
Calls g_calls;
std::string g_name;
std::atomic<bool> g_loaded{false};

// Every call or none: a build that lacks one is not used.
bool Bind(const os::DynamicLibrary& library, Calls* calls) {
    std::string error;
    calls->MSPLogin = library.function<int(const char*, const char*, const char*)>("MSPLogin", &error);
    calls->MSPLogout = library.function<int()>("MSPLogout", &error);
    calls->QISESessionBegin =
        library.function<const char*(const char*, const char*, int*)>("QISESessionBegin", &error);
    calls->QISETextPut = library.function<int(const char*, const char*, unsigned, const char*)>("QISETextPut", &error);
    calls->QISEAudioWrite =
        library.function<int(const char*, const void*, unsigned, int, int*, int*)>("QISEAudioWrite", &error);
    calls->QISEGetResult =
        library.function<const char*(const char*, unsigned*, int*, int*)>("QISEGetResult", &error);
    calls->QISESessionEnd = library.function<int(const char*, const char*)>("QISESessionEnd", &error);
    return calls->MSPLogin && calls->MSPLogout && calls->QISESessionBegin && calls->QISETextPut &&
           calls->QISEAudioWrite && calls->QISEGetResult && calls->QISESessionEnd;
}

// The synthesis calls of the vendor build when it has all four, else the built-in engine's.
void BindSynthesis(const os::DynamicLibrary* library, Calls* calls) {
    if (library) {
        std::string error;
        calls->QTTSSessionBegin =
            library->function<const char*(const char*, int*)>("QTTSSessionBegin", &error);
        calls->QTTSTextPut =
            library->function<int(const char*, const char*, unsigned, const char*)>("QTTSTextPut", &error);
        calls->QTTSAudioGet =
            library->function<const void*(const char*, unsigned*, int*, int*)>("QTTSAudioGet", &error);
        calls->QTTSSessionEnd = library->function<int(const char*, const char*)>("QTTSSessionEnd", &error);
        if (calls->QTTSSessionBegin && calls->QTTSTextPut && calls->QTTSAudioGet && calls->QTTSSessionEnd)
            return;
    }
    // Replaces all four even if some were found, because a session begun by one engine means
    // nothing to another.
    calls->QTTSSessionBegin = OfflineTtsSessionBegin;
    calls->QTTSTextPut = OfflineTtsTextPut;
    calls->QTTSAudioGet = OfflineTtsAudioGet;
    calls->QTTSSessionEnd = OfflineTtsSessionEnd;
}

}  // namespace

const Calls& Load() {
    std::call_once(g_once, [] {
        std::string error;
        // Static, so the library object outlives this lambda; the bound pointers lead into the
        // library.
        static std::optional<os::DynamicLibrary> library = os::DynamicLibrary::open("libmsc.so", &error);
        if (library && Bind(*library, &g_calls)) {
            g_name = "libmsc.so";
            BindSynthesis(&*library, &g_calls);
        } else {
            // Assigning the whole table wipes whatever a failed Bind left in it. The simulator's
            // own synthesis calls are then overwritten by BindSynthesis, so callers of Load get
            // the offline engine's.
            g_calls = SimulatorCalls();
            g_name = "simulator";
            BindSynthesis(nullptr, &g_calls);
        }
        g_loaded = true;
    });
    return g_calls;
}

// Stays null while the first Load is still running on another thread.
const Calls* Loaded() {
    return g_loaded ? &g_calls : nullptr;
}

std::string LoadedName() {
    return g_loaded ? g_name : std::string();
}

}  // namespace vendor::msc
