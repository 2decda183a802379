#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CAppInfo;
class CDownloadTask;

// Fetches, without a dialog, the packages of the apps the server marks for background download, while the
// client runs. An item that failed stays failed for the session; the tile of an app whose package arrived
// shows a dot.
class vqBackgroundDownloadApp : public cocos2d::CCObject {
public:
    enum State { kWaiting = 0, kInstalled = 1, kDownloading = 2, kDownloaded = 4, kFailed = 5 };

    // What the downloads ask of the client.
    struct Env {
        // The user's app list has come from the server.
        std::function<bool()> isListLoaded;
        std::function<CAppInfo*(int appId)> findApp;
        std::function<int64_t()> now;
        // The installed version of the program a launch URI names; -1 when it is not installed.
        std::function<int(const std::string& launchUri)> installedVersion;
    };

    class vqDownloadAppItem : public cocos2d::CCObject {
    public:
        vqDownloadAppItem(vqBackgroundDownloadApp& owner, CAppInfo* info);
        ~vqDownloadAppItem() override;

        // From waiting or failed; a fourth restart of a failed item is refused.
        bool Start();
        void OnFinished();
        bool OnTaskEvent(int type, void* value, void*, void*);
        void Cancel();

        int m_nAppId;
        std::string m_strPackageRef;
        std::string m_strLaunchURI;
        int m_nState = kWaiting;
        int m_nPercent = 0;
        int64_t m_nFailTime = 0;
        int m_nRestarts = 0;

    private:
        void ReleaseTask();

        vqBackgroundDownloadApp& m_owner;
        CDownloadTask* m_pTask = nullptr;
    };

    explicit vqBackgroundDownloadApp(Env env);
    ~vqBackgroundDownloadApp() override;

    // One item per app id.
    bool AddApp(CAppInfo* info);
    // Once per frame: starts the waiting items, or marks those whose program is installed already.
    void Update();
    // Cancels every download and forgets the items.
    void Clear();

    vqDownloadAppItem* FindItem(int appId) const;

private:
    // The list is there and the platform reports a usable network.
    bool CanDownload() const;

    Env m_env;
    std::vector<vqDownloadAppItem*> m_items;  // retained
};
