#include "features/contacts/vqContactScreens.h"

#include "app/public/vqAppEntry.h"
#include "runtime/vqTextTables.h"

#include <utility>

vqContactScreens& vqContactScreens::Get() {
    static vqContactScreens screens;
    return screens;
}

bool vqContactScreens::PushOrTell(cocos2d::CCScene* scene, const char* titleKey) {
    vqAppEntryFactories::PushOrTell(scene, GetRscString(titleKey, ""));
    return scene != nullptr;
}

vqScopedContactScreens::vqScopedContactScreens(vqContactScreens screens)
    : m_previous(std::exchange(vqContactScreens::Get(), std::move(screens))) {}

vqScopedContactScreens::~vqScopedContactScreens() {
    vqContactScreens::Get() = std::move(m_previous);
}
