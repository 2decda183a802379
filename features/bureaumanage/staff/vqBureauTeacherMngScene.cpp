/*
 * Lists the staff of the user's bureau or of a child bureau and, for the user's own, opens a
 * member's panel over the list. init cuts the layout into row templates and panel parts, the first
 * onEnter requests the members, and onMemberList sorts them and calls rebuildList. That turns
 * members and search text into m_rows, and the list cells carry only an index into it, from which
 * the delegate methods take heights and clone rows. The exit and adding pages share mngData, whose
 * flags are read when this page is entered again.
 */
#include "features/bureaumanage/staff/vqBureauTeacherMngScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/adding/vqBureauAddTeacherScene.h"
#include "features/bureaumanage/exit/vqExitBureauMngScene.h"
#include "features/bureaumanage/home/vqBureauManagerScene.h"
#include "features/bureaumanage/vqBureauPages.h"
#include "features/schoolmgr/public/vqMemberFriendFlow.h"
#include "features/schoolmgr/public/vqSchoolDepartmentInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherInfo.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "features/schoolmgr/public/vqSchoolTeacherMgrInfo.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kRowChildZOrder = 10;
// Puts the member panel above the rest of the page.
constexpr int kOverlayZOrder = 200;
constexpr int kAddTouchPriority = -201;
constexpr int kReadOnlyLevel = 2;
constexpr int kBureauMode = 1;
constexpr const char* kNameLabel = "Label_96_0_0";
// Each name must be a row of the panel's list or init fails. That includes rows such as Panel_64
// which showMemberPanel does not add: taking them out is what keeps them off the panel.
constexpr const char* kSectionNames[] = {"Panel_37", "Panel_61", "Panel_50_0_1", "Panel_64", "Panel_68", "Panel_72",
                                         "Panel_64_0", "Panel_68_0", "Panel_67", "Panel_62", "Panel_61_0"};
constexpr const char* kRoleSeparators[] = {"Panel_2", "Panel_3", "Panel_4"};

// The keys are computed before the initials are read. A member without initials gets letter 0.
char LetterOf(vqUserInfo* member) {
    member->computeSortKeys();
    return member->nameInitials.empty() ? 0 : member->nameInitials[0];
}

}  // namespace

void vqBureauTeacherMngScene::Tell(const char* key) {
    const char* text = GetRscString(key, "");
    // The text found may itself be a key starting with '@', which is then looked up among the
    // messages. An empty text is fine here, since its first character is the terminator.
    GetDialogServices().ShowMessageBox(text[0] == '@' ? GetMsgString(text) : text, {{"@btntxt_ok", vqAnswers::kOk}});
}


bool vqBureauTeacherMngScene::IsFriend(int userId) {
    // The whole list is walked for each member row made, so the cost grows with rows times
    // friends.
    for (const CFriendUserInfo* person : GetSessionDataServices().GetFriendList()) {
        if (person && person->m_nUserId == userId)
            return true;
    }
    return false;
}

bool vqBureauTeacherMngScene::IsMe(const vqUserInfo* member) {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // Without a logged-in user nobody counts as the user, so no own badge or leave row appears.
    return user && member && user->m_nUserID == member->userId;
}

// Asked anew at each call, but TakePanel and BindButtons set their controls by it once, during
// init; a later change of level does not alter those.
int vqBureauTeacherMngScene::Level() {
    return vqSchoolMgrContext::getInstance().GetAccessLevel();
}

vqBureauTeacherMngScene::vqBureauTeacherMngScene(int mode, int organisationId)
    : mode(mode), organisationId(organisationId) {
    pageAppId = vqBureauManagerScene::kAppId;
}

