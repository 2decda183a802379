/*
 * Shows one class's share link as a QR code and saves a larger picture of the same code. scene()
 * makes the screen, puts it in a holding scene and then hands it the class, so the class is known
 * by the time onEnter fills in the name and calls BuildCode. BuildCode swaps the layout's
 * placeholder for the code widget and keeps a separate picture, which OnSaveClicked passes on for
 * saving.
 */
#include "features/classmgr/share/vqClassMgrShareScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "features/classmgr/vqClassShareLink.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/scene/vqSavePictureAs.h"
#include "ui/widgets/controls/CLCQRImage.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr const char* kSaveFailed = "@class_mgr_qrcode_save_false";
constexpr const char* kSaved = "@class_mgr_qrcode_save_success";

}  // namespace

// m_pCode is not released here because it belongs to the card it was added to.
vqClassMgrShareScene::~vqClassMgrShareScene() {
    CC_SAFE_RELEASE(m_pPicture);
    CC_SAFE_RELEASE(m_pClass);
}

// The new object starts with one reference: a failed init releases it, which deletes it, and
// success leaves it to the autorelease pool, so a caller that keeps the screen must retain it.
vqClassMgrShareScene* vqClassMgrShareScene::create() {
    auto* screen = new vqClassMgrShareScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqClassMgrShareScene::scene(CClassMgrClassInfo* classInfo) {
    vqClassMgrShareScene* screen = classInfo ? create() : nullptr;
    CCScene* holder = screen ? CEasyScene::SceneHolding(screen) : nullptr;
    if (holder)
        screen->SetClass(classInfo);
    return holder;
}

// Retaining before releasing keeps the record alive when the same class is set twice.
void vqClassMgrShareScene::SetClass(CClassMgrClassInfo* classInfo) {
    CC_SAFE_RETAIN(classInfo);
    CC_SAFE_RELEASE(m_pClass);
    m_pClass = classInfo;
}

bool vqClassMgrShareScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    // The later methods look up "bai" and use it with no null check, so a layout without it has to
    // fail here.
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* card = root ? root->FindByName("bai") : nullptr;
    if (!card || !card->FindByName("matu") || !card->FindByName("baoc")) {
        CCLog("class management: %s lacks its widgets", kLayout);
        return false;
    }
    vqClassMgrHelper::BindClick(root, "Button_back", this,
                                event_selector(vqClassMgrShareScene::OnCloseClicked), nullptr);
    vqClassMgrHelper::BindClick(card, "baoc", this, event_selector(vqClassMgrShareScene::OnSaveClicked),
                                nullptr);
    vqClassMgrHelper::SetChildVisible(card, "share", false);
    vqClassMgrHelper::SetChildVisible(card, "t3", false);
    return true;
}

// The name is written again on each entry, while the code is built once.
void vqClassMgrShareScene::onEnter() {
    CEasyScene::onEnter();
    auto* card = static_cast<CLCBase*>(rootControl)->FindByName("bai");
    if (m_pClass)
        vqClassMgrHelper::SetChildTextString(m_pClass->m_strName, card, "banname");
    BuildCode();
}

// Only the first entry finds the placeholder; later entries keep the code made then.
void vqClassMgrShareScene::BuildCode() {
    auto* card = static_cast<CLCBase*>(rootControl)->FindByName("bai");
    CLCBase* place = card->FindByName("matu");
    if (!place || !m_pClass)
        return;
    const std::string link = MakeClassShareUrl(static_cast<unsigned>(m_pClass->m_nZoneId));
    m_pCode = CLCQRImage::create();
    if (!m_pCode)
        return;
    const CCSize size = place->getContentSize();
    m_pCode->setContentSize(size);
    // With the anchor honoured and set to the centre, the position means the middle of the code.
    // The placeholder's box gives that middle whatever its own anchor is: a box from x 100 to 300
    // puts the code at x 200.
    m_pCode->ignoreAnchorPointForPosition(false);
    m_pCode->setAnchorPoint(ccp(0.5f, 0.5f));
    const CCRect box = place->boundingBox();
    m_pCode->setPosition(ccp(box.getMidX(), box.getMidY()));
    m_pCode->SetText(link.c_str());
    m_pCode->UpdateQRImage();
    CC_SAFE_RELEASE(m_pPicture);
    m_pPicture = m_pCode->CreateQRCodeImage(link.c_str(), kPictureSide, kPictureSide, ccBLACK, 0);
    card->addChild(m_pCode, place->getZOrder());
    // The placeholder goes last, since its size, box and z order are read above, and its absence
    // is what stops a second build.
    place->removeFromParent();
}

bool vqClassMgrShareScene::OnCloseClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

void vqClassMgrShareScene::OnBackClicked(CCObject*, int) {
    CCDirector::sharedDirector()->popScene();
}

bool vqClassMgrShareScene::OnSaveClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    // The id goes into the file name, so class 52 gives "class_52_qrcode.jpg"; without a class the
    // id is 0.
    const unsigned classId = static_cast<unsigned>(m_pClass ? m_pClass->m_nZoneId : 0);
    vqSavePictureAs(m_pPicture, "class_" + std::to_string(classId) + "_qrcode.jpg", kSaved, kSaveFailed);
    return true;
}
