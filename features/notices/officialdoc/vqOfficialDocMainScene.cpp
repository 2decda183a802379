/*
 * Shows the user's official documents in three tabs, received, sent and drafts, and opens the
 * editor, the detail page or the admin list from them. The first entry asks the server which
 * institution the user acts for; that reply decides which controls stay and starts the loading. A
 * bureau first fetches its receiver candidates and asks for documents after the last of them,
 * other institutions ask at once. Requests in flight are counted in pending, which holds back tab
 * changes and the empty-list hint. Received and sent documents live in records, drafts in the
 * store.
 */
#include "features/notices/officialdoc/vqOfficialDocMainScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/notices/officialdoc/vqOfficialDocAdminList.h"
#include "features/notices/officialdoc/vqOfficialDocCandidates.h"
#include "features/notices/officialdoc/vqOfficialDocCell.h"
#include "features/notices/officialdoc/vqOfficialDocDetailScene.h"
#include "features/notices/officialdoc/vqOfficialDocEditScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr const char* kInstitutionPath = "/doc/getuseradmininst?user_id=%d";
// Indexed by tab. The drafts tab has no path, so RequestList must return before using it.
constexpr const char* kListPaths[] = {"/doc/getuserdoclist", "/doc/getsendlist"};
constexpr const char* kEmptyTexts[] = {"@officialdoc_main_receiveempty", "@officialdoc_main_sentempty",
                                       "@officialdoc_main_draftempty"};
// In tab order, received, sent, drafts; the index of a button is passed to its click handler.
constexpr const char* kTabNames[] = {"CheckBox_88_0", "CheckBox_88_1", "CheckBox_88"};
constexpr const char* kAdminNormalImage = "ui/OfficialDoc/send03.png";
constexpr const char* kAdminPressedImage = "ui/OfficialDoc/send04.png";
constexpr int kGroupInstType = 1;
constexpr int kAllSchools = 0;

CVQHttpClient* ApiClient() {
    vqApiSvr* server = vqApp::GetApiSvr();
    return server ? server->GetApiSocket() : nullptr;
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

void ShowStopMessage(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
}

// Carries a plain number through the void* user data of callbacks; IndexOf turns it back and the
// pointer is not dereferenced.
void* IndexData(int index) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(index));
}

int IndexOf(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

bool NewerFirst(const std::shared_ptr<vqOfficialDocInfo>& a, const std::shared_ptr<vqOfficialDocInfo>& b) {
    return a->inTime > b->inTime;
}

// Accepts a null admins object, which gives false, and looks only at whether the array has
// elements.
bool NonEmptyIntList(vqJson* admins, const char* key) {
    const vqJsonNode* node = admins ? admins->findNode(key, false) : nullptr;
    return node && node->kind == vqJsonNode::kArray && node->elements && !node->elements->empty();
}

}  // namespace

CCScene* vqOfficialDocMainScene::scene() {
    return SceneHolding(create());
}

// The caller still gets null when the page could not be built; the user has been told by then.
CCScene* vqOfficialDocMainScene::sceneForEntry(const vqAppEntry& entry) {
    CCScene* opened = scene();
    if (!opened)
        vqAppEntryFactories::TellNotInThisVersion(entry.label);
    return opened;
}

vqOfficialDocMainScene::~vqOfficialDocMainScene() {
    // InitControls may have failed before the template was taken, hence the null check.
    if (cellTemplate)
        cellTemplate->release();
    // Drops this scene's references only; a detail scene opened from here holds its own list and
    // document.
    records.clear();
    store.clear();
}

bool vqOfficialDocMainScene::init() {
    if (!CEasyScene::init())
        return false;
    pageAppId = kAppId;
    // Drafts are read from local storage up front, so their tab needs no server reply.
    store.loadDrafts();
    if (!LoadLayoutAsControls(kLayout))
        return false;
    const CCSize size = rootControl->getContentSize();
    // Decides in GiveTabBarRoomToList whether the list gains width or height.
    landscape = size.width > size.height;
    return InitControls();
}

