/*
 * Holds the one shared table of functions that make contact screens, so callers reach a screen
 * without including its class. Get fills the table on first use, and vqScopedContactScreens swaps
 * its whole content for a while and then puts the old content back.
 */
#include "features/contacts/vqContactScreens.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqOrganizationServices.h"
#include "features/contacts/aides/vqFriendAidesListScene.h"
#include "features/contacts/find/vqFriendSearchScene.h"
#include "features/contacts/groups/vqFriendAddGroupScene.h"
#include "features/contacts/groups/vqFriendGroupListScene.h"
#include "features/contacts/labels/vqFriendLabelListScene.h"
#include "features/contacts/person/vqFriendNewPersonInfoScene.h"
#include "features/contacts/person/vqFriendNickNameEditScene.h"
#include "features/contacts/requests/vqFriendNewFriendListScene.h"
#include "features/contacts/search/vqFriendSearchFriendScene.h"
#include "runtime/vqTextTables.h"

#include <utility>

vqContactScreens& vqContactScreens::Get() {
    static vqContactScreens screens = [] {
        vqContactScreens built;
        built.personPage = &vqFriendNewPersonInfoScene::SceneFor;
        built.remarkEditor = &vqFriendNickNameEditScene::SceneFor;
        built.friendRequests = &vqFriendNewFriendListScene::scene;
        built.contactSearch = &vqFriendSearchFriendScene::scene;
        built.joinGroup = &vqFriendAddGroupScene::SceneFor;
        built.groupList = &vqFriendGroupListScene::SceneFor;
        built.labelList = &vqFriendLabelListScene::scene;
        built.aidesList = &vqFriendAidesListScene::scene;
        built.findUsers = &vqFriendSearchScene::scene;
        // The organisation services are looked up at each call, not when the table is built, so a
        // provider registered later is still found.
        built.organisationHome = [] { return GetOrganizationServices().CreateOrganizationHomeScene(0); };
        return built;
    }();
    return screens;
}

bool vqContactScreens::PushOrTell(cocos2d::CCScene* scene, const char* titleKey) {
    vqAppEntryFactories::PushOrTell(scene, GetRscString(titleKey, ""));
    // A null scene is still passed on above, so that the user gets the message; the result only
    // tells the caller which case it was.
    return scene != nullptr;
}

vqScopedContactScreens::vqScopedContactScreens(vqContactScreens screens)
    : m_previous(std::exchange(vqContactScreens::Get(), std::move(screens))) {}

vqScopedContactScreens::~vqScopedContactScreens() {
    vqContactScreens::Get() = std::move(m_previous);
}
