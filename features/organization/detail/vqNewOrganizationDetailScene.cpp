/*
 * Shows one department as a list of panels and lets a user with full management edit it. The
 * widgets are taken out of the layout once, in init; onEnter then copies the department from the
 * session's tree, puts the fitting panels into the list and asks the server for the members.
 * Editing happens in a pop-up or on screens opened from here, and those screens report back
 * through shared changed flags that the next onEnter takes. A rename or deletion reloads the tree
 * from the server's reply and marks openerChanged, so the screen below can refresh too.
 */
#include "features/organization/detail/vqNewOrganizationDetailScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqClassSpaceServices.h"
#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/classmgr/public/vqClassMgrPanels.h"
#include "features/organization/records/vqNewOrganizationMemberInfo.h"
#include "features/organization/records/vqOrgPlatform.h"
#include "features/organization/vqNewOrganizationMngData.h"
#include "features/organization/vqOrgEditPopup.h"
#include "features/organization/vqOrgScreens.h"
#include "features/organization/vqOrgWidgets.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;
using vqOrgWidgets::IdOf;
using vqOrgWidgets::IdValue;

namespace {

// The page's rows in the order shown; "Panel_30" is taken out and never shown.
constexpr const char* kPanels[] = {"Panel_12", "Panel_19", "Panel_49", "Panel_44", "Panel_34",
                                   "Panel_46", "Panel_45", "Panel_47", "Panel_32"};
// The "result" of a deletion reply that opens the SMS check; other non-zero results count as
// failures.
constexpr int kSmsCheckNeeded = 414000;
constexpr int kSmsCheckPassed = 1001;
// These values travel as a button's user data through IdValue and come back through IdOf in
// onGroupAction, so one handler serves all the group buttons.
enum GroupAction { kStorage = 0, kFiles = 1, kChat = 2, kDelete = 3 };
constexpr std::pair<const char*, int> kGroupButtons[] = {
    {"Button_20", kStorage}, {"Button_21", kFiles}, {"Button_22", kChat}, {"Button_23", kDelete}};

// Asked anew at each use and not kept, so a click handler goes by the rights held at the moment of
// the click, not those held when the page was built.
bool FullManagement() {
    return vqSchoolMgrContext::getInstance().IsFullManagement();
}

// The first character of a UTF-8 text.
std::string FirstCharacter(const std::string& text) {
    // Starts after the first byte and takes in the continuation bytes (binary 10xxxxxx) that
    // follow. For a character stored as E9 83 A8, end goes from 1 to 3 and all three bytes are
    // returned; for "Sales" it stays 1 and gives "S". An empty text gives an empty result.
    size_t end = text.empty() ? 0 : 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return text.substr(0, end);
}

}  // namespace

// Returns an autoreleased screen, or nullptr when init fails. In that case the release runs the
// destructor on a half-prepared object, so each member must be releasable or null at any point of
// init.
vqNewOrganizationDetailScene* vqNewOrganizationDetailScene::create() {
    auto* screen = new vqNewOrganizationDetailScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqNewOrganizationDetailScene::scene(int departId) {
    vqNewOrganizationDetailScene* screen = create();
    if (!screen)
        return nullptr;
    // Set only after init has run, so init and the methods it calls must not use departId; the
    // department is first looked up in onEnter.
    screen->departId = departId;
    return CEasyScene::SceneHolding(screen);
}

// Gives back the references held on members, panels, templates, pop-up and dataService. The placed
// avatars and the shown placeholder are not released here: they are plain pointers to children of
// the "Panel_34" panel.
vqNewOrganizationDetailScene::~vqNewOrganizationDetailScene() {
    clearMembers();
    for (auto& [name, panel] : m_panels)
        panel->release();
    CC_SAFE_RELEASE(m_pAvatarTemplate);
    CC_SAFE_RELEASE(m_pPlaceholder);
    CC_SAFE_RELEASE(m_pPopup);
    CC_SAFE_RELEASE(dataService);
}

// The list must be found before takePanels, which searches its rows. A missing required panel,
// avatar template or pop-up makes init fail, so later code can use them unchecked.
bool vqNewOrganizationDetailScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pRoot = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(m_pRoot, "ListView_7");
    if (!m_pList || !takePanels() || !preparePopup()) {
        CCLog("organisation: %s or %s lacks its widgets", kLayout, kPopupLayout);
        return false;
    }
    vqOrgWidgets::BindClick(m_pRoot, "back", this, event_selector(vqNewOrganizationDetailScene::onBack),
                            nullptr);
    return true;
}

