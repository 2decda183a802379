/*
 * Shows sign-in statistics for a chosen period: a summary, two sub-tabs and a paged list of
 * members, for either a class or, in teacher mode, a school. The mode and class must be set before
 * the first entry, which picks the flavour and starts a chain of requests: summary, signed-in
 * list, then not-signed-in list, after which rows appear. Records live in the manager, while rows
 * made from them are kept per sub-tab so that switching back reuses them. Choosing another period
 * drops the rows, clears the manager and starts the chain again. The same manager serves the
 * detail screen and the export, which adds a third list.
 */
#include "features/classmgr/signstat/vqClassMgrStudentLoginStaticsScene.h"

#include "app/public/CSchoolInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/CClassStudentLoginMgr.h"
#include "features/classmgr/records/vqClassRosterCsv.h"
#include "features/classmgr/signstat/vqClassMgrStudentLoginDetailScene.h"
#include "features/classmgr/signstat/vqSignInExportCsv.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "features/classmgr/vqClassMgrRights.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCProgress.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

using namespace cocos2d;

namespace {

// These are the kinds passed to the manager's list requests. They are numbered differently from
// the sub-tabs below, so the two must not be interchanged: signed in is 1 in both, but not signed
// in is 2 here and 0 there.
constexpr int kSignedIn = 1;
constexpr int kNotSignedIn = 2;
// Sub-tab numbers also index m_rows, m_bRowsMade and m_pEmpty, so they have to stay 0 and 1.
constexpr int kSubTabNotSignedIn = 0;
constexpr int kSubTabSignedIn = 1;
// These are indexes into m_dates for the first day of a longer period, beside the indexes 0 and 1
// that the one-day periods use.
constexpr int kLastWeek = 6;
constexpr int kLastMonth = 7;
constexpr int kShareNoteFlags = 0x20000;
constexpr size_t kSignInTimeChars = 8;

// The number travels in the pointer value itself, so nothing is allocated or freed. Zero is an
// ordinary value here, which means that a null user data pointer reads back as 0 and is no sign of
// an error.
void* AsUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int FromUserData(void* userData) {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData));
}

// The time of day of a sign-in time text: what follows its first space, at most eight characters.
std::string TimeOfDay(const std::string& text) {
    // For example, "day 07:41:22.5" gives "07:41:22"; a text without a space is returned whole.
    const size_t space = text.find(' ');
    return space == std::string::npos ? text : text.substr(space + 1, kSignInTimeChars);
}

std::string Formatted(const char* key, int value) {
    std::string text;
    FormatRscString(&text, key, value);
    return text;
}

std::vector<vqSignInExportRow> ExportRows(const vqRecordList<CClassStudentLoginInfo>& list) {
    std::vector<vqSignInExportRow> rows;
    for (CClassStudentLoginInfo* record : list)
        rows.push_back({record->m_strName, record->m_nDays});
    return rows;
}

}  // namespace

// The clock is read once, here, so the requests and the export title work from the same set of
// days. The manager is made here too, because setTeacherMode writes to it before the screen is
// entered.
vqClassMgrStudentLoginStaticsScene::vqClassMgrStudentLoginStaticsScene() : m_dates(vq_now()) {
    m_pManager = new CClassStudentLoginMgr();
}

// Rows are released before the manager is cleared, since they point at its records. The manager's
// release gives up this screen's reference only; a detail screen may still hold its own.
vqClassMgrStudentLoginStaticsScene::~vqClassMgrStudentLoginStaticsScene() {
    for (std::vector<CLCBase*>& rows : m_rows) {
        for (CLCBase* row : rows)
            row->release();
    }
    for (CLCBase* held : {m_pMemberRow, m_pSummary, m_pSubTabs, m_pEmpty[0], m_pEmpty[1]})
        CC_SAFE_RELEASE(held);
    CC_SAFE_RELEASE(m_pClass);
    m_pManager->Clear();
    m_pManager->release();
}

