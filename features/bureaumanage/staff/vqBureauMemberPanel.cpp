// The member panel of the bureau staff list: the member's header with the profile completeness, the leave
// row on the user's own panel or the actions for managers and friends, and the role rows, whose list of
// roles managers open to change the member's role.
#include "features/bureaumanage/staff/vqBureauTeacherMngScene.h"

#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherInfo.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "features/schoolmgr/public/vqSchoolTeacherMgrInfo.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include <iterator>

using namespace cocos2d;

namespace {

constexpr int kReadOnlyLevel = 2;
constexpr const char* kRoleRows[] = {"Panel_50_0_1", "Panel_72", "Panel_64_0", "Panel_68_0"};
// Also passes on the index that the role look-up writes. Bits without a role give an empty text,
// and a key missing from the text table is shown as it is.
const char* RoleText(int roleBits, int* index) {
    const char* key = GetBureauRoleText(static_cast<unsigned>(roleBits), index);
    return key ? GetRscString(key, key) : "";
}

}  // namespace

// Opens in the own-bureau mode only. The overlay must be visible before loadMemberInfo runs,
// because showMemberPanel may be called at once and does nothing under a hidden overlay.
void vqBureauTeacherMngScene::openMemberPanel(vqUserInfo* member) {
    if (!member || mode != kOwnBureau)
        return;
    overlay->setVisible(true);
    // Emptied first, so the previous member's sections do not show while the look-up runs.
    panelList->RemoveAll();
    currentMember = member;
    hideRoleList();
    showRoleLabels();
    loadMemberInfo();
}

// A completeness that came is kept for the member; a failed look-up is asked again at the next opening, and
// one that cannot be sent shows the panel at once.
void vqBureauTeacherMngScene::loadMemberInfo() {
    const int userId = currentMember->userId;
    if (teacherInfo->completenessCache.count(userId) > 0) {
        // The status does not matter here, since showMemberPanel reads the cache first.
        showMemberPanel(200, nullptr);
        return;
    }
    if (!memberInfo->requestExtendInfo(vqSchoolTeacherMgrInfo::kBureauType, this,
                                       (SEL_CallbackInfo)(&vqBureauTeacherMngScene::showMemberPanel), userId))
        showMemberPanel(0, nullptr);
}

void vqBureauTeacherMngScene::showMemberPanel(int status, void*) {
    // A reply can come after the panel was closed. Closing leaves currentMember set, so the
    // overlay's visibility is what tells.
    if (!currentMember || !overlay->isVisible())
        return;
    const int userId = currentMember->userId;
    int completeness = 0;
    const auto cached = teacherInfo->completenessCache.find(userId);
    if (cached != teacherInfo->completenessCache.end()) {
        completeness = cached->second;
    } else if (status == 200) {
        // A negative completeness counts as 0 and is cached as 0, so it is not asked for again.
        // With any other status the panel shows 0 and caches nothing.
        completeness = memberInfo->completeness < 0 ? 0 : memberInfo->completeness;
        teacherInfo->completenessCache[userId] = completeness;
    }
    CLCBase* header = sections["Panel_37"].get();
    std::string text;
    FormatRscString(&text, "@choolMgr_user_comness", completeness);
    SetChildText(header, "Label_44_0", text);
    // The bar gets at least 1 percent, while the text beside it still says 0.
    if (auto* bar = FindChildAs<CLCProgress>(header, "ProgressBar_105"))
        bar->SetPercent(completeness == 0 ? 1 : completeness);
    SetUserLogoWithTap(header, "Image_65_0_1_0", userId);
    // The picture covers its placeholder; the badge marks the user's own panel.
    if (CLCBase* placeholder = header->FindByName("Image_65_0_0"))
        placeholder->setVisible(false);
    if (CLCBase* badge = header->FindByName("Image_65_1"))
        badge->setVisible(IsMe(currentMember));
    SetChildText(header, "Label_44", currentMember->loginName);
    SetChildText(header, "Label_308", currentMember->name);
    // The same section controls serve each member. They are held in the sections map, so emptying
    // the list does not destroy them.
    panelList->RemoveAll();
    panelList->AddItem(header, -1);
    // The user's own panel gets the leave row. For others the actions appear below level 2 or for
    // a friend, so a user at level 2 sees neither row for a member who is no friend.
    if (IsMe(currentMember))
        panelList->AddItem(sections["Panel_61"].get(), -1);
    else if (Level() < kReadOnlyLevel || IsFriend(userId))
        panelList->AddItem(sections["Panel_61_0"].get(), -1);
    for (const char* name : kRoleRows)
        panelList->AddItem(sections[name].get(), -1);
    if (auto* chat = FindChildAs<CLCButton>(sections["Panel_61_0"].get(), "Button_50"))
        chat->setUserData(currentMember);
    panelList->Relayout(0);
}

