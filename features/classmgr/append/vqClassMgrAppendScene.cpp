#include "features/classmgr/append/vqClassMgrAppendScene.h"

#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/append/vqClassMgrImportScene.h"
#include "features/classmgr/append/vqClassMgrRegScene.h"
#include "features/classmgr/picker/vqClassMgrStudentPicker.h"
#include "features/classmgr/picker/vqClassMgrTeacherPicker.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kImportNormal = {0, 167, 144};
constexpr ccColor3B kImportSelected = {153, 153, 153};

}  // namespace

vqClassMgrAppendScene::~vqClassMgrAppendScene() {
    CC_SAFE_RELEASE(m_pTeacherPicker);
    CC_SAFE_RELEASE(m_pStudentPicker);
    CC_SAFE_RELEASE(m_pClass);
}

vqClassMgrAppendScene* vqClassMgrAppendScene::create() {
    auto* screen = new vqClassMgrAppendScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqClassMgrAppendScene::scene(CClassMgrClassInfo* classInfo, int kind) {
    vqClassMgrAppendScene* screen = classInfo ? create() : nullptr;
    CCScene* holder = screen ? CEasyScene::SceneHolding(screen) : nullptr;
    if (!holder)
        return nullptr;
    classInfo->retain();
    screen->m_pClass = classInfo;
    screen->m_nKind = kind;
    return holder;
}

bool vqClassMgrAppendScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* byHand = root ? root->FindByName("fang1") : nullptr;
    CLCBase* pick = root ? root->FindByName("fang2") : nullptr;
    if (!byHand || !pick || !FindChildAs<CLCButton>(byHand, "daoru")) {
        CCLog("class management: %s lacks its widgets", kLayout);
        return false;
    }
    vqClassMgrHelper::BindClick(root, "Button_back", this,
                                event_selector(vqClassMgrAppendScene::OnBackClicked), nullptr);
    vqClassMgrHelper::BindClick(byHand, "dianji", this,
                                event_selector(vqClassMgrAppendScene::onByHandClicked), nullptr);
    vqClassMgrHelper::BindClick(byHand, "daoru", this, event_selector(vqClassMgrAppendScene::onImportClicked),
                                nullptr);
    vqClassMgrHelper::BindClick(pick, "dianji", this, event_selector(vqClassMgrAppendScene::onPickClicked),
                                nullptr);
    return true;
}

void vqClassMgrAppendScene::onEnter() {
    // Members may have been added meanwhile.
    if (m_bEntered)
        GetSessionDataServices().ReadFriendList();
    m_bEntered = true;
    CEasyScene::onEnter();
    MakePickers();
}

// The import takes pupils only; for teachers its button looks selected.
void vqClassMgrAppendScene::MakePickers() {
    const bool teachers = m_nKind == kTeacherKind;
    if (auto* import =
            FindChildAs<CLCButton>(static_cast<CLCBase*>(rootControl)->FindByName("fang1"), "daoru")) {
        import->SetSelected(teachers);
        import->SetTextColor(teachers ? kImportSelected : kImportNormal);
    }
    CC_SAFE_RELEASE_NULL(m_pTeacherPicker);
    CC_SAFE_RELEASE_NULL(m_pStudentPicker);
    if (!m_pClass)
        return;
    if (teachers) {
        m_pTeacherPicker = vqClassMgrTeacherPicker::create();
        m_pTeacherPicker->retain();
        m_pTeacherPicker->start(m_pClass);
        return;
    }
    m_pStudentPicker = vqClassMgrStudentPicker::create();
    m_pStudentPicker->retain();
    m_pStudentPicker->SetTargetClass(m_pClass);
    m_pStudentPicker->start();
}

bool vqClassMgrAppendScene::OnBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

bool vqClassMgrAppendScene::onByHandClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    if (CCScene* scene = vqClassMgrRegScene::scene(m_pClass, m_nKind))
        CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

bool vqClassMgrAppendScene::onImportClicked(int id, void*, void*, void*) {
    // The platform imports pupils only.
    if (id != vqEvents::kClicked || m_nKind == kTeacherKind)
        return true;
    if (CCScene* scene = vqClassMgrImportScene::scene(m_pClass, m_nKind))
        CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

bool vqClassMgrAppendScene::onPickClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    CCScene* scene = vqPickerScene::scene();
    auto* picker = scene ? static_cast<vqPickerScene*>(scene->getUserData()) : nullptr;
    if (!picker || (!m_pTeacherPicker && !m_pStudentPicker))
        return true;
    // The picker screen holds its source, which it talks to until it goes.
    if (m_pTeacherPicker) {
        picker->setUserObject(m_pTeacherPicker);
        picker->SetDelegate(m_pTeacherPicker);
    } else {
        picker->HideSearchBar();
        picker->setUserObject(m_pStudentPicker);
        picker->SetDelegate(m_pStudentPicker);
    }
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}