// A failed step destroys a half-built screen. The destructor copes with that because the manager
// exists from the constructor on and the templates go through the null-checking release macro.
vqClassMgrStudentLoginStaticsScene* vqClassMgrStudentLoginStaticsScene::create() {
    auto* screen = new vqClassMgrStudentLoginStaticsScene();
    if (!screen->CEasyScene::init() || !screen->LoadLayoutAsControls(kLayout) || !screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqClassMgrStudentLoginStaticsScene::scene() {
    vqClassMgrStudentLoginStaticsScene* screen = create();
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

bool vqClassMgrStudentLoginStaticsScene::initScreen() {
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(root, "list");
    CLCBase* member = m_pList ? m_pList->FindByName("ren") : nullptr;
    CLCBase* summary = m_pList ? m_pList->FindByName("bai") : nullptr;
    CLCBase* subTabs = m_pList ? m_pList->FindByName("qie") : nullptr;
    CLCBase* empty1 = m_pList ? m_pList->FindByName("tan1") : nullptr;
    CLCBase* empty2 = m_pList ? m_pList->FindByName("tan2") : nullptr;
    auto* notSignedIn = subTabs ? FindChildAs<CLCButton>(subTabs, "wei") : nullptr;
    auto* signedIn = subTabs ? FindChildAs<CLCButton>(subTabs, "yi") : nullptr;
    CLCBase* tabs = root->FindByName("daoh");
    // Everything that later code uses without a null check is verified here, before the layout is
    // changed. "zuot" is left out of the test, so the places that need it as a button check for
    // it.
    if (!member || !summary || !empty1 || !empty2 || !notSignedIn || !signedIn || !tabs ||
        !FindChildAs<CLCProgress>(summary, "jind") || !summary->FindByName("pao") ||
        !FindChildAs<CLCButton>(tabs, "jint") || !FindChildAs<CLCButton>(tabs, "qitian") ||
        !FindChildAs<CLCButton>(tabs, "30tian") || !FindChildAs<CLCButton>(root, "weid")) {
        CCLog("class management: %s lacks its widgets", kLayout);
        return false;
    }
    if (CLCBase* spare = m_pList->FindByName("hongh"))
        spare->removeFromParent();
    // Taking these parts out lets the list be emptied and refilled with them at will. From here on
    // the sub-tab buttons must be looked up through m_pSubTabs, as the list no longer contains
    // them until resetList adds them.
    m_pMemberRow = CLCBase::TakeOut(member);
    m_pSummary = CLCBase::TakeOut(summary);
    m_pSubTabs = CLCBase::TakeOut(subTabs);
    // The numbers cross over: "tan1" is the empty text of sub-tab 1 and "tan2" that of sub-tab 0.
    m_pEmpty[kSubTabSignedIn] = CLCBase::TakeOut(empty1);
    m_pEmpty[kSubTabNotSignedIn] = CLCBase::TakeOut(empty2);
    // The layout draws the active sub-tab as "wei"; the signed-in one starts active.
    m_activeColour = notSignedIn->textColor;
    m_inactiveColour = signedIn->textColor;
    notSignedIn->setZOrder(2);
    signedIn->setZOrder(2);
    notSignedIn->event.SetHandler(this, event_selector(vqClassMgrStudentLoginStaticsScene::onSubTabClicked),
                                  AsUserData(kSubTabNotSignedIn));
    signedIn->event.SetHandler(this, event_selector(vqClassMgrStudentLoginStaticsScene::onSubTabClicked),
                               AsUserData(kSubTabSignedIn));
    // This has to follow the reading of both colours, because it overwrites the text colours they
    // are taken from.
    applySubTabColours();
    // Two separate values belong to each period button: its handler receives the button itself,
    // while the button's own user data holds the period number. That number is set below or when
    // the flavour is chosen.
    for (const char* name : {"jint", "zuot", "qitian", "30tian"})
        if (auto* button = FindChildAs<CLCButton>(tabs, name))
            button->event.SetHandler(
                this, event_selector(vqClassMgrStudentLoginStaticsScene::onPeriodClicked), button);
    m_pCurrentTab = FindChildAs<CLCButton>(tabs, "jint");
    m_pCurrentTab->setUserData(AsUserData(0));
    if (auto* yesterday = FindChildAs<CLCButton>(tabs, "zuot"))
        yesterday->setUserData(AsUserData(1));
    vqClassMgrHelper::BindClick(root, "Button_back", this,
                                event_selector(vqClassMgrStudentLoginStaticsScene::onBackClicked), nullptr);
    vqClassMgrHelper::BindClick(root, "weid", this,
                                event_selector(vqClassMgrStudentLoginStaticsScene::onNeverSignedInClicked),
                                nullptr);
    vqClassMgrHelper::BindClick(root, "fenx", this,
                                event_selector(vqClassMgrStudentLoginStaticsScene::onShareClicked), nullptr);
    vqClassMgrHelper::BindClick(root, "daochu", this,
                                event_selector(vqClassMgrStudentLoginStaticsScene::onExportClicked), nullptr);
    // What belongs to one flavour alone starts hidden; the class flavour shows "fenx", the teacher
    // flavour shows "daochu" and "30tian".
    vqClassMgrHelper::SetChildVisible(root, "fenx", false);
    vqClassMgrHelper::SetChildVisible(root, "daochu", false);
    vqClassMgrHelper::SetChildVisible(tabs, "30tian", false);
    m_pList->event.SetHandler(this, event_selector(vqClassMgrStudentLoginStaticsScene::onListEvent), nullptr);
    return true;
}

// Call this before the first entry. The mode decides both which tabs appear and what the period
// numbers mean.
void vqClassMgrStudentLoginStaticsScene::setTeacherMode() {
    m_bTeacher = true;
    m_pManager->m_bClassMode = false;
}

// The class must be set before the first entry, when its id is copied to the manager. Retaining
// first keeps the record alive if the same one is set again.
void vqClassMgrStudentLoginStaticsScene::setClassRecord(CClassMgrClassInfo* classInfo) {
    CC_SAFE_RETAIN(classInfo);
    CC_SAFE_RELEASE(m_pClass);
    m_pClass = classInfo;
}

void vqClassMgrStudentLoginStaticsScene::onEnter() {
    // Coming back from the detail screen enters this one again; the early return then keeps the
    // period, the rows and the scroll position as they were left.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    resetList();
    // The flavour runs before the request because it gives the manager the class or school id the
    // summary is about.
    if (m_bTeacher)
        startTeacherFlavour();
    else
        startClassFlavour();
    requestSummary();
}

void vqClassMgrStudentLoginStaticsScene::startClassFlavour() {
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* tabs = root->FindByName("daoh");
    // In the class flavour the tabs count 0, 1 and 2, with 2 as the period of several days.
    FindChildAs<CLCButton>(tabs, "qitian")->setUserData(AsUserData(2));
    for (const char* name : {"jint", "zuot", "qitian"})
        vqClassMgrHelper::SetChildVisible(tabs, name, true);
    vqClassMgrHelper::SetChildVisible(root, "fenx", true);
    // Both empty rows carry a text for each flavour; this one hides "t1" and the teacher flavour
    // hides "t2".
    for (CLCBase* empty : m_pEmpty)
        vqClassMgrHelper::SetChildVisible(empty, "t1", false);
    vqClassMgrHelper::SetChildText(root, "wen", GetRscString("@class_mgr_famliy_login_sta", ""));
    m_pCurrentTab->SetSelected(true);
    m_pManager->m_nClassId = m_pClass ? m_pClass->m_nZoneId : 0;
}

void vqClassMgrStudentLoginStaticsScene::startTeacherFlavour() {
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* tabs = root->FindByName("daoh");
    auto* today = FindChildAs<CLCButton>(tabs, "jint");
    auto* week = FindChildAs<CLCButton>(tabs, "qitian");
    // The period numbers start again at 0 here, so the same "qitian" button means 2 for a class
    // and 0 for teachers. oneDay and periodStart therefore test the mode along with the number.
    week->setUserData(AsUserData(0));
    FindChildAs<CLCButton>(tabs, "30tian")->setUserData(AsUserData(1));
    vqClassMgrHelper::SetChildVisible(tabs, "jint", false);
    vqClassMgrHelper::SetChildVisible(tabs, "zuot", false);
    // The week button moves into the place of the hidden "jint" button. It must also become the
    // current tab, because initScreen made "jint" current and clicks are compared with
    // m_pCurrentTab.
    week->setPosition(today->getPosition());
    week->SetSelected(true);
    m_pCurrentTab = week;
    vqClassMgrHelper::SetChildVisible(tabs, "30tian", true);
    vqClassMgrHelper::SetChildVisible(root, "daochu", true);
    vqClassMgrHelper::SetChildText(root, "wen", GetRscString("@class_mgr_teacher_login_sta", ""));
    for (CLCBase* empty : m_pEmpty)
        vqClassMgrHelper::SetChildVisible(empty, "t2", false);
    m_pManager->m_nSchoolId = vqClassMgrRights::GetSchoolZoneId();
}

// Class periods 0 and 1 are single days; period 2 and both teacher periods are spans.
bool vqClassMgrStudentLoginStaticsScene::oneDay() const {
    return !m_bTeacher && m_nPeriod < 2;
}

// Gives the index of the first day, to go with periodEnd. Class period 1 runs from 1 to 1 and
// class period 2 from 6 to 0; teacher period 0 runs from 6 to 0 and teacher period 1 from 7 to 0.
int vqClassMgrStudentLoginStaticsScene::periodStart() const {
    if (oneDay())
        return m_nPeriod;
    return m_bTeacher && m_nPeriod == 1 ? kLastMonth : kLastWeek;
}

int vqClassMgrStudentLoginStaticsScene::periodEnd() const {
    return oneDay() ? m_nPeriod : 0;
}

// Each request carries a new number, which comes back with the reply. If request 3 is still open
// when a tab click sends request 4, onSummary drops the reply numbered 3.
void vqClassMgrStudentLoginStaticsScene::requestSummary() {
    const vqClassMgrCaller caller{this, classmgr_selector(vqClassMgrStudentLoginStaticsScene::onSummary),
                                  ++m_nSummaryAsked};
    if (oneDay())
        m_pManager->RequestDaySummary(m_dates.Text(m_nPeriod), caller);
    else
        m_pManager->RequestPeriodSummary(m_dates.Text(periodStart()), m_dates.Text(periodEnd()), caller);
}

// The kind picks the handler as well as the list, and the handlers form the chain: the signed-in
// reply asks for the other kind, whose reply fills the screen.
void vqClassMgrStudentLoginStaticsScene::requestList(int kind) {
    const vqClassMgrCaller caller{
        this,
        kind == kSignedIn ? classmgr_selector(vqClassMgrStudentLoginStaticsScene::onSignedInList)
                          : classmgr_selector(vqClassMgrStudentLoginStaticsScene::onNotSignedInList),
        0};
    if (oneDay())
        m_pManager->RequestDayList(kind, m_dates.Text(m_nPeriod), caller);
    else
        m_pManager->RequestPeriodList(kind, m_dates.Text(periodStart()), m_dates.Text(periodEnd()), caller);
}

void vqClassMgrStudentLoginStaticsScene::showFailure() {
    GetDialogServices().ShowMsgBox("@class_mgr_login_stat_fail", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                   nullptr, nullptr);
}

// Used on a failed summary and also on a change of period, where it keeps the old counts from
// standing under the new tab while the reply is awaited.
void vqClassMgrStudentLoginStaticsScene::showBlankSummary() {
    vqClassMgrHelper::SetChildText(m_pSummary, "t2", "");
    FindChildAs<CLCProgress>(m_pSummary, "jind")->SetPercent(0);
    vqClassMgrHelper::SetChildVisible(m_pSummary, "pao", false);
    vqClassMgrHelper::SetChildText(m_pSubTabs, "wei", "");
    vqClassMgrHelper::SetChildText(m_pSubTabs, "yi", "");
}

void vqClassMgrStudentLoginStaticsScene::onSummary(int status, int asked) {
    // The summary of a period left meanwhile would show its counts under the new period.
    if (asked != m_nSummaryAsked)
        return;
    if (status != vqClassMgrRecord::kStatusOk) {
        showBlankSummary();
        showFailure();
        return;
    }
    const int total = m_pManager->m_nTotal;
    // The cap keeps the share within 100%: 42 sign-ins out of 40 count as 40 here, while the
    // sub-tab labels below show the manager's own counts. A total of 0 gives a share of 0 instead
    // of a division by zero.
    const int signedIn = std::min(m_pManager->m_nLoggedIn, total);
    const double share = total > 0 ? static_cast<double>(signedIn) / total : 0;
    char percent[16] = {};
    std::snprintf(percent, sizeof percent, "%.0f%%", share * 100);
    vqClassMgrHelper::SetChildText(m_pSummary, "t2", percent);
    auto* bar = FindChildAs<CLCProgress>(m_pSummary, "jind");
    // The text is rounded but the bar is cut to a whole number, so 2 of 3 reads "67%" with the bar
    // at 66.
    bar->SetPercent(static_cast<int>(share * 100));
    CLCBase* marker = m_pSummary->FindByName("pao");
    // The marker is hidden when everyone has signed in, which includes the case of 0 out of 0.
    marker->setVisible(m_pManager->m_nLoggedIn != total);
    // The marker is placed along the bar by the share: a bar at x 50 and 200 wide with a share of
    // 0.75 puts it at x 200.
    marker->setPositionX(bar->getPositionX() + bar->getContentSize().width * static_cast<float>(share));
    vqClassMgrHelper::SetChildText(m_pSubTabs, "wei",
                                   Formatted("@class_mgr_not_login_num", m_pManager->m_nNotLoggedIn).c_str());
    vqClassMgrHelper::SetChildText(m_pSubTabs, "yi",
                                   Formatted("@class_mgr_login_num", m_pManager->m_nLoggedIn).c_str());
    requestList(kSignedIn);
}

// The second list is asked for only after the first has arrived. A failure ends the chain with
// m_bListsRead still unset, so neither the sub-tabs nor the export treat the lists as complete.
void vqClassMgrStudentLoginStaticsScene::onSignedInList(int status, int) {
    if (status != vqClassMgrRecord::kStatusOk) {
        showFailure();
        return;
    }
    requestList(kNotSignedIn);
    applySubTabColours();
}

void vqClassMgrStudentLoginStaticsScene::onNotSignedInList(int status, int) {
    if (status != vqClassMgrRecord::kStatusOk) {
        showFailure();
        return;
    }
    // Both lists are in now, so the list is rebuilt for whichever sub-tab is current; the user may
    // have switched while waiting. resetList comes first so that the summary and sub-tabs are not
    // added a second time.
    m_bListsRead = true;
    resetList();
    showFirstPage();
    m_pList->listView->ScrollToBeginning(false);
}

void vqClassMgrStudentLoginStaticsScene::applySubTabColours() {
    auto* notSignedIn = FindChildAs<CLCButton>(m_pSubTabs, "wei");
    auto* signedIn = FindChildAs<CLCButton>(m_pSubTabs, "yi");
    notSignedIn->SetTextColor(m_nSubTab == kSubTabNotSignedIn ? m_activeColour : m_inactiveColour);
    signedIn->SetTextColor(m_nSubTab == kSubTabSignedIn ? m_activeColour : m_inactiveColour);
}

// The list with only the summary and the sub-tabs in it.
void vqClassMgrStudentLoginStaticsScene::resetList() {
    // The removed cells live on through the references held in m_rows and the members, which is
    // why the same rows can be added again later.
    m_pList->listView->RemoveAllCells();
    m_pList->AddItem(m_pSummary, -1);
    m_pList->AddItem(m_pSubTabs, -1);
    m_nShown = 0;
}

// The current sub-tab's rows made so far, or its first page; its empty text when its list is empty.
void vqClassMgrStudentLoginStaticsScene::showFirstPage() {
    vqRecordList<CClassStudentLoginInfo>& list =
        m_nSubTab == kSubTabSignedIn ? m_pManager->m_list1 : m_pManager->m_list2;
    m_nTotal = static_cast<int>(list.size());
    std::vector<CLCBase*>& rows = m_rows[m_nSubTab];
    // Rows are made once per sub-tab and period. The flag, not the row count, records this, so an
    // empty list counts as made too.
    if (!m_bRowsMade[m_nSubTab]) {
        m_bRowsMade[m_nSubTab] = true;
        const int count = std::min(kPageSize, m_nTotal);
        for (int i = 0; i < count; ++i)
            rows.push_back(makeRow(list[static_cast<size_t>(i)], m_nSubTab));
    }
    // All rows made so far return, including pages appended earlier, so a sub-tab regains the
    // length it had when it was left.
    for (CLCBase* row : rows)
        m_pList->AddItem(row, -1);
    m_nShown = static_cast<int>(rows.size());
    if (m_nTotal == 0)
        showEmptyText(m_nSubTab);
    updatePaging();
    m_pList->Relayout(0);
}

// Adds the next page when the list asks for more. If kPageSize were 20, a list of 45 would show 20
// rows, then 40, then 45, after which the first test ends the call.
void vqClassMgrStudentLoginStaticsScene::appendPage() {
    if (m_nShown >= m_nTotal)
        return;
    vqRecordList<CClassStudentLoginInfo>& list =
        m_nSubTab == kSubTabSignedIn ? m_pManager->m_list1 : m_pManager->m_list2;
    const bool wasEmpty = m_nShown == 0;
    const int end = std::min(m_nShown + kPageSize, m_nTotal);
    // m_nTotal was recorded when the first page was shown, so the index is checked against the
    // list's present size as well.
    for (int i = m_nShown; i < end && static_cast<size_t>(i) < list.size(); ++i) {
        CLCBase* row = makeRow(list[static_cast<size_t>(i)], m_nSubTab);
        m_rows[m_nSubTab].push_back(row);
        m_pList->AddItem(row, -1);
    }
    m_nShown = static_cast<int>(m_rows[m_nSubTab].size());
    m_pList->Relayout(0);
    if (wasEmpty)
        m_pList->listView->ScrollToBeginning(false);
    updatePaging();
}

// The list offers a next page only while some records have no row yet; its kShowNext event is what
// leads to appendPage.
void vqClassMgrStudentLoginStaticsScene::updatePaging() {
    m_pList->listView->EnableShowNext(m_nShown < m_nTotal);
}

void vqClassMgrStudentLoginStaticsScene::showEmptyText(int subTab) {
    m_pList->AddItem(m_pEmpty[subTab], -1);
}

// The caller receives a row with a reference of its own and stores it in m_rows, to be released on
// a period change or in the destructor. Without that reference the row would die when resetList
// empties the list. The row also points at its record, so rows must go before the records do.
CLCBase* vqClassMgrStudentLoginStaticsScene::makeRow(CClassStudentLoginInfo* record, int subTab) {
    CLCBase* row = CLCBase::Clone(m_pMemberRow);
    row->retain();
    row->setUserData(record);
    vqClassMgrHelper::SetUserAvatar(row, "toux", record->m_nId, nullptr, nullptr);
    vqClassMgrHelper::SetChildTextString(vqClassMgrHelper::ShownText(record->m_strName), row, "xingm");
    // The second label depends on the list and the period: members who have not signed in have
    // none, a single day shows the time of the first sign-in, and a span shows the number of days.
    if (subTab != kSubTabSignedIn) {
        if (CLCBase* detail = row->FindByName("xingm_0"))
            detail->removeFromParent();
    } else if (oneDay()) {
        vqClassMgrHelper::SetChildTextString(TimeOfDay(record->m_strFirstLoginTime), row, "xingm_0");
    } else {
        vqClassMgrHelper::SetChildTextString(Formatted("@class_mgr_recent_login_days", record->m_nDays), row,
                                             "xingm_0");
    }
    return row;
}

bool vqClassMgrStudentLoginStaticsScene::onPeriodClicked(int id, void*, void*, void* userData) {
    auto* button = static_cast<CLCButton*>(userData);
    // A click on the current tab is ignored, so it neither reloads the data nor resets the
    // sub-tab.
    if (id != vqEvents::kClicked || !button || button == m_pCurrentTab)
        return true;
    // The rows give up their references first and the vectors are emptied at once, so no released
    // pointer stays behind. resetList then takes the rows out of the list, and only after that is
    // the manager cleared of the records they point at.
    for (std::vector<CLCBase*>& rows : m_rows) {
        for (CLCBase* row : rows)
            row->release();
        rows.clear();
    }
    m_bRowsMade[0] = m_bRowsMade[1] = false;
    m_bListsRead = false;
    m_nTotal = 0;
    resetList();
    m_pList->listView->EnableShowNext(false);
    m_pList->listView->ScrollToBeginning(false);
    m_pCurrentTab->SetSelected(false);
    button->SetSelected(true);
    m_pCurrentTab = button;
    // The number comes from the button's own user data, as the chosen flavour set it. It must be
    // stored before requestSummary, which works out its days from it.
    m_nPeriod = FromUserData(button->getUserData());
    m_nSubTab = kSubTabSignedIn;
    applySubTabColours();
    m_pManager->Clear();
    showBlankSummary();
    requestSummary();
    return true;
}

bool vqClassMgrStudentLoginStaticsScene::onSubTabClicked(int id, void*, void*, void* userData) {
    const int subTab = FromUserData(userData);
    if (id != vqEvents::kClicked || subTab == m_nSubTab)
        return true;
    m_nSubTab = subTab;
    applySubTabColours();
    resetList();
    // Until both lists have arrived, a switch changes just the colours and the chosen number;
    // onNotSignedInList later fills in the sub-tab chosen by then.
    if (m_bListsRead)
        showFirstPage();
    else
        m_pList->listView->EnableShowNext(false);
    return true;
}

bool vqClassMgrStudentLoginStaticsScene::onListEvent(int id, void*, void*, void*) {
    if (id == CListView::kShowNext) {
        appendPage();
        return true;
    }
    return false;
}

bool vqClassMgrStudentLoginStaticsScene::onNeverSignedInClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    vqClassMgrStudentLoginDetailScene* detail = vqClassMgrStudentLoginDetailScene::create();
    if (!detail)
        return true;
    // The list of those who never signed in is tied to day 0, whatever period is selected. The
    // detail screen shares this manager, so a list already fetched, by the export for instance, is
    // shown without another request.
    detail->setSource(kNeverSignedIn, m_dates.Text(0), m_pManager);
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(detail));
    return true;
}

bool vqClassMgrStudentLoginStaticsScene::onShareClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        GetDialogServices().ShowMsgBox(GetRscString("@hw_txt_share_note_alt", ""), nullptr, kShareNoteFlags,
                                       nullptr, nullptr);
    return true;
}

