#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>

class CUploadTask;
struct vqReturnRecord;

// A channel cover on its way up: the clipped picture is copied into the store of the program's files and
// that copy uploaded; one upload at a time, a new one cancelling the last. Its screen holds it and drops
// it when it goes, so that no report of a task outlives the screen. UI thread only.
class vqNewsCoverUpload : public cocos2d::CCObject {
public:
    // Told true when the cover is up, false (after telling the user) when it could not go.
    using Done = std::function<void(bool uploaded)>;

    static vqNewsCoverUpload* create();
    ~vqNewsCoverUpload() override;

    // Starts the upload of the picture file; false (the user told, nothing reported) when it cannot start.
    bool Start(const std::string& picture, Done done);
    // Cancels a running upload: nothing is reported afterwards.
    void Drop();
    bool IsRunning() const { return m_pTask != nullptr; }
    // The reference the channel keeps for the last upload started.
    const std::string& GetReference() const { return m_strReference; }

    // An animated picture cannot be a cover: true (the user told) when the pick is one.
    static bool RefusedAnimated(const vqReturnRecord& result);
    // The clipped picture saved as a new temporary JPEG; empty when it could not be saved.
    static std::string SaveClipped(void* image);
    static void TellFailed();

private:
    vqNewsCoverUpload() = default;
    bool OnTaskEvent(int id, void* p1, void* task, void* userData);

    CUploadTask* m_pTask = nullptr;  // retained while it runs
    std::string m_strReference;
    Done m_done;
};
