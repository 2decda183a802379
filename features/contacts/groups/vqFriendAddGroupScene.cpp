/*
 * Shows the zone named in a request and lets the user join it. Entering the screen asks for the
 * zone's info, that reply asks for the members, and the members' reply fills in name, count and
 * logo; the join button is set earlier, from the group type alone. Each request puts up a waiting
 * box that its reply, or a failed send, takes down. Joining goes through the joiner, directly or
 * by way of the password panel.
 */
#include "features/contacts/groups/vqFriendAddGroupScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCScene.h"
#include "features/contacts/groups/vqGroupJoiner.h"
#include "features/contacts/vqHiddenRequest.h"
#include "features/contacts/vqPopOwnScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr int kPupilRole = 1;
constexpr int kClassForm = 201;
constexpr int kChatGroupForm = 301;
constexpr int kSpaceForm = 330;
// The "no such group" box closes the screen on its OK.
constexpr int kNoGroupBoxFlags = kMsgBoxOk | 0x20000;

int OwnRole() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserRole : 0;
}

void HideWaiting() {
    GetDialogServices().HideWaitingBox();
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

}  // namespace

vqFriendAddGroupScene* vqFriendAddGroupScene::create() {
    auto* screen = new vqFriendAddGroupScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqFriendAddGroupScene::SceneFor(const vqAddGroupParam& request) {
    vqFriendAddGroupScene* screen = create();
    if (!screen)
        return nullptr;
    // The request is stored after init() has run, so init() cannot use it; onEnter() is the first
    // to read it. With a group id of 0 or less nothing is asked for, and the button and tip stay
    // as the layout has them.
    screen->m_request = request;
    screen->m_bHasRequest = request.groupId > 0;
    return SceneHolding(screen);
}

vqFriendAddGroupScene::~vqFriendAddGroupScene() {
    // The joiner is still null when init() failed early and create() deletes the screen.
    if (m_pJoiner) {
        // The joiner's callback holds a bare pointer to this screen, and release() does not
        // destroy a joiner that something else still retains. Detaching first keeps it from
        // calling into a deleted screen.
        m_pJoiner->Detach();
        m_pJoiner->release();
    }
}

bool vqFriendAddGroupScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_passwordPanel.Hold(CLCBase::AsControl(FindControl("panel_15")), this,
                         event_selector(vqFriendAddGroupScene::OnPasswordButton));
    // The panel closes only once the chat has opened; after any other outcome it stays up, and the
    // password can be entered again.
    m_pJoiner = vqGroupJoiner::create(this, [this](bool chatOpened) {
        if (chatOpened)
            m_passwordPanel.Show(false);
    });
    // The screen's own reference, given back in the destructor.
    m_pJoiner->retain();
    return true;
}

void vqFriendAddGroupScene::onEnter() {
    if (CLCBase* back = CLCBase::AsControl(FindControl("Return")))
        back->event.SetHandler(this, event_selector(vqFriendAddGroupScene::OnReturnClicked), nullptr);
    if (CLCBase* join = CLCBase::AsControl(FindControl("enter_group_0")))
        join->event.SetHandler(this, event_selector(vqFriendAddGroupScene::OnJoinClicked), nullptr);
    // cocos2d calls onEnter() on every entry to the stage, so returning from a scene pushed on top
    // asks for the zone again.
    if (m_bHasRequest) {
        // Zone records can carry a join password: the reply stays out of every trace.
        const std::string url = "/rest/zone/info.ashx?zone_id=" + std::to_string(m_request.groupId);
        ShowWaiting();
        // A request that was not sent brings no reply, so the waiting box has to go here.
        if (!vqSendHiddenRequest(this, url, httpresponse_selector(vqFriendAddGroupScene::OnZoneInfoReply)))
            HideWaiting();
        // The group type came with the request, so the button need not wait for the reply.
        ShowKind();
    }
    CEasyScene::onEnter();
}

void vqFriendAddGroupScene::keyBackClicked() {
    Leave();
}

bool vqFriendAddGroupScene::OnReturnClicked(int, void*, void*, void*) {
    Leave();
    return true;
}

void vqFriendAddGroupScene::Leave() {
    vqPopOwnScene(this);
}

bool vqFriendAddGroupScene::Joinable() const {
    return m_request.groupType == kChatGroupForm || m_request.groupType == kSpaceForm;
}

void vqFriendAddGroupScene::ShowKind() {
    auto* tip = dynamic_cast<CLCText*>(FindControl("Label_16"));
    auto* join = dynamic_cast<CLCButton*>(FindControl("enter_group_0"));
    const bool teacherAtClass = m_request.groupType == kClassForm && OwnRole() != kPupilRole;
    // Type 301 or 330 changes no tip and enables the button. Type 201 enables it with the goto
    // tip, unless the user's role is 1; that case and all other types get the refusal tip and a
    // disabled button.
    const char* tipKey = Joinable()       ? nullptr
                         : teacherAtClass ? "@goto_addgroup_tips"
                                          : "@cannot_addgroup_tips";
    if (tip && tipKey)
        tip->SetText(GetRscString(tipKey, ""));
    if (join) {
        const bool enabled = Joinable() || teacherAtClass;
        join->SetDisabled(!enabled);
        join->SetSelected(!enabled);
    }
}

