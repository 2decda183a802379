#pragma once

#include "base/vqJson.h"
#include "testing/ScopedService.h"
#include "ui/common/vqSettingsDocumentServices.h"

#include <algorithm>

namespace vqtest {

// The shared settings document (none while not loaded) and the user's as the test holds it, their saves
// counted, and the picture-size settings: a picture is reduced while the side that shrinkSide names is above
// imageLimit.
class FakeSettingsDocuments : public vqSettingsDocumentServices {
public:
    enum class Side { None, Longer, Shorter };

    vqJson* GetSettingsDocument() override { return loaded ? &settings : nullptr; }
    bool SaveSettingsDocument() override {
        ++saves;
        return true;
    }
    vqJson* GetUserSettingsDocument() override { return userSettings; }
    bool SaveUserSettingsDocument() override {
        ++userSaves;
        return true;
    }
    bool NeedsImageShrink(int width, int height) override {
        return shrinkSide != Side::None && imageLimit < sideOf(width, height);
    }
    float GetImageShrinkScale(int width, int height) override {
        return static_cast<float>(imageLimit) / sideOf(width, height);
    }
    int GetImageLimit() override { return imageLimit; }

    vqJson settings;
    bool loaded = true;
    vqJson* userSettings = nullptr;  // the test's
    int saves = 0;
    int userSaves = 0;
    int imageLimit = 1920;
    Side shrinkSide = Side::None;

private:
    int sideOf(int width, int height) const {
        return shrinkSide == Side::Longer ? std::max(width, height) : std::min(width, height);
    }

    ScopedService<vqSettingsDocumentServices> registration_{this};
};

}  // namespace vqtest
