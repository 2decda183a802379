#pragma once

#include "os/FileManager.h"

namespace os {

// The file manager of the session bus: org.freedesktop.FileManager1.ShowItems.
class DBusFileManager : public FileManager {
public:
    bool showItems(const std::vector<std::string>& uris) override;
};

}  // namespace os
