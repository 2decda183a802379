/*
 * Shows one entry's role mask as check boxes, edits it bit by bit and stores it. SetEntry has to
 * run before BuildContent, because the entry and the zone kind decide the layout, the boxes and
 * their first state. Taps change only m_nMask; confirming sends it, and m_bStoring blocks further
 * edits until the reply. After a folder is stored, the reply may start a walk that passes the mask
 * on, and otherwise the scene reloads its listing. The scene is held as a bare pointer and
 * compared with the open one before the buttons and replies use it.
 */
#include "features/classspace/CClassSpaceSettingLayer.h"

#include "features/classspace/CClassSpaceManagement.h"
#include "features/classspace/CClassSpaceRoleWalk.h"
#include "features/classspace/CClassSpaceScene.h"
#include "features/classspace/vqClassSpaceControls.h"
#include "features/classspace/vqClassSpaceHelpers.h"
#include "features/classspace/vqClassSpaceRequests.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

enum Button : intptr_t { kCancel = 0, kConfirm = 1, kPassOn = 2 };
constexpr int kNameBytes = 40;
constexpr const char* kCaptions[] = {"parents1_Widget_ShowText", "parents2_Widget_ShowText",
                                     "parents3_Widget_ShowText"};

// Must name the same zone kinds as Boxes(): a kind with an empty name here gets no boxes for a
// second role there.
const char* SecondRoleName(int zoneKind) {
    if (zoneKind == 201)
        return GetRscString("@labeltxt_common_student", "");
    if (zoneKind == 302)
        return GetRscString("@labeltxt_common_parent", "");
    return "";
}

}  // namespace

CClassSpaceSettingLayer* CClassSpaceSettingLayer::create() {
    auto* layer = new CClassSpaceSettingLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    // The caller receives an autoreleased layer and must add it to a parent or retain it to keep
    // it.
    layer->autorelease();
    return layer;
}

void CClassSpaceSettingLayer::SetEntry(CClassSpaceScene* owner, const CClassSpaceFileInfo& entry) {
    m_pOwner = owner;
    m_entry = entry;
    // A stored mask of 0 counts as not set, so editing starts from the default mask. m_entry keeps
    // the 0, which OnConfirmClicked relies on.
    m_nMask = entry.oprate_role != 0 ? entry.oprate_role : CClassSpaceRoleMask::kDefaultMask;
    // Without a current manager the kind stays 0, and only the first role's boxes are offered.
    if (CClassSpaceManagement* manager = CClassSpaceManagement::Current()) {
        m_nZoneKind = manager->zoneKind;
        m_nRole = manager->role;
    }
}

// The boxes of the layout and the bit each shows; the second role's boxes only where it has bits.
std::vector<CClassSpaceSettingLayer::Box> CClassSpaceSettingLayer::Boxes() const {
    const bool pupils = m_nZoneKind == 201;
    const bool parents = m_nZoneKind == 302;
    std::vector<Box> boxes{{"multi_select1", 0x1}};
    // A folder shows three rights, a file two. "multi_select4" therefore stands for 0x100 in the
    // folder layout but for 0x10000 in the file layout, and a box name has a meaning only together
    // with the entry's type.
    if (m_entry.IsFolder())
        boxes.insert(boxes.end(), {{"multi_select4", 0x100}, {"multi_select7", 0x10000}});
    else
        boxes.push_back({"multi_select4", 0x10000});
    if (!pupils && !parents)
        return boxes;
    // The second role's bits are the first role's moved left. For kind 201 the shift is 2, giving
    // 0x4, 0x400 and 0x40000; for 302 it is 1, giving 0x2, 0x200 and 0x20000.
    const int shift = pupils ? 2 : 1;
    boxes.push_back({"multi_select2", 1 << shift});
    if (m_entry.IsFolder())
        boxes.insert(boxes.end(), {{"multi_select5", 0x100 << shift}, {"multi_select8", 0x10000 << shift}});
    else
        boxes.push_back({"multi_select5", 0x10000 << shift});
    return boxes;
}

bool CClassSpaceSettingLayer::BuildContent() {
    const char* layout = m_entry.IsFolder() ? kFolderLayout : kFileLayout;
    const std::string second = SecondRoleName(m_nZoneKind);
    // The captions are global parameters, so they are set just for the loading of the layout. They
    // are removed before the failure check, so that a failed load leaves none behind, and the
    // string outlives them.
    for (const char* name : kCaptions)
        SetGlobalParam(name, const_cast<char*>(second.c_str()));
    ui::Widget* tree = LoadLayoutWidget(layout);
    m_pContent = tree ? CLCBase::CreateFromWidget(CCPoint(0, 0), tree) : nullptr;
    for (const char* name : kCaptions)
        RemoveGlobalParam(name);
    if (!m_pContent)
        return false;
    m_pContent->EnsureTouchPriority(kPriority);
    if (auto* title = FindChildAs<CLCText>(m_pContent, "Label_4"))
        title->SetText(ShortenText(m_entry.res_name, kNameBytes).c_str());
    const SEL_EventHandler buttons = event_selector(CClassSpaceSettingLayer::OnButton);
    vqClassSpaceControls::BindAt(m_pContent, "cancel", this, buttons, kCancel, kButtonPriority);
    vqClassSpaceControls::BindAt(m_pContent, "determine", this, buttons, kConfirm, kButtonPriority);
    for (const Box& box : Boxes()) {
        auto* check = FindChildAs<CLCCheckButton>(m_pContent, box.name);
        if (!check)
            continue;
        check->manualCheck = true;
        check->SetChecked((m_nMask & box.bit) != 0);
        check->EnsureTouchPriority(kButtonPriority);
        // The user data points at a string literal from Boxes(), which outlives the loop's Box.
        // The cast only fits the handler's type; OnRoleBox reads it as const again.
        check->event.SetHandler(this, event_selector(CClassSpaceSettingLayer::OnRoleBox),
                                const_cast<char*>(box.name));
    }
    // Only a folder has something to pass the mask on to. The box starts ticked, and the pointer
    // stays null for files.
    m_pPassOn = m_entry.IsFolder() ? FindChildAs<CLCCheckButton>(m_pContent, "CheckBox_80") : nullptr;
    if (m_pPassOn) {
        m_pPassOn->manualCheck = true;
        m_pPassOn->SetChecked(true);
        m_pPassOn->EnsureTouchPriority(kButtonPriority);
        m_pPassOn->event.SetHandler(this, buttons, reinterpret_cast<void*>(kPassOn));
    }
    addChild(m_pContent);
    setContentSize(m_pContent->getContentSize());
    setAnchorPoint(CCPoint(0, 0));
    contentNode = m_pContent;
    return true;
}

