/*
 * Answers the contacts' service calls by forwarding them to the scene classes, so other features
 * need not know those classes. Most calls make a new scene, while RefreshNewFriends and
 * OpenGroupEntry work on the contact list that is current at that moment and have a fallback for
 * when there is none.
 */
#include "features/contacts/vqContactsFeature.h"

#include "app/public/vqAppEntry.h"
#include "features/contacts/find/vqFriendSearchScene.h"
#include "features/contacts/groups/vqFriendGroupInfoMiniScene.h"
#include "features/contacts/groups/vqFriendGroupQRScene.h"
#include "features/contacts/members/vqFriendGroupAllMemScene.h"
#include "features/contacts/picker/vqFriendSelectUserScene.h"
#include "features/contacts/vqFriendListScene.h"

#include <algorithm>
#include <utility>

cocos2d::CCScene* vqContactsFeature::CreateContactListScene() {
    return vqFriendListScene::scene();
}

void vqContactsFeature::RefreshNewFriends() {
    // Without a current contact list there is nothing on screen to update, so the call does
    // nothing.
    if (vqFriendListScene* list = vqFriendListScene::Current())
        list->RefreshNewFriends();
}

cocos2d::CCScene* vqContactsFeature::CreateGroupInfoMiniScene(const vqGroupSearchRecord& record) {
    return vqFriendGroupInfoMiniScene::SceneFor(record);
}

cocos2d::CCScene* vqContactsFeature::CreateGroupQRScene(int zoneId) {
    return vqFriendGroupQRScene::SceneFor(zoneId);
}

cocos2d::CCScene* vqContactsFeature::CreateFriendSearchScene() {
    return vqFriendSearchScene::scene();
}

// Minus the zone id opens the page for the members' card names.
cocos2d::CCScene* vqContactsFeature::CreateGroupAllMemScene(int zoneId) {
    return vqFriendGroupAllMemScene::SceneFor(zoneId);
}

cocos2d::CCScene* vqContactsFeature::CreateFriendSelectUserScene(std::function<void(int)> onCreated) {
    // Takes the same path as CreateFriendSelectUserSceneWith, with 0 in place of a member id.
    return vqFriendSelectUserScene::SceneForNewGroup(0, std::move(onCreated));
}

cocos2d::CCScene* vqContactsFeature::CreateFriendSelectUserSceneWith(int memberId,
                                                                     std::function<void(int)> onCreated) {
    return vqFriendSelectUserScene::SceneForNewGroup(memberId, std::move(onCreated));
}

cocos2d::CCScene* vqContactsFeature::OpenGroupEntry(const vqAppEntry& entry) {
    vqFriendListScene* list = vqFriendListScene::Current();
    // The size test must come before the reads below, which index up to 3 unchecked. An entry of
    // another name, a short one or one arriving without a contact list gets the placeholder scene.
    if (entry.entry != "vqFriendListScene::OpenGroup" || !list || entry.numbers.size() < 4)
        return vqAppEntryFactories::CreatePlaceholder(entry);
    // Negative values become 0: the numbers {1234, -1, 301, 4} lead to OpenGroup(1234, 0, 301, 4).
    auto number = [&entry](size_t index) { return std::max(0, entry.numbers[index]); };
    return list->OpenGroup(number(0), number(1), number(2), number(3));
}
