#include "vendor/pen/PenLibrary.h"

#include "os/DynamicLibrary.h"
#include "vendor/pen/PenSimulator.h"

#include <mutex>
#include <optional>

namespace vendor::pen {
namespace {

template <typename Function>
bool BindOne(const os::DynamicLibrary& library, const char* name, Function** out) {
    std::string error;
    *out = library.function<Function>(name, &error);
    return *out != nullptr;
}

// Every call or none: a build that lacks one is not used.
bool Bind(const os::DynamicLibrary& library, Calls* calls) {
    return BindOne(library, "CreateDevice", &calls->CreateDevice) &&
           BindOne(library, "ReleaseDevice", &calls->ReleaseDevice) &&
           BindOne(library, "QueryDevice", &calls->QueryDevice) &&
           BindOne(library, "PrepareRelease", &calls->PrepareRelease) &&
           BindOne(library, "SetCallbacks", &calls->SetCallbacks) && BindOne(library, "CommandA", &calls->CommandA) &&
           BindOne(library, "CommandB", &calls->CommandB) && BindOne(library, "CommandC", &calls->CommandC) &&
           BindOne(library, "CommandD", &calls->CommandD);
}

}  // namespace

const Calls& Load() {
    static Calls calls;
    static std::once_flag once;
    std::call_once(once, [] {
        std::string error;
        static std::optional<os::DynamicLibrary> library = os::DynamicLibrary::open("libTStudyDigitalPen.so", &error);
        if (!library || !Bind(*library, &calls))
            calls = SimulatorCalls();
    });
    return calls;
}

}  // namespace vendor::pen
