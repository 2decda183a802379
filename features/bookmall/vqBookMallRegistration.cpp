/*
 * Ties the book mall's entry and two pages of its "my" screen to the lifetime of one object. The
 * constructor registers CreateEntry() for the mall's app id and sets factories for the favourites
 * and footprints pages; the destructor clears those factories.
 */
#include "features/bookmall/vqBookMallRegistration.h"

#include "features/bookmall/favourites/vqBookMallCollectScene.h"
#include "features/bookmall/footprints/vqBookMallFootmarkScene.h"
#include "features/bookmall/home/vqBookMallHomeScene.h"
#include "features/bookmall/my/vqBookMallMyScene.h"

vqBookMallRegistration::vqBookMallRegistration()
    : vqFeatureRegistration("bookmall"), m_mall(vqBookMallHomeScene::kAppId, CreateEntry) {
    vqBookMallMyScene::SetEntryFactory(vqBookMallMyScene::kFavourites, [](vqBookMallTabHost*) {
        vqBookMallCollectScene* favourites = vqBookMallCollectScene::create();
        return favourites ? CEasyScene::SceneHolding(favourites) : nullptr;
    });
    vqBookMallMyScene::SetEntryFactory(vqBookMallMyScene::kFootprints, [](vqBookMallTabHost*) {
        vqBookMallFootmarkScene* footprints = vqBookMallFootmarkScene::create();
        return footprints ? CEasyScene::SceneHolding(footprints) : nullptr;
    });
}

// The factories are set through static calls and would otherwise stay in place after this object
// is gone. The entry itself is held by the member m_mall.
vqBookMallRegistration::~vqBookMallRegistration() {
    vqBookMallMyScene::SetEntryFactory(vqBookMallMyScene::kFavourites, nullptr);
    vqBookMallMyScene::SetEntryFactory(vqBookMallMyScene::kFootprints, nullptr);
}

cocos2d::CCScene* vqBookMallRegistration::CreateEntry(const vqAppEntry& entry) {
    return vqBookMallHomeScene::scene(entry.params);
}
