#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The command line of a start-with-the-session entry as a program and its arguments: words split at
// spaces, a double-quoted word kept whole (a backslash takes the next character as it is).
struct vqAutoStartCommand {
    std::filesystem::path program;
    std::vector<std::string> args;

    // False for an empty command line or an unclosed quote.
    static bool Parse(const std::string& commandLine, vqAutoStartCommand* out);
    // The user's autostart folder, or the system's: the first folder of $XDG_CONFIG_DIRS, else /etc/xdg.
    static std::filesystem::path Folder(bool machineWide);
};