vqBureauTeacherMngScene* vqBureauTeacherMngScene::create(int mode, int organisationId) {
    auto* page = new vqBureauTeacherMngScene(mode, organisationId);
    if (!page->init()) {
        // Drops the only reference and so destroys the page; the destructor must therefore cope
        // with members that init had not filled yet.
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqBureauTeacherMngScene::scene(int mode, int organisationId) {
    vqBureauTeacherMngScene* page = create(mode, organisationId);
    return page ? CEasyScene::SceneHolding(page) : nullptr;
}

vqBureauTeacherMngScene::~vqBureauTeacherMngScene() {
    // The delegate is taken back so that the list cannot call a page that is gone. listView is
    // still null when init failed early.
    if (listView && listView->listView)
        listView->listView->SetDelegate(nullptr);
}

bool vqBureauTeacherMngScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    // Set up ahead of TakePanel and BindButtons, which ask this same context for the access level.
    vqSchoolMgrContext::getInstance().setup(kBureauMode);
    teacherInfo.reset(vqSchoolMgrTeacherInfo::create());
    mngData.reset(vqSchoolMngData::create());
    memberInfo.reset(vqSchoolTeacherMgrInfo::create());
    auto* root = static_cast<CLCBase*>(rootControl);
    // The order matters: the data objects come first, then the templates, then the panel, and the
    // first one missing ends init.
    if (!teacherInfo || !mngData || !memberInfo || !TakeTemplates(root) || !TakePanel(root)) {
        CCLog("bureau management: %s lacks its widgets", kLayout);
        return false;
    }
    // A missing flow does not fail the page; its later uses check for null, and adding a friend
    // then goes through the person page.
    friendFlow.reset(vqMemberFriendFlow::create(this, [this] { onFriendAccepted(); }));
    BindButtons(root);
    // Set once the templates exist, because the delegate methods read them for heights and rows.
    listView->listView->SetDelegate(this);
    // An id of 0 stands for the user's current bureau; another id is used as it is.
    teacherInfo->zoneId = organisationId != 0 ? organisationId : vqBureauManagerScene::CurrentBureau();
    return true;
}

bool vqBureauTeacherMngScene::TakeTemplates(CLCBase* root) {
    listView = FindChildAs<CLCListView>(root, "ListView_11");
    searchField = FindChildAs<CLCEdit>(root, "TextField_30");
    titleLabel = FindChildAs<CLCText>(root->FindByName("Image_1"), "Label_6");
    if (!listView || !listView->listView || !searchField || !titleLabel)
        return false;
    // Out of the list it is no longer shown as a row, and createMemberRow clones it for each
    // member.
    HoldTakenOut(rowTemplate, CLCBase::TakeOut(listView->FindRow("Panel_3")));
    CCRetained<CLCBase> listHeader;
    HoldTakenOut(listHeader, CLCBase::TakeOut(listView->FindRow("Panel_1")));
    // Both headers are taken out in either mode, so the one not chosen does not stay on the page.
    // The locals let go of their holds at the end of the method.
    CCRetained<CLCBase> pageHeader;
    HoldTakenOut(pageHeader, CLCBase::TakeOut(root->FindByName("Panel_18_1")));
    headerTemplate = mode == kChildBureau ? listHeader : pageHeader;
    CLCBase* button = rowTemplate ? rowTemplate->FindByName("Button_27") : nullptr;
    // Checked once here, because createMemberRow and the measuring below use these children
    // without testing them again.
    if (!headerTemplate || !headerTemplate->FindByName("Label_21") || !button || !button->FindByName(kNameLabel) ||
        !button->FindByName("Image_26_0"))
        return false;
    if (CLCBase* dropped = button->FindByName("Label_27_0_0"))
        dropped->removeFromParent();
    if (CCArray* children = button->getChildren()) {
        // The same order as the badge that createMemberRow adds later, so the template's children
        // and the badge share one level.
        for (CCObject* child : *children)
            static_cast<CCNode*>(child)->setZOrder(kRowChildZOrder);
    }
    CLCBase* name = button->FindByName(kNameLabel);
    CLCBase* badge = button->FindByName("Image_26_0");
    // The name takes the width of its text, so the own badge can follow it.
    if (auto* nameText = dynamic_cast<CLCText*>(name)) {
        nameText->fixedSize = false;
        // Setting the same text again measures it with the fixed size off. This must come before
        // the gap is worked out, which uses the name's width.
        nameText->SetText(nameText->text.c_str());
    }
    // Half of the layout's gap: with the name at 100 and 60 wide and the badge at 180, it is 0.5 *
    // (180 - 100 - 60) = 10. A name 90 wide then gets its badge at 100 + 90 + 10 = 200.
    badgeGap = 0.5f * (badge->getPositionX() - name->getPositionX() - name->getContentSize().width);
    HoldTakenOut(meBadgeTemplate, CLCBase::TakeOut(badge));
    if (mode == kChildBureau) {
        titleLabel->SetText("");
        if (CLCBase* search = root->FindByName("sousuo")) {
            const float height = search->getContentSize().height;
            search->removeFromParent();
            const CCSize view = listView->GetViewSize();
            // The list takes over the height of the removed search bar: 800 with a bar of 90
            // becomes 890.
            listView->SetViewSize(CCSize(view.width, view.height + height));
            listView->Relayout(0);
        }
    }
    return true;
}

bool vqBureauTeacherMngScene::TakePanel(CLCBase* root) {
    HoldTakenOut(overlay, CLCBase::TakeOut(root->FindByName("wo")));
    if (!overlay)
        return false;
    HoldTakenOut(panelList, CLCBase::TakeOut(overlay->FindByName("ListView_60")));
    HoldTakenOut(roleList, CLCBase::TakeOut(overlay->FindByName("sf")));
    if (!panelList || !roleList)
        return false;
    for (const char* name : kSectionNames) {
        // Each section is held by name on its own, so showMemberPanel can put together just those
        // that fit the member.
        HoldTakenOut(sections[name], CLCBase::TakeOut(panelList->FindRow(name)));
        if (!sections[name])
            return false;
        sections[name]->setVisible(true);
    }
    for (const auto& option : kRoleOptions) {
        CLCBase* panel = roleList->FindByName(option.panel);
        if (!panel || !FindChildAs<CLCText>(panel, option.label))
            return false;
        // The tag carries the role value to onRoleOptionTouched, so one handler serves all the
        // options.
        panel->setTag(option.tag);
        panel->AddTouchNode(panel, this, touchnode_selector(vqBureauTeacherMngScene::onRoleOptionTouched), false);
    }
    // The layout draws these two options in the chosen and the normal colour. They are read now,
    // before showRoleLabels recolours the labels.
    selectedRoleColour = FindChildAs<CLCText>(roleList->FindByName("Panel_11"), "Label_80")->textColor;
    normalRoleColour = FindChildAs<CLCText>(roleList->FindByName("Panel_12"), "Label_81")->textColor;
    roleList->setVisible(false);
    for (const char* name : kRoleSeparators) {
        if (!roleList->FindByName(name))
            return false;
    }
    // The list goes back under the overlay, so showing or hiding the overlay does the same for the
    // whole panel.
    overlay->addChild(panelList.get());
    addChild(overlay.get(), kOverlayZOrder);
    overlay->setVisible(false);
    // The overlay's own touch closes the panel; the panel list's, registered after it, comes first and
    // keeps touches on the panel.
    overlay->AddTouchNode(overlay.get(), this, touchnode_selector(vqBureauTeacherMngScene::onPanelTouched), false);
    overlay->AddTouchNode(panelList.get(), this, touchnode_selector(vqBureauTeacherMngScene::onPanelListTouched),
                          false);
    CLCBase* actions = sections["Panel_61_0"].get();
    CLCBase* leave = sections["Panel_61"].get();
    auto* chat = FindChildAs<CLCButton>(actions, "Button_50");
    auto* dial = FindChildAs<CLCButton>(actions, "Button_51");
    auto* remove = FindChildAs<CLCButton>(actions, "Button_52");
    auto* exit = FindChildAs<CLCButton>(leave, "Button_55_1");
    CLCBase* roleRow = sections["Panel_68_0"]->FindByName("Panel_69");
    CLCBase* header = sections["Panel_37"].get();
    // These are required up front because the panel methods look them up by name later,
    // showRoleLabels without a check on the section's row.
    if (!chat || !dial || !remove || !exit || !roleRow || !FindChildAs<CLCText>(roleRow, "Label_70") ||
        !header->FindByName("Label_44") || !header->FindByName("Label_44_0") || !header->FindByName("Label_308") ||
        !header->FindByName("ProgressBar_105"))
        return false;
    chat->event.SetHandler(this, event_selector(vqBureauTeacherMngScene::onChatTapped), nullptr);
    // No phone calls on this platform.
    dial->setVisible(false);
    // Leaving and removing share one handler; the user data tells it which of the two was tapped.
    exit->event.SetHandler(this, event_selector(vqBureauTeacherMngScene::onLeaveOrRemoveTapped),
                           reinterpret_cast<void*>(static_cast<intptr_t>(vqSchoolMngData::kLeaves)));
    remove->event.SetHandler(this, event_selector(vqBureauTeacherMngScene::onLeaveOrRemoveTapped),
                             reinterpret_cast<void*>(static_cast<intptr_t>(vqSchoolMngData::kRemoved)));
    // At the read-only level the login name and the remove button are hidden, and the role row
    // gets no touch, so the role list cannot be opened from it.
    if (Level() == kReadOnlyLevel) {
        header->FindByName("Label_44")->setVisible(false);
        remove->setVisible(false);
    } else {
        roleRow->AddTouchNode(roleRow, this, touchnode_selector(vqBureauTeacherMngScene::onRoleRowTouched), false);
    }
    return true;
}

void vqBureauTeacherMngScene::BindButtons(CLCBase* root) {
    // TakeTemplates has already found the title inside Image_1, so it can be used here without a
    // check.
    BindPopSceneOnClick(root->FindByName("Image_1")->FindByName("Button_3"));
    searchField->event.SetHandler(this, event_selector(vqBureauTeacherMngScene::onSearchChanged), nullptr);
    if (auto* search = FindChildAs<CLCButton>(root, "Button_29"))
        search->event.SetHandler(this, event_selector(vqBureauTeacherMngScene::onSearchTapped), nullptr);
    auto* add = FindChildAs<CLCButton>(root, "Image_25");
    // When Image_25 is not a button it can still be shown or hidden, but it gets no handler.
    CLCBase* addControl = add ? add : root->FindByName("Image_25");
    if (!addControl)
        return;
    // Adding is offered for the user's own bureau only, and not at the read-only level.
    const bool manages = mode == kOwnBureau && Level() != kReadOnlyLevel;
    addControl->setVisible(manages);
    if (!manages || !add)
        return;
    // In cocos2d a lower priority number is asked about a touch earlier.
    add->EnsureTouchPriority(kAddTouchPriority);
    add->event.SetHandler(this, event_selector(vqBureauTeacherMngScene::onAddTapped), nullptr);
}

void vqBureauTeacherMngScene::onEnter() {
    if (IsFirstEnter()) {
        // childBureau is read here and not in init because create takes only the mode and the id;
        // it has to be set before the page is first entered.
        if (mode == kChildBureau && childBureau)
            SetTextWithEllipsis(childBureau->name, titleLabel, "..");
        else
            titleLabel->SetText(GetRscString("@bureaMgr_staff", titleLabel->text.c_str()));
        CEasyScene::onEnter();
        RequestMembers();
        return;
    }
    ReturnFromPage();
    CEasyScene::onEnter();
}

void vqBureauTeacherMngScene::cleanup() {
    // cocos2d runs cleanup when the page is removed for good, not when another scene is pushed
    // over it. Requests thus keep running under a pushed page and are cancelled before this one
    // can be destroyed.
    teacherInfo->cancelRequests();
    memberInfo->cancelRequests();
    if (friendFlow)
        friendFlow->Detach();
    CEasyScene::cleanup();
}

void vqBureauTeacherMngScene::RequestMembers() {
    teacherInfo->requestBureauMembers(this, (SEL_CallbackInfo)(&vqBureauTeacherMngScene::onMemberList));
}

void vqBureauTeacherMngScene::ReturnFromPage() {
    // Checked before refreshPending, because a reload rebuilds the rows anyway and so covers both
    // flags.
    if (mngData->done) {
        mngData->done = false;
        mngData->refreshPending = false;
        // The reload will release the members held now, so the plain pointer must not outlive
        // them.
        currentMember = nullptr;
        closeMemberPanel();
        RequestMembers();
        return;
    }
    // Only details of a member changed, so the rows are rebuilt from the members held, without a
    // request.
    if (mngData->refreshPending) {
        mngData->refreshPending = false;
        rebuildList();
    }
}

// Only a list that came replaces the members held; a failed reload keeps the rows as they were and says so.
void vqBureauTeacherMngScene::onMemberList(int status, void*) {
    if (status != 200) {
        Tell("@bureaMgr_members_load_fail");
        return;
    }
    std::vector<CCRetained<vqUserInfo>> loaded;
    // The vector takes its own hold on each member, so the list does not depend on what
    // teacherInfo keeps.
    for (vqUserInfo* member : teacherInfo->teachers())
        loaded.emplace_back(member);
    // Members that compare as equal keep the order in which they came. rebuildList relies on the
    // sorting to bring equal letters together, else a letter's header would appear more than once.
    std::stable_sort(loaded.begin(), loaded.end(), [](const CCRetained<vqUserInfo>& a, const CCRetained<vqUserInfo>& b) {
        return a->compare(b.get()) < 0;
    });
    // The old members move into the local vector and are released at the end of the method, after
    // rebuildList has dropped the rows that point to them.
    members.swap(loaded);
    rebuildList();
}

void vqBureauTeacherMngScene::rebuildList() {
    teacherInfo->clearLookups();
    CListView* list = listView->listView;
    list->RemoveAllCells();
    m_rows.clear();
    // A child bureau gets one header with its name and member count instead of letters. It depends
    // on the members held, not on the search, so it stays when nobody matches.
    if (mode == kChildBureau && !members.empty())
        m_rows.push_back({kHeaderRow, 0, nullptr});
    // Sorted members with letters A, A, B give header A, two rows, header B and one row. Starting
    // from 0, members without initials at the head of the list get no header.
    char header = 0;
    for (const CCRetained<vqUserInfo>& held : members) {
        vqUserInfo* member = held.get();
        if (!searchText.empty() && !member->matches(searchText))
            continue;
        const char letter = LetterOf(member);
        if (mode == kOwnBureau && letter != header) {
            header = letter;
            m_rows.push_back({kHeaderRow, letter, member});
        }
        // Taken before the row is added, so it is the row's own place, headers included: behind
        // one header the first member has 1.
        teacherInfo->rowOfTeacher[member->userId] = static_cast<int>(m_rows.size());
        m_rows.push_back({kMemberRow, letter, member});
    }
    // The cells are added once m_rows is complete. Their ids are valid only until the next
    // rebuild, which is why the old cells are removed together with the rows.
    for (size_t i = 0; i < m_rows.size(); ++i)
        list->AddCell(vqListViewCellNodeData::createWithId(static_cast<int64_t>(i)));
    list->Reload();
}

float vqBureauTeacherMngScene::GetCellHeight(vqListViewCellNodeData* data) {
    const int64_t index = data ? data->GetId() : -1;
    // A cell without data or with an index outside the rows still gets a small height, while
    // CreateCellNode makes no node for it.
    if (index < 0 || index >= static_cast<int64_t>(m_rows.size()))
        return 10;
    // Heights come from the uncloned templates, so they can be given before a row's node exists.
    const CLCBase* shape = m_rows[static_cast<size_t>(index)].type == kMemberRow ? rowTemplate.get()
                                                                                  : headerTemplate.get();
    return shape->getContentSize().height;
}

CCNode* vqBureauTeacherMngScene::CreateCellNode(vqListViewCellNodeData* data) {
    const int64_t index = data ? data->GetId() : -1;
    if (index < 0 || index >= static_cast<int64_t>(m_rows.size()))
        return nullptr;
    const Row& row = m_rows[static_cast<size_t>(index)];
    return row.type == kMemberRow ? createMemberRow(row.member) : createHeaderRow(row);
}

int vqBureauTeacherMngScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    return a->Compare(b);
}