bool vqOfficialDocMainScene::InitControls() {
    // Taken out of the layout because it serves as the pattern that reloadList passes to each
    // cell, not as a control of the page.
    cellTemplate = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Button_25")));
    tabBar = CLCBase::AsControl(FindControl("Panel_22"));
    composeButton = CLCBase::AsControl(FindControl("Button_22"));
    list = dynamic_cast<CLCListView*>(FindControl("ListView_99"));
    emptyImage = CLCBase::AsControl(FindControl("Image_49"));
    emptyLabel = dynamic_cast<CLCText*>(FindControl("Label_87_0"));
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    // The rest of the scene uses these controls without null checks, so one missing from the
    // layout makes init fail.
    if (!cellTemplate || !tabBar || !composeButton || !list || !list->listView || !emptyImage || !emptyLabel ||
        !back)
        return false;
    for (int i = 0; i < kTabCount; ++i) {
        tabButtons[i] = dynamic_cast<CLCCheckButton*>(FindControl(kTabNames[i]));
        if (!tabButtons[i])
            return false;
        // The checked state is set by code, here and in SwitchTab, since OnTabClicked may turn a
        // tap down while a request is pending.
        tabButtons[i]->manualCheck = true;
        tabButtons[i]->SetChecked(i == kReceivedTab);
        tabButtons[i]->event.SetHandler(this, event_selector(vqOfficialDocMainScene::OnTabClicked), IndexData(i));
    }
    composeButton->event.SetHandler(this, event_selector(vqOfficialDocMainScene::OnComposeClicked), nullptr);
    back->event.SetHandler(this, event_selector(vqOfficialDocMainScene::OnBackButtonClicked), nullptr);
    list->event.SetHandler(this, event_selector(vqOfficialDocMainScene::OnListEvent), nullptr);
    list->listView->EnableShowPrev(true);
    list->listView->EnableShowNext(true);
    for (const char* unused : {"Label_87", "Label_87_0_1"}) {
        if (CCNode* node = FindControl(unused))
            node->removeFromParent();
    }
    emptyImage->setVisible(false);
    emptyLabel->setVisible(false);
    return true;
}

// Runs again each time a pushed scene is popped. The first run only asks for the institution,
// whose reply leads on to the documents; later runs refresh the current tab, since the editor or
// detail page may have changed what it shows.
void vqOfficialDocMainScene::onEnter() {
    CEasyScene::onEnter();
    if (!entered) {
        entered = true;
        RequestInstitution();
        return;
    }
    if (pageClosed)
        return;
    if (tab == kDraftsTab) {
        reloadList();
        return;
    }
    // RequestList does nothing unless the last count equals a full page, so a refresh has to
    // restore it first.
    lastCount = kPageSize;
    RequestList();
}

// The institution.

void vqOfficialDocMainScene::RequestInstitution() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    CVQHttpClient* client = ApiClient();
    if (!user || !client)
        return;
    // The fixed text takes 30 characters and a 32-bit number at most 11, so 96 bytes leave ample
    // room.
    char path[96];
    std::snprintf(path, sizeof path, kInstitutionPath, user->m_nUserID);
    if (client->Request(path, this, httpresponse_selector(vqOfficialDocMainScene::OnInstitutionReply), nullptr)) {
        // Counted only when the request was started, because the matching decrement happens in the
        // reply handler.
        ++pending;
        ShowWaiting();
    }
}

void vqOfficialDocMainScene::OnInstitutionReply(int status, vqHttpResponse* response, void*) {
    --pending;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    // Has to come before SetUpPage, which reads the institution flags in the store.
    ApplyInstitution(reply);
    SetUpPage();
}

