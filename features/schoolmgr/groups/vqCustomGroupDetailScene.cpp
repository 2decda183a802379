/*
 * Shows the members of one group under letter headings, with search, and lets a member rename the
 * group, add or remove people or dismiss it. Data comes in two replies: onMembers brings the list,
 * onMemberInfos the details to sort by, and refill turns them into m_rows, from which the list's
 * cells are made. Popup panels live outside the widget tree and are put in by Show. Changes share
 * one flag, m_sending, so one is under way at a time. reloadFlag makes the next onEnter read the
 * members again, and changedFlag tells the page's opener to do the same.
 */
#include "features/schoolmgr/groups/vqCustomGroupDetailScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqCodeRequests.h"
#include "base/vqHttpResponse.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/groups/vqCustomGroupCreateScene.h"
#include "features/schoolmgr/groups/vqCustomGroupMemberCard.h"
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqCodeCountdown.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kCheckPhoneNumber = 1;
constexpr const char* kCodeOperation = "dismisgroup";
constexpr const char* kCodeReadyTitle = "setup_modify_phoneno_verify_button";
constexpr int kOkButton = 1000;
constexpr float kOtherRowHeight = 10;

void* Value(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// Gives 0 when nobody is logged in, which then matches no member with a real id.
int OwnUserId() {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

std::string TextOf(CLCEdit* field) {
    const char* text = field ? field->GetText() : nullptr;
    return text ? text : "";
}

// True for an empty text too, since no character is found in it.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

// Members without initials share a group of their own under '{', the ASCII character right after
// 'z', so they don't mix with a letter's group.
char LetterOf(vqUserInfo* member) {
    return member->nameInitials.empty() ? '{' : member->nameInitials[0];
}

// The top-level child of that name: the batch panel shares its name with a menu item.
CLCBase* TopLevelChild(CLCBase* root, const char* name) {
    CCArray* children = root->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* node = static_cast<CCNode*>(children->objectAtIndex(i));
        // Looks at direct children and goes no deeper, which is how the panel is told from the
        // menu item inside "gengd".
        auto* control = CLCBase::IsControl(node) ? dynamic_cast<CLCBase*>(node) : nullptr;
        if (control && control->name == name)
            return control;
    }
    return nullptr;
}

// A button the layout lacks is passed over, so its absence doesn't stop the page from opening.
void Bind(CLCBase* parent, const char* name, CCObject* target, SEL_EventHandler handler, intptr_t value) {
    if (auto* button = FindChildAs<CLCButton>(parent, name))
        button->event.SetHandler(target, handler, Value(value));
}

}  // namespace

vqCustomGroupDetailScene::vqCustomGroupDetailScene(int kind, int orgId, int groupId)
    : orgId(orgId), groupId(groupId), kind(kind) {
    pageData = vqSchoolMngData::create();
    pageData->retain();
}

vqCustomGroupDetailScene::~vqCustomGroupDetailScene() {
    // The list keeps a plain pointer to its delegate and must drop it before this page goes away.
    if (memberList && memberList->listView)
        memberList->listView->SetDelegate(nullptr);
    for (CLCBase* kept :
         {memberRowTemplate, letterRowTemplate, renamePanel, dismissPanel, moreMenu, batchPanel})
        CC_SAFE_RELEASE(kept);
    CC_SAFE_RELEASE(pageData);
}