CLCBase* vqBureauTeacherMngScene::createHeaderRow(const Row& row) {
    CLCBase* header = CLCBase::Clone(headerTemplate.get());
    if (!header)
        return nullptr;
    header->setVisible(true);
    if (mode == kChildBureau) {
        std::string text;
        // Without a child bureau set, the header shows an empty name and a count of 0.
        FormatRscString(&text, "@bureaMgr_depmember_count", childBureau ? childBureau->name.c_str() : "",
                        childBureau ? childBureau->memberCount : 0);
        SetChildText(header, "Label_21", text);
    } else {
        // Builds a string of one character, because the letter is a single char and not a
        // terminated text.
        SetChildText(header, "Label_21", std::string(1, row.letter));
    }
    return header;
}

CLCBase* vqBureauTeacherMngScene::createMemberRow(vqUserInfo* member) {
    CLCBase* row = CLCBase::Clone(rowTemplate.get());
    // When the clone failed, row is null and so is button, and the return below then hands back
    // null.
    CLCBase* button = row ? row->FindByName("Button_27") : nullptr;
    if (!button)
        return row;
    row->setVisible(true);
    if (CLCBase* hidden = button->FindByName("Label_27_0"))
        hidden->setVisible(false);
    // In the child mode a row gets no tap handler, which agrees with openMemberPanel refusing that
    // mode.
    if (mode == kOwnBureau) {
        if (auto* tap = dynamic_cast<CLCButton*>(button))
            tap->event.SetHandler(this, event_selector(vqBureauTeacherMngScene::onRowTapped), member);
    }
    const bool isMe = IsMe(member);
    // Friendship is checked as the row is made, so a new friend shows here only after the row is
    // made again.
    ConfigureMemberRowActions(button, member, this, event_selector(vqBureauTeacherMngScene::onChatTapped), 0,
                              touchnode_selector(vqBureauTeacherMngScene::onAddFriendClicked), isMe,
                              IsFriend(member->userId));
    SetUserLogoWithTap(button, "Image_65", member->userId);
    row->setUserData(member);
    SetChildText(button, kNameLabel, member->name);
    const char* role = GetBureauRoleText(static_cast<unsigned>(member->userRole), nullptr);
    if (role && *role)
        SetChildText(button, "Label_96_0", GetRscString(role, role));
    if (isMe) {
        CLCBase* name = button->FindByName(kNameLabel);
        if (CLCBase* badge = CLCBase::Clone(meBadgeTemplate.get())) {
            // The name must already be set, since its width now decides the badge's place through
            // the gap measured in TakeTemplates.
            badge->setPositionX(name->getPositionX() + name->getContentSize().width + badgeGap);
            badge->setVisible(true);
            button->addChild(badge, kRowChildZOrder);
        }
    }
    return row;
}

