/*
 * Shows the flowers of one chosen person or class, either as a paged list of records or as a
 * ranking. Persons and classes share one index, persons first; selectEntry turns an index into the
 * selection, and switchMode clears the list and starts what the mode needs. Count and records
 * requests carry the number m_nSelection, which raiseSelection increases, so a late reply for an
 * older selection is recognised and dropped. Requests share one waiting box, counted by
 * m_nWaiting. Held records survive a change of mode but not a change of selection.
 */
#include "features/rewards/flowers/vqFlowerListScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqAppDispatch.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellApp.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "features/media/public/vqUserRuleScene.h"
#include "features/rewards/common/vqRewardsUser.h"
#include "features/rewards/flowers/vqFlowerRows.h"
#include "features/rewards/flowers/vqPersonSelector.h"
#include "features/rewards/flowers/vqUserFlowerDetailScene.h"
#include "features/rewards/gift/vqGiftService.h"
#include "features/rewards/ranking/vqClassRanking.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqAdServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
constexpr int kRuleOfFlowers = 1;
constexpr const char* kPeriodButtons[] = {"week", "month", "season", "all"};

enum ButtonId { kReturn = 1, kRule, kClear, kSend, kHowToGet, kUser, kGive };

void Report(const char* key) {
    if (vqShellApp* shell = vqApp::GetShellApp())
        shell->ReportButtonClick(vqFlowerListScene::kAppId, GetRscString(key, ""));
}

void SetShown(CCNode* node, bool shown) {
    if (node)
        node->setVisible(shown);
}

}  // namespace

