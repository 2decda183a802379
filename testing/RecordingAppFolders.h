#pragma once

#include "runtime/vqAppFolderServices.h"

#include <sys/stat.h>

#include <string>
#include <vector>

namespace vqtest {

// The application object's folders, recorded: temporary names are numbered files in a folder of the test,
// and a copy into the download folder answers a fixed resource name.
class RecordingAppFolders : public vqAppFolderServices {
public:
    struct Copy {
        std::string source;
        std::string kind;
        bool sourceExisted;
    };

    explicit RecordingAppFolders(std::string folder) : m_folder(std::move(folder)) {}

    std::string MakeTempName(const char* extension) override {
        return m_folder + "/tmp" + std::to_string(++m_made) + (extension ? extension : "");
    }
    void ReturnTempName(const std::string& name) override { returned.push_back(name); }
    bool DupFileToDownloadDir(const std::string& srcPath, std::string* outName, int* /*ioSize*/,
                              const char* kind, bool /*useGivenName*/) override {
        struct stat info {};
        copies.push_back(
            Copy{srcPath, kind ? kind : "", ::stat(srcPath.c_str(), &info) == 0 && info.st_size > 0});
        if (!copySucceeds)
            return false;
        *outName = resourceName;
        return true;
    }

    std::vector<Copy> copies;
    std::vector<std::string> returned;
    std::string resourceName = "0123abcd.jpg";
    bool copySucceeds = true;

private:
    std::string m_folder;
    int m_made = 0;
};

}  // namespace vqtest