// Moves the rows out of the list into m_panels, which owns a reference to each. That lets
// buildPage empty the list and add back the same widgets, with their click bindings intact. On an
// early return, the panels taken so far are released by the destructor.
bool vqNewOrganizationDetailScene::takePanels() {
    for (const char* name : kPanels) {
        CLCBase* panel = CLCBase::TakeOut(m_pList->FindRow(name));
        if (!panel)
            return false;
        m_panels.push_back({name, panel});
    }
    // Unlike the rows in kPanels, this one may be missing from the layout without failing init.
    // Its reference is given back at once because nothing uses it later.
    if (CLCBase* unused = CLCBase::TakeOut(m_pList->FindRow("Panel_30")))
        unused->release();
    CLCBase* people = GetPanel("Panel_34");
    // Both widgets leave the panel and serve only as patterns: placeAvatars shows clones of them,
    // never the originals.
    m_pAvatarTemplate = CLCBase::TakeOut(people->FindByName("Image_29"));
    m_pPlaceholder = CLCBase::TakeOut(people->FindByName("Image_29_0"));
    if (!m_pAvatarTemplate || !m_pPlaceholder)
        return false;
    // The space between two avatars is a third of an avatar's width, for example 30 for a template
    // 90 wide.
    avatarGap = m_pAvatarTemplate->getContentSize().width / 3;
    vqOrgWidgets::BindClick(GetPanel("Panel_44"), "Button_49", this,
                            event_selector(vqNewOrganizationDetailScene::onRename), nullptr);
    vqOrgWidgets::BindClick(people, "Button_40", this,
                            event_selector(vqNewOrganizationDetailScene::onMembers), nullptr);
    vqOrgWidgets::BindClick(GetPanel("Panel_46"), "Button_41", this,
                            event_selector(vqNewOrganizationDetailScene::onAdministrator), nullptr);
    vqOrgWidgets::BindClick(GetPanel("Panel_45"), "Button_42", this,
                            event_selector(vqNewOrganizationDetailScene::onParent), nullptr);
    vqOrgWidgets::BindClick(GetPanel("Panel_47"), "Button_43", this,
                            event_selector(vqNewOrganizationDetailScene::onSubDepartments), nullptr);
    for (const auto& [button, action] : kGroupButtons)
        vqOrgWidgets::BindClick(GetPanel("Panel_19"), button, this,
                                event_selector(vqNewOrganizationDetailScene::onGroupAction), IdValue(action));
    // Carries the same action as "Button_23" in the group row. buildPage shows "Panel_32" only
    // while the group row is absent, so full management finds one delete button in either case.
    vqOrgWidgets::BindClick(GetPanel("Panel_32"), "Button_33", this,
                            event_selector(vqNewOrganizationDetailScene::onGroupAction), IdValue(kDelete));
    // All sub-department names share this one label, so a long list is cut with ".." at its end.
    if (auto* names = FindChildAs<CLCText>(GetPanel("Panel_47"), "Label_56"))
        names->SetOverflowEllipsis(true, "..");
    return true;
}

bool vqNewOrganizationDetailScene::preparePopup() {
    m_pPopup = vqOrgEditPopup::Create(this, this, event_selector(vqNewOrganizationDetailScene::onPopupButton));
    return m_pPopup != nullptr;
}

// Compares the names' text and returns nullptr for an unknown name. The calls in this class pass
// names from kPanels, all of which are present once init has succeeded.
CLCBase* vqNewOrganizationDetailScene::GetPanel(const char* name) const {
    for (const auto& [panelName, panel] : m_panels) {
        if (panelName == name)
            return panel;
    }
    return nullptr;
}

// Reads the list's cells instead of repeating buildPage's conditions, so the result is what the
// list really holds, in its order.
std::vector<std::string> vqNewOrganizationDetailScene::GetShownPanels() const {
    std::vector<std::string> shown;
    for (int i = 0; i < m_pList->GetCellCount(); ++i) {
        for (const auto& [name, panel] : m_panels) {
            if (m_pList->GetItemAt(i) == panel)
                shown.push_back(name);
        }
    }
    return shown;
}

void vqNewOrganizationDetailScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    const bool reread = TakeChanged(membersChanged);
    // The single | makes sure both flags are taken. With || a set parentChanged would leave
    // childrenChanged untaken, and a later entry would rebuild the page again for an old change.
    const bool rebuilt = TakeChanged(parentChanged) | TakeChanged(childrenChanged);
    // Coming back from a screen that changed nothing leaves the page, its scroll position and its
    // avatars as they are.
    if (!first && !reread && !rebuilt)
        return;
    // Done before the lookup, so the opener learns of the change even when the department is gone
    // and this page closes at once.
    if (!first)
        MarkChanged(openerChanged);
    // A department no longer in the tree closes its detail.
    if (!lookUp()) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    // The page is built from the tree first, so it is readable while the member request runs. A
    // change of parent or sub-departments alone rebuilds the rows without asking for the members
    // again.
    buildPage();
    if (first || reread)
        requestMembers();
}

// Refills the department copy that the fill methods read, so it has to run after each tree reload
// and before them. False means the tree has no such department.
bool vqNewOrganizationDetailScene::lookUp() {
    return GetSessionInfoServices().FindDepartment(departId, &department);
}

// A group counts only when its id is positive and the user's zone list holds it. A department
// whose group the user can't see is therefore treated like one without a group.
bool vqNewOrganizationDetailScene::groupShown() const {
    return department.group > 0 && GetSessionDataServices().FindZone(department.group) != nullptr;
}

// Emptying the list doesn't destroy the panels, since m_panels holds them. The order of the
// addPanel calls is the order on screen: with full management, a department with neither group nor
// parent gets 12, 49, 44, 34, 46, 47, 32, while one with both gets 12, 19, 49, 44, 34, 46, 45, 47.
void vqNewOrganizationDetailScene::buildPage() {
    m_pList->listView->RemoveAllCells();
    const bool full = FullManagement();
    addPanel("Panel_12");
    if (groupShown())
        addPanel("Panel_19");
    addPanel("Panel_49");
    addPanel("Panel_44");
    addPanel("Panel_34");
    addPanel("Panel_46");
    vqSessionDepartment parent;
    if (GetSessionInfoServices().FindParentDepartment(departId, &parent))
        addPanel("Panel_45");
    addPanel("Panel_47");
    if (full && !groupShown())
        addPanel("Panel_32");
    // Without full management these widgets are only hidden. The rows' buttons stay bound, which
    // is why each editing handler checks the rights again.
    vqOrgWidgets::SetVisible(GetPanel("Panel_44"), "Image_49", full);
    vqOrgWidgets::SetVisible(GetPanel("Panel_34"), "Image_36", full);
    vqOrgWidgets::SetVisible(GetPanel("Panel_46"), "Image_65", full);
    vqOrgWidgets::SetVisible(GetPanel("Panel_45"), "Image_64", full);
    vqOrgWidgets::SetVisible(GetPanel("Panel_47"), "Image_64", full);
    vqOrgWidgets::SetVisible(GetPanel("Panel_19"), "Button_23", full);
    fillName();
    fillAdministrator();
    fillParent();
    fillSubDepartments();
    m_pList->Relayout(0);
    m_pList->listView->ScrollToBeginning(false);
}

void vqNewOrganizationDetailScene::addPanel(const char* name) {
    CLCBase* panel = GetPanel(name);
    panel->setVisible(true);
    m_pList->AddItem(panel, -1);
}

// The name appears in two labels, and its first character on a button. All three are set here so
// that a rename can't leave one of them behind.
void vqNewOrganizationDetailScene::fillName() {
    vqOrgWidgets::SetText(GetPanel("Panel_12"), "Label_17", department.name);
    if (auto* badge = FindChildAs<CLCButton>(GetPanel("Panel_12"), "Button_16"))
        badge->SetText(FirstCharacter(department.name).c_str());
    vqOrgWidgets::SetText(GetPanel("Panel_44"), "Label_49_0", department.name);
}

// Runs twice on a first visit: from buildPage with the administrator the tree names, then from
// OnMembersReply with the one found in the member list. An id of 0 shows a fixed text in place of
// a nickname.
void vqNewOrganizationDetailScene::fillAdministrator() {
    auto* label = FindChildAs<CLCText>(GetPanel("Panel_46"), "Label_54");
    if (!label)
        return;
    if (department.adminUserId > 0)
        label->SetNickName(department.adminUserId, false, "%s");
    else
        label->SetText(GetRscString("@personinfo_bone_no", ""));
}