void vqOfficialDocMainScene::ApplyInstitution(vqJson* reply) {
    const vqJsonNode* dataNode = reply->findNode("data", false);
    vqJson* data = dataNode && dataNode->kind == vqJsonNode::kObject ? dataNode->getObject() : nullptr;
    const vqJsonNode* idNode = data ? data->findNode("id", false) : nullptr;
    // Only a whole number counts as an id; one sent as text or as a fraction is treated like a
    // missing one.
    const bool whole = idNode && (idNode->kind == vqJsonNode::kInt || idNode->kind == vqJsonNode::kInt64);
    const int64_t id = whole ? idNode->getNumberAsInt64() : 0;
    // The range is checked before narrowing: 2147483648 would not fit an int and becomes 0,
    // meaning no institution.
    const int zoneId = id > 0 && id <= INT32_MAX ? static_cast<int>(id) : 0;
    CGroupInfo* zone = zoneId > 0 ? GetSessionDataServices().FindZone(zoneId) : nullptr;
    if (!zone) {
        // The received list still shows, without tabs or compose.
        store.setInstitutionKind(0);
        store.instChecked = true;
        return;
    }
    store.instId = zoneId;
    // The area of the institution is kept for RequestCandidates, which derives the school list's
    // area id from it.
    store.provinceId = zone->m_nProvince;
    store.cityId = zone->m_nCity;
    store.countyId = zone->m_nCounty;
    store.setInstitutionKind(data->getInt("type", 0));
}

// Reads the privileges from a file in the user's folder, without a request. A missing folder or an
// unreadable file means no admin power, and one non-empty list of the two is enough.
bool vqOfficialDocMainScene::HoldsAdminPower() const {
    const std::string folder = vqApp::GetUserShareDir();
    vqJson privileges;
    if (folder.empty() || !privileges.loadFromFile((folder + "/" + kPrivilegeFile).c_str()))
        return false;
    vqJson* admins = privileges.getObjectPath("data", "admins", false);
    return NonEmptyIntList(admins, "bureaus") || NonEmptyIntList(admins, "schools");
}

void vqOfficialDocMainScene::PlaceAdminButton() {
    // Keeps a second call from adding another button.
    if (adminButton || !HoldsAdminPower())
        return;
    adminButton = dynamic_cast<CLCButton*>(CLCBase::Clone(composeButton));
    CCNode* holder = FindControl("Image_2");
    if (!adminButton || !holder)
        return;
    adminButton->name = "Button_admin";
    adminButton->SetStateImage(1, kAdminNormalImage);
    adminButton->SetStateImage(2, kAdminPressedImage);
    // One button width to the left of compose: with compose at x 400 and 60 wide, it goes to 340.
    // SetUpPage moves it onto compose's place when that button is hidden.
    adminButton->setPosition(composeButton->getPosition() - CCPoint(composeButton->getContentSize().width, 0));
    adminButton->event.SetHandler(this, event_selector(vqOfficialDocMainScene::OnAdminClicked), nullptr);
    holder->addChild(adminButton);
    adminButton->Build();
}

// In landscape the list moves left by the bar's width and widens by it, so its right edge stays: x
// 120 and width 800 with a bar of 120 become 0 and 920. In portrait only the height grows. Every
// call adds the room again, so it must run once per hidden bar.
void vqOfficialDocMainScene::GiveTabBarRoomToList() {
    const CCSize bar = tabBar->getContentSize();
    CCSize view = list->GetViewSize();
    if (landscape) {
        list->setPositionX(list->getPositionX() - bar.width);
        view.width += bar.width;
    } else {
        view.height += bar.height;
    }
    list->SetViewSize(view);
}

