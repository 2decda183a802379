/*
 * Owns the list of open GIF pictures and holds one reference to each, taken by new in Open and
 * given back by release in the closing methods.
 */
#include "browser/modules/vqJSGifObjectManager.h"

#include "browser/modules/vqJSGifObject.h"

std::string vqJSGifObjectManager::Open(int64_t browserId, const std::string& resource, const std::string& callback) {
    auto* object = new vqJSGifObject();
    // Listed before it opens, so the picture can already be found by its id if Open reports at
    // once.
    m_objects.push_back(object);
    object->Open(browserId, resource, callback);
    return object->GetId();
}

vqJSGifObject* vqJSGifObjectManager::Find(int64_t browserId, const std::string& id) const {
    for (vqJSGifObject* object : m_objects) {
        if (browserId != 0 && object->GetId() == id && object->GetBrowserId() == browserId) {
            return object;
        }
    }
    return nullptr;
}

void vqJSGifObjectManager::Close(int64_t browserId, const std::string& id) {
    vqJSGifObject* object = Find(browserId, id);
    if (!object) {
        return;
    }
    // Off the list before the report, so nothing that runs during it can find the picture again.
    std::erase(m_objects, object);
    object->Close(true);
    object->release();
}

void vqJSGifObjectManager::CloseAllOf(int64_t browserId) {
    std::vector<vqJSGifObject*> closing;
    std::erase_if(m_objects, [&](vqJSGifObject* object) {
        if (browserId != 0 && object->GetBrowserId() != browserId) {
            return false;
        }
        closing.push_back(object);
        return true;
    });
    // Closed only after the sweep, so nothing Close sets off meets m_objects half erased.
    for (vqJSGifObject* object : closing) {
        object->Close(false);
        object->release();
    }
}

vqJSGifObjectManager* GetJSGifObjectManager() {
    static vqJSGifObjectManager manager;
    return &manager;
}