void vqNewOrganizationDetailScene::fillParent() {
    vqSessionDepartment parent;
    if (GetSessionInfoServices().FindParentDepartment(departId, &parent)) {
        vqOrgWidgets::SetText(GetPanel("Panel_45"), "Label_52", parent.name);
        if (auto* button = FindChildAs<CLCButton>(GetPanel("Panel_45"), "Button_42"))
            button->setUserData(IdValue(parent.id));
    }
}

void vqNewOrganizationDetailScene::fillSubDepartments() {
    std::string names;
    // The comma goes before each name except the first: children "A" and "B" add "A", then ",B",
    // giving "A,B".
    for (const vqSessionDepartment& child : department.children)
        names += (names.empty() ? "" : ",") + child.name;
    vqOrgWidgets::SetText(GetPanel("Panel_47"), "Label_56",
                          names.empty() ? GetRscString("@personinfo_bone_no", "") : names);
}

void vqNewOrganizationDetailScene::requestMembers() {
    CVQHttpClient* client = vqOrgPlatform::ApiClient();
    const std::string url =
        "/platform/school/getdepartmemberlist?school_id=" + std::to_string(vqOrgPlatform::CurrentSchoolId()) +
        "&depart_id=" + std::to_string(departId) + "&start=0&count=0";
    // The waiting box appears only if the request was really started, because it is the reply that
    // hides it; a box without a request would stay.
    if (client &&
        client->Request(url.c_str(), this,
                        httpresponse_selector(vqNewOrganizationDetailScene::OnMembersReply), nullptr))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void vqNewOrganizationDetailScene::OnMembersReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = vqOrgPlatform::GoodReply(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data) {
        // The members shown stay; the selections read them again before they open.
        vqOrgPlatform::ShowFailure(status, response);
        return;
    }
    // The old members are dropped only now that usable data has arrived. The administrator is
    // reset as well, so a list without one clears the former administrator instead of keeping it.
    clearMembers();
    memberIds.clear();
    department.adminUserId = 0;
    std::vector<vqJsonNode*>* list = data->getArray("memberlist");
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJsonNode* element = (*list)[i];
        vqJson* object = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        COrganizationMemberInfo* member = COrganizationMemberInfo::create(object);
        // An entry that yields no member or has no positive user id is skipped, so it counts
        // neither in the number shown nor in memberIds.
        if (!member || member->userId <= 0)
            continue;
        // The vector holds raw pointers, so each member needs its own reference here; clearMembers
        // gives it back.
        member->retain();
        members.push_back(member);
        memberIds.push_back(member->userId);
        // If several entries are marked as administrator, the last one wins.
        if (member->isAdmin)
            department.adminUserId = member->userId;
    }
    // Set even when the list is empty or absent, since "no members" is also an answer. From here
    // on the member and administrator selections open directly.
    m_bMembersKnown = true;
    adminId = department.adminUserId;
    placeAvatars();
    std::string count;
    // Counts all accepted members, which can be more than the avatars that fit in the row.
    FormatRscString(&count, "@class_tool_shake_student_count", static_cast<int>(members.size()));
    vqOrgWidgets::SetText(GetPanel("Panel_34"), "Label_35_0", count);
    fillAdministrator();
    m_pList->Relayout(0);
}

void vqNewOrganizationDetailScene::placeAvatars() {
    CLCBase* panel = GetPanel("Panel_34");
    // The clones of an earlier reply leave the panel first; otherwise a second reply would stack
    // new avatars on the old ones. The pointers are cleared right after, as the widgets may be
    // gone once the panel lets go of them.
    for (CLCBase* avatar : m_avatars)
        avatar->removeFromParent();
    m_avatars.clear();
    if (m_pPlaceholderShown)
        m_pPlaceholderShown->removeFromParent();
    m_pPlaceholderShown = nullptr;
    if (members.empty()) {
        m_pPlaceholderShown = CLCBase::Clone(m_pPlaceholder);
        if (m_pPlaceholderShown) {
            m_pPlaceholderShown->setVisible(true);
            panel->addChild(m_pPlaceholderShown);
        }
        return;
    }
    const float width = m_pAvatarTemplate->getContentSize().width;
    float x = m_pAvatarTemplate->getPositionX();
    float room = panel->getContentSize().width;
    // With avatars 90 wide, a gap of 30 and a panel 480 wide, room falls to 360, 240 and 120, and
    // three avatars are placed. The fourth brings it to 0, less than 90, so the loop ends before
    // adding it.
    for (COrganizationMemberInfo* member : members) {
        CLCBase* copy = CLCBase::Clone(m_pAvatarTemplate);
        if (!copy)
            break;
        copy->setPositionX(x);
        x += width + avatarGap;
        room -= width + avatarGap;
        // The next avatar would leave less than one avatar's width: this one is not placed.
        if (width > room)
            break;
        copy->setVisible(true);
        if (auto* image = dynamic_cast<CLCImage*>(copy))
            image->SetUserLogo(member->userId, false);
        panel->addChild(copy);
        m_avatars.push_back(copy);
    }
}

