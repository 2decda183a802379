#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vqJSGifObject;

// The pages' GIF pictures of the process. A page names its pictures by their ids and reaches only those
// its own web view opened; the registry closes a web view's pictures (and deletes their frame folders)
// when it goes. UI thread.
class vqJSGifObjectManager {
public:
    vqJSGifObjectManager() = default;
    vqJSGifObjectManager(const vqJSGifObjectManager&) = delete;
    vqJSGifObjectManager& operator=(const vqJSGifObjectManager&) = delete;

    // The new picture's id; it reports to the callback from now on.
    std::string Open(int64_t browserId, const std::string& resource, const std::string& callback);
    // Null unless the web view opened a picture of that id.
    vqJSGifObject* Find(int64_t browserId, const std::string& id) const;
    // Reports "close" to the page, then lets the picture go.
    void Close(int64_t browserId, const std::string& id);
    // Without reports; browser id 0: every picture.
    void CloseAllOf(int64_t browserId);

private:
    std::vector<vqJSGifObject*> m_objects;  // each retained
};

// Made on first use.
vqJSGifObjectManager* GetJSGifObjectManager();
