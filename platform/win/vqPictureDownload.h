#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>

class CDownloadTask;

// A picture that a server reference names, fetched in the background into its cache file; the listener
// hears the local path on the UI thread once it is there (not when it cannot be fetched). UI thread.
class vqPictureDownload : public cocos2d::CCObject {
public:
    using Done = std::function<void(const std::string& path)>;

    // Autoreleased; null when no transfer could start.
    static vqPictureDownload* Start(const std::string& reference, Done done);
    ~vqPictureDownload() override;

    // The listener is not called any more and the transfer stops.
    void Cancel();

private:
    vqPictureDownload() = default;
    bool OnTask(int state, void* progress, void* task, void* userData);

    CDownloadTask* m_pTask = nullptr;  // retained
    Done m_done;
};