// Leaves memberIds alone; OnMembersReply clears it separately, and the two must be refilled
// together to stay in step.
void vqNewOrganizationDetailScene::clearMembers() {
    for (COrganizationMemberInfo* member : members)
        member->release();
    members.clear();
}

bool vqNewOrganizationDetailScene::onBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

bool vqNewOrganizationDetailScene::onRename(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !FullManagement())
        return true;
    auto* field = FindChildAs<CLCEdit>(m_pPopup, "TextField_29");
    // Refilled at each opening, so text left over from a cancelled edit doesn't come back.
    field->SetText(department.name.c_str());
    vqClassMgrPanels::ShowPanel(m_pPopup, true);
    field->Focus();
    return true;
}

bool vqNewOrganizationDetailScene::onPopupButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    if (IdOf(userData) == vqOrgEditPopup::kCancel) {
        vqClassMgrPanels::ShowPanel(m_pPopup, false);
        return true;
    }
    auto* field = FindChildAs<CLCEdit>(m_pPopup, "TextField_29");
    // A null text is replaced before the string is built, since a std::string can't be made from a
    // null pointer. Trimming first means a name of blanks alone is refused as empty.
    const std::string name = vqOrgWidgets::Trimmed(field->GetText() ? field->GetText() : "");
    if (name.empty()) {
        vqOrgWidgets::ShowOkBox("@organization_department_name_empty");
        return true;
    }
    vqHttpParams params;
    params.addInt("school_id", vqOrgPlatform::CurrentSchoolId());
    params.addInt("depart_id", departId);
    params.add("depart_name", name.c_str());
    CVQHttpClient* client = vqOrgPlatform::ApiClient();
    // The pop-up stays open while the request runs and after a failure, so the typed name can be
    // sent again; only cancelling or a successful reply closes it.
    if (client && client->PostForm("/platform/school/setdepartname", this,
                                   httpresponse_selector(vqNewOrganizationDetailScene::OnRenameReply),
                                   nullptr, true, &params))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

void vqNewOrganizationDetailScene::OnRenameReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    if (!reply->getObject("data", false) || !vqOrgPlatform::ReloadTreeFrom(reply)) {
        vqOrgWidgets::ShowOkBox("@organization_department_name_fail");
        return;
    }
    // The tree now holds the new name, but department is still the old copy. Without this lookup,
    // fillName would write the old name back.
    lookUp();
    vqClassMgrPanels::ShowPanel(m_pPopup, false);
    MarkChanged(openerChanged);
    fillName();
}

// The member selection reads the members shown; while they are not known they are read first.
bool vqNewOrganizationDetailScene::onMembers(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !FullManagement())
        return true;
    // This click only starts the reading; the selection opens on a later click, once a good reply
    // has arrived.
    if (!m_bMembersKnown) {
        requestMembers();
        return true;
    }
    // The selection gets membersChanged to report through. When it is set, the next onEnter asks
    // the server for the members again.
    vqOrgScreens::OpenMemberSelection(departId, memberIds, membersChanged);
    return true;
}

bool vqNewOrganizationDetailScene::onAdministrator(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !FullManagement())
        return true;
    if (!m_bMembersKnown) {
        requestMembers();
        return true;
    }
    // adminId comes from the member reply, so the members must be known first. The same flag as
    // for the member selection is used because a new administrator, too, is found by reading the
    // member list again.
    vqOrgScreens::OpenAdministratorSelection(departId, adminId, membersChanged);
    return true;
}

bool vqNewOrganizationDetailScene::onParent(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && FullManagement())
        vqOrgScreens::OpenDepartmentPicker(departId, parentChanged);
    return true;
}

