#pragma once

#include "app/vqShellServices.h"
#include "runtime/vqGlobalParams.h"

#include <string>
#include <vector>

namespace vqtest {

// Stands in for the shell: records what the launch modes ask of it.
class RecordingShell : public vqShellServices {
public:
    bool RunURI(const char* uri) override {
        uris.emplace_back(uri);
        return true;
    }
    void LaunchTeachTool() override {
        ++teachTools;
        itemUriAtTeachTool = GetGlobalParam("special_item_uri")
                                 ? static_cast<const char*>(GetGlobalParam("special_item_uri"))
                                 : "";
    }
    void OpenBoardHome() override { ++boardHomes; }
    bool ShowHomePage() override {
        ++homePages;
        return true;
    }
    void PrepareShellData() override { ++prepared; }
    void OpenSessionConnections() override { ++opened; }
    void CloseSessionConnections() override { ++closed; }
    void ResetShellSession() override { ++resets; }

    std::vector<std::string> uris;
    int teachTools = 0;
    std::string itemUriAtTeachTool;
    int boardHomes = 0;
    int homePages = 0;
    int prepared = 0;
    int opened = 0;
    int closed = 0;
    int resets = 0;
};

}  // namespace vqtest