void vqBureauTeacherMngScene::showRoleLabels() {
    int index = 0;
    const char* text = RoleText(currentMember ? currentMember->userRole : 0, &index);
    SetChildText(sections["Panel_68_0"]->FindByName("Panel_69"), "Label_70", text);
    // The index from the role look-up is compared with positions in kRoleOptions, so the two must
    // keep the same order for the right option to be coloured.
    for (int i = 0; i < static_cast<int>(std::size(kRoleOptions)); ++i) {
        auto* label = FindChildAs<CLCText>(roleList->FindByName(kRoleOptions[i].panel), kRoleOptions[i].label);
        if (label)
            label->SetTextColor(i == index ? selectedRoleColour : normalRoleColour);
    }
}

// The list's visibility also records whether it is in panelList: both change together here and in
// toggleRoleList, and a hidden list must not be removed again.
void vqBureauTeacherMngScene::hideRoleList() {
    if (!roleList->isVisible())
        return;
    roleList->setVisible(false);
    // It only leaves the list; the page's own reference keeps it for the next opening.
    panelList->listView->RemoveNode(roleList.get());
    panelList->Relayout(0);
}

void vqBureauTeacherMngScene::toggleRoleList() {
    if (roleList->isVisible())
        return hideRoleList();
    roleList->setVisible(true);
    // Added behind the role rows, so it unfolds at the end of the panel.
    panelList->AddItem(roleList.get(), -1);
    panelList->Relayout(0);
}

void vqBureauTeacherMngScene::onRoleRowTouched(CCNode*, int phase) {
    if (phase == kTouchNodeTapped && Level() != kReadOnlyLevel)
        toggleRoleList();
}

void vqBureauTeacherMngScene::onRoleOptionTouched(CCNode* node, int phase) {
    // The tag is the role value that TakePanel put on the option's panel.
    if (phase == kTouchNodeTapped && node && roleList->isVisible())
        chooseRole(node->getTag());
}

void vqBureauTeacherMngScene::chooseRole(int tag) {
    // The list closes even when the choice then leads to no request.
    hideRoleList();
    if (!currentMember || Level() == kReadOnlyLevel || roleChangePending)
        return;
    // The return value becomes the pending mark: a request that was not sent leaves it false, so
    // the user can choose again. The tag travels along as user data, so the reply knows which role
    // was asked for.
    roleChangePending = memberInfo->setRole(vqSchoolTeacherMgrInfo::kBureauType, currentMember->userId, tag, this,
                                            (SEL_CallbackInfo)(&vqBureauTeacherMngScene::onRoleChanged),
                                            reinterpret_cast<void*>(static_cast<intptr_t>(tag)));
}

// The role reply answers 200 whenever it came: only its result 0 is a change the platform made.
void vqBureauTeacherMngScene::onRoleChanged(int status, void* userData) {
    // Cleared ahead of the checks, otherwise one failed change would block the later ones.
    roleChangePending = false;
    if (status != 200 || memberInfo->roleResult != 0 || !currentMember) {
        Tell("@choolMgr_changeteacheruser_fail");
        return;
    }
    currentMember->userRole = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    mngData->refreshPending = true;
    showRoleLabels();
    // The rows show the role text too, so they are made again from the changed member.
    rebuildList();
}

void vqBureauTeacherMngScene::onPanelTouched(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        closeMemberPanel();
}

// Touches on the panel itself stay there; only the role list closes.
void vqBureauTeacherMngScene::onPanelListTouched(CCNode*, int) {}

void vqBureauTeacherMngScene::closeMemberPanel() {
    if (!overlay->isVisible())
        return;
    hideRoleList();
    // The list is emptied but currentMember stays set, so code running after the closing may still
    // find a member there.
    panelList->RemoveAll();
    overlay->setVisible(false);
}

void vqBureauTeacherMngScene::OnBackClicked(CCObject* sender, int event) {
    // With the panel open, back closes just the panel; the next back leaves the page.
    if (overlay && overlay->isVisible()) {
        closeMemberPanel();
        return;
    }
    CEasyScene::OnBackClicked(sender, event);
}