vqCustomGroupDetailScene* vqCustomGroupDetailScene::create(int kind, int orgId, int groupId) {
    auto* page = new vqCustomGroupDetailScene(kind, orgId, groupId);
    if (!page->init()) {
        // Not yet autoreleased, so deleting it directly is right; the destructor copes with a list
        // that was never found.
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqCustomGroupDetailScene::scene(int kind, int orgId, int groupId) {
    vqCustomGroupDetailScene* page = create(kind, orgId, groupId);
    return page ? CEasyScene::SceneHolding(page) : nullptr;
}

vqSchoolMgrInfo* vqCustomGroupDetailScene::GetMgrInfo() const {
    return pageData->mgrInfo;
}

bool vqCustomGroupDetailScene::init() {
    // Later code uses mgrInfo without a check, so a page without it is refused before the layout
    // is loaded.
    if (!pageData->mgrInfo || !CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    if (!FindWidgets(root)) {
        CCLog("school management: %s lacks its widgets", kLayout);
        return false;
    }
    pageData->mgrInfo->zoneId = orgId;
    pageData->kind = kind;
    nameEdit->SetMaxLength(kNameCharacters);
    // Hidden until onMembers has found the user among the members.
    moreButton->setVisible(false);
    BindButtons(root);
    // Has to follow FindWidgets and BindButtons: once out of the tree, the panels can't be found
    // from the root.
    TakeOutPanels();
    // Set last, when the row templates the delegate methods clone and measure are in place.
    memberList->listView->SetDelegate(this);
    return true;
}

bool vqCustomGroupDetailScene::FindWidgets(CLCBase* root) {
    CLCBase* top = root->FindByName("ding");
    CLCBase* search = root->FindByName("so");
    memberList = FindChildAs<CLCListView>(root, "you");
    renamePanel = root->FindByName("gaimc");
    dismissPanel = root->FindByName("jies");
    moreMenu = root->FindByName("gengd");
    // A search by name through the whole tree could return the menu item "piliang" instead of the
    // panel.
    batchPanel = TopLevelChild(root, "piliang");
    bottomPanel = root->FindByName("di");
    if (!top || !search || !memberList || !memberList->listView || !renamePanel || !dismissPanel ||
        !moreMenu || !batchPanel || !bottomPanel)
        return false;
    titleLabel = FindChildAs<CLCText>(top, "wen");
    moreButton = top->FindByName("Button_32");
    searchField = FindChildAs<CLCEdit>(search, "shur");
    nameEdit = FindChildAs<CLCEdit>(renamePanel, "TextField_75");
    codeField = FindChildAs<CLCEdit>(dismissPanel, "TextField_95");
    codeButton = FindChildAs<CLCButton>(dismissPanel, "Button_98");
    memberCard.reset(vqCustomGroupMemberCard::create(root->FindByName("cheh"), this));
    // Both sample rows are taken out of the layout and serve as patterns: each row shown is a
    // clone of one of them.
    memberRowTemplate = CLCBase::TakeOut(memberList->FindRow("ren"));
    letterRowTemplate = CLCBase::TakeOut(root->FindByName("zm"));
    return memberCard && titleLabel && moreButton && searchField && nameEdit && codeField && codeButton &&
           memberRowTemplate && letterRowTemplate && memberRowTemplate->FindByName("toux") &&
           memberRowTemplate->FindByName("name") && memberRowTemplate->FindByName("CheckBox_54") &&
           memberRowTemplate->FindByName("Button_25") && letterRowTemplate->FindByName("zhi") &&
           letterRowTemplate->FindByName("rens");
}

void vqCustomGroupDetailScene::BindButtons(CLCBase* root) {
    CLCBase* top = root->FindByName("ding");
    BindPopSceneOnClick(FindChildAs<CLCButton>(top, "back"));
    Bind(top, "Button_32", this, event_selector(vqCustomGroupDetailScene::onMore), 0);
    Bind(root->FindByName("so"), "so", this, event_selector(vqCustomGroupDetailScene::onSearch), 0);
    // The search field itself triggers the same handler as the button beside it, so the list
    // follows the field's events too.
    searchField->event.SetHandler(this, event_selector(vqCustomGroupDetailScene::onSearch), nullptr);
    const std::pair<const char*, intptr_t> items[] = {
        {"jia", kAddMembers}, {"ming", kRename}, {"jie", kDismiss}, {"piliang", kBatch}};
    for (const auto& [name, value] : items)
        Bind(moreMenu, name, this, event_selector(vqCustomGroupDetailScene::onMenuItem), value);
    const auto panelButton = event_selector(vqCustomGroupDetailScene::onPanelButton);
    // "qux" and "quer" occur in more than one panel, so each is looked up inside its own panel and
    // given its own value.
    Bind(renamePanel, "qux", this, panelButton, kRenameCancel);
    Bind(renamePanel, "quer", this, panelButton, kRenameConfirm);
    Bind(dismissPanel, "qux", this, panelButton, kDismissCancel);
    Bind(dismissPanel, "quer", this, panelButton, kDismissConfirm);
    Bind(batchPanel, "qux", this, panelButton, kBatchCancel);
    Bind(batchPanel, "yic", this, panelButton, kBatchRemove);
    codeButton->event.SetHandler(this, event_selector(vqCustomGroupDetailScene::requestSmsCode), nullptr);
    Bind(bottomPanel, "tiaoz", this, event_selector(vqCustomGroupDetailScene::onGroupChat), 0);
}

void vqCustomGroupDetailScene::TakeOutPanels() {
    // Above the other children when shown, because Show adds a panel with the z-order it already
    // has.
    moreMenu->setZOrder(100);
    for (CLCBase* panel : {renamePanel, dismissPanel, moreMenu, batchPanel}) {
        // Leaving the tree drops the parent's reference; without this retain the panel would be
        // destroyed on the next line.
        panel->retain();
        panel->removeFromParentAndCleanup(false);
        // From here on, being shown means having a parent. A panel the layout hides would
        // otherwise stay invisible after Show adds it.
        panel->setVisible(true);
    }
}

void vqCustomGroupDetailScene::Show(CLCBase* panel, bool shown) {
    // The bottom panel is never taken out of the tree, so it is switched by its visibility and not
    // by its parent.
    if (panel == bottomPanel) {
        panel->setVisible(shown);
        return;
    }
    // The parent checks make a repeated call harmless: a node that already has a parent must not
    // be added again.
    if (shown && !panel->getParent())
        rootControl->addChild(panel, panel->getZOrder());
    else if (!shown && panel->getParent())
        panel->removeFromParentAndCleanup(
            false);  // the code button's countdown goes on when it is shown again
}

bool vqCustomGroupDetailScene::IsShown(const char* name) const {
    const std::pair<const char*, CLCBase*> panels[] = {{"gaimc", renamePanel},
                                                       {"jies", dismissPanel},
                                                       {"gengd", moreMenu},
                                                       {"piliang", batchPanel},
                                                       {"di", bottomPanel}};
    for (const auto& [panelName, panel] : panels) {
        // Tests parent and visibility together, which covers both ways Show hides a panel.
        if (std::string(panelName) == name)
            return panel->getParent() != nullptr && panel->isVisible();
    }
    return false;
}

void vqCustomGroupDetailScene::onEnter() {
    // Sets the title while it is still empty and leaves it alone afterwards, so a name set by
    // onRenameReply is not replaced by the old groupName when the page is entered again.
    if (!groupName.empty() && titleLabel->text.empty())
        titleLabel->SetText(groupName.c_str());
    else if (groupName.empty() && titleLabel->text.empty())
        titleLabel->SetNickName(groupId, true, "%s");
    // Reads on the first entry and after a change, not each time a page above is closed. The
    // add-members step raises reloadFlag through its changedFlag pointer.
    if (!m_entered || reloadFlag) {
        if (reloadFlag)
            SetChanged();
        m_entered = true;
        // Cleared before the read, so one change causes one read.
        reloadFlag = false;
        ReadMembers();
    }
    CEasyScene::onEnter();
}

// Runs when the page is popped, not when another scene is pushed over it, so the add-members step
// can go on using the shared mgrInfo. Cancelling here keeps late replies from a page that has
// left.
void vqCustomGroupDetailScene::cleanup() {
    pageData->mgrInfo->cancelRequests();
    loginClient.Release();
    // The reply that would hide the waiting sign won't be handled any more, so it is hidden here,
    // but not if this page never showed it.
    if (m_codePending)
        vqClassMgrWaiting::Hide();
    m_codePending = false;
    CEasyScene::cleanup();
}

void vqCustomGroupDetailScene::ReadMembers() {
    pageData->mgrInfo->getDepartmentMembers(kind, this,
                                            (SEL_CallbackInfo)(&vqCustomGroupDetailScene::onMembers), nullptr,
                                            groupId, vqSchoolMgrInfo::kCustomGroupMode);
}

void vqCustomGroupDetailScene::SetChanged() {
    if (changedFlag)
        *changedFlag = true;
}

// A failed read changes nothing, so the rows already shown stay.
void vqCustomGroupDetailScene::onMembers(int status, void*) {
    if (status != vqSchoolMgrInfo::kStatusOk)
        return;
    const auto& members = pageData->mgrInfo->members;
    // With no members left there is nothing to show, so the page closes itself.
    if (members.empty()) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    std::vector<int> ids;
    for (vqUserInfo* member : members)
        ids.push_back(member->userId);
    // The menu is for members of the group. It goes away again if a later read no longer lists the
    // user, for instance after they removed themselves.
    moreButton->setVisible(std::find(ids.begin(), ids.end(), OwnUserId()) != ids.end());
    // If no request is started, onMemberInfos won't follow, so the list is filled at once in the
    // order it came.
    if (!pageData->mgrInfo->getUserInfos(ids, this,
                                         (SEL_CallbackInfo)(&vqCustomGroupDetailScene::onMemberInfos)))
        refill(true);
}

// The status is not looked at: the members are shown with whatever details they have.
void vqCustomGroupDetailScene::onMemberInfos(int, void*) {
    auto& members = pageData->mgrInfo->members;
    for (vqUserInfo* member : members)
        member->computeSortKeys();
    // Keys are computed for everyone before comparing. The order also matters to refill, which
    // expects members with the same letter to be neighbours.
    members.sort([](vqUserInfo* a, vqUserInfo* b) { return a->compare(b) < 0; });
    refill(true);
}

// With rebuild the rows are made anew from the members; without it the cells stay, keeping the
// scroll position, and just the ticks are cleared and the boxes shown or hidden.
void vqCustomGroupDetailScene::refill(bool rebuild) {
    CListView* list = memberList->listView;
    if (!rebuild) {
        for (size_t i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].member)
                m_rows[i].member->selected = false;
            // Row i is cell i, so the index serves both. A row with no node at the moment is
            // passed over in RefreshTickBox and gets its box right when it is created.
            RefreshTickBox(memberList->GetItemAt(static_cast<int>(i)));
        }
        return;
    }
    list->RemoveAllCells();
    m_rows.clear();
    m_shown.clear();
    letterCounts.clear();
    // No initial is 0, so the first member shown gets a heading.
    char previous = 0;
    for (vqUserInfo* member : pageData->mgrInfo->members) {
        // Done before the search test on purpose: a member ticked earlier and now filtered out
        // would otherwise stay selected, and RemoveTicked, which goes through all members, would
        // remove someone the user can't see.
        member->selected = false;
        if (!searchText.empty() && !member->matches(searchText))
            continue;
        const char letter = LetterOf(member);
        // A change of letter starts a heading. Members with a, a, b give five rows: heading a, two
        // members, heading b, one member; letterCounts then holds a = 2 and b = 1.
        if (letter != previous) {
            previous = letter;
            m_rows.push_back({kLetterRow, letter, nullptr});
        }
        ++letterCounts[letter];
        m_rows.push_back({kMemberRow, letter, member});
        m_shown.append(member);
    }
    // A cell's id is its index in m_rows, which is how GetCellHeight and CreateCellNode find the
    // row again.
    for (size_t i = 0; i < m_rows.size(); ++i)
        list->AddCell(vqListViewCellNodeData::createWithId(static_cast<int64_t>(i)));
    // Comes after letterCounts is complete, since heading rows read their numbers from it when
    // they are created.
    list->Reload();
    list->ScrollToBeginning(false);
}

float vqCustomGroupDetailScene::GetCellHeight(vqListViewCellNodeData* data) {
    const int64_t index = data ? data->GetId() : -1;
    // An id without a row still gets a height, while CreateCellNode returns no node for it.
    if (index < 0 || index >= static_cast<int64_t>(m_rows.size()))
        return kOtherRowHeight;
    const Row& row = m_rows[static_cast<size_t>(index)];
    return (row.type == kMemberRow ? memberRowTemplate : letterRowTemplate)->getContentSize().height;
}

CCNode* vqCustomGroupDetailScene::CreateCellNode(vqListViewCellNodeData* data) {
    const int64_t index = data ? data->GetId() : -1;
    if (index < 0 || index >= static_cast<int64_t>(m_rows.size()))
        return nullptr;
    const Row& row = m_rows[static_cast<size_t>(index)];
    return row.type == kMemberRow ? createMemberRow(row.member) : createLetterRow(row.letter);
}

int vqCustomGroupDetailScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    return a->Compare(b);
}

