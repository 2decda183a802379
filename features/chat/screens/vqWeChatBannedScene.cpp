/*
 * Mutes chosen members of the current group for a chosen time. The selected flags in m_candidates
 * are the one record of who is chosen: LoadCandidates, the picker's answer and a tap on an avatar
 * change them, and RebuildSelection then derives the strip, the add button's place and the count.
 * Code that changes a flag must therefore call RebuildSelection afterwards. Candidates are loaded
 * on the first entry, at once from the cache or after a read that ends in OnMembersRead. OnConfirm
 * turns the flags and m_nDuration into one command and closes the screen.
 */
#include "features/chat/screens/vqWeChatBannedScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "base/vqClock.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCString.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/screens/vqChatEntry.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kAddPriority = -100;
// Tells a check box's tag from its row's: rows carry 0 to 5, boxes 10 to 15. It must not fall
// below kDurations, or the two ranges would overlap.
constexpr int kChoiceUserData = 10;
constexpr ccColor3B kAvatarGround{211, 211, 211};

// Members who manage the zone by their role there can never be muted.
bool managesByRole(int zoneForm, const CGroupUserInfo* member) {
    // In these three forms only the two m_nEduRole bits count and m_nRole is ignored. So a member
    // with m_nRole 2 and no m_nEduRole bits can be muted in form 201 but not in the other forms.
    if (zoneForm == 201 || zoneForm == 202 || zoneForm == 302)
        return (member->m_nEduRole & (0x10 | 0x20)) != 0;
    return (member->m_nEduRole & 0x27c0) != 0 || (member->m_nRole & (2 | 4)) != 0;
}

// A cell carries its user id as decimal text. Null data, another kind of object or text without a
// leading number gives 0.
int userIdOf(vqListViewCellNodeData* data) {
    auto* text = data ? dynamic_cast<CCString*>(data->GetObject()) : nullptr;
    return text ? std::atoi(text->m_sString.c_str()) : 0;
}

}  // namespace

CCScene* vqWeChatBannedScene::scene() {
    return SceneHolding(create());
}

// Drops the reference RebuildSelection took on each row and the one TakeOut left on the template.
// The template may still be null when init stopped early.
vqWeChatBannedScene::~vqWeChatBannedScene() {
    for (vqListViewCellNodeData* row : m_rows)
        row->release();
    CC_SAFE_RELEASE(m_pTemplate);
}

bool vqWeChatBannedScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    // The id is packed into the pointer value itself, so it is cast and never dereferenced. Null
    // reads as 0.
    m_nPreselected = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("banneduser")));
    const std::pair<const char*, SEL_EventHandler> buttons[] = {
        {"return", event_selector(vqWeChatBannedScene::OnBack)},
        {"determine", event_selector(vqWeChatBannedScene::OnConfirm)}};
    for (const auto& [name, handler] : buttons) {
        if (CLCBase* button = CLCBase::AsControl(FindControl(name)))
            button->event.SetHandler(this, handler, nullptr);
    }
    m_pStrip = dynamic_cast<CLCListView*>(FindControl("ListView_23"));
    m_pTemplate = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_121")));
    m_pAddPanel = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_122")));
    m_pCount = dynamic_cast<CLCText*>(FindControl("Label_90"));
    // Later methods use these widgets without a check, so init fails when one is missing. A
    // missing button or duration row is merely skipped.
    if (!m_pStrip || !m_pStrip->listView || !m_pTemplate || !m_pAddPanel || !m_pCount)
        return false;
    m_pStrip->listView->SetDelegate(this);
    m_pAddPanel->EnsureTouchPriority(kAddPriority);
    // RebuildSelection later moves the panel along x only, so its height on the screen is settled
    // here.
    m_pAddPanel->setPosition(m_pStrip->getPosition());
    addChild(m_pAddPanel);
    // The screen holds the panel as a child now, so the reference from TakeOut is given back.
    // m_pAddPanel stays valid only while the panel remains a child.
    m_pAddPanel->release();
    if (CLCBase* add = m_pAddPanel->FindByName("Button_20")) {
        add->EnsureTouchPriority(kAddPriority);
        add->event.SetHandler(this, event_selector(vqWeChatBannedScene::OnAddTouched), nullptr);
    }
    for (int i = 0; i < kDurations; ++i) {
        // Widget names count from 1 and the durations from 0: button_new_friends_1 stands for 300
        // seconds, button_new_friends_6 for a mute without end.
        const std::string name = "button_new_friends_" + std::to_string(i + 1);
        CLCBase* row = CLCBase::AsControl(FindControl(name.c_str()));
        if (row == nullptr)
            continue;
        row->event.SetHandler(this, event_selector(vqWeChatBannedScene::OnDurationTouched),
                              reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        if (auto* choice = dynamic_cast<CLCCheckButton*>(row->FindByName("Choice"))) {
            choice->manualCheck = true;
            // The box shares the row's handler, so a tap on either ends in chooseDuration, which
            // sets the checks.
            choice->event.SetHandler(this, event_selector(vqWeChatBannedScene::OnDurationTouched),
                                     reinterpret_cast<void*>(static_cast<intptr_t>(kChoiceUserData + i)));
            m_pChoices[i] = choice;
        }
    }
    chooseDuration(0);
    // Gives the empty strip a count of 0 and puts the add button at its left end until candidates
    // are loaded.
    RebuildSelection();
    return true;
}

