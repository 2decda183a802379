#pragma once

#include <string>
#include <vector>

namespace os {

// The desktop's file manager, as far as programs may ask it to show things.
class FileManager {
public:
    virtual ~FileManager() = default;
    // Opens a window on the folders of the files ("file://" URIs) with the files selected; false when no
    // file manager answered.
    virtual bool showItems(const std::vector<std::string>& uris) = 0;
};

}  // namespace os
