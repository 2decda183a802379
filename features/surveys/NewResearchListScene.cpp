/*
 * Shows surveys in tabs: received, published and templates come in pages from the server, drafts
 * from a local file. On the first entry the template types are requested, and their reply builds
 * the filter bar and starts the first list load. LoadTab fills a tab: it sends a request whose
 * reply runs through OnListReply and ApplyPage, or calls LoadDrafts. A tab's busy flag, load
 * number and pageStart keep replies, paging and switching in step. Flags published as global
 * parameters let code outside the scene ask for a reload.
 */
#include "features/surveys/NewResearchListScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/surveys/NewResearchFiles.h"
#include "features/surveys/first/CResearchListScene.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchRows.h"
#include "features/surveys/NewResearchScreens.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/popups/CGradeMenubar.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kPublishTouchPriority = -201;
constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
constexpr int kDeleteOk = 1000;
constexpr int kDeleteCancel = 2;
// Indexed by tab number minus 1. LoadTab turns to the draft file before it would need a path for
// the drafts.
constexpr const char* kListPaths[] = {"/questionnaire/base/getuserquestlist",
                                      "/questionnaire/base/getuserpublishlist", "",
                                      "/questionnaire/common/gettemplatelist"};
constexpr const char* kTemplateTypesPath = "/questionnaire/common/gettemplatetype";
// Request user data: the tab in the low bits, the load number above them.
constexpr int kTabBits = 3;

// Load 5 of tab 1 is packed as 5 * 8 + 1 = 41, and OnListReply splits 41 into 1 and 5 again. Three
// bits hold tab numbers up to 7.
void* PackRequest(int tab, int loadNumber) {
    return reinterpret_cast<void*>(static_cast<intptr_t>((loadNumber << kTabBits) | tab));
}

bool IsTeacherRole() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int role = user ? user->m_nUserRole : 0;
    return role != kPupilRole && role != kParentRole;
}

// The app power is enough by itself; without it a teacher also needs at least one class zone.
bool HoldsPublishingRights() {
    vqSessionDataServices& session = GetSessionDataServices();
    return session.HoldsAppPower(NewResearchListScene::kAppId) ||
           (IsTeacherRole() && session.GetClassZoneCount() > 0);
}

CCScene* PushedScene(CCScene* scene, const char* label) {
    vqAppEntryFactories::PushOrTell(scene, GetRscString(label, ""));
    return scene;
}

}  // namespace

CCScene* NewResearchListScene::scene() {
    return SceneHolding(create());
}

CCScene* NewResearchListScene::sceneForEntry(const vqAppEntry& entry) {
    if (entry.entry == "NewResearchListScene::scene")
        return scene();
    if (entry.entry == "CResearchListScene::scene")
        return CResearchListScene::scene();
    return vqAppEntryFactories::CreatePlaceholder(entry);
}

// Gives up the references taken during init and afterwards. The null checks are needed because
// init can stop halfway, and a user without publishing rights has a list for one tab only.
NewResearchListScene::~NewResearchListScene() {
    for (CLCBase* prototype : prototypes) {
        if (prototype)
            prototype->release();
    }
    for (int i = 0; i < kTabs; ++i) {
        if (lists[i])
            lists[i]->release();
        if (records[i])
            records[i]->release();
    }
    if (filterBar)
        filterBar->release();
    if (emptyPanel)
        emptyPanel->release();
    if (listSource)
        listSource->release();
    delete typeData;
    delete draftFile;
    // Both parameters hold addresses of this scene's members, so they must not outlast it.
    RemoveGlobalParam("ForceUpdate");
    RemoveGlobalParam("NewResearchUpdateDraft");
}