void vqWeChatBannedScene::onEnter() {
    // The screen is entered again when the picker above it closes. Loading again then would throw
    // away the choice and leave just the preselected member.
    if (IsFirstEnter()) {
        CGroupInfo* zone = vqChatEntry::CurrentZone();
        if (zone && zone->LoadMembersFromCache()) {
            LoadCandidates();
            RebuildSelection();
        } else if (zone) {
            m_membersRead.read(zone, [this](int) { OnMembersRead(); });
        }
    }
    CEasyScene::onEnter();
}

void vqWeChatBannedScene::OnMembersRead() {
    // Comes before the check so that the waiting box goes away even when the read brought no
    // members. The result code is not looked at; the presence of members decides.
    GetDialogServices().HideWaitingBox();
    if (vqChatEntry::CurrentZoneWithMembers() == nullptr)
        return;
    LoadCandidates();
    RebuildSelection();
}

void vqWeChatBannedScene::keyBackClicked() {
    vqChatEntry::PopScreen(this);
}

bool vqWeChatBannedScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        vqChatEntry::PopScreen(this);
    return true;
}

// Keeps the zone's member order, which CompareCellData later turns into the strip's order. A
// preselected member who manages the zone, or is the user, is left out and so is not selected
// either. Without a zone the list ends up empty.
void vqWeChatBannedScene::LoadCandidates() {
    m_candidates.clear();
    CGroupInfo* zone = vqChatEntry::CurrentZoneWithMembers();
    if (zone == nullptr)
        return;
    const int me = vqChatEntry::GetLoginUserId();
    for (const CGroupUserInfo* member : zone->Members()) {
        if (member->m_nUserId == me || managesByRole(zone->m_nModeForm, member))
            continue;
        m_candidates.push_back(
            {member->m_nUserId, member->GetDisplayName(), member->m_nUserId == m_nPreselected});
    }
}

int vqWeChatBannedScene::chosenCount() const {
    return static_cast<int>(std::count_if(m_candidates.begin(), m_candidates.end(),
                                          [](const MuteCandidate& c) { return c.selected; }));
}

// The index holds only until LoadCandidates fills the list anew, so cells keep the user id
// instead.
int vqWeChatBannedScene::indexOf(int userId) const {
    for (size_t i = 0; i < m_candidates.size(); ++i) {
        if (m_candidates[i].userId == userId)
            return static_cast<int>(i);
    }
    return -1;
}

