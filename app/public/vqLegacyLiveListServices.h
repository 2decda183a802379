#pragma once

#include "runtime/vqServiceSlot.h"

class CLCLayout;

// The first design's live-lesson list that other subsystems embed in a layout of theirs. Until the first
// design registers it no list is embedded.
class vqLegacyLiveListServices {
public:
    static constexpr const char* kServiceName = "vqLegacyLiveListServices";
    virtual ~vqLegacyLiveListServices() = default;

    // Fills the layout with the list of the app's lessons of that sub-tag and type; false when it embeds
    // none.
    virtual bool EmbedLiveList(CLCLayout* /*layout*/, int /*appId*/, int /*subtag*/, int /*type*/) {
        return false;
    }
};

inline vqLegacyLiveListServices& GetLegacyLiveListServices() {
    return vqServiceSlot<vqLegacyLiveListServices>::get();
}