bool NewResearchListScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageAppId = kAppId;
    for (auto*& list : records) {
        list = CCArray::create();
        list->retain();
    }
    draftFile = new vqJson();
    sortOptions = {{GetRscString("@cam_n_m_tpo_time", ""), 0}, {GetRscString("@cam_n_m_tpo_use", ""), 1}};
    if (auto* left = CLCBase::AsControl(FindControl("left")))
        left->event.SetHandler(this, event_selector(NewResearchListScene::OnLeftClicked), nullptr);
    return InitControls();
}

// Taken out of the layout, the panels and row prototypes can be shown or copied when needed. False
// means the layout lacks a part this code cannot do without; tabBar is not among them, and
// InitTabBar copes with its absence.
bool NewResearchListScene::InitControls() {
    emptyPanel = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_45")));
    publishButton = CLCBase::AsControl(FindControl("Button_57"));
    tabBar = CLCBase::AsControl(FindControl("Panel_64"));
    listSource = CLCBase::TakeOut(CLCBase::AsControl(FindControl("ListView_48")));
    if (!emptyPanel || !publishButton || !listSource) {
        CCLog("surveys: the list layout lacks its panels");
        return false;
    }
    const char* names[] = {"inbox", "outbox", "template"};
    for (int i = 0; i < 3; ++i) {
        prototypes[i] = CLCBase::TakeOut(listSource->FindByName(names[i]));
        if (!prototypes[i]) {
            CCLog("surveys: the list layout lacks the row %s", names[i]);
            return false;
        }
    }
    emptyPanel->setVisible(false);
    addChild(emptyPanel, 50);
    mayPublish = HoldsPublishingRights();
    // Without publishing rights there is one list and no tab bar, and the list takes over the
    // bar's height: 900 plus a bar of 80 gives 980. The other entries of lists stay null, which
    // makes SwitchTab and LoadTab refuse those tabs.
    if (!mayPublish) {
        if (tabBar) {
            CCSize size = listSource->getContentSize();
            size.height += tabBar->getContentSize().height;
            listSource->setContentSize(size);
            tabBar->removeFromParent();
            tabBar = nullptr;
        }
        lists[0] = CreateList(listSource);
        publishButton->setVisible(false);
    } else {
        publishButton->EnsureTouchPriority(kPublishTouchPriority);
        publishButton->event.SetHandler(this, event_selector(NewResearchListScene::OnPublishClicked),
                                        nullptr);
        InitTabBar();
        for (auto*& list : lists)
            list = CreateList(listSource);
    }
    // Taking the button from its parent drops the parent's reference, which could be the last, so
    // one is held across the move. Order 100 puts it above the lists at 10, the filter bar at 20
    // and the empty panel at 50.
    publishButton->retain();
    publishButton->removeFromParent();
    addChild(publishButton, 100);
    publishButton->release();
    return true;
}

// The panels are named by number, Panel_60 for tab 1, while the box is looked up by the same name
// inside each of them. The user data is the tab number counted from 1, as SwitchTab expects it.
void NewResearchListScene::InitTabBar() {
    for (int i = 0; tabBar && i < kTabs; ++i) {
        const std::string panelName = "Panel_" + std::to_string(60 + i);
        CLCBase* panel = tabBar->FindByName(panelName.c_str());
        if (!panel)
            continue;
        for (const char* decoration : {"Panel_6", "Panel_7"}) {
            if (CLCBase* node = panel->FindByName(decoration))
                node->removeFromParent();
        }
        tabBoxes[i] = dynamic_cast<CLCCheckButton*>(panel->FindByName("CheckBox_61"));
        if (!tabBoxes[i])
            continue;
        tabBoxes[i]->manualCheck = true;
        tabBoxes[i]->event.SetHandler(this, event_selector(NewResearchListScene::OnTabClicked),
                                      reinterpret_cast<void*>(static_cast<intptr_t>(i + 1)));
        tabBoxes[i]->SetChecked(i + 1 == currentTab);
    }
}