void vqWeChatBannedScene::RebuildSelection() {
    CListView* list = m_pStrip->listView;
    // The list lets go of its cells before the screen drops its own references to them.
    list->RemoveAllCells();
    for (vqListViewCellNodeData* row : m_rows)
        row->release();
    m_rows.clear();
    for (const MuteCandidate& candidate : m_candidates) {
        if (!candidate.selected)
            continue;
        vqListViewCellNodeData* row =
            vqListViewCellNodeData::createWithObject(CCString::create(std::to_string(candidate.userId)));
        // Only rows the list accepted are kept, so the count and the button's place match what the
        // strip shows.
        if (row && list->AddCell(row)) {
            row->retain();
            m_rows.push_back(row);
        }
    }
    list->Reload();
    // The add button follows the last avatar and stops at the screen's right edge.
    const float width = m_pTemplate->getContentSize().width;
    // With avatars 100 wide, a screen of 640 and a panel of 120, the limit is 520: five avatars
    // put the button 500 from the strip's left end, six would give 600 and are held at 520.
    const float most = std::floor(getContentSize().width - m_pAddPanel->getContentSize().width);
    m_pAddPanel->setPositionX(m_pStrip->getPositionX() + std::min(m_rows.size() * width, most));
    std::string text;
    FormatRscString(&text, "@chat_banned_usercount", static_cast<int>(m_rows.size()));
    m_pCount->SetText(text.c_str());
}

// All cells have the template's width; RebuildSelection relies on this when it multiplies the row
// count by that width.
float vqWeChatBannedScene::GetCellWidth(vqListViewCellNodeData*) {
    return m_pTemplate->getContentSize().width;
}

// Gives null when the id is no longer among the candidates or the template can't be cloned.
CCNode* vqWeChatBannedScene::CreateCellNode(vqListViewCellNodeData* data) {
    const int at = indexOf(userIdOf(data));
    CLCBase* cell = at >= 0 ? CLCBase::Clone(m_pTemplate) : nullptr;
    if (cell == nullptr)
        return nullptr;
    cell->setVisible(true);
    const MuteCandidate& candidate = m_candidates[at];
    if (CLCBase* panel = cell->FindByName("Panel_120")) {
        // The touch handler receives just the node and the phase, so the id travels on the panel.
        panel->setUserObject(CCString::create(std::to_string(candidate.userId)));
        CLCImage* avatar = CLCImage::create();
        avatar->InitWithRect(panel->getContentSize(), CCPoint(0, 0), kAvatarGround);
        avatar->SetUserLogo(candidate.userId, false);
        panel->addChild(avatar);
        cell->AddTouchNode(panel, this, touchnode_selector(vqWeChatBannedScene::OnSelectedMemberTouched),
                           false);
    }
    if (auto* name = dynamic_cast<CLCText*>(cell->FindByName("Label_95"))) {
        name->SetEllipsisLimit(3, "..");
        name->SetText(candidate.name.c_str());
    }
    return cell;
}

// Orders cells by their place in m_candidates: places 2 and 5 give -1. An unknown id has place -1
// and so sorts before the known ones.
int vqWeChatBannedScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    const int left = indexOf(userIdOf(a));
    const int right = indexOf(userIdOf(b));
    return left == right ? 0 : (left < right ? -1 : 1);
}

// A tap on an avatar takes that member out of the choice. Other phases, a missing id and an
// unknown id all leave at negative and change nothing.
void vqWeChatBannedScene::OnSelectedMemberTouched(CCNode* node, int phase) {
    auto* id = node ? dynamic_cast<CCString*>(node->getUserObject()) : nullptr;
    const int at = phase == kTouchNodeTapped && id ? indexOf(std::atoi(id->m_sString.c_str())) : -1;
    if (at < 0)
        return;
    m_candidates[at].selected = false;
    // This removes the cell that holds node, so neither node nor id may be used after it.
    RebuildSelection();
}

