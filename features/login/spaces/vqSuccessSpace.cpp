/*
 * Shows the page of a new space and draws the code others scan. scene builds the page and hands it
 * to vqSideScene; init binds the buttons, and onEnter fills in the name and number. The code is
 * made on the first entry at which the zone list has the space, since its link needs two values
 * from that zone record. A tap on the code replaces this page with the group's own code page.
 */
#include "features/login/spaces/vqSuccessSpace.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqContactsServices.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/login/vqSideScene.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCQRImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdio>

using namespace cocos2d;

namespace {

// Members a code invites at a time.
constexpr int kInviteCount = 3;
constexpr float kPressScaleX = 1.0f, kPressScaleY = 0.98f;

}  // namespace

CCScene* vqSuccessSpace::scene(int zoneId, const std::string& name) {
    auto* page = new vqSuccessSpace(zoneId, name);
    // The page starts with one reference from new, so a failed init must release it here;
    // otherwise autorelease leaves it to the wrapping scene.
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    page->autorelease();
    return vqSideScene::Wrap(page);
}

std::string vqSuccessSpace::SpaceLink(int zoneId, int groupType, int openMode) {
    // The fixed text is 59 characters, the count 1 and the three other numbers at most 11 each, so
    // at most 93 characters and the terminator go into the 160.
    char link[160];
    std::snprintf(link, sizeof(link), "vqshell://group?id=%d&action=add&count=%d&groupType=%d&mode_open=%d",
                  zoneId, kInviteCount, groupType, openMode);
    return link;
}

bool vqSuccessSpace::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    // Both buttons share one handler; the user data, null here and this page for the back button,
    // tells them apart.
    if (CLCBase* enter = CLCBase::AsControl(FindControl("jingru")))
        enter->event.SetHandler(this, event_selector(vqSuccessSpace::OnEnterClicked), nullptr);
    if (CLCBase* back = CLCBase::AsControl(FindControl("Button_back")))
        back->event.SetHandler(this, event_selector(vqSuccessSpace::OnEnterClicked), this);
    return true;
}

// "jingru" goes on to the space's chat in place of this page; the back button leaves it.
bool vqSuccessSpace::OnEnterClicked(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return true;
    if (userData == this)
        vqSideScene::Pop(this);
    else if (!GetChatServices().OpenChatBySessionId(m_nZoneId, true, 0))
        CCLog("profession spaces: no chat for space %d", m_nZoneId);
    return true;
}

void vqSuccessSpace::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}

void vqSuccessSpace::onEnter() {
    CEasyScene::onEnter();
    if (auto* name = dynamic_cast<CLCText*>(FindControl("name")))
        name->SetText(m_strName.c_str());
    if (auto* number = dynamic_cast<CLCText*>(FindControl("no")))
        number->SetText(std::to_string(m_nZoneId).c_str());
    // onEnter runs again after a scene above is popped; the check keeps a second code from being
    // added.
    if (!m_pCode)
        PlaceCode();
}

// The code takes the placeholder's place once the zone list knows the space.
void vqSuccessSpace::PlaceCode() {
    // Without the zone or the placeholder's parent the page stays as it is, and the next onEnter
    // tries again.
    CGroupInfo* zone = GetSessionDataServices().FindZone(m_nZoneId);
    CLCBase* area = CLCBase::AsControl(FindControl("ma"));
    auto* parent = area ? dynamic_cast<CLCBase*>(area->getParent()) : nullptr;
    if (!zone || !parent)
        return;
    // Size, anchor and position are copied before the placeholder is removed, as the removal may
    // free it.
    m_pCode = CLCQRImage::create();
    m_pCode->setContentSize(area->getContentSize());
    m_pCode->setAnchorPoint(area->getAnchorPoint());
    m_pCode->setPosition(area->getPosition());
    m_pCode->SetText(SpaceLink(m_nZoneId, zone->m_nModeForm, zone->m_nModeOpen).c_str());
    area->removeFromParent();
    parent->addChild(m_pCode, kCodeZOrder);
    parent->AddTouchNodeWithScale(m_pCode, this, touchnode_selector(vqSuccessSpace::OnCodeTouched),
                                  kPressScaleX, kPressScaleY);
}

void vqSuccessSpace::OnCodeTouched(CCNode*, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    if (CCScene* codePage = GetContactsServices().CreateGroupQRScene(m_nZoneId))
        CCDirector::sharedDirector()->replaceScene(codePage);
}