bool vqClassMgrStudentLoginStaticsScene::onExportClicked(int id, void*, void*, void*) {
    // A second click is ignored while an export is waiting for its list. The export also needs the
    // two lists of the current period, so it is refused until they have been read.
    if (id != vqEvents::kClicked || m_bExporting)
        return true;
    if (!m_bListsRead) {
        showFailure();
        return true;
    }
    requestExport();
    return true;
}

void vqClassMgrStudentLoginStaticsScene::requestExport() {
    // The flag is set ahead of the request, so a reply that arrives during the call still leaves
    // it cleared.
    m_bExporting = true;
    m_pManager->RequestDayList(
        kNeverSignedIn, m_dates.Text(0),
        {this, classmgr_selector(vqClassMgrStudentLoginStaticsScene::onExportList), 0});
}

// The title names the days the exported lists were asked for, not a second reading of the clock.
void vqClassMgrStudentLoginStaticsScene::onExportList(int status, int) {
    // Clearing the flag first lets the user try again after any outcome. m_bListsRead is tested a
    // second time because a period change during the wait resets it, and the first two lists would
    // then no longer belong together.
    m_bExporting = false;
    if (status != vqClassMgrRecord::kStatusOk || !m_bListsRead) {
        showFailure();
        return;
    }
    CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
    // The range ends at day 0, which matches the requests, as both teacher periods end there and
    // the export button is shown in that flavour alone.
    const vqSignInDay& start = m_dates.Day(periodStart());
    const vqSignInDay& end = m_dates.Day(0);
    std::string range;
    FormatRscString(&range, "@class_mgr_WeekRange", start.year, start.month, start.day, end.year, end.month,
                    end.day);
    // Without a school record the title simply begins with the range. The title also serves as the
    // basis of the file name.
    const std::string title = (school ? school->m_strZoneName : std::string()) + range +
                              GetRscString("@class_mgr_teacher_login_detail", "");
    const vqSignInExportTexts texts{
        GetRscString("@class_mgr_already_login", ""), GetRscString("@class_mgr_not_login", ""),
        GetRscString("@class_mgr_never_login", ""), GetRscString("@common_username", ""),
        GetRscString("@class_mgr_teacher_login_days", "")};
    const std::string text =
        vqSignInExportCsv::Build(title, texts, ExportRows(m_pManager->m_list1),
                                 ExportRows(m_pManager->m_list2), ExportRows(m_pManager->m_list3));
    std::string error;
    std::string path;
    const int saved = GetPlatformInterface().SaveDocumentAs(vqClassRosterCsv::FileName(title), text.data(),
                                                            static_cast<int>(text.size()), &error, &path);
    // A negative result is a failure and is reported with the platform's own text, or a general
    // one if that is empty; other results end without a message.
    if (saved < 0)
        GetDialogServices().ShowMsgBox(error.empty() ? "@error_unknown" : error.c_str(), nullptr,
                                       kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
}

bool vqClassMgrStudentLoginStaticsScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
