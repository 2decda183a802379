/*
 * Shows the name of a newly created class and offers to add teachers or pupils, share the class or
 * return to the class home. scene() is the way in: it builds the screen first and hands it the
 * class afterwards, so m_pClass is still null while init() runs and is read only from onEnter()
 * and the click handlers. The screen holds its own reference to the class until it is destroyed.
 */
#include "features/classmgr/create/vqClassMgrCreateSucessScene.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/screens/vqClassMgrScene.h"
#include "features/classmgr/share/vqClassMgrShareScene.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "features/classmgr/vqClassMgrScreens.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"

#include <cstdint>

using namespace cocos2d;

// Gives back the reference taken in scene(). A screen that never received a class has null here,
// which the macro skips.
vqClassMgrCreateSucessScene::~vqClassMgrCreateSucessScene() {
    CC_SAFE_RELEASE(m_pClass);
}

vqClassMgrCreateSucessScene* vqClassMgrCreateSucessScene::create() {
    auto* screen = new vqClassMgrCreateSucessScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqClassMgrCreateSucessScene::scene(CClassMgrClassInfo* classInfo) {
    // A null class ends in a null result before any layout is loaded. The creation screen takes
    // null as the sign to read its grades again instead of pushing.
    vqClassMgrCreateSucessScene* screen = classInfo ? create() : nullptr;
    CCScene* holder = screen ? CEasyScene::SceneHolding(screen) : nullptr;
    if (!holder)
        return nullptr;
    // The class is retained only once nothing can fail any more, so the early return has no
    // reference to undo. It is still set in time, because onEnter() cannot run before the caller
    // gets the holder and shows it.
    classInfo->retain();
    screen->m_pClass = classInfo;
    return holder;
}

bool vqClassMgrCreateSucessScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    // "rq" holds the class name that onEnter() fills in, and "back" leads to the class home;
    // without either the screen is not created.
    if (!root->FindByName("rq") || !root->FindByName("back")) {
        CCLog("class management: %s lacks its widgets", kLayout);
        return false;
    }
    vqClassMgrHelper::BindClick(root, "Button_back", this,
                                event_selector(vqClassMgrCreateSucessScene::onCloseClicked), nullptr);
    // Both add buttons share one handler. The number stored in the pointer tells it which kind of
    // member to add.
    vqClassMgrHelper::BindClick(root, "jialaos", this,
                                event_selector(vqClassMgrCreateSucessScene::onAddMembersClicked),
                                reinterpret_cast<void*>(static_cast<intptr_t>(kAddTeachers)));
    vqClassMgrHelper::BindClick(root, "jiaxus", this,
                                event_selector(vqClassMgrCreateSucessScene::onAddMembersClicked),
                                reinterpret_cast<void*>(static_cast<intptr_t>(kAddPupils)));
    vqClassMgrHelper::BindClick(root, "share", this,
                                event_selector(vqClassMgrCreateSucessScene::onShareClicked), nullptr);
    vqClassMgrHelper::BindClick(root, "back", this,
                                event_selector(vqClassMgrCreateSucessScene::onBackToClassesClicked), nullptr);
    return true;
}

void vqClassMgrCreateSucessScene::onEnter() {
    // The user's zones take the new class in.
    if (IsFirstEnter())
        GetSessionDataServices().ReadZoneList();
    CEasyScene::onEnter();
    if (m_pClass)
        vqClassMgrHelper::SetChildTextString(m_pClass->m_strName,
                                             static_cast<CLCBase*>(rootControl)->FindByName("rq"), "banm");
}

bool vqClassMgrCreateSucessScene::onAddMembersClicked(int id, void*, void*, void* userData) {
    // Turns the pointer back into the number bound in init() and passes it on together with the
    // class.
    if (id == vqEvents::kClicked)
        vqAppEntryFactories::PushOrTell(GetClassMgrScreens().CreateAddMembersScene(
                                            static_cast<int>(reinterpret_cast<intptr_t>(userData)), m_pClass),
                                        GetRscString("@class_mgr_title", ""));
    return true;
}

bool vqClassMgrCreateSucessScene::onShareClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    // If no share scene can be made, the click is still consumed and this screen stays.
    if (CCScene* share = vqClassMgrShareScene::scene(m_pClass))
        CCDirector::sharedDirector()->pushScene(share);
    return true;
}

// Leaves for the class home, whereas onCloseClicked() pops just this scene and uncovers the one
// beneath it.
bool vqClassMgrCreateSucessScene::onBackToClassesClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        vqClassMgrScene::ReturnToHome();
    return true;
}

bool vqClassMgrCreateSucessScene::onCloseClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
