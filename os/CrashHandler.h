#pragma once

#include <filesystem>
#include <string>

namespace os {

// Writes a crash report (signal, fault address, backtrace) to a file when the process dies of a fault
// (SIGSEGV, SIGBUS, SIGFPE) or an abort, then lets the process end as it would have without it. The
// handler runs on its own stack, so a stack overflow on the installing thread is reported too.
class CrashHandler {
public:
    static constexpr const char* kDefaultFileName = "CrashDumpFile.dmp";

    // Installs the handler for the process. A relative path is taken from the working folder at the time
    // of the crash; an empty path means kDefaultFileName in the running program's folder. Calling it again
    // changes the path. False with `error` set when the path is too long or a handler cannot be installed.
    static bool install(const std::filesystem::path& reportPath, std::string* error);
    // Also writes a small JSON record of the crash to recordPath: {"time" (Unix seconds), "code" (the
    // signal), "eip" and "esp" (the low 32 bits of the faulting instruction and stack addresses), "stack"
    // (the frames' addresses)}, which the next start reads. An empty path stops it. False when the path
    // is too long.
    static bool setRecordPath(const std::filesystem::path& recordPath, std::string* error);
};

}  // namespace os
