#pragma once

#include "os/AppRegistry.h"

#include <filesystem>
#include <string>
#include <vector>

// Starts the companion programs of the platform's family from their URIs: the URI's package must be one of
// a fixed list of known programs, recorded as installed with a folder ("Path"); its "class" parameter names
// the program file inside that folder. Nothing else is ever started.
class vqCompanionLauncher {
public:
    struct Command {
        std::filesystem::path program;
        std::vector<std::string> args;  // "launch=" and the URI's address, then each other "name=value"
    };

    explicit vqCompanionLauncher(os::AppRegistry registry = os::AppRegistry())
        : m_registry(std::move(registry)) {}

    // The command that starts the URI's program; false when the URI names no known installed program.
    bool BuildCommand(const std::string& uri, Command* command) const;
    // Starts it without a shell; false when it was refused or could not be started.
    bool Launch(const std::string& uri) const;
    // The recorded version of the URI's program: -1 when it is not recorded with a version, a folder and a
    // program file, the version as recorded when it is below 1, 0 when the program file is missing.
    int InstalledVersion(const std::string& uri) const;

private:
    os::AppRegistry m_registry;
};
