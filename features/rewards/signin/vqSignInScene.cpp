/*
 * Runs the sign-in screen, where a pupil or parent signs for today and looks at one pupil's data
 * or at a class ranking. init binds the layout's controls and collects the pupils and classes; the
 * first onEnter then selects entry 0, and selectEntry switches between the pupil view and the
 * class view. Each selection or reload raises m_nLoad, and requests sent with a Ticket carry that
 * number, so replies to an earlier load are dropped. Signs are counted separately in
 * m_nPendingSigns, and the last reply frees the Sign button and reads the data again.
 */
#include "features/rewards/signin/vqSignInScene.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqOrientedLayout.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellApp.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/media/public/vqUserRuleScene.h"
#include "features/rewards/common/vqRewardsUser.h"
#include "features/rewards/flowers/vqPersonSelector.h"
#include "features/rewards/signin/vqSignDate.h"
#include "features/rewards/signin/vqSignInCalendarScene.h"
#include "features/rewards/signin/vqSignInPupilChooser.h"
#include "features/rewards/signin/vqSignInTeacherScene.h"
#include "features/rewards/stars/vqRedStarListScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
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
#include <climits>
#include <cstdio>
#include <ctime>

using namespace cocos2d;

namespace {

constexpr int kRuleOfSignIn = 2;
constexpr const char* kTitleFormat = "@mygift_showmsg_userSignIn";
// The order matters: bindControls puts the template named at index k into m_rowTemplates[k].
constexpr const char* kTemplateNames[] = {"Class", "Day_0", "Panel_choose", "Day_0_0"};
// Index k belongs to period k + 1, the number that is the button's user data and is compared with
// m_nPeriod.
constexpr const char* kPeriodNames[] = {"Day", "Week", "month"};
// The tab bar's buttons in the order of their user data 1, 2, 3, and the tab each shows.
constexpr const char* kTabNames[] = {"Ranking", "Detailed", "Class"};
constexpr int kTabOfButton[] = {vqSignInScene::kRecords, vqSignInScene::kTasks, vqSignInScene::kClassLog};
enum ButtonId { kReturn = 1, kRule, kRedStars, kUser, kFill, kSign, kCalendar };

void* Tag(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int FromTag(void* value) {
    return static_cast<int>(reinterpret_cast<intptr_t>(value));
}

// Accepts null, so controls that a layout may lack can be passed without a test.
void SetShown(CCNode* node, bool shown) {
    if (node)
        node->setVisible(shown);
}

// Without a shell app nothing is reported and the button's action goes on as usual.
void Report(const char* key) {
    if (vqShellApp* shell = vqApp::GetShellApp())
        shell->ReportButtonClick(vqSignInScene::kAppId, GetRscString(key, ""));
}

// The hour from 0 to 23 in the device's time zone, so the earliest hour checked in signIn follows
// the device's zone.
int LocalHour(int64_t time) {
    const time_t seconds = static_cast<time_t>(time);
    struct tm local {};
    localtime_r(&seconds, &local);
    return local.tm_hour;
}

}  // namespace

// A user who is neither pupil nor parent and has at least one class zone gets the teacher's
// screen, unless the student view is asked for.
CCScene* vqSignInScene::scene(bool studentView) {
    if (!studentView && !vqRewardsUser::IsPupilOrParent() && GetSessionDataServices().GetClassZoneCount() > 0)
        return vqSignInTeacherScene::scene();
    vqSignInScene* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

vqSignInScene::vqSignInScene() {
    pageAppId = kAppId;
}

// The listener, the roster read and the requests can all call back into this object, so they are
// ended first. The selector, the chooser and the row templates are held by this object and
// released here; each may be null when init stopped early or when it was not needed.
vqSignInScene::~vqSignInScene() {
    CGlobalEvent::RemoveListenersOf(this);
    m_rosterRead.cancel();
    GetApiServerServices().CancelRequestsOf(this);
    if (m_pSelector)
        m_pSelector->release();
    if (m_pChooser)
        m_pChooser->release();
    for (CLCBase* kept : m_rowTemplates)
        if (kept)
            kept->release();
}

bool vqSignInScene::init() {
    if (!CEasyScene::init())
        return false;
    pageDesc = GetRscString("flower_list_page_name", "");
    const std::string layout = vqOrientedLayout(kLayout);
    // Any layout other than the plain one counts as landscape. The flag decides later whether the
    // list is moved when the view changes.
    m_bLandscape = layout != kLayout;
    if (!LoadLayoutAsControls(layout.c_str()) || !bindControls())
        return false;
    // Must follow bindControls, because the buttons and check boxes it wires are used without a
    // null test.
    wireButtons();
    if (CCNode* picture = FindControl("Picture_Image"))
        GetAdServices().CreateSlotView(kAppId, 0, 0, 0, picture);
    fillEntries();
    CGlobalEvent::AddListener(vqEvents::kSignInInfo, 0, this, globalevent_selector(vqSignInScene::OnGlobalEvent),
                              nullptr);
    return true;
}

// Finds every control the screen needs and fails if one is missing, so the other methods can use
// these members untested. It also takes the row templates out of the list and notes the layout's
// positions before anything is moved.
bool vqSignInScene::bindControls() {
    auto* list = dynamic_cast<CLCListView*>(FindControl("ListView_List"));
    m_pUser = dynamic_cast<CLCButton*>(FindControl("User"));
    m_pUserDrop = CLCBase::AsControl(FindControl("User drop"));
    m_pCalendar = CLCBase::AsControl(FindControl("Calendar"));
    m_pSignAll = CLCBase::AsControl(FindControl("Sign_all"));
    m_pSign = FindChildAs<CLCButton>(m_pSignAll, "Sign");
    m_pFill = FindChildAs<CLCButton>(m_pSignAll, "Fill");
    m_pBadge = FindChildAs<CLCBase>(m_pSignAll, "New");
    m_pPupilPanel = CLCBase::AsControl(FindControl("Panel_25_0_0"));
    m_pRecord = CLCBase::AsControl(FindControl("Record"));
    m_pHead = CLCBase::AsControl(FindControl("Head01"));
    m_pNoFlower = CLCBase::AsControl(FindControl("Noflower"));
    m_pPeriodBar = CLCBase::AsControl(FindControl("Screening_day"));
    m_pTabBar = CLCBase::AsControl(FindControl("Screening"));
    // Names repeat between the bars and the list's row templates: each is looked up where it lives.
    for (size_t k = 0; k < 3 && m_pPeriodBar && m_pTabBar; ++k) {
        m_periodChecks[k] = FindChildAs<CLCCheckButton>(m_pPeriodBar, kPeriodNames[k]);
        m_tabChecks[k] = FindChildAs<CLCCheckButton>(m_pTabBar, kTabNames[k]);
        if (!m_periodChecks[k] || !m_tabChecks[k])
            return false;
        // The boxes don't keep a check of their own from a tap; the code sets it, for the periods
        // in setPeriodChecks.
        m_periodChecks[k]->manualCheck = true;
        m_tabChecks[k]->manualCheck = true;
    }
    // The sample rows leave the list so that it starts empty and removing its cells can't destroy
    // them. They are held until the destructor.
    for (size_t k = 0; list && k < m_rowTemplates.size(); ++k)
        m_rowTemplates[k] = CLCBase::TakeOut(list->FindByName(kTemplateNames[k]));
    if (CLCBase* unused = list ? list->FindByName("Day") : nullptr)
        unused->removeFromParent();
    if (!list || !list->listView || !m_pUser || !m_pUserDrop || !m_pCalendar || !m_pSign || !m_pFill ||
        !m_pBadge || !m_pSignAll || !m_pPupilPanel || !m_pRecord || !m_pHead || !m_pNoFlower || !m_pPeriodBar ||
        !m_pTabBar || !m_periodChecks[0] ||
        std::find(m_rowTemplates.begin(), m_rowTemplates.end(), nullptr) != m_rowTemplates.end())
        return false;
    m_pListControl = list;
    m_pList = list->listView;
    // showPupilView puts the list and the period bar back to these places after the class view has
    // moved them.
    m_listPos = list->getPosition();
    m_listSize = list->getContentSize();
    m_periodBarPos = m_pPeriodBar->getPosition();
    m_pTabBar->setZOrder(100);
    list->event.SetHandler(this, event_selector(vqSignInScene::onListEvent), nullptr);
    // The calendar button shows today's day of the month, set once when the screen is built.
    SetChildText(m_pCalendar, "Date", std::to_string(vqSignDate::FromTime(vq_now()).day));
    // These start hidden; the pupil view, the class view, the selector and the summary show what
    // they need later.
    for (CCNode* hidden : {static_cast<CCNode*>(m_pUserDrop), static_cast<CCNode*>(m_pBadge),
                           static_cast<CCNode*>(m_pNoFlower), static_cast<CCNode*>(m_pPupilPanel),
                           static_cast<CCNode*>(m_pRecord), static_cast<CCNode*>(m_pTabBar),
                           FindControl("Button_banji")})
        SetShown(hidden, false);
    return true;
}

void vqSignInScene::wireButtons() {
    const std::pair<const char*, int> buttons[] = {{"Return", kReturn},   {"Layout", kRule},
                                                   {"How to get", kRule}, {"Red Star details", kRedStars},
                                                   {"User", kUser},       {"User drop", kUser},
                                                   {"Calendar", kCalendar}};
    // Names the layout lacks, or that are not buttons, are passed over. Two names lead to the
    // rules and two to the person selector.
    for (const auto& [name, id] : buttons)
        if (auto* button = dynamic_cast<CLCButton*>(FindControl(name)))
            button->event.SetHandler(this, event_selector(vqSignInScene::OnButton), Tag(id));
    m_pFill->event.SetHandler(this, event_selector(vqSignInScene::OnButton), Tag(kFill));
    m_pSign->event.SetHandler(this, event_selector(vqSignInScene::OnButton), Tag(kSign));
    for (size_t k = 0; k < 3; ++k) {
        m_periodChecks[k]->event.SetHandler(this, event_selector(vqSignInScene::OnPeriodButton),
                                            Tag(static_cast<int>(k) + 1));
        m_tabChecks[k]->event.SetHandler(this, event_selector(vqSignInScene::OnTabButton), Tag(kTabOfButton[k]));
    }
}

// For role 1 the user is the only pupil. Otherwise the pupils are the user's children, and each
// class is listed once: children in classes 7, 7 and 9 give 7 and 9. A class id of 0 means the
// child has none and adds nothing.
void vqSignInScene::fillEntries() {
    if (vqRewardsUser::Role() == 1) {
        m_pupils = {vqRewardsUser::Id()};
        m_classes = vqRewardsUser::ClassIdsByEduRole(kPupilRoles);
        return;
    }
    m_pupils = vqRewardsUser::Children();
    for (int child : m_pupils) {
        const int classId = vqRewardsUser::ChildClassId(child);
        if (classId != 0 && std::find(m_classes.begin(), m_classes.end(), classId) == m_classes.end())
            m_classes.push_back(classId);
    }
}

// The first entry builds the selector and loads entry 0. Later entries come when a pushed screen
// closes, and then a selected pupil is read again, while a class ranking stays as it was.
void vqSignInScene::onEnter() {
    if (!m_bEntered) {
        m_bEntered = true;
        CEasyScene::onEnter();
        buildUserList();
        selectEntry(0);
        return;
    }
    if (m_nSelectedPupil != 0)
        reloadPupil();
    CEasyScene::onEnter();
}

void vqSignInScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

// The pupils come first and the classes after them, the same order by which selectEntry reads the
// index.
void vqSignInScene::buildUserList() {
    std::vector<vqPersonSelector::Entry> entries;
    for (int pupil : m_pupils)
        entries.push_back({pupil, false});
    // Pupils and parents see the classes only when the rank list is enabled; for other users they
    // are always added.
    if (!vqRewardsUser::IsPupilOrParent() || GetSessionDataServices().IsRankListEnabled())
        for (int classId : m_classes)
            entries.push_back({classId, true});
    // One pupil or class at most leaves nothing to switch between. m_pSelector then stays null and
    // the drop arrow stays hidden.
    if (m_pupils.size() + m_classes.size() <= 1)
        return;
    vqPersonSelector::Handlers handlers;
    handlers.chosen = [this](int index) { selectEntry(index); };
    // The list takes no touches while the selector is open, so a drag there can't scroll the rows
    // beneath.
    handlers.openChanged = [this](bool open) { m_pList->setTouchEnabled(!open); };
    m_pSelector = vqPersonSelector::create(this, entries, kTitleFormat, std::move(handlers));
    if (m_pSelector == nullptr)
        return;
    // Kept for the life of the screen and released in the destructor.
    m_pSelector->retain();
    SetShown(m_pUserDrop, true);
}

void vqSignInScene::clearLists() {
    // Raising the load number turns every ticket sent so far into an old one, so a late reply
    // can't put rows of the previous selection into the emptied lists.
    ++m_nLoad;
    m_rosterRead.cancel();
    clearTasks();
    m_records.clear();
    m_classLog.clear();
    // Paging starts again at the first page, with one page assumed.
    m_nPageIndex = 1;
    m_nPageCount = 1;
    m_bLogPageOut = false;
    for (size_t k = 0; k < m_rankings.size(); ++k) {
        m_rankings[k].clear();
        m_rankingLoaded[k] = false;
    }
    m_nRowsShown = 0;
    // The cells go together with the data, and m_nRowsShown returns to 0 to match the empty list.
    m_pList->RemoveAllCells();
}

void vqSignInScene::clearTasks() {
    m_tasks.clear();
}

// The index runs over the pupils, then the classes. With two pupils and one class, 0 and 1 are
// pupils and 2 is m_classes[0]. An index out of range or already selected is ignored, so a user
// without pupils and classes loads nothing.
void vqSignInScene::selectEntry(int index) {
    const int pupils = static_cast<int>(m_pupils.size());
    if (index == m_nSelectedIndex || index < 0 || index >= pupils + static_cast<int>(m_classes.size()))
        return;
    m_nSelectedIndex = index;
    // One of the two ids is set and the other is 0; the rest of the screen tells the pupil view
    // from the class view by that.
    m_nSelectedPupil = index < pupils ? m_pupils[static_cast<size_t>(index)] : 0;
    m_nSelectedClass = index < pupils ? 0 : m_classes[static_cast<size_t>(index - pupils)];
    const vqPersonSelector::Entry entry{m_nSelectedPupil ? m_nSelectedPupil : m_nSelectedClass,
                                        m_nSelectedClass != 0};
    vqPersonSelector::PlaceTitle(m_pUser, m_pUserDrop, getContentSize().width,
                                 vqPersonSelector::TitleOf(entry, kTitleFormat).c_str());
    SetShown(m_pCalendar, m_nSelectedPupil != 0);
    // Must come before the requests below, as they take the new load number into their tickets.
    clearLists();
    if (m_nSelectedPupil != 0) {
        requestSignSummary();
        GetSessionDataServices().RequestSignInInfo();
        showPupilView();
        // Going from one pupil to another keeps the open tab. Coming from a class, or at the first
        // selection, the tasks are shown.
        const int tab = m_nTab == kClassView || m_nTab == kNoTab ? kTasks : m_nTab;
        // Reset first, so that selectTab starts from no tab even when the same one is opened again
        // for another pupil.
        m_nTab = kNoTab;
        selectTab(tab);
        return;
    }
    // A class has no summary of its own, so an empty one replaces the counts of the pupil shown
    // before.
    m_summary = vqSignSummary();
    showSignSummary();
    showClassView();
}

// Back from a pushed screen: the pupil's data again, as it may have changed there.
void vqSignInScene::reloadPupil() {
    // Raises the load number and empties the lists, but leaves the selected tab alone, so only
    // that tab's data is requested again.
    clearLists();
    requestSignSummary();
    if (m_nTab == kTasks)
        requestTasks();
    else if (m_nTab == kRecords)
        requestRecords();
    else if (m_nTab == kClassLog)
        requestClassLog();
}

// Undoes what showClassView changed: the panels swap back and the period bar returns to its place
// from the layout.
void vqSignInScene::showPupilView() {
    SetShown(m_pPupilPanel, true);
    SetShown(m_pTabBar, true);
    SetShown(m_pRecord, false);
    SetShown(m_pSignAll, true);
    m_pPeriodBar->setPosition(m_periodBarPos);
    // The class tab makes sense only for a pupil who has a class.
    SetShown(m_tabChecks[2], getPupilClassId() != 0);
    if (m_bLandscape)
        m_pListControl->setPosition(m_listPos);
}

void vqSignInScene::showClassView() {
    m_nTab = kClassView;
    SetShown(m_pPupilPanel, false);
    SetShown(m_pTabBar, false);
    SetShown(m_pSignAll, false);
    SetShown(m_pRecord, true);
    SetShown(m_pPeriodBar, true);
    const float barHeight = m_pPeriodBar->getContentSize().height;
    // The period bar moves directly under the record panel and the list takes the height that is
    // left. With the panel at y = 900 and a bar 80 high, both the bar's y and the list's height
    // are 820.
    m_pPeriodBar->setPosition(CCPoint(m_periodBarPos.x, m_pRecord->getPositionY() - barHeight));
    if (m_bLandscape)
        m_pListControl->setPosition(CCPointZero);
    sizeList(m_pRecord->getPositionY() - barHeight, m_pRecord->getContentSize().width);
    // The class view opens on the day's ranking, and the checks are set to match before it is
    // requested.
    m_nPeriod = kDay;
    setPeriodChecks();
    requestRanking();
}

// The control and the list view inside it must get the same size. A height below 0, when there is
// no room left, becomes 0.
void vqSignInScene::sizeList(float height, float width) {
    const CCSize size(width, std::max(0.0f, height));
    m_pListControl->setContentSize(size);
    m_pList->setViewSize(size);
}

// Checks the box of the current period and unchecks the other two, so the three act as one choice.
void vqSignInScene::setPeriodChecks() {
    for (size_t k = 0; k < 3; ++k)
        m_periodChecks[k]->SetChecked(static_cast<int>(k) + 1 == m_nPeriod);
}

// Periods count from 1 and the index from 0. Values outside 1 to 3 are pulled to the nearest: 0
// reads the first ranking, 7 the third.
const std::vector<vqRankEntry>& vqSignInScene::ranking(int period) const {
    return m_rankings[static_cast<size_t>(std::clamp(period, 1, 3) - 1)];
}

// Returns 0 for no class, also while a class is selected. For role 1 with several classes the
// first one counts.
int vqSignInScene::getPupilClassId() const {
    if (m_nSelectedPupil == 0)
        return 0;
    if (vqRewardsUser::Role() == 1) {
        const std::vector<int> classes = vqRewardsUser::ClassIdsByEduRole(kPupilRoles);
        return classes.empty() ? 0 : classes.front();
    }
    return vqRewardsUser::ChildClassId(m_nSelectedPupil);
}

// The ticket rides in the request's user data: the load's low 24 bits, the detail's 8 and the owner's 32.
void* vqSignInScene::Pack(const Ticket& ticket) {
    // Load 5, detail 2 and owner 7 give 0x0000050200000007. The value takes all 64 bits of a
    // pointer, and the owner goes through uint32_t so that a negative one can't spill into the
    // upper fields.
    const uint64_t bits = (static_cast<uint64_t>(ticket.load & 0xFFFFFF) << 40) |
                          (static_cast<uint64_t>(ticket.detail & 0xFF) << 32) | static_cast<uint32_t>(ticket.owner);
    return reinterpret_cast<void*>(static_cast<uintptr_t>(bits));
}

// Shows the waiting box only for a request that was accepted. On false no reply will come, and the
// caller has nothing to wait for.
bool vqSignInScene::send(const std::string& url, SEL_HttpResponse callback, const Ticket& ticket) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (client == nullptr || !client->Request(url.c_str(), this, callback, Pack(ticket)))
        return false;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    return true;
}

// Reads the reply's ticket; false, with the waiting box down, for a reply of an earlier load.
bool vqSignInScene::isCurrent(void* userData, Ticket* ticket) {
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(userData));
    ticket->load = static_cast<int>((bits >> 40) & 0xFFFFFF);
    ticket->detail = static_cast<int>((bits >> 32) & 0xFF);
    ticket->owner = static_cast<int>(static_cast<uint32_t>(bits));
    // m_nLoad is cut to 24 bits as well, since the ticket holds no more: load 16777216 is packed
    // as 0 and must still match itself.
    if (ticket->load == (m_nLoad & 0xFFFFFF))
        return true;
    GetDialogServices().HideWaitingBox();
    return false;
}

