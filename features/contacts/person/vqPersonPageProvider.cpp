/*
 * Makes the person page and the zone information page. The two Open methods push the scene and
 * answer whether one was opened, while PersonPageEntry hands the scene to its caller without
 * pushing it.
 */
#include "features/contacts/person/vqPersonPageProvider.h"

#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "app/public/vqSessionDataServices.h"
#include "features/contacts/groups/vqFriendGroupInfoScene.h"
#include "features/contacts/person/vqFriendNewPersonInfoScene.h"

bool vqPersonPageProvider::OpenPersonInfo(int userId) {
    // An id of 0 counts as no user, so no scene is made and the stack stays as it is.
    cocos2d::CCScene* scene = userId != 0 ? vqFriendNewPersonInfoScene::SceneFor(userId) : nullptr;
    if (!scene)
        return false;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

bool vqPersonPageProvider::OpenGroupInfo(int groupId) {
    // The page is of the user's own zones only.
    if (!GetSessionDataServices().FindZone(groupId))
        return false;
    cocos2d::CCScene* scene = vqFriendGroupInfoScene::SceneFor(groupId);
    if (!scene)
        return false;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

cocos2d::CCScene* vqPersonPageProvider::PersonPageEntry(const vqAppEntry& entry) {
    // The empty test comes first, as numbers[0] may not be read from an empty list.
    if (entry.numbers.empty() || entry.numbers[0] == 0)
        return nullptr;
    return vqFriendNewPersonInfoScene::SceneFor(entry.numbers[0]);
}
