#pragma once

#include "os/Process.h"

#include <string>
#include <vector>

namespace vqtest {

// Runs the ffmpeg program to completion, overwriting its outputs; true when it exited with 0. It never reads
// the caller's standard input, where it would take typed text or a pipe's bytes as its key commands.
inline bool RunFfmpeg(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"-nostdin", "-hide_banner", "-loglevel", "error", "-y"};
    all.insert(all.end(), args.begin(), args.end());
    std::string error;
    pid_t child = os::Process::spawn("ffmpeg", all, &error);
    return child > 0 && os::Process::waitForExitStatus(child) == 0;
}

}  // namespace vqtest
