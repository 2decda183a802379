#pragma once

#include "tools/demo-server/DemoDatabase.h"

#include <filesystem>
#include <string>
#include <vector>

namespace demo {

// Points a client's data root at the demo platform: the server entries, the key-value sign and the SMS
// signing prefix in the settings document of each program's data folder, and the local server-table
// override that the client merges into every table it receives. Other members of an existing settings
// document stay.
class DemoClientHome {
public:
    // The data folders of the student and the parent client.
    static const std::vector<std::string>& ProgramDataFolders();

    // imServer: "host:port" of the IM server; empty leaves the entry as it is.
    static bool Write(const std::filesystem::path& dataRoot, const std::vector<std::string>& dataFolders,
                      const std::string& baseUrl, DemoDatabase& db, std::string* error,
                      const std::string& imServer = std::string());
};

}  // namespace demo
