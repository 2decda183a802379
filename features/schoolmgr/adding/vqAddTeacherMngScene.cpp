/*
 * Offers two buttons that share one click handler, told apart by a value stored as user data. The
 * online choice opens the number search with the record in pageData, and the import choice only
 * shows a message.
 */
#include "features/schoolmgr/adding/vqAddTeacherMngScene.h"

#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/schoolmgr/adding/vqOnlineAddTeacherScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr intptr_t kOnline = 0;
constexpr intptr_t kImport = 1;

}  // namespace

// Calls autorelease only after init() succeeds; until then the page is owned here and can be
// deleted directly. The opener has not set pageData yet, so init() must not use it.
vqAddTeacherMngScene* vqAddTeacherMngScene::create() {
    auto* page = new vqAddTeacherMngScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool vqAddTeacherMngScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* back = FindChildAs<CLCButton>(root, "Button_back");
    auto* online = FindChildAs<CLCButton>(root, "Button_24");
    auto* import = FindChildAs<CLCButton>(root, "Button_24_0");
    if (!back || !online || !import)
        return false;
    BindPopSceneOnClick(back);
    // The choice travels as a pointer-sized number, 0 for online and 1 for import, and onChoice
    // casts it back.
    online->event.SetHandler(this, event_selector(vqAddTeacherMngScene::onChoice), reinterpret_cast<void*>(kOnline));
    import->event.SetHandler(this, event_selector(vqAddTeacherMngScene::onChoice), reinterpret_cast<void*>(kImport));
    return true;
}

// The spreadsheet import comes with its own part of school management.
bool vqAddTeacherMngScene::onChoice(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    if (reinterpret_cast<intptr_t>(userData) == kImport) {
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@schoolMgr_import", ""));
        return true;
    }
    // Reads pageData at the click, not earlier. scene() gives null for a null record or one
    // without a user, and then nothing is pushed.
    if (CCScene* search = vqOnlineAddTeacherScene::scene(pageData))
        CCDirector::sharedDirector()->pushScene(search);
    return true;
}