bool vqNewOrganizationDetailScene::onSubDepartments(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && FullManagement())
        vqOrgScreens::OpenSubDepartments(departId, childrenChanged);
    return true;
}

bool vqNewOrganizationDetailScene::onGroupAction(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const int action = IdOf(userData);
    // Handled before the group check, since a department without a visible group can be deleted as
    // well, through "Panel_32". The other three actions need the group but not full management.
    if (action == kDelete) {
        if (FullManagement())
            GetDialogServices().ShowMessageBoxFor(
                GetMsgString("@organization_group_delete", ""),
                {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
                msgbox_selector(vqNewOrganizationDetailScene::onDeleteAnswer));
        return true;
    }
    // Only a group of the user's zone list is opened.
    if (!groupShown())
        return true;
    if (action == kStorage)
        GetChatServices().OpenGroupChatFiles(department.group);
    else if (action == kFiles)
        vqAppEntryFactories::PushOrTell(GetClassSpaceServices().CreateClassSpaceScene(department.group),
                                        GetRscString("@organization_group_files", ""));
    else if (action == kChat)
        GetChatServices().OpenChatBySessionId(department.group, false, 0);
    return true;
}

void vqNewOrganizationDetailScene::onDeleteAnswer(int, int buttonId, void*, void*) {
    // The rights are checked once more, because they may have changed while the question was open.
    if (buttonId == vqAnswers::kOk && FullManagement())
        sendDelete();
}

// Sends the same request for the first attempt and for the repeat after an SMS check; both replies
// arrive in OnDeleteReply.
void vqNewOrganizationDetailScene::sendDelete() {
    CVQHttpClient* client = vqOrgPlatform::ApiClient();
    const std::string url =
        "/platform/school/deldepart?school_id=" + std::to_string(vqOrgPlatform::CurrentSchoolId()) +
        "&depart_id=" + std::to_string(departId) + "&branch=1";
    if (client &&
        client->Request(url.c_str(), this, httpresponse_selector(vqNewOrganizationDetailScene::OnDeleteReply),
                        nullptr))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void vqNewOrganizationDetailScene::OnDeleteReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = vqOrgPlatform::ParsedReply(status, response);
    // An unreadable reply or one without a "result" becomes -1, so it ends in the failure branch
    // and can't pass for the 0 of a success.
    const int result = reply ? reply->getInt("result", -1) : -1;
    if (result == kSmsCheckNeeded) {
        // The repeat is armed only if the check screen was really opened.
        m_bDeleteAwaitsSms = GetLoginServices().PushSmsDeviceCheck(
            this, smscheck_selector(vqNewOrganizationDetailScene::onDeleteSmsVerified), 0);
        return;
    }
    // The tree is reloaded only for result 0, as || stops at the first true condition. A tree that
    // fails to reload is reported like a failed deletion, and nothing is announced.
    if (result != 0 || !vqOrgPlatform::ReloadTreeFrom(reply)) {
        vqOrgPlatform::ShowFailure(status, response);
        return;
    }
    // Made at the first successful deletion and kept until the destructor, hence the extra
    // reference.
    if (!dataService) {
        dataService = vqNewOrganizationMngData::create();
        dataService->retain();
    }
    dataService->newGroupId = departId;
    CGlobalEvent::Fire(vqEvents::kZoneListChanged, IdValue(departId), IdValue(0));
    dataService->pendingMembers.clear();
    dataService->announceNewGroup(departId);
    MarkChanged(openerChanged);
    // The page stays open behind this message and closes only when it is answered.
    GetDialogServices().ShowMessageBoxFor(GetMsgString("@organization_group_delete_ok", ""),
                                          {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(vqNewOrganizationDetailScene::onDeletedAnswer));
}

void vqNewOrganizationDetailScene::onDeleteSmsVerified(int code, int) {
    // Any other code leaves the flag set, so a later passing code can still go on with the
    // deletion.
    if (code != kSmsCheckPassed || !m_bDeleteAwaitsSms)
        return;
    // Cleared before sending, so a second callback for the same check can't send the deletion
    // twice. If the server asks for a check again, OnDeleteReply arms the flag anew.
    m_bDeleteAwaitsSms = false;
    sendDelete();
}

// Closes the page whichever way the message was answered, since its department has been deleted.
void vqNewOrganizationDetailScene::onDeletedAnswer(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}