void vqSignInScene::requestSignSummary() {
    if (m_nSelectedPupil == 0)
        return;
    char url[160];
    std::snprintf(url, sizeof url, "/rest/zonesign/getStuSingInfo.ashx?stuid=%u&signdt=%s",
                  static_cast<unsigned>(m_nSelectedPupil), vqSignRecords::DayText(vq_now()).c_str());
    // The ticket names the pupil as owner, which OnSummaryReply compares with the selection.
    send(url, httpresponse_selector(vqSignInScene::OnSummaryReply), {m_nLoad, m_nSelectedPupil, 0});
}

void vqSignInScene::OnSummaryReply(int status, vqHttpResponse* response, void* userData) {
    Ticket ticket;
    if (!isCurrent(userData, &ticket) || ticket.owner != m_nSelectedPupil)
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    // After a failed reply the last summary stays on the screen.
    if (reply == nullptr)
        return;
    m_summary = vqSignSummary::FromJson(reply->getObject("data", false));
    showSignSummary();
}

void vqSignInScene::showSignSummary() {
    const std::pair<const char*, int> counters[] = {{"Total", m_summary.total},
                                                    {"April", m_summary.month},
                                                    {"Even", m_summary.continuous},
                                                    {"Red Star", m_summary.redStars}};
    for (const auto& [name, value] : counters)
        SetChildText(m_pHead, name, std::to_string(value));
    // With three days left to sign afterwards the Fill button works and the badge shows 3; with
    // none the button is disabled and the badge hidden.
    const bool retroactive = m_summary.retroactiveLeft >= 1;
    m_pFill->SetDisabled(!retroactive);
    SetShown(m_pBadge, retroactive);
    if (retroactive)
        SetChildText(m_pBadge, "New friends", std::to_string(m_summary.retroactiveLeft));
}

