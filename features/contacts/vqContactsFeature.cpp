#include "features/contacts/vqContactsFeature.h"

#include "app/public/vqAppEntry.h"
#include "features/contacts/groups/vqFriendGroupQRScene.h"
#include "features/contacts/vqFriendListScene.h"

#include <algorithm>

cocos2d::CCScene* vqContactsFeature::CreateContactListScene() {
    return vqFriendListScene::scene();
}

void vqContactsFeature::RefreshNewFriends() {
    if (vqFriendListScene* list = vqFriendListScene::Current())
        list->RefreshNewFriends();
}

cocos2d::CCScene* vqContactsFeature::CreateGroupQRScene(int zoneId) {
    return vqFriendGroupQRScene::SceneFor(zoneId);
}

cocos2d::CCScene* vqContactsFeature::OpenGroupEntry(const vqAppEntry& entry) {
    vqFriendListScene* list = vqFriendListScene::Current();
    if (entry.entry != "vqFriendListScene::OpenGroup" || !list || entry.numbers.size() < 4)
        return vqAppEntryFactories::CreatePlaceholder(entry);
    auto number = [&entry](size_t index) { return std::max(0, entry.numbers[index]); };
    return list->OpenGroup(number(0), number(1), number(2), number(3));
}