CLCBase* vqCustomGroupDetailScene::createLetterRow(char letter) {
    CLCBase* row = CLCBase::Clone(letterRowTemplate);
    if (!row)
        return nullptr;
    row->setVisible(true);
    SetChildText(row, "zhi", std::string(1, letter));
    const auto count = letterCounts.find(letter);
    std::string text;
    if (count != letterCounts.end())
        FormatRscString(&text, "@choolMgr_member_count", count->second);
    SetChildText(row, "rens", text);
    return row;
}

CLCBase* vqCustomGroupDetailScene::createMemberRow(vqUserInfo* member) {
    CLCBase* row = CLCBase::Clone(memberRowTemplate);
    if (!row)
        return nullptr;
    row->setVisible(true);
    // RefreshTickBox reads the member back from here. The row holds a plain pointer and doesn't
    // keep the member alive.
    row->setUserData(member);
    SetUserLogoWithTap(row, "toux", member->userId);
    SetChildText(row, "name", member->name);
    if (auto* box = FindChildAs<CLCCheckButton>(row, "CheckBox_54")) {
        box->setVisible(batchMode);
        // The tick is kept in the member and not in the box, so a row created again shows the same
        // state.
        box->SetChecked(member->selected);
        box->event.SetHandler(this, event_selector(vqCustomGroupDetailScene::onCheckTapped), member);
    }
    if (auto* open = FindChildAs<CLCButton>(row, "Button_25"))
        open->event.SetHandler(this, event_selector(vqCustomGroupDetailScene::onMemberTapped), member);
    return row;
}

