/*
 * Keeps one replaceable factory per lesson screen and opens screens through them, so callers need
 * not know the screen classes. A factory has to be set before its screen is asked for; otherwise
 * the user gets a message and the caller null or false.
 */
#include "features/live/vqLiveScreens.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"

#include <array>

namespace vqLiveVideoV2 {
namespace {

// Built on first use, so a factory may be set even during static initialisation. The size must
// cover every vqLiveScreen value, as the enum is the index.
std::array<vqLiveScreenFactory, 4>& Factories() {
    static std::array<vqLiveScreenFactory, 4> factories;
    return factories;
}

}  // namespace

void SetLiveScreenFactory(vqLiveScreen screen, vqLiveScreenFactory factory) {
    Factories()[static_cast<size_t>(screen)] = std::move(factory);
}

bool HasLiveScreen(vqLiveScreen screen) {
    return static_cast<bool>(Factories()[static_cast<size_t>(screen)]);
}

cocos2d::CCScene* CreateLiveScreen(vqLiveScreen screen, vqLiveData* hub, vqLiveItemInfo* record, int mode) {
    const vqLiveScreenFactory& factory = Factories()[static_cast<size_t>(screen)];
    // A factory that itself returns null ends in the same message as one that was not set.
    cocos2d::CCScene* scene = factory ? factory(hub, record, mode) : nullptr;
    if (!scene)
        GetDialogServices().ShowMsgBox("@msg_livevideo_screen_missing", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
    return scene;
}

bool PushLiveScreen(vqLiveScreen screen, vqLiveData* hub, vqLiveItemInfo* record, int mode) {
    cocos2d::CCScene* scene = CreateLiveScreen(screen, hub, record, mode);
    if (scene)
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return scene != nullptr;
}

}  // namespace vqLiveVideoV2
