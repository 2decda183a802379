/*
 * Collects a name and members for a new space, has the request confirmed by a code and sends it.
 * Create is the gate: without a code it opens the dialog, whose answer calls Create again, and
 * that second pass sends. The build reply leads to a fresh read of the zone list and then to the
 * success page. On the member side the selector's answer fills m_members, its groups are expanded
 * one after another, with a poll for those not cached, and the grid is rebuilt at the end.
 * m_members is the one list that the checks, the request and the grid all work from.
 */
#include "features/login/spaces/vqNewSpace.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqArray.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/login/vqSideScene.h"
#include "app/public/vqSpaceCodeDialog.h"
#include "features/login/spaces/vqSpaceToast.h"
#include "features/login/spaces/vqSuccessSpace.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqClassToolServices.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr const char* kBuildPath = "/rest/chat/build.ashx?code=";
constexpr int kSpaceForm = 330;
constexpr int kMemberRelation = 1;
constexpr float kCellGap = 10;
enum Button : intptr_t { kBack, kCreate, kAdd };

int SignedInUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// Keeps the order of first arrival and drops ids of 0 or below. With 5 and 7 in the list, adding 5
// changes nothing and adding 9 gives 5, 7, 9. A person picked singly and also found in a chosen
// group is therefore sent once.
void AddOnce(std::vector<int>* ids, int id) {
    if (id > 0 && std::find(ids->begin(), ids->end(), id) == ids->end())
        ids->push_back(id);
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
}

// An id list as the JSON writer takes it; the array only points at the vector.
void SetIntArray(vqJson* json, const char* key, std::vector<int>& values) {
    const int count = static_cast<int>(values.size());
    vqArray view = {1, sizeof(int), count, count, values.data()};
    // The data pointer of an empty vector may be null, so an empty list is written by its own call
    // and not through the view.
    if (count == 0)
        json->setEmptyArray(key);
    else
        json->addIntArray(key, &view);
}

}  // namespace

vqNewSpace::~vqNewSpace() {
    // The template is still null when init failed before taking it out; the macro allows for that.
    CC_SAFE_RELEASE(m_pRowTemplate);
}

// A dialog that was cancelled has left the screen; only one still on it counts.
vqSpaceCodeDialog* vqNewSpace::GetCodeDialog() const {
    return m_dialog.Open();
}

bool vqNewSpace::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pName = dynamic_cast<CLCEdit*>(FindControl("shuru"));
    m_pGrid = dynamic_cast<CLCListView*>(FindControl("list"));
    CLCBase* row = CLCBase::AsControl(FindControl("kuan"));
    CLCBase* cell = row ? row->FindByName("r1") : nullptr;
    // The cell's width is checked here because it is the divisor of the cells-per-row sum below.
    if (!m_pName || !m_pGrid || !m_pGrid->listView || !cell || cell->getContentSize().width <= 0) {
        CCLog("profession spaces: %s lacks the name field, the member list or its row", kLayout);
        return false;
    }
    m_fCellWidth = cell->getContentSize().width;
    // The gap is added once because the last cell of a row needs none after it. A row of 640 with
    // cells of 130 gives 650 / 130 = 5, where 640 / 130 would be cut to 4. At least 1 is kept,
    // since BuildGrid takes a remainder by this number.
    m_nCellsPerRow = std::max(1, static_cast<int>((row->getContentSize().width + kCellGap) / m_fCellWidth));
    m_pRowTemplate = CLCBase::TakeOut(row);
    pageAppId = kAppId;
    for (const auto& [name, kind] : {std::pair{"Button_back", kBack}, {"quer", kCreate}, {"jiaren", kAdd}}) {
        if (CLCBase* button = CLCBase::AsControl(FindControl(name)))
            button->event.SetHandler(this, event_selector(vqNewSpace::OnButton),
                                     reinterpret_cast<void*>(kind));
    }
    BuildGrid();
    return true;
}

bool vqNewSpace::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return true;
    switch (static_cast<Button>(reinterpret_cast<intptr_t>(userData))) {
        case kBack:
            vqSideScene::Pop(this);
            break;
        case kCreate:
            Create();
            break;
        case kAdd:
            AddMembers();
            break;
    }
    return true;
}

void vqNewSpace::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}

// The name is judged before the members, so a user who lacks both hears of the name first. The
// length is in bytes: 48 bytes are 16 characters of three UTF-8 bytes each.
const char* vqNewSpace::RefusalOf(const std::string& name, size_t memberCount) {
    if (name.empty())
        return "@msg_pro_spc_e_space_name_toless";
    if (name.size() > kLongestName)
        return "@msg_pro_spc_e_space_name_tolong";
    return memberCount == 0 ? "@msg_pro_spc_e_space_new_nomember" : nullptr;
}