// A shown member row's tick box: visible only in batch mode, with its member's mark.
void vqCustomGroupDetailScene::RefreshTickBox(CCNode* row) {
    auto* control = dynamic_cast<CLCBase*>(row);
    // Heading rows and absent nodes end up with a null box or member and are left alone.
    auto* box = control ? FindChildAs<CLCCheckButton>(control, "CheckBox_54") : nullptr;
    auto* member = control ? static_cast<vqUserInfo*>(control->getUserData()) : nullptr;
    if (!box || !member)
        return;
    box->setVisible(batchMode);
    box->SetChecked(member->selected);
}

bool vqCustomGroupDetailScene::onCheckTapped(int id, void* p1, void*, void* userData) {
    auto* box = static_cast<CLCCheckButton*>(p1);
    if (id != vqEvents::kClicked || !userData)
        return true;
    auto* member = static_cast<vqUserInfo*>(userData);
    // Copies the box's state when the event names the box, and flips the mark when it doesn't.
    member->selected = box ? box->checked : !member->selected;
    return true;
}

bool vqCustomGroupDetailScene::onMemberTapped(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked && userData)
        openCard(static_cast<vqUserInfo*>(userData));
    return true;
}

bool vqCustomGroupDetailScene::openCard(vqUserInfo* member) {
    // The menu lies above the other children, so it is closed before the card opens.
    Show(moreMenu, false);
    return memberCard->openCard(member);
}