// Arranges the page by the store's flags. With a checked institution the documents load, and
// compose and the tabs stay only for those entitled to them; otherwise everything but a text and
// the back and admin buttons goes and the page is closed.
void vqOfficialDocMainScene::SetUpPage() {
    composeButton->setVisible(true);
    tabBar->setVisible(true);
    PlaceAdminButton();
    if (store.instChecked) {
        // Composing needs both the right to send and a bureau; a sending institution of another
        // kind keeps the tabs but not this button.
        if (!(store.canSend && store.isBureau)) {
            composeButton->setVisible(false);
            if (adminButton)
                adminButton->setPosition(composeButton->getPosition());
        }
        // Without the right to send only the received list is left, so there is nothing to switch
        // between.
        if (!store.canSend) {
            tabBar->setVisible(false);
            GiveTabBarRoomToList();
        }
        emptyImage->setVisible(false);
        emptyLabel->setVisible(false);
        // Goes before reloadList so that a started request is already counted in pending and the
        // empty hint does not flash up while the reply is awaited.
        LoadDocuments();
        reloadList();
        return;
    }
    // No institution that handles documents: only the text stays.
    composeButton->setVisible(false);
    if (adminButton)
        adminButton->setPosition(composeButton->getPosition());
    // The cast gives the braced list a single element type, which the range-based for needs to
    // deduce it.
    for (CLCBase* part : {tabBar, static_cast<CLCBase*>(list), emptyImage})
        part->setVisible(false);
    // From here on onEnter and reloadList return early, so the hidden list is not requested or
    // shown again.
    pageClosed = true;
    emptyLabel->SetText(GetRscString("@officialdoc_main_cantread", ""));
    // The anchor at half its width and the x at half the page's width centre the text
    // horizontally.
    emptyLabel->setAnchorPoint(CCPoint(0.5f, emptyLabel->getAnchorPoint().y));
    emptyLabel->setPositionX(rootControl->getContentSize().width / 2);
    emptyLabel->setVisible(true);
}

// Documents and candidates.

void vqOfficialDocMainScene::LoadDocuments() {
    LoadMembers();
    // For a bureau the document request is not made here but in OnCandidatesReply, after the last
    // candidate list.
    if (store.isBureau) {
        RequestCandidates();
        return;
    }
    lastCount = kPageSize;
    RequestList();
}

void vqOfficialDocMainScene::LoadMembers() {
    CGroupInfo* zone = store.instId > 0 ? GetSessionDataServices().FindZone(store.instId) : nullptr;
    if (!zone)
        return;
    // Set before either way of loading, so the store knows the zone by the time loadMembers runs.
    store.membersZoneId = store.instId;
    // Cached members are used at once; otherwise they are read asynchronously and OnMembersRead
    // finishes the job.
    if (zone->LoadMembersFromCache()) {
        store.loadMembers();
        return;
    }
    membersRead.read(zone, [this](int result) { OnMembersRead(result); });
}

void vqOfficialDocMainScene::OnMembersRead(int result) {
    if (result == 0)
        store.loadMembers();
    else
        ShowStopMessage("@msg_officialdoc_main_nomember");
}

// Posts one form per candidate list. The list's index travels as user data, so the replies may
// arrive in any order, and the cases of the switch must follow the order of kLists.
void vqOfficialDocMainScene::RequestCandidates() {
    CVQHttpClient* client = ApiClient();
    if (!client)
        return;
    // Clears a failure from an earlier round, which would otherwise block the document request for
    // good.
    candidatesFailed = false;
    for (int i = 0; i < vqOfficialDocCandidates::kListCount; ++i) {
        vqHttpParams form;
        switch (i) {
            case 0:
                form.addInt("inst_id", store.instId);
                form.addInt("inst_type", kGroupInstType);
                break;
            case 1:
                form.addInt("zone_id", store.instId);
                break;
            default:
                form.addInt("area_id",
                            vqOfficialDocCandidates::SchoolAreaId(store.provinceId, store.cityId, store.countyId));
                form.addInt("sch_mode", kAllSchools);
                break;
        }
        if (client->PostForm(vqOfficialDocCandidates::kLists[i].path, this,
                             httpresponse_selector(vqOfficialDocMainScene::OnCandidatesReply), IndexData(i), true,
                             &form)) {
            ++pending;
            ShowWaiting();
        }
    }
}

void vqOfficialDocMainScene::OnCandidatesReply(int status, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    --pending;
    const int index = IndexOf(userData);
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply || index < 0 || index >= vqOfficialDocCandidates::kListCount) {
        // The documents wait for every list: one that failed sends none.
        candidatesFailed = true;
        return;
    }
    // Each reply fills only its own list in the store, whichever arrives first.
    vqOfficialDocCandidates::Fill(vqOfficialDocCandidates::kLists[index], *reply, store);
    // With three requests running, pending goes from 3 to 2, 1 and 0, and only the reply that
    // reaches 0 asks for the documents.
    if (pending == 0 && !candidatesFailed) {
        lastCount = kPageSize;
        RequestList();
    }
}

