#pragma once

// The embedded browser library, loaded once from the program folder ("VQCefV3.so", else the subfolder
// "libcefv3/") and kept for the life of the process. It is accepted only when its "_GetVersion" answers 1.
namespace vqBrowserModule {

using GetAppFunction = void* (*)();
using SetupChildProcessFunction = int (*)(int argc, char** argv);

// Idempotent; a library that is missing or refused is tried again on the next call.
void Load();
// Starts, on the first call, opening the library on a worker thread; true once that has ended (loaded or
// not) or the library is loaded. Load() then waits for nothing.
bool LoadInBackground();
// At the program's end: waits for an opening under way on the worker and lets none start after, so the
// process never ends while the loader is mapping the library (its runtime's start-up would run again
// after the process's own clean-up).
void FinishLoading();
bool IsLoaded();
// Null when the library is not loaded or lacks the entry.
GetAppFunction GetApp();
SetupChildProcessFunction SetupChildProcess();

}  // namespace vqBrowserModule
