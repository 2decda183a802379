#pragma once

#include "app/public/vqLegacyLiveListServices.h"

// The first design's lesson list embedded in another feature's layout (a channel's list by its app id,
// sub tag and mode).
class vqLegacyLiveList : public vqLegacyLiveListServices {
public:
    bool EmbedLiveList(CLCLayout* layout, int appId, int subtag, int type) override;
};
