#include "platform/win/vqBrowserModule.h"

#include "engine/core/CCCommon.h"
#include "engine/core/UIThreadTasks.h"
#include "os/DynamicLibrary.h"
#include "os/Process.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

struct Module {
    // Held while the library is being opened, by the worker or the UI thread, so it is opened once.
    std::mutex opening;
    std::atomic<bool> backgroundStarted{false};
    std::atomic<bool> backgroundDone{false};
    std::atomic<bool> loaded{false};
    bool finished = false;  // under `opening`
    std::optional<os::DynamicLibrary> library;
    vqBrowserModule::GetAppFunction getApp = nullptr;
    vqBrowserModule::SetupChildProcessFunction setupChildProcess = nullptr;
};

// Never unloaded, not even at exit: the library's own threads may still run then.
Module& module() {
    static Module& loaded = *new Module;
    return loaded;
}

std::filesystem::path libraryPath(const std::filesystem::path& folder) {
    std::filesystem::path path = folder / "VQCefV3.so";
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        path = folder / "libcefv3" / "VQCefV3.so";
    return path;
}

void loadLocked(Module& state) {
    if (state.library || state.finished)
        return;
    std::filesystem::path folder = os::Process::executableFolder();
    if (folder.empty()) {
        cocos2d::CCLog("System Error: bad module path!!!");
        return;
    }
    std::string error;
    std::optional<os::DynamicLibrary> library = os::DynamicLibrary::open(libraryPath(folder), &error);
    if (!library) {
        cocos2d::CCLog("no browser: %s", error.c_str());
        return;
    }
    auto version = library->function<int()>("_GetVersion", &error);
    if (!version || version() != 1) {
        cocos2d::CCLog("no browser: the library is not the expected version");
        return;
    }
    state.getApp = library->function<void*()>("GetApp", &error);
    state.setupChildProcess = library->function<int(int, char**)>("SetupChildProcess", &error);
    state.library = std::move(library);
    state.loaded = true;
}

}  // namespace

void vqBrowserModule::Load() {
    Module& state = module();
    std::lock_guard<std::mutex> lock(state.opening);
    loadLocked(state);
}

// Opening the library maps and relocates its whole dependency tree, well over a frame's time: done on a
// worker, the UI thread's later Load() finds it ready. Never joined: the process may end meanwhile.
bool vqBrowserModule::LoadInBackground() {
    Module& state = module();
    if (state.loaded)
        return true;
    if (!state.backgroundStarted.exchange(true))
        std::thread([&state] {
            {
                std::lock_guard<std::mutex> lock(state.opening);
                loadLocked(state);
                state.backgroundDone = true;
            }
            // A resting loop would otherwise hand the library its bridge only at its next wake.
            engine::postToUIThread([] {});
        }).detach();
    return state.backgroundDone;
}

void vqBrowserModule::FinishLoading() {
    Module& state = module();
    std::lock_guard<std::mutex> lock(state.opening);
    state.finished = true;
}

bool vqBrowserModule::IsLoaded() {
    Module& state = module();
    std::lock_guard<std::mutex> lock(state.opening);
    return state.library.has_value();
}

vqBrowserModule::GetAppFunction vqBrowserModule::GetApp() {
    return module().getApp;
}

vqBrowserModule::SetupChildProcessFunction vqBrowserModule::SetupChildProcess() {
    return module().setupChildProcess;
}