CLCListView* NewResearchListScene::CreateList(CLCBase* source) {
    CLCListView* list = CLCListView::create();
    list->CopyFrom(source);
    list->SetViewSize(source->getContentSize());
    list->setVisible(false);
    list->event.SetHandler(this, event_selector(NewResearchListScene::OnListEvent), nullptr);
    // ShowCurrentList takes the lists off the scene; this reference keeps the hidden ones alive
    // with their rows.
    list->retain();
    return list;
}

// Publishes the addresses of the two flags, so that code elsewhere can set them while this scene
// is covered. The first entry loads no list itself; OnTemplateTypesReply does it once the filter
// bar exists.
void NewResearchListScene::onEnter() {
    SetGlobalParam("ForceUpdate", &forceUpdate);
    SetGlobalParam("NewResearchUpdateDraft", &draftsUpdate);
    if (IsFirstEnter()) {
        CEasyScene::onEnter();
        RequestTemplateTypes();
        forceUpdate = 0;
        return;
    }
    // One general flag is spread over received, published and drafts; the templates are left out.
    // RefreshFlaggedTab then reloads the tab on show, and the rest wait with their flags until
    // SwitchTab opens them.
    if (forceUpdate) {
        draftsUpdate = 1;
        tabs[kReceived - 1].refresh = true;
        tabs[kPublished - 1].refresh = true;
        forceUpdate = 0;
    }
    RefreshFlaggedTab();
    CEasyScene::onEnter();
}

// A flag is cleared before its load, so one request for a refresh causes one reload. Drafts use
// draftsUpdate in place of the refresh flag of their TabState.
void NewResearchListScene::RefreshFlaggedTab() {
    if (currentTab == kDrafts && draftsUpdate) {
        draftsUpdate = 0;
        LoadTab(kDrafts, true);
    } else if (currentTab != kDrafts && currentTab != kTemplates && tabs[currentTab - 1].refresh) {
        tabs[currentTab - 1].refresh = false;
        LoadTab(currentTab, true);
    }
}

void NewResearchListScene::RequestTemplateTypes() {
    CVQHttpClient* client = vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
    if (!client)
        return;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    if (!client->Request(kTemplateTypesPath, this,
                         httpresponse_selector(NewResearchListScene::OnTemplateTypesReply), nullptr))
        GetDialogServices().HideWaitingBox();
}

// The order counts: BuildFilterBar sets typeId and sortType and creates the bar, ShowCurrentList
// puts the current list on the scene, and LoadTab may then send the filter values.
void NewResearchListScene::OnTemplateTypesReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    BuildFilterBar(data);
    ShowCurrentList();
    LoadTab(currentTab, true);
}

void NewResearchListScene::BuildFilterBar(vqJson* data) {
    delete typeData;
    // The clone stays with the scene because BuildSubTypeOptions searches it at later choices,
    // when the reply may be gone.
    typeData = data->clone();
    const CCSize listSize = listSource->getContentSize();
    if (!filterBar) {
        filterBar = CGradeMenubar::create(listSize.width);
        filterBar->retain();
        // As high as the shared bar's layout at the window's scale.
        const float height = filterBar->getContentSize().height;
        // The bar lies along the top of the list's area: with a list 900 high and a bar 80 high it
        // is placed at the list's y plus 820, and the templates' list shrinks to 820 to make room.
        filterBar->SetFrame(CCPoint(listSource->getPositionX(), listSource->getPositionY() + listSize.height - height),
                            CCSize(listSize.width, height), CCRect(0, 0, listSize.width, listSize.height - height));
        // The templates' list gives the bar its place.
        if (CLCListView* templates = lists[kTemplates - 1])
            templates->SetViewSize(
                CCSize(listSize.width, listSize.height - filterBar->getContentSize().height));
    }
    filterBar->ClearItems();
    filterBar->SetItemCount(3);
    typeOptions = {{GetRscString("@labeltxt_common_all", ""), 0}};
    if (const std::vector<vqJsonNode*>* types = typeData->getArray("types")) {
        for (vqJsonNode* element : *types) {
            if (vqJson* type = element->getObject())
                typeOptions.push_back({type->getString("name", ""), type->getInt("typeid", 0)});
        }
    }
    std::vector<std::string> texts;
    for (const Option& option : typeOptions)
        texts.push_back(option.text);
    filterBar->ShowItemOptions(0, texts, 0);
    BuildSubTypeOptions(typeOptions[0].value);
    texts.clear();
    for (const Option& option : sortOptions)
        texts.push_back(option.text);
    filterBar->ShowItemOptions(2, texts, 0);
    sortType = sortOptions[0].value;
    filterBar->SetItemHandler(0, this, gradechosen_selector(NewResearchListScene::OnTypeChosen), 0);
    filterBar->SetItemHandler(1, this, gradechosen_selector(NewResearchListScene::OnSubTypeChosen), 0);
    filterBar->SetItemHandler(2, this, gradechosen_selector(NewResearchListScene::OnSortChosen), 0);
}