// The lists.

void vqOfficialDocMainScene::RequestList() {
    // A last reply shorter than a full page means there is nothing further to ask for. Callers
    // that want a fresh list therefore set lastCount to kPageSize beforehand.
    if (tab == kDraftsTab || lastCount != kPageSize)
        return;
    CVQHttpClient* client = ApiClient();
    // The tab goes along as user data so that OnListReply can tell which list it received.
    if (client && client->Request(kListPaths[tab], this, httpresponse_selector(vqOfficialDocMainScene::OnListReply),
                                  IndexData(tab))) {
        ++pending;
        ShowWaiting();
    }
}

void vqOfficialDocMainScene::OnListReply(int status, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    --pending;
    // Emptied before the reply is checked, so a failed request leaves an empty list and not the
    // former one.
    ClearRecords();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (reply && IndexOf(userData) == tab) {
        const vqJsonNode* data = reply->findNode("data", false);
        const std::vector<vqJsonNode*>* elements =
            data && data->kind == vqJsonNode::kArray && data->elements ? data->elements : nullptr;
        // Counts all elements sent, including those skipped below, because it is compared with the
        // page size. A reply without an array counts as 0.
        lastCount = elements ? static_cast<int>(elements->size()) : 0;
        for (size_t i = 0; elements && i < elements->size(); ++i) {
            vqJson* item = (*elements)[i]->kind == vqJsonNode::kObject ? (*elements)[i]->getObject() : nullptr;
            auto doc = std::make_shared<vqOfficialDocInfo>();
            doc->listKind = tab;
            // Elements that are not objects or lack a usable document id are left out.
            if (item && doc->fromServerJson(*item))
                records.push_back(std::move(doc));
        }
        // The stable sort keeps the server's order among equal times: 30, 50, 30 becomes 50
        // followed by the two 30s as they came.
        std::stable_sort(records.begin(), records.end(), NewerFirst);
    }
    list->listView->EnableShowNext(false);
    reloadList();
}

void vqOfficialDocMainScene::ClearRecords() {
    records.clear();
}

// Rebuilds all cells from the list of the current tab, the store's drafts or the records. It sends
// no request, so callers bring the data up to date first.
void vqOfficialDocMainScene::reloadList() {
    if (pageClosed)
        return;
    const vqOfficialDocList& shown = tab == kDraftsTab ? store.drafts : records;
    list->listView->RemoveAllCells();
    for (const std::shared_ptr<vqOfficialDocInfo>& doc : shown) {
        CLCBase* cell = vqOfficialDocCell::Create(cellTemplate, doc, tab);
        if (!cell)
            continue;
        // Only draft cells get a working delete button. It carries the document's id, not its row,
        // so it does not depend on the order of the list.
        if (CLCBase* remove = tab == kDraftsTab ? cell->FindByName("Button_15") : nullptr)
            remove->event.SetHandler(this, event_selector(vqOfficialDocMainScene::OnDeleteClicked),
                                     IndexData(doc->docId));
        list->listView->AddNode(cell);
    }
    list->listView->Reload();
    // While a request is running the list may still fill, so the empty hint waits; OnListReply
    // lowers pending before it calls this.
    const bool empty = pending == 0 && shown.empty();
    emptyImage->setVisible(empty);
    emptyLabel->setVisible(empty);
}