bool vqBureauTeacherMngScene::onSearchChanged(int id, void*, void*, void*) {
    // Other events of the field are answered with false and do not touch the list.
    if (id != CLCEdit::kEventChanged)
        return false;
    const char* text = searchField->GetText();
    // A null text counts as empty, and an empty search lets every member through.
    searchText = text ? text : "";
    rebuildList();
    return true;
}

bool vqBureauTeacherMngScene::onSearchTapped(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    const char* text = searchField->GetText();
    // Reads the field again instead of relying on the last change event, then filters the same
    // way.
    searchText = text ? text : "";
    rebuildList();
    return true;
}

bool vqBureauTeacherMngScene::onRowTapped(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        openMemberPanel(static_cast<vqUserInfo*>(userData));
    return true;
}

bool vqBureauTeacherMngScene::onChatTapped(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    // A member passed along becomes the current one. The panel's button is registered with null,
    // so without user data the chat goes to the member whose panel was opened.
    if (userData)
        currentMember = static_cast<vqUserInfo*>(userData);
    if (currentMember)
        GetChatServices().OpenChatWithUser(currentMember->userId);
    return true;
}

// The member's own request is accepted, else the pop-up asks for the friendship; without the pop-up the
// person page does.
void vqBureauTeacherMngScene::onAddFriendClicked(CCNode* node, int phase) {
    // Other touch phases and nodes without a member end as null and are ignored.
    auto* member = node && phase == kTouchNodeTapped ? static_cast<vqUserInfo*>(node->getUserData()) : nullptr;
    if (!member)
        return;
    currentMember = member;
    if (friendFlow)
        friendFlow->Ask(member->userId);
    else
        GetPersonInfoServices().OpenPersonInfo(member->userId);
}