bool vqWeChatBannedScene::OnDurationTouched(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    int index = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // Brings a box's tag back to its row's: 13 becomes 3, the choice of 43200 seconds, while a
    // row's own 3 stays as it is.
    if (index >= kChoiceUserData)
        index -= kChoiceUserData;
    chooseDuration(index);
    return true;
}

void vqWeChatBannedScene::chooseDuration(int index) {
    if (index < 0 || index >= kDurations)
        return;
    if (m_pChoices[index]) {
        m_pChoices[index]->SetChecked(true);
        m_pChoices[index]->UpdateState();
    }
    // Makes the boxes exclusive. Choosing the current duration again must not clear the check just
    // set, and -1 means that nothing was chosen before.
    if (m_nDuration != index && m_nDuration != -1 && m_pChoices[m_nDuration]) {
        m_pChoices[m_nDuration]->SetChecked(false);
        m_pChoices[m_nDuration]->UpdateState();
    }
    m_nDuration = index;
}

bool vqWeChatBannedScene::OnAddTouched(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    CCScene* holder = vqPickerScene::scene();
    // The holder scene carries the picker in its user data. The picker then asks this screen for
    // its items and hands the result to onSelected.
    auto* picker = holder ? static_cast<vqPickerScene*>(holder->getUserData()) : nullptr;
    if (picker == nullptr)
        return true;
    picker->SetDelegate(this);
    CCDirector::sharedDirector()->pushScene(holder);
    return true;
}

// The members form a flat list: the top level has items, and no item opens a further level.
bool vqWeChatBannedScene::hasChildren(vqPickerScene*, int level, int) {
    return level == 0;
}

void vqWeChatBannedScene::loadItems(vqPickerScene*, int level, int, CCArray* out) {
    if (level != 0 || out == nullptr)
        return;
    for (const MuteCandidate& candidate : m_candidates) {
        if (vqPickerObject* item = vqPickerObject::create(1, candidate.userId, candidate.name.c_str(),
                                                          candidate.selected ? vqPickerObject::kSelected : 0))
            out->addObject(item);
    }
}

void vqWeChatBannedScene::onSelected(vqPickerScene*, const std::vector<int>& ids) {
    if (vqChatEntry::CurrentZone() == nullptr)
        return;
    // The picker's ids replace the whole choice: a candidate missing from them is unselected, an
    // empty list clears everyone, and ids that are no candidates are ignored.
    for (MuteCandidate& candidate : m_candidates)
        candidate.selected = std::find(ids.begin(), ids.end(), candidate.userId) != ids.end();
    RebuildSelection();
}

bool vqWeChatBannedScene::OnConfirm(int id, void*, void*, void*) {
    // Without candidates or a valid duration the screen stays open. With candidates but none
    // chosen nothing is sent, yet the screen closes.
    if (id != CLCButton::kEventClicked || m_candidates.empty() || m_nDuration < 0 ||
        m_nDuration >= kDurations)
        return true;
    const int seconds = kSeconds[m_nDuration];
    std::vector<int> ids;
    for (const MuteCandidate& candidate : m_candidates) {
        if (candidate.selected)
            ids.push_back(candidate.userId);
    }
    vqIMSessionItemInfo* session = vqChatEntry::FindChatSession(vqChatEntry::GetCurrentSessionKey());
    vqIMRecordList* list = session ? session->getRecordList() : nullptr;
    CGroupInfo* zone = vqChatEntry::CurrentZoneWithMembers();
    if (!ids.empty() && list) {
        // The server's mute ends are 32-bit seconds.
        const int64_t until = seconds == -1 ? -1 : static_cast<int32_t>(vq_now() + seconds);
        // A mute of 300 seconds at time 1000000 is stored as 1000300; one without end stays -1.
        // The records change without waiting for an answer. An id whose member is not found is
        // skipped here but still goes into the command.
        for (int userId : ids) {
            if (CGroupUserInfo* member = zone ? zone->FindMember(userId) : nullptr)
                member->m_nBlockTime = until;
        }
        list->banUsers(ids, seconds);
    }
    vqChatEntry::PopScreen(this);
    return true;
}
