#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>

class CUploadTask;
class vqClassShowAttendance;

// Uploads the photos of the attendance records the platform took, one at a time. A photo's cached copy
// is deleted only once the photo is stored; a failed upload is tried again at a later call, a photo that
// is missing or keeps failing is given up. UI thread.
class vqClassShowPhotoUploads : public cocos2d::CCObject {
public:
    // The upload kind of the board's home page.
    static constexpr int kAppId = 1222;

    // changed: the photos waiting changed and want saving.
    static vqClassShowPhotoUploads* create(vqClassShowAttendance* queue, std::function<void()> changed);
    ~vqClassShowPhotoUploads() override;

    // Starts the next photo's upload unless one is running.
    void Pump();
    bool IsUploading() const { return m_pTask != nullptr; }
    // The owner is going: a running upload is cancelled and nothing more is reported.
    void Stop();

private:
    vqClassShowPhotoUploads(vqClassShowAttendance* queue, std::function<void()> changed)
        : m_pQueue(queue), m_changed(std::move(changed)) {}
    bool OnTaskEvent(int state, void* progress, void* task, void* userData);
    void End(bool stored);

    vqClassShowAttendance* m_pQueue;  // not owned
    std::function<void()> m_changed;
    CUploadTask* m_pTask = nullptr;  // retained while it runs
    std::string m_strImage;
};
