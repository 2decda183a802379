#pragma once

#include "engine/core/CCObject.h"

#include <string>

class CDownloadTask;
class CReturnBuf;

// What asked for a native download: told how it ended.
class vqNativeDownloadReceiver : public cocos2d::CCObject {
public:
    enum Result { kDownloaded = 0, kFailed = 1, kCancelled = 2 };
    virtual void OnNativeDownloadResult(int result, int userData) = 0;
};

// Downloads one file while the platform shows a native box with its percent and a cancel button, and
// tells the receiver how it ended. It keeps itself alive while the box is open. UI thread only.
class vqNativeDownloadFile : public cocos2d::CCObject {
public:
    static constexpr int kReturnBufType = 22;
    static constexpr int kCancelButton = 101;

    ~vqNativeDownloadFile() override;

    bool Prepare(const std::string& url, vqNativeDownloadReceiver* receiver);
    // Shows the box (the standard text when text is empty) and starts the download; false when no task
    // was prepared, a box is already shown or the platform cannot show one.
    bool ShowAndStart(const std::string& text);
    void Stop();

    int GetBoxId() const { return m_nBoxId; }

private:
    bool OnTaskEvent(int id, void* p1, void* p2, void* userData);
    void OnBoxAnswer(int code, int extra, CReturnBuf* buf);
    void Report(int result);
    // Ends the download and lets go of the reference the open box held.
    void Finish();

    std::string m_strUrl;
    CDownloadTask* m_pTask = nullptr;
    int m_nBoxId = -1;
    vqNativeDownloadReceiver* m_pReceiver = nullptr;  // retained
    bool m_bSelfHeld = false;
};
