#pragma once

#include <functional>

class AppDelegateBase;

// What a client program's entry needs from the program itself.
struct vqProgramEntry {
    // The single-instance name ("/killself" asks the client of this name to quit).
    const char* appIdentifier = "";
    // Builds the program's application object.
    std::function<AppDelegateBase*()> makeApp;
    // Installs the program's window as the engine view (headless when it cannot).
    std::function<void()> installWindow;
};

// The entry point of a client program: a browser child process hands over to the browser library;
// otherwise the switches are applied ("/processID:N" waits up to 4000 ms for that process, "/killself"
// closes the running client, "/opengl" has nothing to do here), the rest becomes the launch text and the
// application object runs the main loop. Returns the process exit code.
int vqRunClientProgram(int argc, char** argv, const vqProgramEntry& entry);
