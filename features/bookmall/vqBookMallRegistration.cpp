#include "features/bookmall/vqBookMallRegistration.h"

#include "features/bookmall/home/vqBookMallHomeScene.h"

vqBookMallRegistration::vqBookMallRegistration()
    : vqFeatureRegistration("bookmall"), m_mall(vqBookMallHomeScene::kAppId, CreateEntry) {}

cocos2d::CCScene* vqBookMallRegistration::CreateEntry(const vqAppEntry& entry) {
    return vqBookMallHomeScene::scene(entry.params);
}
