#include "features/contacts/person/vqPersonPageProvider.h"

#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/contacts/person/vqFriendNewPersonInfoScene.h"

bool vqPersonPageProvider::OpenPersonInfo(int userId) {
    cocos2d::CCScene* scene = userId != 0 ? vqFriendNewPersonInfoScene::SceneFor(userId) : nullptr;
    if (!scene)
        return false;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

cocos2d::CCScene* vqPersonPageProvider::PersonPageEntry(const vqAppEntry& entry) {
    if (entry.numbers.empty() || entry.numbers[0] == 0)
        return nullptr;
    return vqFriendNewPersonInfoScene::SceneFor(entry.numbers[0]);
}
