/*
 * Shows the card of one found group and runs the join from it. SceneFor copies the record in
 * before the scene is entered, and the first onEnter fills the controls from it. A tap on join
 * goes straight to the joiner, or first through the password panel, and the joiner reports the end
 * to OnJoinEnded. While the joiner is busy, the return, join and panel buttons do nothing.
 */
#include "features/contacts/groups/vqFriendGroupInfoMiniScene.h"

#include "engine/core/CCScene.h"
#include "features/contacts/groups/vqGroupFaceTexts.h"
#include "features/contacts/groups/vqGroupJoiner.h"
#include "features/contacts/vqPopOwnScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

vqFriendGroupInfoMiniScene* vqFriendGroupInfoMiniScene::create() {
    auto* card = new vqFriendGroupInfoMiniScene();
    if (!card->init()) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

CCScene* vqFriendGroupInfoMiniScene::SceneFor(const vqGroupSearchRecord& group) {
    vqFriendGroupInfoMiniScene* card = create();
    if (!card)
        return nullptr;
    card->m_group = group;
    // A zone id of 0 or below means no group: the card is then not filled and the join button gets
    // no handler.
    card->m_bHasGroup = group.zoneId > 0;
    return SceneHolding(card);
}

// The joiner's callback holds a bare pointer to this card, and another owner may keep the joiner
// alive after the release here, so it is detached first. The pointer is null when init failed
// early.
vqFriendGroupInfoMiniScene::~vqFriendGroupInfoMiniScene() {
    if (m_pJoiner) {
        m_pJoiner->Detach();
        m_pJoiner->release();
    }
}

bool vqFriendGroupInfoMiniScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    // Read once, when the card is made; a later change of the parameter does not alter how this
    // card's join ends.
    m_bExtraPop = GetGlobalParam("PopScene") != nullptr;
    if (CLCBase* back = CLCBase::AsControl(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqFriendGroupInfoMiniScene::OnReturnClicked), nullptr);
    m_passwordPanel.Hold(CLCBase::AsControl(FindControl("panel_15_0")), this,
                         event_selector(vqFriendGroupInfoMiniScene::onPasswordPanelButton));
    m_pJoiner = vqGroupJoiner::create(this, [this](bool chatOpened) { OnJoinEnded(chatOpened); });
    // Paired with the release in the destructor.
    m_pJoiner->retain();
    return true;
}

void vqFriendGroupInfoMiniScene::onEnter() {
    if (IsFirstEnter() && m_bHasGroup)
        ShowGroup();
    CEasyScene::onEnter();
}

void vqFriendGroupInfoMiniScene::ShowGroup() {
    if (auto* logo = dynamic_cast<CLCImage*>(FindControl("_groupImage")))
        logo->SetUserLogo(m_group.zoneId, true);
    if (auto* name = dynamic_cast<CLCText*>(FindControl("_groupName")))
        name->SetText(m_group.zoneName.c_str());
    if (auto* number = dynamic_cast<CLCText*>(FindControl("Label_76")))
        number->SetText(vqGroupNumberText(m_group.zoneId).c_str());
    if (CCNode* spare = FindControl("Label_77"))
        spare->setVisible(false);
    if (auto* remark = dynamic_cast<CLCText*>(FindControl("Label_79"))) {
        remark->SetOverflowEllipsis(true, "..");
        remark->SetText(vqGroupRemarkText(m_group.comment).c_str());
    }
    if (CCNode* hint = FindControl("Label_85"))
        hint->setVisible(m_group.needsPassword);
    if (auto* join = dynamic_cast<CLCButton*>(FindControl("Button_join"))) {
        join->SetSelected(!m_group.restricted);
        join->event.SetHandler(this, event_selector(vqFriendGroupInfoMiniScene::onJoinClicked), nullptr);
    }
}

void vqFriendGroupInfoMiniScene::keyBackClicked() {
    // Takes the button's path, so that the back key too is ignored during a join.
    OnReturnClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

bool vqFriendGroupInfoMiniScene::OnReturnClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && !m_pJoiner->IsJoining())
        vqPopOwnScene(this);
    return true;
}

bool vqFriendGroupInfoMiniScene::onJoinClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !m_bHasGroup || m_pJoiner->IsJoining())
        return true;
    // Kept across the password step, since the panel's handler joins by this id; cancelling sets
    // it back to 0.
    m_nJoiningZoneId = m_group.zoneId;
    if (m_group.needsPassword)
        m_passwordPanel.Show(true);
    else
        m_pJoiner->Join(m_nJoiningZoneId, m_bExtraPop ? 1 : 0);
    return true;
}

bool vqFriendGroupInfoMiniScene::onPasswordPanelButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || m_pJoiner->IsJoining())
        return true;
    // The panel passes the button's id as user data, and each value other than kCancel is taken as
    // the wish to join.
    if (reinterpret_cast<intptr_t>(userData) == vqGroupPasswordPanel::kCancel) {
        m_passwordPanel.Show(false);
        m_nJoiningZoneId = 0;
        return true;
    }
    m_pJoiner->JoinWithPassword(m_nJoiningZoneId, m_passwordPanel.Typed(), m_bExtraPop ? 1 : 0);
    return true;
}

// A refused join keeps the card and the panel for another try.
void vqFriendGroupInfoMiniScene::OnJoinEnded(bool chatOpened) {
    if (!chatOpened)
        return;
    m_passwordPanel.Show(false);
    m_nJoiningZoneId = 0;
}
