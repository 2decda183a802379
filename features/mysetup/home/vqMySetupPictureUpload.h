#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>

class CUploadTask;

// One banner picture on its way to the platform's store: a cropped picture saved as a JPEG, a file copied
// into the download folder as an "imfile" upload, and the upload of that copy with the waiting box shown.
// The owner hears the end once, after the waiting box went; a running upload is cancelled when the
// object goes.
class vqMySetupPictureUpload : public cocos2d::CCObject {
public:
    using Done = std::function<void(bool uploaded)>;

    static vqMySetupPictureUpload* create(int appId, Done done);
    ~vqMySetupPictureUpload() override;

    // The cropped picture as a temporary JPEG file; empty when it could not be written.
    static std::string SaveCropped(void* image);
    // The upload name of the file's copy in the download folder; empty when it could not be copied.
    static std::string CopyForUpload(const std::string& path);
    // Uploads the copy of that name; false when it could not start (the owner hears nothing then).
    bool Start(const std::string& reference);
    bool IsRunning() const { return m_pTask != nullptr; }
    void Cancel();

private:
    vqMySetupPictureUpload() = default;
    bool onTaskEvent(int id, void* p1, void* task, void* userData);

    int m_nAppId = 0;
    Done m_done;
    CUploadTask* m_pTask = nullptr;  // retained while it runs
};