// The first option carries the id of the type itself, so choosing it asks for the whole type. Type
// 5 with children 51 and 52 gives the values 5, 51 and 52, and typeId becomes 5. A type without an
// entry or children leaves just that first option.
void NewResearchListScene::BuildSubTypeOptions(int type) {
    subTypeOptions = {{GetRscString("@labeltxt_common_all", ""), type}};
    const std::vector<vqJsonNode*>* types = typeData ? typeData->getArray("types") : nullptr;
    for (size_t i = 0; types && i < types->size(); ++i) {
        vqJson* entry = (*types)[i]->getObject();
        if (!entry || entry->getInt("typeid", 0) != type)
            continue;
        if (const std::vector<vqJsonNode*>* children = entry->getArray("children")) {
            for (vqJsonNode* element : *children) {
                if (vqJson* child = element->getObject())
                    subTypeOptions.push_back({child->getString("name", ""), child->getInt("typeid", 0)});
            }
        }
        break;
    }
    std::vector<std::string> texts;
    for (const Option& option : subTypeOptions)
        texts.push_back(option.text);
    if (filterBar)
        filterBar->ShowItemOptions(1, texts, 0);
    typeId = type;
}

// A new type puts the sub type back on its first option, so the old sub type is not sent for it;
// the list then starts from its first page.
bool NewResearchListScene::OnTypeChosen(int index, int) {
    if (index < 0 || index >= static_cast<int>(typeOptions.size()))
        return false;
    BuildSubTypeOptions(typeOptions[index].value);
    LoadTab(currentTab, true);
    return true;
}

bool NewResearchListScene::OnSubTypeChosen(int index, int) {
    if (index < 0 || index >= static_cast<int>(subTypeOptions.size()))
        return false;
    // One field holds the type or the sub type, whichever was chosen last, and goes out as
    // "typeid".
    typeId = subTypeOptions[index].value;
    LoadTab(currentTab, true);
    return true;
}

bool NewResearchListScene::OnSortChosen(int index, int) {
    if (index < 0 || index >= static_cast<int>(sortOptions.size()))
        return false;
    sortType = sortOptions[index].value;
    LoadTab(currentTab, true);
    return true;
}

// Takes the lists and the bar off the scene and puts back the current tab's list, with the bar for
// templates alone. The empty panel is hidden, so it must be shown again afterwards when the tab
// has no records.
void NewResearchListScene::ShowCurrentList() {
    for (CLCListView* list : lists) {
        if (list) {
            list->setVisible(false);
            list->removeFromParent();
        }
    }
    if (filterBar)
        filterBar->removeFromParent();
    emptyPanel->setVisible(false);
    CLCListView* list = lists[currentTab - 1];
    if (!list)
        return;
    list->setVisible(true);
    addChild(list, 10);
    if (currentTab == kTemplates && filterBar)
        addChild(filterBar, 20);
}

