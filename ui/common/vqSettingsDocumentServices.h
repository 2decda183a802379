#pragma once

#include "runtime/vqServiceSlot.h"

class vqJson;

// The application object's settings documents (the shared one and the signed-in user's) and the picture-size
// settings read from them. UI thread.
class vqSettingsDocumentServices {
public:
    static constexpr const char* kServiceName = "vqSettingsDocumentServices";
    virtual ~vqSettingsDocumentServices() = default;

    // The picture-size settings: whether a picture of this size is to be reduced, and by which factor.
    virtual bool NeedsImageShrink(int /*width*/, int /*height*/) { return false; }
    virtual float GetImageShrinkScale(int /*width*/, int /*height*/) { return 1.0f; }
    // Their maximum picture side.
    virtual int GetImageLimit() { return 1920; }
    // The shared settings document (null until it is loaded) and its saving; the logged-in user's own.
    virtual vqJson* GetSettingsDocument() { return nullptr; }
    virtual bool SaveSettingsDocument() { return false; }
    virtual vqJson* GetUserSettingsDocument() { return nullptr; }
    virtual bool SaveUserSettingsDocument() { return false; }
};

inline vqSettingsDocumentServices& GetSettingsDocumentServices() {
    return vqServiceSlot<vqSettingsDocumentServices>::get();
}
