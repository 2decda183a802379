/*
 * Gives the certification screens their common setup and their access to the record's texts.
 * InitScreen must have succeeded before ShowStatus is called, since that method uses both status
 * buttons without checking them.
 */
#include "features/login/teacher/vqCertificationScreen.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "features/login/vqSideScene.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/controls/CLCButton.h"

using namespace cocos2d;

bool vqCertificationScreen::InitScreen(const char* layout) {
    if (!CEasyScene::init() || !LoadLayoutAsControls(layout))
        return false;
    // The pointer is fetched once, here, and is not owned. A missing record does not fail the
    // screen: HasRecord then tells the subclass, and RecordText gives empty texts.
    m_pRecord = static_cast<vqJson*>(GetGlobalParam(kRecordParam));
    CLCBase* back = CLCBase::AsControl(FindControl("Button_3"));
    if (!back || !FindControl("Button_107") || !FindControl("Button_107_0")) {
        CCLog("certification: %s lacks its widgets", layout);
        return false;
    }
    // Wired only after all checks, so a refused layout gets no handler.
    back->event.SetHandler(this, event_selector(vqCertificationScreen::OnBackButton), nullptr);
    return true;
}

std::string vqCertificationScreen::RecordText(const char* key) const {
    vqJsonNode* node = m_pRecord ? m_pRecord->findNode(key, false) : nullptr;
    return node && node->kind == vqJsonNode::kString && node->text ? node->text : "";
}

void vqCertificationScreen::ShowStatus(bool statusShown) {
    FindControl("Button_107")->setVisible(false);
    auto* status = CLCBase::AsControl(FindControl("Button_107_0"));
    status->setVisible(statusShown);
    status->setTouchEnabled(false);
}

bool vqCertificationScreen::OnBackButton(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        vqSideScene::Pop(this);
    return true;
}

void vqCertificationScreen::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
