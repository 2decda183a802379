/*
 * Builds a home tab's root scene: the home page for tab 0, a vqHomeTabPage for other numbers,
 * wrapped by vqWrapLayer.
 */
#include "features/home/vqHomePages.h"

#include "features/home/vqHomePageScene.h"
#include "features/home/vqHomeTabPage.h"
#include "ui/scene/vqLayerScenes.h"

namespace {

constexpr int kHomePageTab = 0;

}  // namespace

cocos2d::CCScene* vqHomePages::CreateTabScene(int tab) {
    if (tab == kHomePageTab)
        return vqWrapLayer(vqHomePageScene::create());
    return vqWrapLayer(vqHomeTabPage::create(tab));
}