CCScene* vqFlowerListScene::scene() {
    vqFlowerListScene* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

vqFlowerListScene::vqFlowerListScene() = default;

vqFlowerListScene::~vqFlowerListScene() {
    // Once the requests are cancelled no reply calls endWaiting, so a box still showing has to be
    // taken down here.
    if (m_nWaiting > 0)
        GetDialogServices().HideWaitingBox();
    m_rankRead.cancel();
    // The reads' callbacks capture this screen, so they are dropped before it is gone, as are its
    // HTTP requests.
    m_headTeacherReads.clear();
    GetApiServerServices().CancelRequestsOf(this);
    if (m_pSelector)
        m_pSelector->release();
}

bool vqFlowerListScene::init() {
    if (!CEasyScene::init())
        return false;
    // Read and removed at once, so the next flower list does not open on this class by mistake.
    const int curClassId = FromTag(GetGlobalParam("CurClassID"));
    RemoveGlobalParam("CurClassID");
    pageAppId = kAppId;
    pageDesc = GetRscString("@flower_list_page_name", "");
    if (!LoadLayoutAsControls(kLayout) || !bindControls())
        return false;
    if (CCNode* picture = FindControl("Picture_Image"))
        GetAdServices().CreateSlotView(kAppId, 0, 0, 0, picture);
    fillEntries(curClassId);
    // The class handed in is chosen on the first entry.
    m_nCurClassId = curClassId;
    return true;
}

bool vqFlowerListScene::bindControls() {
    auto* list = dynamic_cast<CLCListView*>(FindControl("ListView_List"));
    m_pUser = dynamic_cast<CLCButton*>(FindControl("User"));
    m_pUserDrop = CLCBase::AsControl(FindControl("User drop"));
    m_pClear = CLCBase::AsControl(FindControl("flower_0"));
    m_pGive = CLCBase::AsControl(FindControl("flower_1"));
    m_pScreening = CLCBase::AsControl(FindControl("Screening"));
    m_pDetailed = dynamic_cast<CLCCheckButton*>(FindControl("Detailed"));
    m_pRanking = dynamic_cast<CLCCheckButton*>(FindControl("Ranking"));
    m_pPeriodBar = CLCBase::AsControl(FindControl("Screening_day"));
    m_pNoFlower = CLCBase::AsControl(FindControl("Noflower"));
    m_pNumber = CLCBase::AsControl(FindControl("Number"));
    m_pSend = CLCBase::AsControl(FindControl("Send flowers"));
    if (!list || !list->listView || !m_pUser || !m_pUserDrop || !m_pClear || !m_pGive || !m_pScreening || !m_pDetailed ||
        !m_pRanking || !m_pPeriodBar || !m_pNoFlower || !m_pNumber || !m_pSend)
        return false;
    // The three row templates leave the layout here and go to vqFlowerRows. Their references are
    // released before the null test, so a missing template still lets go of the other two.
    CLCBase* record = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_choose_0")));
    if (CLCBase* line = record ? record->FindByName("Line2") : nullptr)
        line->removeFromParent();
    CLCBase* rank = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_choose")));
    CLCBase* closing = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_choose_1")));
    m_rows = std::make_unique<vqFlowerRows>(record, rank, closing);
    for (CLCBase* taken : {record, rank, closing})
        if (taken)
            taken->release();
    if (!record || !rank || !closing)
        return false;
    m_pListControl = list;
    m_pList = list->listView;
    list->event.SetHandler(this, event_selector(vqFlowerListScene::OnListEvent), nullptr);
    // These two heights are the fixed edges of the area that layoutList divides up later: the
    // bottom of the list and the top of the screening bar.
    m_fListBottom = list->getPositionY();
    m_fBarsTop = m_pScreening->getPositionY() + m_pScreening->getContentSize().height;
    // "User" and "User drop" share one id, so the name and the arrow both open the selector. A
    // name that is not a button is skipped without failing the screen.
    const std::pair<const char*, int> buttons[] = {{"Return", kReturn}, {"Rule", kRule},   {"flower_0", kClear},
                                                   {"Send flowers", kSend}, {"How to get", kHowToGet}, {"User", kUser},
                                                   {"User drop", kUser}, {"flower_1", kGive}};
    for (const auto& [name, id] : buttons)
        if (auto* button = dynamic_cast<CLCButton*>(FindControl(name)))
            button->event.SetHandler(this, event_selector(vqFlowerListScene::OnButton), Tag(id));
    m_pDetailed->event.SetHandler(this, event_selector(vqFlowerListScene::OnModeButton), Tag(kDetailed));
    m_pRanking->event.SetHandler(this, event_selector(vqFlowerListScene::OnModeButton), Tag(kRanking));
    for (CLCCheckButton* check : {m_pDetailed, m_pRanking})
        check->manualCheck = true;
    for (int i = 0; i < 4; ++i) {
        m_periodButtons[i] = dynamic_cast<CLCCheckButton*>(m_pPeriodBar->FindByName(kPeriodButtons[i]));
        if (m_periodButtons[i] == nullptr)
            return false;
        m_periodButtons[i]->manualCheck = true;
        // Periods count from 1 in the order of kPeriodButtons: an m_nPeriod of 2 checks "month",
        // and that button's handler gets 2 as well.
        m_periodButtons[i]->SetChecked(i + 1 == m_nPeriod);
        m_periodButtons[i]->event.SetHandler(this, event_selector(vqFlowerListScene::OnPeriodButton), Tag(i + 1));
    }
    // Pupils and parents see the ranking button just when the session enables the rank list; other
    // roles see it regardless.
    m_pRanking->setVisible(!vqRewardsUser::IsPupilOrParent() || GetSessionDataServices().IsRankListEnabled());
    // These start hidden because they depend on the selection: selectEntry shows what the entry
    // allows, and buildSelector shows the arrow once there is a selector.
    SetShown(m_pClear, false);
    SetShown(m_pGive, false);
    SetShown(m_pUserDrop, false);
    SetShown(m_pSend, false);
    SetShown(m_pPeriodBar, false);
    m_pListControl->setVisible(false);
    return true;
}

// Decides what can be selected. A class handed in is the sole entry, and a pupil sees just
// himself. Others get their children and then their classes, parents the classes only with a
// form-320 zone. A teacher with child 8 and classes 30 and 31 has index 0 for 8, 1 for 30 and 2
// for 31.
void vqFlowerListScene::fillEntries(int curClassId) {
    if (curClassId > 0) {
        m_classes = {curClassId};
        return;
    }
    if (vqRewardsUser::Role() == 1) {
        m_persons = {vqRewardsUser::Id()};
        return;
    }
    m_persons = vqRewardsUser::Children();
    if (!vqRewardsUser::IsPupilOrParent() || vqRewardsUser::HasForm320Zone())
        m_classes = vqRewardsUser::MyClassIds();
}

// cocos2d-x calls this again when a screen pushed on top is popped. The selector and the first
// choice belong to the first entry; later ones just reload if something may have changed.
void vqFlowerListScene::onEnter() {
    if (m_bEntered) {
        returnWithChanges();
        CEasyScene::onEnter();
        return;
    }
    m_bEntered = true;
    CEasyScene::onEnter();
    buildSelector();
    chooseFirstEntry();
}

void vqFlowerListScene::returnWithChanges() {
    if (!m_bChanged)
        return;
    m_bChanged = false;
    // The held rows must go first, or switchMode would show the old records again instead of
    // asking for the count.
    clearHeld();
    raiseSelection();
    const int mode = m_nMode;
    // Without this reset switchMode would see the same mode and return at once.
    m_nMode = kNoMode;
    switchMode(mode);
    GetSessionDataServices().RequestGiftCount();
}

void vqFlowerListScene::keyBackClicked() {
    // Back closes an open selector first and leaves the screen on the next press.
    if (m_pSelector && m_pSelector->IsOpen()) {
        m_pSelector->Close();
        return;
    }
    CCDirector::sharedDirector()->popScene();
}

void vqFlowerListScene::buildSelector() {
    // Persons before classes, the order by which selectEntry splits the index.
    std::vector<vqPersonSelector::Entry> entries;
    for (int person : m_persons)
        entries.push_back({person, false});
    for (int classId : m_classes)
        entries.push_back({classId, true});
    vqPersonSelector::Handlers handlers;
    handlers.chosen = [this](int index) { selectEntry(index); };
    handlers.openChanged = [this](bool open) {
        // Opening the selector counts as the user's own choice, so a head-teacher read that
        // answers later no longer moves the selection.
        if (open)
            m_bFirstChoiceMade = true;
        m_pList->setTouchEnabled(!open);
        // The send button gives way to the open selector and returns just if the selected entry
        // allows sending.
        SetShown(m_pSend, !open && m_bSendAllowed);
    };
    m_pSelector = vqPersonSelector::create(this, entries, "@mygift_showmsg_usergift", std::move(handlers));
    // Without a selector the arrow stays hidden, but the first entry can still be shown.
    if (m_pSelector == nullptr)
        return;
    m_pSelector->retain();
    SetShown(m_pUserDrop, true);
}

void vqFlowerListScene::chooseFirstEntry() {
    const int persons = static_cast<int>(m_persons.size());
    if (m_nCurClassId > 0) {
        // With a class handed in there are no persons, so this is index 0, the one class.
        selectEntry(persons);
        return;
    }
    // With no entries at all, selectEntry(0) fails its range test and nothing is selected.
    if (vqRewardsUser::IsPupilOrParent() || m_persons.size() + m_classes.size() == 0) {
        selectEntry(0);
        return;
    }
    // A teacher starts at the first class he is head teacher of; classes whose members are still to be read
    // may move the choice until the user fixes it.
    for (size_t i = 0; i < m_classes.size(); ++i) {
        CGroupInfo* zone = GetSessionDataServices().FindZone(m_classes[i]);
        if (zone == nullptr)
            continue;
        // Cached members settle the question at once. Otherwise the class is read in the
        // background and the loop goes on, so a later cached class can win before an earlier one
        // has answered.
        if (zone->LoadMembersFromCache()) {
            if (zone->IsMyEduRoleMaster()) {
                m_bFirstChoiceMade = true;
                selectEntry(persons + static_cast<int>(i));
                return;
            }
            continue;
        }
        auto read = std::make_unique<vqMembersWhenRead>();
        const int index = persons + static_cast<int>(i);
        read->read(zone, [this, zone, index](int result) {
            // The flag lets the first fitting answer win; later ones find it set and change
            // nothing.
            if (result == 0 && !m_bFirstChoiceMade && zone->IsMyEduRoleMaster()) {
                m_bFirstChoiceMade = true;
                selectEntry(index);
            }
        });
        // The list keeps the reads alive after this function returns.
        m_headTeacherReads.push_back(std::move(read));
    }
    // Gives the user something to see while the reads are on their way.
    selectEntry(0);
}

void vqFlowerListScene::SetSelectorTitle(const char* text) {
    vqPersonSelector::PlaceTitle(m_pUser, m_pUserDrop, getContentSize().width, text);
}

void vqFlowerListScene::showWaiting() {
    ++m_nWaiting;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
}

// The one waiting box of the program goes once every request that showed it was answered: a reply dropped
// for an older selection must not take it from the request still on its way.
void vqFlowerListScene::endWaiting() {
    if (m_nWaiting > 0 && --m_nWaiting == 0)
        GetDialogServices().HideWaitingBox();
}

// Makes replies to earlier requests stale. Count and records replies still arrive and call
// endWaiting themselves, but a cancelled ranking read does not, so its part of the waiting count
// is given back here.
void vqFlowerListScene::raiseSelection() {
    ++m_nSelection;
    m_bPageOut = false;
    if (m_rankRead.waiting()) {
        m_rankRead.cancel();
        endWaiting();
    }
}

// The shown-row counters are positions in these lists, so both are reset together.
void vqFlowerListScene::clearHeld() {
    m_records.clear();
    m_nRecordRowsShown = 0;
    m_rankEntries.clear();
    m_bRankMerged = false;
    m_nRankRowsShown = 0;
}

// Selecting the current index again does nothing; a caller that wants a reload resets
// m_nSelectedIndex first, as OnClearReply does. With two persons, index 3 is the second class,
// m_classes[1].
void vqFlowerListScene::selectEntry(int index) {
    const int persons = static_cast<int>(m_persons.size());
    if (index == m_nSelectedIndex || index < 0 || index >= persons + static_cast<int>(m_classes.size()))
        return;
    m_nSelectedIndex = index;
    m_bSendAllowed = false;
    m_nSelectedPerson = index < persons ? m_persons[static_cast<size_t>(index)] : 0;
    m_nSelectedClass = index < persons ? 0 : m_classes[static_cast<size_t>(index - persons)];
    CGroupInfo* zone = m_nSelectedClass ? GetSessionDataServices().FindZone(m_nSelectedClass) : nullptr;
    SetShown(m_pClear, zone && zone->IsTeacherMember(GetSessionDataServices().HasGlobalLobbyPower()));
    // Follows the clear button, so both appear just for a class where the user counts as a
    // teacher. OnButton tests this visibility again before it acts.
    SetShown(m_pGive, m_pClear->isVisible());
    clearHeld();
    raiseSelection();
    m_nGiftCount = 0;
    const vqPersonSelector::Entry entry{m_nSelectedPerson ? m_nSelectedPerson : m_nSelectedClass,
                                        m_nSelectedClass != 0};
    SetSelectorTitle(vqPersonSelector::TitleOf(entry, "@mygift_showmsg_usergift").c_str());
    showNumber();
    // Sending needs a class, a user who is neither pupil nor parent, and a class that is among the
    // user's zones or above one of his kind-320 zones.
    m_bSendAllowed = m_nSelectedClass != 0 && !vqRewardsUser::IsPupilOrParent() &&
                     (zone != nullptr || GetSessionDataServices().IsParentOfMyKind320Zone(m_nSelectedClass));
    // A choice made while the selector is still open leaves the button hidden; openChanged shows
    // it on closing.
    SetShown(m_pSend, m_bSendAllowed && !(m_pSelector && m_pSelector->IsOpen()));
    SetShown(m_pScreening, m_nSelectedPerson != 0);
    // Forces switchMode to run even if the new entry uses the same mode as the last one.
    m_nMode = kNoMode;
    switchMode(m_nSelectedPerson ? kDetailed : kRanking);
}

// Runs once on selection, when a person's count is still 0, and again when the count reply is in.
// A class text has a name but no count.
void vqFlowerListScene::showNumber() {
    auto* number = dynamic_cast<CLCText*>(m_pNumber);
    if (number == nullptr)
        return;
    std::string text;
    if (m_nSelectedClass) {
        const std::string name = GetNameServices().GetDisplayName(m_nSelectedClass, true, true, nullptr);
        FormatMsgString(&text, "@mygift_showmsg_classgistrank", name.c_str());
    } else if (m_nSelectedPerson == vqRewardsUser::Id()) {
        FormatMsgString(&text, "@mygift_showmsg_giftcount", m_nGiftCount);
    } else {
        const std::string name = GetNameServices().GetDisplayName(m_nSelectedPerson, false, true, nullptr);
        FormatMsgString(&text, "@mygift_showmsg_childgiftcount", name.c_str(), m_nGiftCount);
    }
    number->SetText(text.c_str());
}

// The y axis points up, so the bars are taken off the top. With the bars' top at 900, a screening
// bar of 80 and a period bar of 60, the period bar sits at 760, and a list bottom at 100 leaves a
// height of 660. A hidden bar takes no room, and the height does not go below 0.
void vqFlowerListScene::layoutList() {
    float top = m_fBarsTop;
    if (m_pScreening->isVisible())
        top -= m_pScreening->getContentSize().height;
    if (m_pPeriodBar->isVisible()) {
        top -= m_pPeriodBar->getContentSize().height;
        m_pPeriodBar->setPositionY(top);
    }
    const CCSize size(m_pListControl->getContentSize().width, std::max(0.0f, top - m_fListBottom));
    m_pListControl->setContentSize(size);
    m_pList->setViewSize(size);
    m_pList->Relayout(0);
}

void vqFlowerListScene::switchMode(int mode) {
    if (mode == m_nMode)
        return;
    m_pList->RemoveAllCells();
    // The cells are gone but the data is kept, so counting restarts at 0 and the rows are made
    // again from the first.
    m_nRecordRowsShown = 0;
    m_nRankRowsShown = 0;
    SetShown(m_pPeriodBar, false);
    m_nMode = mode;
    m_pDetailed->SetChecked(mode == kDetailed);
    m_pRanking->SetChecked(mode == kRanking);
    if (mode == kDetailed) {
        layoutList();
        // Records already held are shown without a new request, so going to the ranking and back
        // costs no traffic.
        if (!m_records.empty()) {
            showRecordRows();
            return;
        }
        // Pages count from 1. A page count of 0 means not yet known, which requestRecords lets
        // through.
        m_nPageIndex = 1;
        m_nPageCount = 0;
        m_bMorePages = false;
        requestCount();
        return;
    }
    if (mode == kRanking)
        showRanking();
}

// The person whose count is sent out with the gift-count event: the first child, or the user when
// there is none.
int vqFlowerListScene::badgePerson() const {
    const std::vector<int> children = vqRewardsUser::Children();
    return children.empty() ? vqRewardsUser::Id() : children.front();
}

void vqFlowerListScene::requestCount() {
    if (m_nSelectedPerson == 0)
        return;
    // The waiting count goes up only for a request that was really sent, since its reply is what
    // brings it down again.
    if (vqGiftService::RequestCount(
            m_nSelectedPerson,
            {this, httpresponse_selector(vqFlowerListScene::OnCountReply), Tag(m_nSelection)}))
        showWaiting();
}

void vqFlowerListScene::OnCountReply(int status, vqHttpResponse* response, void* userData) {
    // Comes before the test for a stale reply, because a dropped reply has to give back its part
    // of the waiting box too.
    endWaiting();
    if (FromTag(userData) != m_nSelection || m_nMode != kDetailed)
        return;
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    // The count fails silently, and then no records are asked for.
    if (reply == nullptr || reply->getInt("c", 0) != 200)
        return;
    if (vqJson* v = reply->getObject("v", false)) {
        m_nGiftCount = v->getInt("v1", 0);
        // Another child's count must not replace the one that listeners of this event show.
        if (m_nSelectedPerson == badgePerson())
            CGlobalEvent::Fire(vqEvents::kGiftCount, Tag(m_nGiftCount), Tag(0));
    }
    showNumber();
    requestRecords();
}

void vqFlowerListScene::requestRecords() {
    // Stops a second request while a page is on its way, a request past the last page, and one for
    // a class, which has no records here.
    if (m_bPageOut || (m_nPageCount > 0 && m_nPageIndex > m_nPageCount) || m_nSelectedPerson == 0)
        return;
    m_pList->setBounceable(false);
    if (!vqGiftService::RequestRecords(
            m_nSelectedPerson, m_nPageIndex, kPageSize, 0,
            {this, httpresponse_selector(vqFlowerListScene::OnRecordsReply), Tag(m_nSelection)}))
        return;
    // Set after the request has gone out; if it were set for a failed send, no reply would clear
    // it and paging would stop.
    m_bPageOut = true;
    showWaiting();
}

void vqFlowerListScene::OnRecordsReply(int status, vqHttpResponse* response, void* userData) {
    endWaiting();
    if (FromTag(userData) != m_nSelection)
        return;
    // Cleared after the selection test: a stale reply must not clear the mark of the page the new
    // selection is waiting for.
    m_bPageOut = false;
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
    vqJson* v = reply ? reply->getObject("v", false) : nullptr;
    // The page index has not moved yet, so after a failed reply the same page is asked for again.
    if (v == nullptr)
        return;
    const int64_t total = std::clamp<int64_t>(v->getInt64("v1", 0), 0, static_cast<int64_t>(kMaxRecords));
    // Rounds up: with a page size of 20, 45 records give (45 + 19) / 20 = 3 pages. The clamp
    // before it keeps negative and huge totals out of the int.
    m_nPageCount = static_cast<int>((total + kPageSize - 1) / kPageSize);
    // The inner min keeps this unsigned subtraction from wrapping round when the list is already
    // full.
    const size_t room = kMaxRecords - std::min(kMaxRecords, m_records.size());
    for (vqGiftRecord& record : vqGiftRecord::ListFromJson(v, "v2", std::min<size_t>(room, kPageSize)))
        m_records.push_back(std::move(record));
    m_bMorePages = m_nPageIndex < m_nPageCount;
    if (m_bMorePages)
        ++m_nPageIndex;
    else
        m_nPageIndex = m_nPageCount + 1;
    // A page that arrives while the ranking is shown is just stored; switchMode shows it on the
    // way back.
    if (m_nMode == kDetailed)
        showRecordRows();
}

void vqFlowerListScene::showRecordRows() {
    // Only the first filling scrolls to the start; a later page is added below and leaves the
    // reader where he is.
    const bool first = m_nRecordRowsShown == 0;
    for (; m_nRecordRowsShown < m_records.size(); ++m_nRecordRowsShown)
        if (CLCBase* row = m_rows->MakeRecordRow(m_records[m_nRecordRowsShown]))
            m_pList->AddNode(row);
    m_pList->Relayout(0);
    if (first)
        m_pList->ScrollToBeginning(false);
    m_pList->EnableShowNext(m_bMorePages);
    showEmptyState();
}

void vqFlowerListScene::showEmptyState() {
    // Judged by the cells in the list and not by the data, so records for which no row could be
    // made also count as empty.
    const bool empty = m_pList->GetCellCount() == 0;
    m_pListControl->setVisible(!empty);
    SetShown(m_pNoFlower, empty);
}

void vqFlowerListScene::openRecordsOf(int pupil) {
    if (CCScene* records = vqUserFlowerDetailScene::sceneFor(pupil))
        CCDirector::sharedDirector()->pushScene(records);
}

bool vqFlowerListScene::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    switch (FromTag(userData)) {
    case kReturn:
        keyBackClicked();
        break;
    case kRule:
        // Both buttons open the same rule page, but just this one is reported as a click.
        Report("@flower_list_002");
        [[fallthrough]];
    case kHowToGet:
        vqAppEntryFactories::PushOrTell(vqUserRuleScene::SceneOfKind(kRuleOfFlowers), pageDesc);
        break;
    case kClear:
        Report("@flower_list_001");
        // This only asks; the reset request goes out from OnClearAnswer after OK.
        if (m_pClear->isVisible())
            GetDialogServices().ShowMessageBoxFor(GetMsgString("@mygift_showmsg_clearclassflower", ""),
                                                  {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}},
                                                  this, msgbox_selector(vqFlowerListScene::OnClearAnswer));
        break;
    case kGive:
        if (m_pGive->isVisible())
            openPicker();
        break;
    case kSend:
        Report("@flower_list_003");
        if (m_pSend->isVisible()) {
            CRedFlowerParam param{kAppId, m_nSelectedClass};
            // The table holds the address of a local variable, so the entry is removed again
            // before param goes out of scope; the give scene has to read it while it is being
            // created.
            SetGlobalParam("RedFlower_Param", &param);
            CCScene* give = vqApp::CreateGiveRedFlowersScene();
            RemoveGlobalParam("RedFlower_Param");
            // Nothing reports back whether flowers were sent, so opening the give screen is enough
            // to make the list reload on return.
            m_bChanged = m_bChanged || give != nullptr;
            vqAppEntryFactories::PushOrTell(give, GetRscString("@flower_send", ""));
        }
        break;
    case kUser:
        if (m_pSelector && !m_pSelector->IsOpen())
            m_pSelector->Open();
        break;
    default:
        break;
    }
    return true;
}

