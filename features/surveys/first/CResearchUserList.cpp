/*
 * Builds a grid of a survey's receivers, with those who answered in the first group and the others
 * in the second. init takes the shared record from a global and makes an empty grid; the first
 * onEnter fills it from lists already in the record, or posts a request whose reply extends those
 * lists. A tap opens the person page or, once the tapped user and zone are written into the
 * record, the answers screen. That screen works on the same record, so the zone is put back on
 * return.
 */
#include "features/surveys/first/CResearchUserList.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CResearchScreens.h"
#include "features/surveys/first/CRshStatistics.h"
#include "app/public/vqApiSvr.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CDynaTextMng.h"
#include "ui/widgets/views/CGridView.h"
#include "ui/widgets/views/CUserGrid.h"

#include <new>

using namespace cocos2d;

namespace {

constexpr float kCellWidth = 220;
constexpr float kCellHeight = 320;
constexpr float kHeadingHeight = 80;
constexpr float kHorizontalGap = 25;
constexpr float kVerticalGap = 35;
constexpr int kGridZOrder = 100;
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kBlack = {0, 0, 0};

}  // namespace

CResearchUserCell* CResearchUserCell::create() {
    auto* cell = new (std::nothrow) CResearchUserCell();
    if (cell && cell->init()) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

// A null entry gives user id 0 and leaves the cell without an entry, which OnCellTapped treats as
// nothing to open.
void CResearchUserCell::SetEntry(CResearchUserSubmitInfo* entry) {
    SetUser(entry ? entry->userId : 0, entry);
}

// The cast is unchecked, so it holds as long as entries come in through SetEntry above.
CResearchUserSubmitInfo* CResearchUserCell::GetEntry() const {
    return static_cast<CResearchUserSubmitInfo*>(CUserGridCell::GetEntry());
}

CResearchUserList* CResearchUserList::create() {
    auto* screen = new (std::nothrow) CResearchUserList();
    if (!screen || !screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CResearchUserList::scene() {
    return SceneHolding(create());
}

CResearchUserList::~CResearchUserList() {
    // The user list request is posted with this screen as its target, so a reply must not arrive
    // once the screen is gone.
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(record);
}

bool CResearchUserList::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    record = static_cast<CResearchBaseInfo*>(GetGlobalParam("ResearchInfo"));
    CCPoint position;
    CCSize size;
    if (!record || !GetWidgetRect(nullptr, "main", &position, &size) || !GetWidget("top", "back"))
        return false;
    record->retain();
    // OnCellTapped overwrites the record's zone with the tapped person's, so the zone this list
    // was opened for needs its own copy.
    savedZone = record->zone;
    // Width and height both use the vertical scale, which keeps the cells' proportions: at 0.5 a
    // cell is 110 by 160.
    grid = CUserGrid::Create(size, position, CCSize(kCellWidth * layoutScaleY, kCellHeight * layoutScaleY),
                             kHorizontalGap * layoutScaleY, kVerticalGap * layoutScaleY);
    if (!grid)
        return false;
    addChild(grid, kGridZOrder);
    SetTouchHandler("top", "back", toucheventselector(CResearchUserList::OnBackButton));
    return true;
}

void CResearchUserList::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first) {
        // The answers screen moved the record to the respondent it showed.
        record->zone = savedZone;
        return;
    }
    ShowTitle();
    // One filled list is enough to skip the request, as a survey may have no answers yet or no one
    // left to answer. If both are empty, the server is asked.
    if (!record->submitters.empty() || !record->nonSubmitters.empty()) {
        ShowUsers();
        return;
    }
    CVQHttpClient* client = vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
    if (!client)
        return;
    vqHttpParams form;
    form.add("survey_id", record->surveyId.c_str());
    form.addInt("zone_id", record->zone);
    form.addInt("mode", 1);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
    // When the post is not accepted, the waiting box is taken down here instead of in
    // OnUserListReply.
    if (!client->PostForm(kUsersPath, this, httpresponse_selector(CResearchUserList::OnUserListReply),
                          nullptr, true, &form))
        GetDialogServices().HideWaitingBox();
}

