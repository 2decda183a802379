#include "features/bookmall/home/vqBookMallTabScenes.h"

#include "features/bookmall/home/vqBookMallHomeScene.h"
#include "features/bookmall/home/vqBookMallTabHost.h"

namespace vqBookMallTabScenes {

cocos2d::CCScene* Make(int index, vqBookMallTabHost*) {
    if (index == vqBookMallTabHost::kHome)
        return vqBookMallHomeScene::sceneForTab(nullptr);
    return nullptr;
}

}  // namespace vqBookMallTabScenes