// After an accepted request the list closes once the friend list is read again, unless another page is
// over it by then.
void vqBureauTeacherMngScene::onFriendAccepted() {
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* running = director->getRunningScene();
    // The check relies on the running scene carrying its page as user object. With another page on
    // top the objects differ and nothing is popped.
    if (running && running->getUserObject() == this)
        director->popScene();
}

// Leaving and removing go through the exit page with its SMS code; `done` tells this page to reload.
bool vqBureauTeacherMngScene::onLeaveOrRemoveTapped(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || !currentMember)
        return true;
    mngData->kind = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    mngData->target = currentMember;
    // Reset before the exit page opens, so a true left from earlier cannot cause a reload when the
    // user just goes back.
    mngData->done = false;
    // The plain pointer stays valid because this page remains on the director's stack under the
    // pushed one.
    if (CCScene* page = vqExitBureauMngScene::scene(mngData.get()))
        CCDirector::sharedDirector()->pushScene(page);
    return true;
}

bool vqBureauTeacherMngScene::onAddTapped(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    vqBureauAddTeacherScene* page = vqBureauAddTeacherScene::create();
    if (!page)
        return true;
    // Handed over before the page is shown, so that the flags it sets there reach ReturnFromPage
    // here.
    page->setMngData(mngData.get());
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(page));
    return true;
}