void NewResearchListScene::SwitchTab(int tab) {
    if (tab < 1 || tab > kTabs || !lists[tab - 1])
        return;
    if (tabBoxes[tab - 1])
        tabBoxes[tab - 1]->SetChecked(true);
    if (tab == currentTab)
        return;
    if (tabBoxes[currentTab - 1])
        tabBoxes[currentTab - 1]->SetChecked(false);
    currentTab = tab;
    ShowCurrentList();
    TabState& state = tabs[tab - 1];
    // A pending refresh comes first. Otherwise a pageStart of 0 means nothing has come in yet and
    // a load starts; a tab with content is shown as it was, without a request.
    if (tab == kDrafts && draftsUpdate) {
        draftsUpdate = 0;
        LoadTab(tab, true);
    } else if (tab != kDrafts && state.refresh) {
        state.refresh = false;
        LoadTab(tab, true);
    } else if (state.pageStart == 0) {
        LoadTab(tab, false);
    } else if (records[tab - 1]->count() == 0) {
        emptyPanel->setVisible(true);
    }
}

// With resetPaging the tab starts over at 0, and without it the next page is fetched from
// pageStart. busy is set before the request goes out and falls again in EndPage, in OnListReply or
// when nothing can be sent; while it is set, OnListEvent ignores the list.
void NewResearchListScene::LoadTab(int tab, bool resetPaging) {
    if (tab < 1 || tab > kTabs || !lists[tab - 1])
        return;
    TabState& state = tabs[tab - 1];
    if (resetPaging) {
        state.pageStart = 0;
        // Replies still on their way carry the older number, and OnListReply drops them.
        ++state.loadNumber;
    }
    state.busy = true;
    if (tab == kDrafts) {
        LoadDrafts();
        return;
    }
    vqHttpParams params;
    if (tab == kReceived)
        params.add("deviceid", vqApp::GetDeviceName().c_str());
    if (tab == kTemplates) {
        params.addInt("typeid", typeId);
        params.addInt("sorttype", sortType);
        params.addInt("ordertype", 1);
    }
    params.addInt("begin", state.pageStart);
    params.addInt("count", kPageSize);
    CVQHttpClient* client = vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
    if (!client) {
        state.busy = false;
        return;
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    if (!client->PostForm(kListPaths[tab - 1], this, httpresponse_selector(NewResearchListScene::OnListReply),
                          PackRequest(tab, state.loadNumber), true, &params)) {
        GetDialogServices().HideWaitingBox();
        state.busy = false;
    }
}

void NewResearchListScene::OnListReply(int status, vqHttpResponse* response, void* userData) {
    const auto packed = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    const int tab = packed & ((1 << kTabBits) - 1);
    if (tab < 1 || tab > kTabs)
        return;
    TabState& state = tabs[tab - 1];
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // A reply of a load that was started over since is not drawn.
    if ((packed >> kTabBits) != state.loadNumber)
        return;
    // Cleared before the data is looked at, so a reply without data does not leave the list
    // locked. An outdated reply returns earlier, as busy then belongs to the newer load.
    state.busy = false;
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    ApplyPage(tab, data);
}

// Expects the tab's list to exist. A page is first when pageStart is still 0, which must be read
// before the count is moved on. With a total of 45 and replies of 20, 20 and 5 elements, pageStart
// goes to 20, 40 and 45, and the last step turns off paging.
bool NewResearchListScene::ApplyPage(int tab, vqJson* data) {
    TabState& state = tabs[tab - 1];
    CLCListView* list = lists[tab - 1];
    CCArray* shown = records[tab - 1];
    const bool firstPage = state.pageStart == 0;
    if (firstPage) {
        list->listView->RemoveAllCells();
        shown->removeAllObjects();
    }
    const std::vector<vqJsonNode*>* quests = data->getArray("quests");
    const int total = data->getInt("total", 0);
    if (!quests || total <= 0) {
        if (tab == currentTab && shown->count() == 0)
            emptyPanel->setVisible(true);
        EndPage(tab, false);
        return false;
    }
    int added = 0;
    for (size_t i = 0; i < quests->size() && i < static_cast<size_t>(kPageSize) * 5; ++i) {
        vqJson* object = (*quests)[i]->getObject();
        if (!object)
            continue;
        NewResearchInfo* record = new NewResearchInfo();
        // The creating reference goes to the pool, and the array's own reference keeps the record.
        // A record whose row could not be made is not added and gets no such hold.
        record->autorelease();
        record->FromJson(object, NewResearchInfo::kWhole);
        CLCBase* row = CreateRow(record, tab);
        if (!row)
            continue;
        shown->addObject(record);
        list->listView->AddNode(row);
        ++added;
    }
    // "begin" counts what the server sent, so skipped elements are not asked for again.
    state.pageStart += static_cast<int>(quests->size());
    if (firstPage) {
        list->listView->Reload();
        list->listView->ScrollToBeginning(false);
    } else {
        list->listView->ReloadKeepPosition();
    }
    if (tab == currentTab)
        emptyPanel->setVisible(shown->count() == 0);
    // A page that added nothing ends the paging, or the end of the list would ask for it forever.
    EndPage(tab, added > 0 && state.pageStart < total);
    return true;
}

// OnListEvent treats the previous-page event as a reload from the start, so it is on for the tabs
// filled by the server and off for drafts.
void NewResearchListScene::EndPage(int tab, bool more) {
    CListView* view = lists[tab - 1]->listView;
    view->EnableShowNext(more);
    view->EnableShowPrev(tab != kDrafts);
    tabs[tab - 1].busy = false;
}

void NewResearchListScene::LoadDrafts() {
    CLCListView* list = lists[kDrafts - 1];
    CCArray* shown = records[kDrafts - 1];
    list->listView->RemoveAllCells();
    shown->removeAllObjects();
    NewResearchFiles::Load(NewResearchFiles::PathOf(kDraftFile), draftFile);
    const std::vector<vqJsonNode*>* drafts = draftFile->getArray("list");
    // Walks the file backwards, so drafts stored as A, B, C appear as C, B, A.
    for (size_t i = drafts ? drafts->size() : 0; i > 0; --i) {
        vqJson* object = (*drafts)[i - 1]->getObject();
        if (!object)
            continue;
        NewResearchInfo* record = new NewResearchInfo();
        record->autorelease();
        record->FromJson(object, NewResearchInfo::kWhole);
        if (CLCBase* row = CreateRow(record, kDrafts)) {
            shown->addObject(record);
            list->listView->AddNode(row);
        }
    }
    // Nonzero tells SwitchTab that the tab has been loaded; with no drafts it stays 0 and the file
    // is read again at the next visit.
    tabs[kDrafts - 1].pageStart = drafts ? static_cast<int>(drafts->size()) : 0;
    list->listView->Reload();
    list->listView->ScrollToBeginning(false);
    if (currentTab == kDrafts)
        emptyPanel->setVisible(shown->count() == 0);
    EndPage(kDrafts, false);
}

// The layout's row names do not match the tabs: received surveys use the row named "outbox",
// templates "template", published ones and drafts "inbox".
CLCBase* NewResearchListScene::CreateRow(NewResearchInfo* record, int tab) {
    CLCBase* prototype = prototypes[tab == kReceived ? 1 : tab == kTemplates ? 2 : 0];
    CLCBase* row = NewResearchRows::Create(prototype, record, tab);
    if (!row)
        return nullptr;
    if (tab == kDrafts) {
        // The handler gets a bare pointer to the record, which is good while records holds it;
        // LoadDrafts removes the rows before it empties that array.
        if (CLCBase* remove = row->FindByName("Button_47"))
            remove->event.SetHandler(this, event_selector(NewResearchListScene::OnDeleteDraftClicked),
                                     record);
    }
    return row;
}

bool NewResearchListScene::OnTabClicked(int, void*, void*, void* userData) {
    SwitchTab(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

// Events are dropped while the tab is loading, so reaching the end twice does not ask for the same
// page twice.
bool NewResearchListScene::OnListEvent(int id, void* p1, void*, void*) {
    if (tabs[currentTab - 1].busy)
        return false;
    switch (id) {
        case CListView::kRowTapped: {
            auto* row = static_cast<CCNode*>(p1);
            if (auto* record = row ? dynamic_cast<NewResearchInfo*>(row->getUserObject()) : nullptr)
                OpenRecord(record);
            return true;
        }
        case CListView::kShowPrev:
            LoadTab(currentTab, true);
            return true;
        case CListView::kShowNext:
            LoadTab(currentTab, false);
            return true;
        default:
            return false;
    }
}

// The next screen finds the record and tab in global parameters and has to pick them up while it
// is being created: viewType is a local variable, and both names are removed before the scene is
// pushed. A factory may be absent, hence the test before its call.
void NewResearchListScene::OpenRecord(NewResearchInfo* record) {
    int viewType = currentTab;
    SetGlobalParam("NewResearchInfo", record);
    SetGlobalParam("NewResearchViewType", &viewType);
    CCScene* next = nullptr;
    if (currentTab == kTemplates) {
        if (NewResearchScreens::TemplateView())
            next = NewResearchScreens::TemplateView()();
    } else if (currentTab == kDrafts) {
        if (NewResearchScreens::Editor())
            next = NewResearchScreens::Editor()();
    } else if (NewResearchScreens::SurveyView()) {
        next = NewResearchScreens::SurveyView()();
    }
    RemoveGlobalParam("NewResearchInfo");
    RemoveGlobalParam("NewResearchViewType");
    PushedScene(next, "@research_app_name");
}

bool NewResearchListScene::OnPublishClicked(int, void*, void*, void*) {
    CCScene* next = NewResearchScreens::Editor() ? NewResearchScreens::Editor()() : nullptr;
    // Cleared before the push, so a flag found at the next onEnter was raised after this tap.
    forceUpdate = 0;
    PushedScene(next, "@research_app_name");
    return true;
}

bool NewResearchListScene::OnDeleteDraftClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // Keeps the id, not the pointer, since the answer comes later and the record may be gone by
    // then.
    deletingQuestid = static_cast<NewResearchInfo*>(userData)->questid;
    GetDialogServices().ShowMessageBoxFor("@msg_research_delete_draft",
                                          {{"@btntxt_ok", kDeleteOk}, {"@btntxt_cancel", kDeleteCancel}},
                                          this, msgbox_selector(NewResearchListScene::OnDeleteDraftResult));
    return true;
}

// Finds the draft by id, removes it and stops, because the removal shifts the places behind it.
// Saving has to come before LoadTab, which reads the drafts from the file again and would bring
// the old entry back.
void NewResearchListScene::OnDeleteDraftResult(int, int buttonId, void*, void*) {
    if (buttonId != kDeleteOk)
        return;
    const std::string questid = deletingQuestid;
    const std::vector<vqJsonNode*>* drafts = draftFile->getArray("list");
    for (size_t i = 0; drafts && i < drafts->size(); ++i) {
        vqJson* object = (*drafts)[i]->getObject();
        if (object && questid == object->getString("questid", "")) {
            draftFile->removeArrayItem("list", static_cast<int>(i));
            break;
        }
    }
    NewResearchFiles::Save(NewResearchFiles::PathOf(kDraftFile), *draftFile);
    LoadTab(currentTab, true);
}

bool NewResearchListScene::OnLeftClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

void NewResearchListScene::OnBackClicked(CCObject*, int) {
    CCDirector::sharedDirector()->popScene();
}
