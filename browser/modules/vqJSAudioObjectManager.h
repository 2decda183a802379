#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vqJSAudioObject;

// The pages' sounds of the process. A page names its sounds by their ids and reaches only the sounds its
// own web view opened; the registry closes a web view's sounds with it, pauses them while it is hidden
// and resumes those it paused when it is shown again (browser id 0: every sound, when the application goes
// to the background and comes back). UI thread.
class vqJSAudioObjectManager {
public:
    vqJSAudioObjectManager() = default;
    vqJSAudioObjectManager(const vqJSAudioObjectManager&) = delete;
    vqJSAudioObjectManager& operator=(const vqJSAudioObjectManager&) = delete;

    // The new sound's id; it reports to the callback from now on.
    std::string Open(int64_t browserId, const std::string& resource, const std::string& callback);
    // Null unless the web view opened a live sound of that id.
    vqJSAudioObject* Find(int64_t browserId, const std::string& id) const;
    void Close(int64_t browserId, const std::string& id);
    void Pause(int64_t browserId, const std::string& id);
    void Resume(int64_t browserId, const std::string& id);
    void SetPos(int64_t browserId, const std::string& id, int milliseconds);

    void CloseAllOf(int64_t browserId);
    void PauseAllOf(int64_t browserId);
    void ResumeAllOf(int64_t browserId);

private:
    std::vector<vqJSAudioObject*> m_objects;  // each retained
};

// Made on first use.
vqJSAudioObjectManager* GetJSAudioObjectManager();