bool vqFlowerListScene::OnModeButton(int id, void*, void*, void* userData) {
    if (id == CLCCheckButton::kEventClicked)
        switchMode(FromTag(userData));
    return true;
}

bool vqFlowerListScene::OnPeriodButton(int id, void*, void*, void* userData) {
    if (id == CLCCheckButton::kEventClicked)
        choosePeriod(FromTag(userData));
    return true;
}

void vqFlowerListScene::OnClearAnswer(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk || m_nSelectedClass == 0)
        return;
    // The tag is the class id and not the selection number, so the reply still counts if the user
    // left this class and came back to it.
    if (vqGiftService::ResetClass(m_nSelectedClass, {this, httpresponse_selector(vqFlowerListScene::OnClearReply),
                                                     Tag(m_nSelectedClass)}))
        showWaiting();
}

void vqFlowerListScene::OnClearReply(int status, vqHttpResponse* response, void* userData) {
    endWaiting();
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
    vqJson* v = reply ? reply->getObject("v", false) : nullptr;
    // A reset of a class that is no longer selected needs no reload, since selecting that class
    // again asks for fresh data.
    if (v == nullptr || !v->getBool("v1", false) || FromTag(userData) != m_nSelectedClass)
        return;
    const int index = m_nSelectedIndex;
    m_nSelectedClass = 0;
    // An index of -1 gets past the same-index test in selectEntry, so the current entry is loaded
    // again from the start.
    m_nSelectedIndex = -1;
    selectEntry(index);
}

bool vqFlowerListScene::OnListEvent(int id, void* p1, void* p2, void*) {
    if (id == CListView::kShowNext) {
        // Scrolling to the end asks for another page of records, while the ranking adds more rows
        // through showRankRows.
        if (m_nMode == kDetailed && m_bMorePages)
            requestRecords();
        else if (m_nMode == kRanking)
            showRankRows();
        return true;
    }
    if (id != CListView::kRowTapped)
        return false;
    CLCBase* row = CLCBase::AsControl(static_cast<CCObject*>(p1));
    if (row == nullptr)
        return true;
    // Ranking rows carry the pupil's id as user data, record rows the giver's id as tag, so the
    // mode decides which one is read.
    if (m_nMode == kRanking || m_nSelectedClass) {
        if (const int pupil = FromTag(row->getUserData()); pupil > 0)
            openRecordsOf(pupil);
        return true;
    }
    // A tap elsewhere on a record row does nothing, and neither does one on a giver without a
    // positive id.
    if (p2 && vqFlowerRows::TouchesGiver(row, *static_cast<CCPoint*>(p2)) && row->getTag() > 0)
        GetPersonInfoServices().OpenPersonInfo(row->getTag());
    return true;
}
