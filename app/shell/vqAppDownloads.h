#pragma once

#include "app/public/vqShellApp.h"
#include "engine/core/CCObject.h"

#include <functional>
#include <string>
#include <vector>

class CDownloadTask;

// The downloads the user started for apps (a web app's package, a program's installer), each reporting its
// progress to whoever asked; the platform shows the client busy while any runs. UI thread only.
class vqAppDownloads {
public:
    enum State {
        kProgress = vqShellApp::kDownloadProgress,
        kDone = vqShellApp::kDownloadDone,
        kFailed = vqShellApp::kDownloadFailed
    };
    // (state, percent); the percent is -1 on failure and 100 when done.
    using Report = std::function<void(int state, int percent)>;

    vqAppDownloads() = default;
    ~vqAppDownloads();
    vqAppDownloads(const vqAppDownloads&) = delete;
    vqAppDownloads& operator=(const vqAppDownloads&) = delete;

    // target: a resource reference or an address. A file already there reports done at once. False when
    // the download cannot start.
    bool Start(int appId, const std::string& target, Report report);
    // Drops the first download of the app without a report; answers how many remain.
    int Remove(int appId);
    bool IsDownloading(int appId) const;
    size_t Count() const { return m_items.size(); }
    // Where the download of that target lands.
    static std::string LocalPathOf(const std::string& target);

private:
    class Item;
    void Finish(Item* item, int state, int percent);
    void Drop(Item* item);

    std::vector<Item*> m_items;  // retained
};
