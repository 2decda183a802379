/*
 * Maps a tab index to a newly made page, passing the host to the cart and my pages but not to
 * home.
 */
#include "features/bookmall/home/vqBookMallTabScenes.h"

#include "features/bookmall/cart/vqBookMallTrolleyScene.h"
#include "features/bookmall/home/vqBookMallHomeScene.h"
#include "features/bookmall/home/vqBookMallTabHost.h"
#include "features/bookmall/my/vqBookMallMyScene.h"

namespace vqBookMallTabScenes {

cocos2d::CCScene* Make(int index, vqBookMallTabHost* host) {
    if (index == vqBookMallTabHost::kHome)
        return vqBookMallHomeScene::sceneForTab(nullptr);
    if (index == vqBookMallTabHost::kCart)
        return vqBookMallTrolleyScene::sceneForTab(host);
    if (index == vqBookMallTabHost::kMine)
        return vqBookMallMyScene::scene(host);
    // The earnings index ends here too; the host's makeTab turns this null into a message.
    return nullptr;
}

}  // namespace vqBookMallTabScenes