void vqFriendAddGroupScene::OnZoneInfoReply(int status, vqHttpResponse* response, void*) {
    // Hidden before the reply is checked, so that a failed reply does not leave the box standing.
    HideWaiting();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply)
        return;
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    // An answer without entries means there is no such zone: the parts that would describe it are
    // hidden, and the members are not asked for.
    if (!data || data->empty()) {
        for (const char* name : {"_groupName", "reciprocal_0", "_groupImage"})
            if (CCNode* node = FindControl(name))
                node->setVisible(false);
        GetDialogServices().ShowMsgBox(nullptr, "@addgroup_no_group", kNoGroupBoxFlags, this,
                                       msgbox_selector(vqFriendAddGroupScene::OnNoGroupAnswer));
        return;
    }
    // Entries that are not objects are skipped; with several zones the last name stays.
    for (vqJsonNode* entry : *data)
        if (vqJson* zone = entry ? entry->getObject() : nullptr)
            m_strName = zone->getString("zone_name", "");
    // The members are asked for as a single page of up to 1000, and the count shown is the number
    // of entries in that reply.
    const std::string url = "/rest/zone/" + std::to_string(m_request.groupId) + "/all?page=1&page_size=1000";
    ShowWaiting();
    if (!vqSendHiddenRequest(this, url, httpresponse_selector(vqFriendAddGroupScene::OnMembersReply)))
        HideWaiting();
}

void vqFriendAddGroupScene::OnNoGroupAnswer(int eventId, int buttonId, void*, void*) {
    if (eventId == vqEvents::kClicked && buttonId == 1000)
        Leave();
}

void vqFriendAddGroupScene::OnMembersReply(int status, vqHttpResponse* response, void*) {
    HideWaiting();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply)
        return;
    // Emptied first, because the reply can come again after a second onEnter() and would otherwise
    // add the same members twice.
    m_memberNames.clear();
    m_memberIds.clear();
    std::vector<vqJsonNode*>* members = reply->getArray("zm");
    // The count takes the whole reply, while the loop keeps only the first few: 12 members give a
    // count of 12 but nine names and ids. An entry that is not an object still counts and uses up
    // one of the nine places.
    m_request.memberCount = members ? static_cast<int>(members->size()) : 0;
    for (size_t i = 0; members && i < members->size() && i < kMaxMemberIds; ++i) {
        vqJson* member = (*members)[i] ? (*members)[i]->getObject() : nullptr;
        if (!member)
            continue;
        m_memberNames.push_back(member->getString("uname", ""));
        m_memberIds.push_back(member->getInt("user_id", 0));
    }
    ShowZone();
}

void vqFriendAddGroupScene::ShowZone() {
    // New groups are named with two blanks by the pickers: such a group goes by its members' names.
    if (m_strName == "  ")
        m_strName.clear();
    // Seven members give the first five names joined by commas and then "..."; exactly five give
    // no dots. Without members the name stays empty.
    if (m_strName.empty()) {
        const size_t named = std::min<size_t>(kNamedMembers, m_memberNames.size());
        for (size_t i = 0; i < named; ++i)
            m_strName += (i ? "," : "") + m_memberNames[i];
        if (m_memberNames.size() > kNamedMembers)
            m_strName += "...";
    }
    if (auto* name = dynamic_cast<CLCText*>(FindControl("_groupName")))
        name->SetText(m_strName.c_str());
    if (auto* count = dynamic_cast<CLCText*>(FindControl("reciprocal_0"))) {
        char text[128];
        // The text from the table serves as the format, so it must hold exactly one integer
        // placeholder. Anything beyond 127 bytes is cut off.
        std::snprintf(text, sizeof text, GetRscString("@groupnum_title", "%d"), m_request.memberCount);
        count->SetText(text);
    }
    if (auto* logo = dynamic_cast<CLCImage*>(FindControl("_groupImage"))) {
        logo->SetMemberIds(static_cast<int>(m_memberIds.size()), m_memberIds.data());
        logo->SetUserLogo(m_request.groupId, true);
    }
}

bool vqFriendAddGroupScene::OnJoinClicked(int id, void*, void*, void*) {
    // A tap while a join is running is dropped, so one group is not joined twice at once.
    if (id != vqEvents::kClicked || !Joinable() || m_pJoiner->IsJoining())
        return true;
    // With a password nothing is sent yet; the join starts from the panel's button in
    // OnPasswordButton.
    if (m_request.openMode == kOpenModePassword)
        m_passwordPanel.Show(true);
    else
        m_pJoiner->Join(m_request.groupId, 0);
    return true;
}

bool vqFriendAddGroupScene::OnPasswordButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || m_pJoiner->IsJoining())
        return true;
    // The button's number travels in userData, and whatever is not cancel counts as confirming.
    // The panel stays open during the join, and the joiner's callback closes it.
    if (reinterpret_cast<intptr_t>(userData) == vqGroupPasswordPanel::kCancel)
        m_passwordPanel.Show(false);
    else
        m_pJoiner->JoinWithPassword(m_request.groupId, m_passwordPanel.Typed(), 0);
    return true;
}