bool CClassSpaceSettingLayer::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    switch (reinterpret_cast<intptr_t>(userData)) {
        case kCancel:
            OnCancelClicked();
            break;
        case kPassOn:
            // The reply reads this box to decide about the walk, so it must not change while a
            // store is running.
            if (!m_bStoring)
                m_pPassOn->SetChecked(!m_pPassOn->checked);
            break;
        default:
            OnConfirmClicked();
            break;
    }
    return true;
}

bool CClassSpaceSettingLayer::OnRoleBox(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        OnRoleBoxTapped(static_cast<const char*>(userData));
    return true;
}

void CClassSpaceSettingLayer::OnRoleBoxTapped(const char* name) {
    if (m_bStoring || !name)
        return;
    for (const Box& box : Boxes()) {
        if (std::string(box.name) != name)
            continue;
        // The exclusive or flips just this bit: 0x10001 with 0x1 tapped becomes 0x10000, and a
        // second tap restores it. The tick is then drawn from the mask, so the two agree.
        m_nMask ^= box.bit;
        if (auto* check = FindChildAs<CLCCheckButton>(m_pContent, box.name))
            check->SetChecked((m_nMask & box.bit) != 0);
    }
}

CClassSpaceScene* CClassSpaceSettingLayer::Owner() const {
    CClassSpaceScene* open = CClassSpaceScene::OfOpenSpace();
    // The stored pointer is compared but not followed, since its scene may be gone. Only the open
    // scene is asked whether it is closing.
    return open == m_pOwner && open && !open->IsClosing() ? open : nullptr;
}

void CClassSpaceSettingLayer::OnCancelClicked() {
    if (CClassSpaceScene* owner = Owner())
        owner->CloseMenus();
}

void CClassSpaceSettingLayer::OnConfirmClicked() {
    CClassSpaceScene* owner = Owner();
    if (m_bStoring || !owner)
        return;
    // Compares with the mask as it was stored. An entry that had 0 therefore still sends the
    // default mask when confirmed without a tap, while an unchanged real mask just closes the
    // panel.
    if (m_nMask == m_entry.oprate_role) {
        owner->CloseMenus();
        return;
    }
    const std::string objId = m_entry.IsFolder() ? std::to_string(m_entry.folder_id) : m_entry.res_id;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    // Stays false when the request could not be sent, so the user can confirm again.
    m_bStoring = vqClassSpaceRequests::SetRole(
        {this, httpresponse_selector(CClassSpaceSettingLayer::OnSetRoleReply), nullptr},
        owner->GetCurrentClass().zoneId, owner->GetCurrentFolder().folder_id, m_nMask, objId,
        m_entry.IsFolder() ? 1 : 2);
    if (!m_bStoring)
        GetDialogServices().HideWaitingBox();
}

void CClassSpaceSettingLayer::OnSetRoleReply(int status, vqHttpResponse* response, void*) {
    // Cleared before the result check, so that after a refusal the boxes can be edited and
    // confirmed again.
    m_bStoring = false;
    // A refused store keeps the panel with the edited boxes and changes nothing below the entry.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    CClassSpaceScene* owner = Owner();
    if (!owner) {
        GetDialogServices().HideWaitingBox();
        return;
    }
    if (m_pPassOn && m_pPassOn->checked) {
        // The reply check took the waiting box down; it stays up until the walk ends.
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
        // Must come before CloseMenus, which takes this panel off the scene and may end its life
        // while StartWalk still reads its members.
        StartWalk();
        owner->CloseMenus();
        return;
    }
    GetDialogServices().HideWaitingBox();
    owner->CloseMenus();
    owner->LoadFolder(0, "");
}

void CClassSpaceSettingLayer::StartWalk() {
    CClassSpaceScene* owner = m_pOwner;
    // Captures the scene pointer and not this, because the walk outlasts the panel. The pointer
    // serves only for comparison with the open scene.
    auto done = [owner](bool failed) {
        GetDialogServices().HideWaitingBox();
        CClassSpaceScene* open = CClassSpaceScene::OfOpenSpace();
        if (open == owner && open && !open->IsClosing())
            open->LoadFolder(0, "");
        if (failed)
            GetDialogServices().ShowMsgBox("@msg_classspace_setrole_incomplete", nullptr,
                                           kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
    };
    // A walk that does not start ends through the same callback as a failed one: the waiting box
    // goes down, the listing reloads and the message appears.
    if (!CClassSpaceRoleWalk::Start({owner->GetCurrentClass().zoneId, m_nRole}, m_entry.folder_id, m_nMask,
                                    done))
        done(true);
}