// The session's sign state of today: a count below 0 says today is signed.
void vqSignInScene::OnGlobalEvent(int id, void*, void* p2, void*) {
    // The count travels as an integer inside the pointer. While signs are under way the event is
    // ignored, so it can't free the button in the middle of a batch.
    if (id == vqEvents::kSignInInfo && m_nPendingSigns == 0)
        m_pSign->SetDisabled(FromTag(p2) < 0);
}

// Signs for the user's pupils, not just for the one selected. Up to kMaxPupilsAtOnce are signed at
// once without a question; with more, the chooser asks which.
void vqSignInScene::signIn() {
    const int64_t now = vq_now();
    if (LocalHour(now) < kFirstSignHour) {
        showToast("@msg_sign_time_error");
        return;
    }
    if (m_pupils.empty()) {
        showToast("@mygift_sign_nopupil");
        return;
    }
    if (m_pupils.size() <= static_cast<size_t>(kMaxPupilsAtOnce)) {
        signForPupils(m_pupils);
        return;
    }
    // The chooser is built at the first need and then reused, as Show clears its checks. If it
    // can't be built, the next tap tries again.
    if (m_pChooser == nullptr) {
        m_pChooser = vqSignInPupilChooser::create(this, m_pupils, [this](const std::vector<int>& chosen) {
            signForPupils(chosen);
        });
        if (m_pChooser)
            m_pChooser->retain();
    }
    if (m_pChooser)
        m_pChooser->Show();
}

