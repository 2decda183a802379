#pragma once

#include "runtime/CBackgroundTask.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqUserLogoServices.h"
#include "testing/FakeApp.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace runtime_test {

namespace fs = std::filesystem;

// The application as the download cache asks it: references "type:id" or paths on the fake server,
// copies kept under the test's home.
class DownloadApp : public vqtest::FakeApp, public vqAppFolderServices, public vqResourcePlaceServices, public vqUserLogoServices, public vqApiServerServices {
public:
    std::string GetUserTmpDir() override { return tmpDir; }
    bool IsDownloadLogEnabled() override { return downloadLog.load(); }
    bool LocateDownload(const std::string& reference, const std::string& folder, int sizeLevel,
                        vqDownloadPlace* place) override {
        if (reference.rfind("http://", 0) == 0) {
            place->type = "http";
            place->url = reference;
            place->remotePath = reference.substr(reference.find('/', 7));
            place->localPath = folder + fs::path(place->remotePath).filename().string();
            return true;
        }
        // As the client's own locator, a reference that climbs out of its folder is refused.
        if (reference.find("..") != std::string::npos)
            return false;
        size_t colon = reference.find(':');
        place->type = colon == std::string::npos ? "imfile" : reference.substr(0, colon);
        std::string id = colon == std::string::npos ? reference : reference.substr(colon + 1);
        if (sizeLevel > 0)
            id.insert(id.rfind('.'), "_" + std::to_string(sizeLevel));
        place->remotePath = "/" + (colon == std::string::npos ? id : place->type + "/" + id);
        place->url = baseUrl + place->remotePath;
        place->localPath = (folder.empty() ? downloadDir : folder) + fs::path(id).filename().string();
        return true;
    }
    std::string GetDefaultLogo(const std::string& type) override {
        return type == "userlogo" ? "DEFAULT-USER-LOGO" : std::string();
    }
    void RequestArchiveRestore(const std::string& file) override {
        std::lock_guard<std::mutex> lock(mutex_);
        restores.push_back(file);
    }
    std::vector<std::string> restoresAsked() {
        std::lock_guard<std::mutex> lock(mutex_);
        return restores;
    }

    std::string baseUrl, tmpDir, downloadDir;
    std::atomic<bool> downloadLog{false};

private:
    std::mutex mutex_;
    std::vector<std::string> restores;
};

// Records a task's states and the progress each came with.
class TaskEvents : public cocos2d::CCObject {
public:
    bool OnTaskEvent(int state, void* progress, void*, void*) {
        events.emplace_back(state, static_cast<int>(reinterpret_cast<intptr_t>(progress)));
        return true;
    }
    int last() const { return events.empty() ? -1 : events.back().first; }
    bool ended() const {
        return last() == CBackgroundTask::kDone || last() == CBackgroundTask::kFailed ||
               last() == CBackgroundTask::kNotAvailableYet;
    }
    std::vector<std::pair<int, int>> events;
};

}  // namespace runtime_test