// Returning false marks the event as not handled here. Drafts take no paging, as they do not come
// from the server.
bool vqOfficialDocMainScene::OnListEvent(int id, void* p1, void*, void*) {
    switch (id) {
        case CListView::kShowNext:
            if (tab == kDraftsTab)
                return false;
            ++page;
            RequestList();
            return true;
        case CListView::kShowPrev:
            if (tab == kDraftsTab)
                return false;
            // Pulling towards the previous page acts as a refresh: the records go and the list is
            // requested anew.
            ClearRecords();
            page = 1;
            lastCount = kPageSize;
            RequestList();
            return true;
        case CListView::kOwnerTap:
            // A tapped node without a record behind it is left unhandled.
            if (std::shared_ptr<vqOfficialDocInfo> doc = vqOfficialDocCell::RecordOf(static_cast<CCNode*>(p1))) {
                OpenRecord(doc);
                return true;
            }
            return false;
        default:
            return false;
    }
}

void vqOfficialDocMainScene::OpenRecord(const std::shared_ptr<vqOfficialDocInfo>& doc) {
    if (tab == kDraftsTab) {
        // The editor works on the store's current, so the draft is copied there; the listed draft
        // stays as it is while the copy is edited.
        store.current = *doc;
        if (CCScene* editor = vqOfficialDocEditScene::scene(&store.current))
            CCDirector::sharedDirector()->pushScene(editor);
        return;
    }
    // The detail steps through a snapshot of the list: a later reply here replaces only this scene's.
    auto shown = std::make_shared<const vqOfficialDocList>(records);
    if (CCScene* detail = vqOfficialDocDetailScene::scene(doc, false, shown, vqOfficialDocDetailScene::kView))
        CCDirector::sharedDirector()->pushScene(detail);
}

// Tabs and buttons.

bool vqOfficialDocMainScene::OnTabClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const int index = IndexOf(userData);
    // A tap during a running request is ignored, since its reply belongs to the tab that asked.
    // The click still counts as handled.
    if (index != tab && pending == 0)
        SwitchTab(index);
    return true;
}

void vqOfficialDocMainScene::SwitchTab(int index) {
    // Set first, because reloadList and RequestList below both choose their source by it.
    tab = index;
    list->listView->RemoveAllCells();
    for (int i = 0; i < kTabCount; ++i)
        tabButtons[i]->SetChecked(i == tab);
    emptyLabel->SetText(GetRscString(kEmptyTexts[tab], ""));
    ClearRecords();
    page = 1;
    if (tab == kDraftsTab) {
        reloadList();
        return;
    }
    lastCount = kPageSize;
    RequestList();
}

bool vqOfficialDocMainScene::OnAdminClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    if (vqOfficialDocAdminList* admins = vqOfficialDocAdminList::create())
        CCDirector::sharedDirector()->pushScene(SceneHolding(admins));
    return true;
}

bool vqOfficialDocMainScene::OnComposeClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // Without any candidate a new document could not be addressed to anyone, so the editor is not
    // opened.
    if (!store.hasCandidates()) {
        ShowStopMessage("@msg_officialdoc_noreceiver");
        return true;
    }
    if (CCScene* editor = vqOfficialDocEditScene::scene(nullptr))
        CCDirector::sharedDirector()->pushScene(editor);
    return true;
}

void vqOfficialDocMainScene::keyBackClicked() {
    // The back key takes the same path as a click on the page's back button.
    OnBackButtonClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

bool vqOfficialDocMainScene::OnBackButtonClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CCDirector::sharedDirector()->popScene();
    return true;
}

bool vqOfficialDocMainScene::OnDeleteClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // The answer arrives later in OnDeleteDraftAnswer, so the id of the draft is kept until then.
    pendingDeleteId = IndexOf(userData);
    GetDialogServices().ShowMessageBoxFor(
        "@msg_officialdoc_main_deldraft", {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}},
        this, msgbox_selector(vqOfficialDocMainScene::OnDeleteDraftAnswer));
    return true;
}

void vqOfficialDocMainScene::OnDeleteDraftAnswer(int, int buttonId, void*, void*) {
    // Any answer other than OK leaves the draft and the list untouched.
    if (buttonId != vqAnswers::kOk)
        return;
    store.deleteDraft(pendingDeleteId);
    // The cell of the deleted draft stays on screen until the list is rebuilt.
    reloadList();
}
