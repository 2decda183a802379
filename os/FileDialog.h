#pragma once

#include <optional>
#include <string>
#include <vector>

namespace os {

// A file or folder dialog of the system, run modally on the UI thread.
class FileDialog {
public:
    enum class Kind { OpenFile, OpenFiles, ChooseFolder, SaveFile };
    struct Filter {
        std::string name;
        // Extensions without the dot ("jpg"), matched ignoring case; none matches every file.
        std::vector<std::string> extensions;
    };
    struct Request {
        Kind kind = Kind::OpenFile;
        std::string title;
        std::vector<Filter> filters;
        // Where the dialog starts; "" leaves it to the system.
        std::string folder;
        // The name a save dialog offers; saving over an existing file is always confirmed first.
        std::string suggestedName;
    };

    virtual ~FileDialog() = default;
    // The chosen paths (as the file system spells them, not necessarily UTF-8); empty when the user
    // cancelled; nullopt when no dialog could be shown.
    virtual std::optional<std::vector<std::string>> run(const Request& request) = 0;
};

}  // namespace os