void vqCustomGroupDetailScene::keyBackClicked() {
    // The first press of the back key closes an open card; the page itself is left by the next
    // one.
    if (memberCard->IsOpen())
        memberCard->closeCard();
    else
        CEasyScene::keyBackClicked();
}

// Takes any event, whatever its id, as it serves both the button and the field. The rebuild clears
// all ticks, and an empty text brings every member back.
bool vqCustomGroupDetailScene::onSearch(int, void*, void*, void*) {
    searchText = TextOf(searchField);
    refill(true);
    return true;
}

bool vqCustomGroupDetailScene::onMore(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        Show(moreMenu, !moreMenu->getParent());
    return true;
}

bool vqCustomGroupDetailScene::onGroupChat(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        GetChatServices().OpenChatBySessionId(groupId, false, 0);
    return true;
}

bool vqCustomGroupDetailScene::onMenuItem(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    // Closed whichever item was tapped, before that item's panel or page appears.
    Show(moreMenu, false);
    switch (static_cast<int>(reinterpret_cast<intptr_t>(userData))) {
        case kAddMembers: {
            CCScene* step = vqCustomGroupCreateScene::scene(kind, vqCustomGroupCreateScene::kMembersStep,
                                                            pageData->mgrInfo, orgId, groupId);
            auto* page = step ? dynamic_cast<vqCustomGroupCreateScene*>(step->getUserObject()) : nullptr;
            if (!page)
                return true;
            // Points into this page, which stays on the scene stack below the pushed step. The
            // step raises the flag and onEnter reads it on the way back.
            page->changedFlag = &reloadFlag;
            page->groupName = titleLabel->text;
            CCDirector::sharedDirector()->pushScene(step);
            return true;
        }
        case kRename:
            // Starts from the present title, dropping anything typed and cancelled earlier.
            nameEdit->SetText(titleLabel->text.c_str());
            Show(renamePanel, true);
            return true;
        case kDismiss:
            Show(dismissPanel, true);
            return true;
        case kBatch:
            SetBatchMode(true);
            return true;
        default:
            return true;
    }
}