void vqSignInScene::signForPupils(const std::vector<int>& pupils) {
    // One time for the whole batch, so all pupils are signed for the same day even if midnight
    // passes while the requests go out.
    const int64_t now = vq_now();
    for (int pupil : pupils)
        signForPupil(pupil, now);
}

void vqSignInScene::signForPupil(int pupilId, int64_t time) {
    // Disabled before the request, so a second tap can't send the same sign again.
    m_pSign->SetDisabled(true);
    char url[200];
    std::snprintf(url, sizeof url, "/rest/zonesign/signForStuId.ashx?stuid=%u&uid=%u&signdt=%s&signtype=1",
                  static_cast<unsigned>(pupilId), static_cast<unsigned>(vqRewardsUser::Id()),
                  vqSignRecords::DayText(time).c_str());
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (client == nullptr ||
        !client->Request(url, this, httpresponse_selector(vqSignInScene::OnSignReply), Tag(pupilId))) {
        // If the request can't be sent, the button is freed only when no other sign is under way.
        // When the second of three is refused, two replies are still to come and the last of them
        // frees it.
        if (m_nPendingSigns == 0)
            m_pSign->SetDisabled(false);
        return;
    }
    // Counts accepted requests only, because OnSignReply takes one off for each reply.
    ++m_nPendingSigns;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

// Only the last of the sign replies tells a failure, then everything is read again once.
void vqSignInScene::OnSignReply(int status, vqHttpResponse* response, void*) {
    // Three signs count down 2, 1, 0; the work below the early return is done once, at 0.
    m_nPendingSigns = std::max(0, m_nPendingSigns - 1);
    CheckHttpResultToast(status, response, 0, 0, 0, m_nPendingSigns == 0);
    if (m_nPendingSigns > 0)
        return;
    GetDialogServices().HideWaitingBox();
    // The button is freed here and the session's state requested. The event that brings this state
    // disables it again if today is signed, which OnGlobalEvent accepts now that no sign is
    // pending.
    m_pSign->SetDisabled(false);
    GetSessionDataServices().RequestSignInInfo();
    if (m_nSelectedPupil == 0)
        return;
    requestSignSummary();
    // Only the records are emptied. The load number stays, so replies on their way for the other
    // lists are still taken.
    m_records.clear();
    requestRecords();
}

// Needs a selected pupil. When the calendar is closed, onEnter reads this pupil again, so days
// signed there are counted.
void vqSignInScene::openCalendar() {
    if (m_nSelectedPupil == 0)
        return;
    vqAppEntryFactories::PushOrTell(vqSignInCalendarScene::scene(m_nSelectedPupil), pageDesc);
}

void vqSignInScene::showToast(const char* key) {
    GetDialogServices().ShowAutoClearToast(GetMsgString(key, ""), 2, 4, {255, 255, 255}, {0, 0, 0});
}

bool vqSignInScene::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    switch (FromTag(userData)) {
    case kReturn:
        keyBackClicked();
        break;
    case kRule:
        Report("sign_in_002");
        vqAppEntryFactories::PushOrTell(vqUserRuleScene::SceneOfKind(kRuleOfSignIn), pageDesc);
        break;
    case kRedStars:
        vqAppEntryFactories::PushOrTell(vqRedStarListScene::scene(), pageDesc);
        break;
    case kUser:
        // The selector is null when there was nothing to switch between, and the title then does
        // nothing when tapped.
        if (m_pSelector && !m_pSelector->IsOpen())
            m_pSelector->Open();
        break;
    case kCalendar:
        Report("sign_in_001");
        openCalendar();
        break;
    // Opens the same screen as the calendar button; the two differ only in what is reported.
    case kFill:
        Report("sign_in_003");
        openCalendar();
        break;
    case kSign:
        Report("sign_in_004");
        signIn();
        break;
    }
    return true;
}

// The user data is the tab's own value from kTabOfButton, not the button's position in the bar.
bool vqSignInScene::OnTabButton(int id, void*, void*, void* userData) {
    if (id == CLCCheckButton::kEventClicked)
        selectTab(FromTag(userData));
    return true;
}

// The user data is the period from 1 to 3, as wireButtons set it.
bool vqSignInScene::OnPeriodButton(int id, void*, void*, void* userData) {
    if (id == CLCCheckButton::kEventClicked)
        selectPeriod(FromTag(userData));
    return true;
}