void CResearchUserList::ShowTitle() {
    auto* title = dynamic_cast<ui::Label*>(GetWidget("top", "title"));
    if (!title)
        return;
    if (record->zone == 0) {
        title->setText(GetRscString("@btntxt_common_personal", ""));
        return;
    }
    // Zone 12 gives the text "#(G12)", which is then handed to the registered text manager, if
    // there is one.
    title->setText(("#(G" + std::to_string(record->zone) + ")").c_str());
    if (CDynaTextMng* texts = CDynaTextMng::Registered())
        texts->BindGuiLabel(title);
}

void CResearchUserList::OnUserListReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    // Hidden before the reply is tested, so a failed request does not leave the box up.
    GetDialogServices().HideWaitingBox();
    if (!reply)
        return;
    for (vqJson* element : CRshStatistics::Objects(reply, "list")) {
        const int user = element->getInt("user_id", 0);
        // A missing id reads as 0 too, so such elements never reach the lists.
        if (user == 0)
            continue;
        auto* entry = CResearchUserSubmitInfo::create();
        // The retain gives the record's list its own reference to the entry.
        entry->retain();
        const int zone = element->getInt("zone_id", 0);
        // In a list opened for zone 12, an element without a zone gets 12. In a list for zone 0
        // the element's own zone counts, because the answers request later sends it.
        entry->zone = zone != 0 ? zone : record->zone;
        entry->userId = user;
        entry->submitted = element->getInt("submit", 0) != 0;
        (entry->submitted ? record->submitters : record->nonSubmitters).push_back(entry);
    }
    ShowUsers();
}

void CResearchUserList::ShowUsers() {
    std::vector<CUserGrid::Entry> entries;
    // The group number picks the heading: 0 is the first text passed to Fill, 1 the second.
    for (int group : {0, 1}) {
        for (CResearchUserSubmitInfo* entry : group == 0 ? record->submitters : record->nonSubmitters) {
            CResearchUserCell* cell = CResearchUserCell::create();
            cell->SetEntry(entry);
            entries.push_back({cell, group});
        }
    }
    CUserGrid::Fill(
        grid,
        {GetRscString("@research_userlist_submited", ""), GetRscString("@research_userlist_notsubmited", "")},
        kHeadingHeight * layoutScaleY, entries, this, event_selector(CResearchUserList::OnCellTapped));
}

bool CResearchUserList::OnCellTapped(int id, void* p1, void*, void*) {
    if (id != CGridView::kEventCellTapped)
        return false;
    auto* cell = dynamic_cast<CResearchUserCell*>(static_cast<CCNode*>(p1));
    CResearchUserSubmitInfo* entry = cell ? cell->GetEntry() : nullptr;
    // The tap still counts as handled when the cell has no entry.
    if (!entry)
        return true;
    if (!entry->submitted) {
        GetPersonInfoServices().OpenPersonInfo(entry->userId);
        return true;
    }
    // Both values must be set before the next screen is made and entered, since they tell it whose
    // answers to show first.
    record->zone = entry->zone;
    record->selectedUser = entry->userId;
    SetGlobalParam("ResearchInfo", record);
    // The global is there just while the factory runs, and the new screen picks the record up in
    // that time. next stays null when no factory is set.
    CCScene* next = CResearchScreens::UserAnswers() ? CResearchScreens::UserAnswers()() : nullptr;
    RemoveGlobalParam("ResearchInfo");
    vqAppEntryFactories::PushOrTell(next, GetRscString("@labeltxt_research_title", ""));
    return true;
}

void CResearchUserList::OnBackButton(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED)
        CCDirector::sharedDirector()->popScene();
}