// The bottom panel and the batch panel take turns, and the menu button is hidden so that no other
// action can be started from it while ticking.
void vqCustomGroupDetailScene::SetBatchMode(bool on) {
    Show(bottomPanel, !on);
    Show(batchPanel, on);
    moreButton->setVisible(!on);
    // Must be set before refill, because RefreshTickBox reads it to show or hide each box.
    // refill(false) also clears the ticks, so batch mode starts and ends with none.
    batchMode = on;
    refill(false);
}

bool vqCustomGroupDetailScene::onPanelButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    switch (static_cast<int>(reinterpret_cast<intptr_t>(userData))) {
        case kRenameCancel:
            Show(renamePanel, false);
            break;
        case kRenameConfirm:
            Rename();
            break;
        case kDismissCancel:
            // When RemoveTicked opened this panel, cancelling returns to batch mode with the ticks
            // unchanged.
            Show(dismissPanel, false);
            break;
        case kDismissConfirm:
            Dismiss();
            break;
        case kBatchCancel:
            SetBatchMode(false);
            break;
        case kBatchRemove:
            RemoveTicked();
            break;
        default:
            break;
    }
    return true;
}

void vqCustomGroupDetailScene::Rename() {
    const std::string name = TextOf(nameEdit);
    // Checked before the panel closes, so after the message the user can go on typing in it.
    if (IsBlank(name)) {
        GetDialogServices().ShowMessageBox(GetMsgString("@msg_groupinfo_error_empty", ""),
                                           {{"@btntxt_ok", kOkButton}});
        return;
    }
    // The flag is shared with Dismiss and RemoveTicked; a rename waits until their reply is in.
    if (m_sending)
        return;
    Show(renamePanel, false);
    m_sending = pageData->mgrInfo->renameDepartment(
        kind, groupId, name, this, (SEL_CallbackInfo)(&vqCustomGroupDetailScene::onRenameReply), nullptr,
        vqSchoolMgrInfo::kCustomGroupMode);
}

