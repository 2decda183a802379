#pragma once

#include "os/AppRegistry.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// Starts the companion programs of the platform's family from their URIs: the URI's package must be one of
// a fixed list of the family's programs, or the package of an app of the user's list, and be recorded as
// installed with a folder ("Path"); its "class" parameter names the program file inside that folder (in its
// "game" folder for the game engine's scheme). Nothing else is ever started, and never through a shell.
class vqCompanionLauncher {
public:
    struct Command {
        std::filesystem::path program;
        std::vector<std::string> args;  // "launch=" and the URI's address, then each other "name=value"
        // The login token (VQ_TOKEN) and the game engine's cookie made of it (VQ_COOKIE): in the
        // environment, since every local user can read a command line.
        std::vector<std::string> environment;
        std::string package;
    };

    explicit vqCompanionLauncher(os::AppRegistry registry = os::AppRegistry(),
                                 std::filesystem::path instanceFolder = DefaultInstanceFolder())
        : m_registry(std::move(registry)), m_instanceFolder(std::move(instanceFolder)) {}
    // Where the family's programs hold their single-instance locks.
    static std::filesystem::path DefaultInstanceFolder();

    // The command that starts the URI's program; false when the URI names no known installed program.
    bool BuildCommand(const std::string& uri, Command* command) const;
    // Brings the program forward when it already runs (its package's single-instance lock is held), else
    // starts it; false when it was refused or could not be started.
    bool Launch(const std::string& uri) const;
    // The recorded version of the URI's program: -1 when it is not recorded with a version, a folder and a
    // program file, the version as recorded when it is below 1, 0 when the program file is missing.
    int InstalledVersion(const std::string& uri) const;

private:
    os::AppRegistry m_registry;
    std::filesystem::path m_instanceFolder;
};
