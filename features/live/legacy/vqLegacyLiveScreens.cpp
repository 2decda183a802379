/*
 * Keeps one factory per lesson screen, so that the home and cells can open screens without knowing
 * the classes behind them. A screen is registered with the setter, and later Create or Push looks
 * it up by its enum value. Push goes through Create, so the message about a missing screen is
 * shown once, in one place.
 */
#include "features/live/legacy/vqLegacyLiveScreens.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"

#include <array>

namespace {

// The table is built on first use, so a factory may be registered during static initialisation of
// another source file. Its size must match the number of enum values, because they index it
// directly.
std::array<vqLegacyLiveScreenFactory, 3>& Factories() {
    static std::array<vqLegacyLiveScreenFactory, 3> factories;
    return factories;
}

}  // namespace

void SetLegacyLiveScreenFactory(vqLegacyLiveScreen screen, vqLegacyLiveScreenFactory factory) {
    Factories()[static_cast<size_t>(screen)] = std::move(factory);
}

bool HasLegacyLiveScreen(vqLegacyLiveScreen screen) {
    return static_cast<bool>(Factories()[static_cast<size_t>(screen)]);
}

cocos2d::CCScene* CreateLegacyLiveScreen(vqLegacyLiveScreen screen, vqLiveData* hub, vqLiveItemInfo* record,
                                         int mode) {
    const vqLegacyLiveScreenFactory& factory = Factories()[static_cast<size_t>(screen)];
    // An unset factory and a factory that returns null end the same way: the user gets the message
    // and the caller gets null.
    cocos2d::CCScene* scene = factory ? factory(hub, record, mode) : nullptr;
    if (!scene)
        GetDialogServices().ShowMsgBox("@msg_livevideo_screen_missing", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
    return scene;
}

bool PushLegacyLiveScreen(vqLegacyLiveScreen screen, vqLiveData* hub, vqLiveItemInfo* record, int mode) {
    cocos2d::CCScene* scene = CreateLegacyLiveScreen(screen, hub, record, mode);
    if (scene)
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return scene != nullptr;
}