// Runs twice for a space whose code is still to be asked for: once from the button and once from
// OnCodeEntered. The name and the members are checked afresh each time. If the second pass refuses
// them, the code stays stored and the next press sends without asking again.
void vqNewSpace::Create() {
    const std::string name = m_pName->GetText() ? m_pName->GetText() : "";
    if (const char* refusal = RefusalOf(name, m_members.size())) {
        vqSpaceToast::Show(refusal);
        return;
    }
    if (m_strCode.empty()) {
        ShowCodeDialog();
        return;
    }
    Send(name);
}

void vqNewSpace::ShowCodeDialog() {
    m_dialog.Show(this, layoutScaleX, layoutScaleY, [this](const std::string& code) { OnCodeEntered(code); });
}

void vqNewSpace::OnCodeEntered(const std::string& code) {
    // Must be stored before Create runs, which would otherwise open the dialog again; an empty
    // code does just that.
    m_strCode = code;
    Create();
}

// The code is good for one request: it is cleared as the request goes.
void vqNewSpace::Send(const std::string& name) {
    // Kept for the success page, which is made two replies later and should show the name that was
    // sent, not what the field holds by then.
    m_strName = name;
    vqJson data;
    SetIntArray(&data, "user_id", m_members);
    // One relation for each member, in the same order: members 12 and 34 are sent with relations 1
    // and 1.
    std::vector<int> relations(m_members.size(), kMemberRelation);
    SetIntArray(&data, "relation", relations);
    data.setStdString("zone_name", name);
    data.setInt("mode_form", kSpaceForm);
    std::string text;
    data.toString(&text);
    vqHttpParams form;
    form.add("data", text.c_str());
    // The path has to be put together before the code is cleared. The code is gone even if the
    // request cannot start, so the next try asks for a new one.
    const std::string path = kBuildPath + vq_url_encode_component(m_strCode);
    m_strCode.clear();
    CVQHttpClient* client = GetRunningApiClient();
    if (client && client->PostForm(path.c_str(), this, httpresponse_selector(vqNewSpace::OnBuildReply),
                                   nullptr, true, &form))
        ShowWaiting();
}

void vqNewSpace::OnBuildReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    const int zoneId = reply ? reply->getInt("data", 0) : 0;
    if (zoneId <= 0) {
        GetDialogServices().HideWaitingBox();
        // A success without the new space's number says nothing of it: the user is told and may try again.
        if (reply)
            vqSpaceToast::Show("@msg_pro_spc_e_space_new_failed");
        return;
    }
    // From here on the space exists on the server. The waiting box stays up until OnZoneListRead
    // hides it.
    m_nZoneId = zoneId;
    GetShellServices().SendGroupNotify(zoneId, true, 0, 0);
    // When the read cannot start, nobody would call back, so the last step is taken directly and
    // the user still gets to the success page.
    if (!GetSessionDataServices().ReadZoneListFor(this, (SEL_vqCallBack)(&vqNewSpace::OnZoneListRead)))
        OnZoneListRead(-1, 0);
}

// The result is not looked at: the space has been created whether or not the list could be read. A
// zone missing from the list only loses the early read of its members.
void vqNewSpace::OnZoneListRead(int, int) {
    GetDialogServices().HideWaitingBox();
    if (CGroupInfo* zone = GetSessionDataServices().FindZone(m_nZoneId))
        zone->ReadMembers(nullptr, nullptr, 0, 0, false, false);
    if (CCScene* success = vqSuccessSpace::scene(m_nZoneId, m_strName))
        CCDirector::sharedDirector()->replaceScene(success);
}

void vqNewSpace::AddMembers() {
    vqGroupSelectorRequest request;
    // Only users are handed over as chosen; groups picked earlier have already been expanded into
    // their members.
    request.selection[vqGroupSelectorRequest::kUsers] = m_members;
    request.appId = kAppId;
    if (!GetClassToolServices().ShowGroupSelector(request, this,
                                                  (SEL_vqGroupsChosen)(&vqNewSpace::OnGroupsChosen)))
        CCLog("profession spaces: no range selector to choose members with");
}

void vqNewSpace::OnGroupsChosen(const std::vector<int>& groups, const std::vector<int>& users) {
    // The answer replaces the old choice, so whoever was deselected in the selector drops out
    // here.
    m_members.clear();
    for (int user : users)
        AddOnce(&m_members, user);
    m_groups = groups;
    ExpandNextGroup();
}

// Groups are taken from the end; one whose members are not cached yet is waited for before the next.
void vqNewSpace::ExpandNextGroup() {
    // With groups 3 and 8, group 8 is expanded first. If it has to be waited for, the loop is
    // left, and StopWaiting calls this method again for group 3. A group is taken off the list
    // before it is looked at, so none is tried twice, and one without a zone is passed over
    // silently.
    while (!m_groups.empty()) {
        const int zoneId = m_groups.back();
        m_groups.pop_back();
        CGroupInfo* zone = GetSessionDataServices().FindZone(zoneId);
        if (!zone)
            continue;
        if (zone->LoadMembersFromCache()) {
            AddMembersOf(zone);
            continue;
        }
        ShowWaiting();
        // The waiting state is reset before the read is asked for, so that a failure reported at
        // once is not overwritten.
        m_nWaitingZone = zoneId;
        m_fWaited = 0;
        m_bMembersFailed = false;
        // A read already on its way answers nobody here; the poll sees its members arrive.
        zone->ReadMembers(this, (SEL_vqCallBack)(&vqNewSpace::OnMembersRead), zoneId, 0, false, false);
        schedule(schedule_selector(vqNewSpace::PollMembers), kPollSeconds);
        return;
    }
    // Reached when no group is left, and therefore the one place where an expansion ends: the box
    // goes and the grid shows the full list.
    GetDialogServices().HideWaitingBox();
    BuildGrid();
}

