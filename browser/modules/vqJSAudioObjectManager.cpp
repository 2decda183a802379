/*
 * Keeps the list of the pages' open sounds and turns calls from pages and from the application
 * into commands on them. A sound enters the list in Open and leaves it in Close or CloseAllOf,
 * which take it out before they stop and release it. Pausing, resuming and seeking only queue a
 * command, so they take effect on a later tick of the sound.
 */
#include "browser/modules/vqJSAudioObjectManager.h"

#include "browser/modules/vqJSAudioObject.h"

namespace {

// Browser id 0 matches every sound here, whereas Find refuses it: a single sound cannot be reached
// without its web view.
bool ofView(const vqJSAudioObject* object, int64_t browserId) {
    return browserId == 0 || object->GetBrowserId() == browserId;
}

}  // namespace

std::string vqJSAudioObjectManager::Open(int64_t browserId, const std::string& resource,
                                         const std::string& callback) {
    auto* object = new vqJSAudioObject();
    // The reference that came with new becomes the list's own; no retain is needed, and the
    // release on closing gives it back.
    m_objects.push_back(object);
    // May report "loading" or "failed" before the page has the id from this call; the report
    // carries the id as well. A sound that failed stays listed until it is closed.
    object->Open(browserId, resource, callback);
    return object->GetId();
}

vqJSAudioObject* vqJSAudioObjectManager::Find(int64_t browserId, const std::string& id) const {
    for (vqJSAudioObject* object : m_objects) {
        if (object->GetId() == id && object->GetBrowserId() == browserId && browserId != 0) {
            return object;
        }
    }
    return nullptr;
}

void vqJSAudioObjectManager::Close(int64_t browserId, const std::string& id) {
    vqJSAudioObject* object = Find(browserId, id);
    if (!object) {
        return;
    }
    std::erase(m_objects, object);
    // Stop ends the tick and the download even if something else still holds a reference after the
    // release.
    object->Stop();
    object->release();
}

void vqJSAudioObjectManager::Pause(int64_t browserId, const std::string& id) {
    if (vqJSAudioObject* object = Find(browserId, id)) {
        object->AddCommand(vqJSAudioObject::kPause);
    }
}

void vqJSAudioObjectManager::Resume(int64_t browserId, const std::string& id) {
    if (vqJSAudioObject* object = Find(browserId, id)) {
        object->AddCommand(vqJSAudioObject::kResume);
    }
}

void vqJSAudioObjectManager::SetPos(int64_t browserId, const std::string& id, int milliseconds) {
    if (vqJSAudioObject* object = Find(browserId, id)) {
        object->AddCommand(vqJSAudioObject::kSeek, milliseconds);
    }
}

void vqJSAudioObjectManager::CloseAllOf(int64_t browserId) {
    // Collected first and stopped afterwards: Stop reports to the page, which must not happen
    // while the list is being rearranged.
    std::vector<vqJSAudioObject*> closing;
    std::erase_if(m_objects, [&](vqJSAudioObject* object) {
        if (!ofView(object, browserId)) {
            return false;
        }
        closing.push_back(object);
        return true;
    });
    for (vqJSAudioObject* object : closing) {
        object->Stop();
        object->release();
    }
}

void vqJSAudioObjectManager::PauseAllOf(int64_t browserId) {
    for (vqJSAudioObject* object : m_objects) {
        // A sound the page paused itself is not marked, so ResumeAllOf leaves it paused.
        if (ofView(object, browserId) && object->IsStarted() && !object->IsPaused()) {
            object->SetPausedBySystem(true);
            object->AddCommand(vqJSAudioObject::kPause);
        }
    }
}

void vqJSAudioObjectManager::ResumeAllOf(int64_t browserId) {
    for (vqJSAudioObject* object : m_objects) {
        if (!ofView(object, browserId)) {
            continue;
        }
        // Also a pause that has not been carried out yet: the resume follows it in the queue.
        if (object->IsPausedBySystem()) {
            object->AddCommand(vqJSAudioObject::kResume);
        }
        object->SetPausedBySystem(false);
    }
}

vqJSAudioObjectManager* GetJSAudioObjectManager() {
    static vqJSAudioObjectManager manager;
    return &manager;
}