void vqCustomGroupDetailScene::onRenameReply(int code, void*) {
    m_sending = false;
    if (code != vqSchoolMgrInfo::kStatusOk)
        return;
    titleLabel->SetText(TextOf(nameEdit).c_str());
    // Makes the next onEnter read the members again; SetChanged tells the opener, whose list may
    // show the old name.
    reloadFlag = true;
    SetChanged();
}

void vqCustomGroupDetailScene::Dismiss() {
    const std::string code = TextOf(codeField);
    // Dismissing needs the code that requestSmsCode has sent to the user, so without one nothing
    // goes out.
    if (code.empty()) {
        GetDialogServices().ShowMsgBox(GetMsgString("@class_mgr_input_verify", ""), nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    if (m_sending)
        return;
    // The panel stays open until the reply, so after a refusal the code can be corrected and sent
    // again. kDismissed travels as user data and tells onGroupChanged which request was answered.
    m_sending = pageData->mgrInfo->deleteDepartment(
        kind, groupId, code, this, (SEL_CallbackInfo)(&vqCustomGroupDetailScene::onGroupChanged),
        Value(kDismissed), vqSchoolMgrInfo::kCustomGroupMode);
}

void vqCustomGroupDetailScene::RemoveTicked() {
    std::vector<int> ids;
    const auto& members = pageData->mgrInfo->members;
    for (vqUserInfo* member : members) {
        if (member->selected)
            ids.push_back(member->userId);
    }
    // Confirming with nothing ticked simply ends batch mode.
    if (ids.empty())
        return SetBatchMode(false);
    // Removing everybody is dismissing the group.
    if (ids.size() == members.size()) {
        Show(moreMenu, false);
        Show(dismissPanel, true);
        return;
    }
    if (m_sending)
        return;
    m_sending = pageData->mgrInfo->deleteGroupMembers(
        kind, groupId, ids, this, (SEL_CallbackInfo)(&vqCustomGroupDetailScene::onGroupChanged));
}

// Answers both Dismiss and RemoveTicked. After a failure the panel, batch mode and ticks stay as
// they were, so the user can try again.
void vqCustomGroupDetailScene::onGroupChanged(int code, void* userData) {
    m_sending = false;
    if (code != vqSchoolMgrInfo::kStatusOk)
        return;
    reloadFlag = true;
    SetChanged();
    if (reinterpret_cast<intptr_t>(userData) == kDismissed) {
        Show(dismissPanel, false);
        // The group is gone, so its page closes. SetChanged above has already told the opener to
        // read its list again.
        CCDirector::sharedDirector()->popScene();
        return;
    }
    SetBatchMode(false);
    // The read below already does what the flag asks for; left set, it would cause a second read
    // at the next onEnter.
    reloadFlag = false;
    ReadMembers();
}

bool vqCustomGroupDetailScene::requestSmsCode(int id, void*, void*, void*) {
    // One code at a time: taps are ignored while a request is open and while the countdown from
    // the last code still runs.
    if (id != vqEvents::kClicked || m_codePending || vqCodeCountdown::SecondsLeft(codeButton) > 0)
        return true;
    CVQHttpClient* client = loginClient.Replace();
    // If the request can't be started, neither the pending mark nor the waiting sign is set, so
    // another tap may try again.
    if (!client || !vqCodeRequests::SendVeriCode(
                       client, vqApp::GetAppId(), vqApp::GetLoginName(), kCheckPhoneNumber, kCodeOperation,
                       this, httpresponse_selector(vqCustomGroupDetailScene::onSmsCodeSent)))
        return true;
    m_codePending = true;
    vqClassMgrWaiting::Show();
    return true;
}

void vqCustomGroupDetailScene::onSmsCodeSent(int status, vqHttpResponse* response, void*) {
    m_codePending = false;
    vqClassMgrWaiting::Hide();
    // The reply is judged before the client that brought it is released.
    const bool sent = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0) != nullptr;
    loginClient.Release();
    // The countdown starts for a code that was really sent; after a failure the button can be
    // tapped again at once.
    if (sent)
        vqCodeCountdown::Start(codeButton, kCodeReadyTitle);
}