void vqNewSpace::AddMembersOf(CGroupInfo* zone) {
    const int me = SignedInUserId();
    for (CGroupUserInfo* member : zone->Members()) {
        if (member && member->m_nUserId != me)
            AddOnce(&m_members, member->m_nUserId);
    }
}

// Only notes a failure; PollMembers acts on it at its next call. The zone id sent along with the
// read comes back as userData, so a late failure of a group already given up does not end the wait
// for the next one.
void vqNewSpace::OnMembersRead(int result, int userData) {
    if (result != 0 && userData == m_nWaitingZone)
        m_bMembersFailed = true;
}

void vqNewSpace::PollMembers(float) {
    // Calls are counted, not time measured: at 0.1 a call, the limit of 30 is reached after about
    // 300 polls.
    m_fWaited += kPollSeconds;
    CGroupInfo* zone = GetSessionDataServices().FindZone(m_nWaitingZone);
    // Tested before the failure flag and the limit, so members that did arrive are taken even on
    // the last poll.
    if (zone && zone->MembersLoaded()) {
        AddMembersOf(zone);
        StopWaiting(false);
        return;
    }
    if (!zone || m_bMembersFailed || m_fWaited >= kMembersWaitSeconds)
        StopWaiting(true);
}

// A group whose members do not come is left out with a message; the members chosen so far stay.
void vqNewSpace::StopWaiting(bool skipped) {
    // Has to come before ExpandNextGroup, which may schedule the same poll for the next group;
    // unscheduled afterwards, that group would never be looked at.
    unschedule(schedule_selector(vqNewSpace::PollMembers));
    m_nWaitingZone = 0;
    if (skipped) {
        GetDialogServices().HideWaitingBox();
        vqSpaceToast::Show("@msg_pro_spc_e_space_members_failed");
    }
    ExpandNextGroup();
}

void vqNewSpace::RemoveMember(int userId) {
    m_members.erase(std::remove(m_members.begin(), m_members.end(), userId), m_members.end());
    BuildGrid();
}

// Rows of the template, the first cell its own "r1", the others copies of it one cell further each.
void vqNewSpace::BuildGrid() {
    // The list holds plain pointers to pictures inside the rows, so it is emptied together with
    // them.
    m_memberCells.clear();
    m_pGrid->listView->RemoveAllCells();
    CLCBase* row = nullptr;
    for (size_t i = 0; i < m_members.size(); ++i) {
        // With 3 cells a row, the member at index 4 gets column 1 of the second row; column 0
        // starts a new row.
        const size_t column = i % static_cast<size_t>(m_nCellsPerRow);
        if (column == 0) {
            row = CLCBase::Clone(m_pRowTemplate);
            if (!row)
                return;
            row->setVisible(true);
            m_pGrid->AddItem(row, -1);
        }
        CLCBase* first = row->FindByName("r1");
        // The copy is made after the first cell was filled, so it carries the first member's name
        // and picture until the lines below set its own.
        CLCBase* cell = column == 0 ? first : CLCBase::Clone(first);
        if (!cell)
            continue;
        if (column > 0) {
            // With the first cell at x 20 and a width of 130, column 2 lies at 20 + 260 = 280.
            cell->setPosition(ccp(first->getPositionX() + m_fCellWidth * column, first->getPositionY()));
            first->getParent()->addChild(cell);
        }
        if (auto* name = dynamic_cast<CLCText*>(cell->FindByName("name"))) {
            name->SetOverflowEllipsis(true, "..");
            name->SetNickName(m_members[i], false, "%s");
        }
        if (auto* picture = dynamic_cast<CLCImage*>(cell->FindByName("ren"))) {
            picture->SetUserLogo(m_members[i], false);
            m_pGrid->AddTouchNode(picture, this, touchnode_selector(vqNewSpace::OnMemberTouched), false);
            m_memberCells.emplace_back(picture, m_members[i]);
        }
    }
    m_pGrid->Relayout(0);
}

void vqNewSpace::OnMemberTouched(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    for (const auto& [picture, userId] : m_memberCells) {
        if (picture == node) {
            // RemoveMember takes the id by value and rebuilds m_memberCells, the list being walked
            // here, so the loop has to be left at once.
            RemoveMember(userId);
            return;
        }
    }
}
