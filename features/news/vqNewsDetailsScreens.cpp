/*
 * Creates the news scenes on behalf of other screens by forwarding to the scene classes. For
 * details it first makes an empty scene, then finds the screen object inside it and hands over the
 * link or the article before the caller gets the scene.
 */
#include "features/news/vqNewsDetailsScreens.h"

#include "engine/core/CCScene.h"
#include "features/news/vqNewsVqzoDetailsScene.h"
#include "features/news/vqNewsVqzoEditScene.h"
#include "features/news/vqNewsVqzoMyScene.h"

using namespace cocos2d;

namespace {

// The screen hangs on the scene as its user object; null when there is no scene or the object is
// of another type.
vqNewsVqzoDetailsScene* ScreenOf(CCScene* scene) {
    return scene ? dynamic_cast<vqNewsVqzoDetailsScene*>(scene->getUserObject()) : nullptr;
}

}  // namespace

CCScene* vqNewsDetailsScreens::CreateDetailsFromLink(const CURI* params) {
    CCScene* scene = vqNewsVqzoDetailsScene::scene(nullptr);
    if (vqNewsVqzoDetailsScene* screen = ScreenOf(scene))
        screen->SetFromURI(params);
    // The scene is returned even when no screen was found in it, then without content; null only
    // if creation gave null.
    return scene;
}

CCScene* vqNewsDetailsScreens::CreateDetailsToRead(const vqNewsArticle& article) {
    CCScene* scene = vqNewsVqzoDetailsScene::scene(nullptr);
    if (vqNewsVqzoDetailsScene* screen = ScreenOf(scene))
        screen->SetArticle(article, vqNewsVqzoDetailsScene::kReading, nullptr);
    return scene;
}

bool vqNewsDetailsScreens::ShareArticle(const vqNewsArticle& article) {
    return vqNewsVqzoDetailsScene::ShareArticle(article);
}

CCScene* vqNewsDetailsScreens::CreateEditor(const vqNewsArticle* articleOrNull, int mode) {
    return vqNewsVqzoEditScene::sceneFor(articleOrNull, mode);
}

CCScene* vqNewsDetailsScreens::CreateMyPage(int pageMode) {
    return vqNewsVqzoMyScene::scene(pageMode);
}
