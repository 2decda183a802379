/*
 * Shows a class's level and two tabs of contribution records in one list. sceneFor creates the
 * page and sets its levels; the first onEnter then fills the header and requests the starting tab.
 * requestTab gives each load a new number, which its replies carry back, and a reply whose number
 * is no longer current is ignored. The rows of a reply go into m_rows, and showRows clones the row
 * templates from them step by step as the list asks for more.
 */
#include "features/classmoments/contribution/vqClassMomentsContributionScene.h"

#include "app/public/vqAppSettings.h"
#include "app/public/vqShellApp.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmoments/contribution/vqClassMomentsPersonScene.h"
#include "features/classmoments/vqClassRoomInfo.h"
#include "features/media/public/vqUserRuleScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <climits>
#include <cstdint>

using namespace cocos2d;

namespace {

// The order fixes the indices of m_panels: 0 is read as the level header and 2 as the holder of
// the tab buttons. onEnter adds the panels to the list in this order.
constexpr const char* kPanels[] = {"Panel_8", "Panel_122", "Panel_5_"};
// Indexed by tab number, as is kTabStatistics, so both must keep the same order.
constexpr const char* kTabNames[] = {"CheckBox_contribution_new", "CheckBox_detail_new"};
constexpr const char* kTabStatistics[] = {"@class_contribution_002", "@class_contribution_003"};
constexpr ccColor3B kSelectedCaption{254, 101, 83};
constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};

// A difference shown through a "%d" text: beyond the int range it shows the nearest end.
int Clamped(int64_t value) {
    // Clamped in 64 bits before the cast: 3000000000 gives 2147483647 instead of a wrapped value.
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

CCScene* vqClassMomentsContributionScene::sceneFor(const vqClassRoomInfo& record) {
    vqClassMomentsContributionScene* page = create();
    if (page == nullptr)
        return nullptr;
    // The levels must be in place before the scene runs, since the first onEnter draws them.
    page->setLevels(record);
    return SceneHolding(page);
}

vqClassMomentsContributionScene::~vqClassMomentsContributionScene() {
    // Comes first, because a reply calls back into this page and must not find it half destroyed.
    GetApiServerServices().CancelRequestsOf(this);
    // Balances the references that init got from TakeOut. CC_SAFE_RELEASE passes over null, so a
    // template that init did not find is no problem here.
    for (CLCBase* panel : m_panels)
        CC_SAFE_RELEASE(panel);
    CC_SAFE_RELEASE(m_pRecentRow);
    CC_SAFE_RELEASE(m_pTotalsRow);
    CC_SAFE_RELEASE(m_pMemberRow);
}

bool vqClassMomentsContributionScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* list = dynamic_cast<CLCListView*>(FindControl("ListView_179"));
    if (list == nullptr || list->listView == nullptr)
        return false;
    m_pList = list->listView;
    list->event.SetHandler(this, event_selector(vqClassMomentsContributionScene::OnListEvent), nullptr);
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return"))) {
        back->SetText("");
        back->event.SetHandler(this, event_selector(vqClassMomentsContributionScene::OnBack), nullptr);
    }
    if (auto* rule = CLCBase::AsControl(FindControl("Button_rule")))
        rule->event.SetHandler(this, event_selector(vqClassMomentsContributionScene::OnRule), nullptr);
    // The panels leave the layout here and go back into the list in onEnter. This has to precede
    // the tab loop, which looks for its buttons inside m_panels[2].
    for (size_t i = 0; i < std::size(kPanels); ++i)
        m_panels[i] = CLCBase::TakeOut(list->FindByName(kPanels[i]));
    CLCBase* recent = CLCBase::AsControl(FindControl("ListView_contribution_nve"));
    CLCBase* ranking = CLCBase::AsControl(FindControl("ListView_contribution_detail"));
    // The three templates are kept aside and cloned for each row; the final return refuses the
    // page when one is missing.
    m_pRecentRow = CLCBase::TakeOut(recent ? recent->FindByName("Button_jia") : nullptr);
    m_pTotalsRow = CLCBase::TakeOut(ranking ? ranking->FindByName("Button_details") : nullptr);
    m_pMemberRow = CLCBase::TakeOut(ranking ? ranking->FindByName("Button_gongxian") : nullptr);
    for (int tab = 0; tab < 2; ++tab) {
        m_tabs[tab] =
            dynamic_cast<CLCCheckButton*>(m_panels[2] ? m_panels[2]->FindByName(kTabNames[tab]) : nullptr);
        if (m_tabs[tab] == nullptr)
            return false;
        m_tabs[tab]->manualCheck = true;
        // The tab number travels in the user data pointer itself, and OnTab casts it back; nothing
        // is allocated.
        m_tabs[tab]->event.SetHandler(this, event_selector(vqClassMomentsContributionScene::OnTab),
                                      reinterpret_cast<void*>(static_cast<intptr_t>(tab)));
        markTab(tab, tab == kRecent);
    }
    // The two tab lists only hold the row templates: the rows go into the page's own list.
    for (CLCBase* holder : {recent, ranking})
        if (holder)
            holder->setVisible(false);
    // Stays hidden until onRowsReply has rows to show.
    list->setVisible(false);
    return m_panels[0] && m_panels[1] && m_panels[2] && m_pRecentRow && m_pTotalsRow && m_pMemberRow;
}

vqClassMomentsContributionScene::Level vqClassMomentsContributionScene::LevelOf(
    const vqClassLevelInfo& info) {
    return {info.level, info.threshold, info.name, info.badgePicture};
}

void vqClassMomentsContributionScene::setLevels(const vqClassRoomInfo& record) {
    m_levels[0] = LevelOf(record.previousLevel);
    m_levels[1] = LevelOf(record.currentLevel);
    m_levels[2] = LevelOf(record.nextLevel);
    m_nTotalValue = record.totalValue;
    m_nClassId = record.classId;
    m_nTotalAdded = record.totalAdded;
    m_nAddedYesterday = record.addedYesterday;
    m_nSchoolId = record.schoolId;
}

void vqClassMomentsContributionScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // A later entry, such as the return from a member's page, keeps the panels and rows as they
    // are; adding the panels again would repeat them.
    if (!first)
        return;
    showLevels();
    for (CLCBase* panel : m_panels) {
        panel->setVisible(true);
        m_pList->AddNode(panel);
    }
    requestTab();
}

void vqClassMomentsContributionScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

int vqClassMomentsContributionScene::ProgressPercent(int64_t total, int64_t current, int64_t next) {
    // At the top level the next threshold is not above the current one: full once it is reached.
    if (next <= current)
        return total >= current ? 100 : 0;
    // With current 100, next 300 and total 150 this gives 25. A total below current gives 0, one
    // above next gives 100, and a fraction is dropped, so 99.5 shows as 99.
    const double percent = static_cast<double>(total - current) * 100.0 / static_cast<double>(next - current);
    return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

void vqClassMomentsContributionScene::showLevels() {
    CLCBase* header = m_panels[0];
    const Level& current = m_levels[1];
    const Level& next = m_levels[2];
    if (auto* bar = FindChildAs<CLCProgress>(header, "ProgressBar_jindu"))
        bar->SetPercent(ProgressPercent(m_nTotalValue, current.threshold, next.threshold));
    // Turned by 90 or 270 degrees the badges run the other way.
    const bool turned = vqApp::IsLandscape();
    showBadge(turned ? "Image_rank03" : "Image_rank02", current);
    // A neighbour with the same level number as the current one is no separate level, so its badge
    // keeps what the layout gave it.
    if (next.level != current.level)
        showBadge(turned ? "Image_rank02" : "Image_rank03", next);
    if (m_levels[0].level != current.level)
        showBadge("Image_rank01", m_levels[0]);
    std::string progress;
    // Both differences are taken in 64 bits, so distant values cannot overflow before Clamped
    // narrows them. Total 150 with thresholds 100 and 300 reads "50/200" in the default form.
    FormatRscString(&progress, GetRscString("@classspace_ex_text", "%d/%d"),
                    Clamped(int64_t{m_nTotalValue} - current.threshold),
                    Clamped(int64_t{next.threshold} - current.threshold));
    vqContributionRows::SetLabel(header, "Label_120", progress);
}

void vqClassMomentsContributionScene::showBadge(const char* widget, const Level& level) {
    CLCBase* badge = m_panels[0]->FindByName(widget);
    if (badge == nullptr)
        return;
    // Without a picture of its own the badge keeps the layout's.
    if (auto* picture = FindChildAs<CLCImage>(badge, "Image_140"); picture && !level.badge.empty())
        picture->SetImageURL(level.badge.c_str());
    std::string name;
    FormatRscString(&name, GetRscString("@classspace_lvl_name", "%s %d"), level.name.c_str(), level.level);
    vqContributionRows::SetLabel(badge, "Label_111", name);
}

void vqClassMomentsContributionScene::markTab(int tab, bool selected) {
    m_tabs[tab]->SetChecked(selected);
    // Each tab carries two captions: "Label_r" shows while it is selected and "Label_b" otherwise,
    // so exactly one is visible when both exist.
    if (auto* red = FindChildAs<CLCText>(m_tabs[tab], "Label_r")) {
        red->SetTextColor(kSelectedCaption);
        red->setVisible(selected);
    }
    if (CLCBase* plain = m_tabs[tab]->FindByName("Label_b"))
        plain->setVisible(!selected);
}

void vqClassMomentsContributionScene::selectTab(int tab) {
    // The number indexes kTabStatistics and m_tabs, so another value must stop here.
    if (tab != kRecent && tab != kRanking)
        return;
    report(kTabStatistics[tab]);
    // Done before the check for the current tab, so a repeated click leaves that tab checked.
    markTab(tab, true);
    if (tab == m_nTab)
        return;
    // m_nTab still names the old tab here, so its mark must go before the number changes.
    markTab(m_nTab, false);
    m_nTab = tab;
    // The other tab's rows go; a reply of its load is dropped when it comes.
    for (CLCBase* row : m_shown)
        m_pList->RemoveNode(row);
    // No pointer to a removed row may stay, or showRows would remove it a second time.
    m_shown.clear();
    m_rows.clear();
    m_nShown = 0;
    m_nTotalRows = 0;
    // With m_rows empty there is nothing to page through, so the list must not ask for more until
    // the new rows are in.
    m_pList->EnableShowNext(false);
    m_pList->Relayout(0);
    requestTab();
}

bool vqClassMomentsContributionScene::send(const char* method, vqJson* params, SEL_HttpResponse callback) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    // The current load number goes along as user data, for isCurrentLoad to compare when the reply
    // comes.
    if (client == nullptr || !client->CallRpc(vqContributionRows::kSpacePath, method, params, this, callback,
                                              reinterpret_cast<void*>(static_cast<intptr_t>(m_nLoad))))
        return false;
    // Reached after the client has accepted the call, so a refused request leaves neither a
    // waiting box nor a pending reply. Both reply handlers hide the box before they test the load
    // number, so a stale reply still takes down the box its request put up.
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
    ++m_nPending;
    return true;
}

void vqClassMomentsContributionScene::requestTab() {
    // The new number makes replies of earlier loads stale. They return before touching m_nPending,
    // which is why the count can restart at 0.
    ++m_nLoad;
    m_nPending = 0;
    if (m_nTab == kRecent) {
        vqJson params;
        params.setInt("v1", m_nClassId);
        params.setInt("v2", 0);
        params.setInt("v3", 100);
        params.setStdString("v4", m_strTimeCursor);
        send("get_member_action_list_by_time", &params,
             httpresponse_selector(vqClassMomentsContributionScene::onRowsReply));
        return;
    }
    // The ranking needs two replies. When both succeed, the later one brings m_nPending to 0 and
    // shows the rows, in whichever order they arrive.
    vqJson totals;
    totals.setInt("v1", m_nClassId);
    totals.setInt("v2", m_nSchoolId);
    send("get_class_room_add_value", &totals,
         httpresponse_selector(vqClassMomentsContributionScene::onTotalsReply));
    vqJson members;
    members.setInt("v1", m_nClassId);
    members.setInt("v2", 1);
    members.setInt("v3", 1000);
    send("get_member_contribution", &members,
         httpresponse_selector(vqClassMomentsContributionScene::onRowsReply));
}

bool vqClassMomentsContributionScene::isCurrentLoad(void* userData) const {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData)) == m_nLoad;
}

void vqClassMomentsContributionScene::onTotalsReply(int status, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    if (!isCurrentLoad(userData))
        return;
    // A failed reply counts down as well, so missing totals do not hold back the ranking.
    m_nPending = std::max(0, m_nPending - 1);
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
    if (vqJson* v = reply ? reply->getObject("v", false) : nullptr) {
        // The old value serves as the default, so a member the reply lacks keeps the figure
        // already held, at first that of the class record.
        m_nTotalAdded = v->getInt("all_add_value", m_nTotalAdded);
        m_nAddedYesterday = v->getInt("last_day_add_value", m_nAddedYesterday);
    }
    // The ranking came first: it shows now, the totals row at least.
    if (m_nPending == 0)
        showRows(true);
}

void vqClassMomentsContributionScene::onRowsReply(int status, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    if (!isCurrentLoad(userData))
        return;
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
    if (reply == nullptr)
        return;
    m_nPending = std::max(0, m_nPending - 1);
    if (CLCBase* list = CLCBase::AsControl(FindControl("ListView_179")))
        list->setVisible(true);
    vqJson* v = reply->getObject("v", false);
    // The load number has just matched, so the reply belongs to the tab now selected and m_nTab
    // can choose the parser.
    m_rows = m_nTab == kRanking ? vqContributionRows::ParseMembers(v, &m_nTotalRows)
                                : vqContributionRows::ParseActions(v, &m_nTotalRows);
    // The number of rows actually read replaces the total the parser reported, so paging ends with
    // the last row at hand.
    m_nTotalRows = static_cast<int>(m_rows.size());
    if (m_nPending == 0)
        showRows(true);
}

void vqClassMomentsContributionScene::showRows(bool reset) {
    // Switched off while the list changes; the end of this method turns it on again if records
    // remain.
    m_pList->EnableShowNext(false);
    if (reset) {
        for (CLCBase* row : m_shown)
            m_pList->RemoveNode(row);
        m_shown.clear();
        m_nShown = 0;
    }
    // The totals row leads the ranking and is added with the first step alone. It joins m_shown,
    // so a reset removes it, but m_nShown does not count it, as that number indexes m_rows.
    if (m_nTab == kRanking && m_nShown == 0)
        addTotalsRow();
    // The last step may be short: 45 records in steps of 20 would end at 20, 40 and 45.
    const size_t end = std::min(m_rows.size(), m_nShown + vqContributionRows::kStep);
    // Counts records rather than widgets, so a record whose row could not be cloned is passed over
    // and not tried again.
    for (; m_nShown < end; ++m_nShown) {
        if (m_nTab == kRanking)
            addMemberRow(m_rows[m_nShown]);
        else
            addRecentRow(m_rows[m_nShown]);
    }
    m_pList->Relayout(0);
    m_pList->EnableShowNext(m_nShown < static_cast<size_t>(m_nTotalRows));
    // A fresh load starts at the top; a further step leaves the reader's place alone.
    if (reset)
        m_pList->ScrollToBeginning(false);
}

void vqClassMomentsContributionScene::addTotalsRow() {
    CLCBase* row = CLCBase::Clone(m_pTotalsRow);
    if (row == nullptr)
        return;
    row->setVisible(true);
    vqContributionRows::SetLabel(row, "Label_figure", std::to_string(m_nTotalAdded));
    vqContributionRows::SetLabel(row, "Label_figure_1", std::to_string(m_nAddedYesterday));
    // Null user data reads back as user id 0 in OnRow, so a click here opens the details page with
    // id 0.
    row->event.SetHandler(this, event_selector(vqClassMomentsContributionScene::OnRow), nullptr);
    m_pList->AddNode(row);
    m_shown.push_back(row);
}

void vqClassMomentsContributionScene::addMemberRow(const vqContributionRecord& record) {
    CLCBase* row = vqContributionRows::CloneForUser(m_pMemberRow, record.userId);
    if (row == nullptr)
        return;
    vqContributionRows::SetLabel(row, "Label_figure", std::to_string(record.totalContribution));
    vqContributionRows::SetLabel(row, "Label_figure_1", std::to_string(record.todayContribution));
    // The user id is stored in the pointer value, which OnRow turns back into an int.
    row->event.SetHandler(this, event_selector(vqClassMomentsContributionScene::OnRow),
                          reinterpret_cast<void*>(static_cast<intptr_t>(record.userId)));
    m_pList->AddNode(row);
    m_shown.push_back(row);
}

void vqClassMomentsContributionScene::addRecentRow(const vqContributionRecord& record) {
    CLCBase* row = vqContributionRows::CloneForUser(m_pRecentRow, record.userId);
    if (row == nullptr)
        return;
    vqContributionRows::SetLabel(row, "Label_35", record.reason, true);
    vqContributionRows::SetLabel(row, "Label_time", record.time, true);
    // Zero counts as a gain: 0 and 5 go to "Label_125", -5 goes to "Label_126", and the label not
    // used is hidden.
    const bool gained = record.addedValue >= 0;
    vqContributionRows::SetLabel(row, gained ? "Label_125" : "Label_126",
                                 vqContributionRows::SignedValue(record.addedValue));
    if (CLCBase* other = row->FindByName(gained ? "Label_126" : "Label_125"))
        other->setVisible(false);
    m_pList->AddNode(row);
    m_shown.push_back(row);
}

std::vector<CLCBase*> vqClassMomentsContributionScene::shownRows() const {
    return m_shown;
}

void vqClassMomentsContributionScene::onMemberRowClicked(int userId) {
    vqClassMomentsPersonScene* details = vqClassMomentsPersonScene::create();
    if (details == nullptr)
        return;
    // Set before the push, so the page has its class and member when it is entered.
    details->setMember(m_nClassId, userId);
    CCDirector::sharedDirector()->pushScene(SceneHolding(details));
}

void vqClassMomentsContributionScene::onRuleClicked() {
    report("@class_contribution_001");
    // Without a rules scene the click is still reported and this page stays on top.
    if (CCScene* scene = vqUserRuleScene::SceneOfKind(kRulesKind))
        CCDirector::sharedDirector()->pushScene(scene);
}

void vqClassMomentsContributionScene::report(const char* key) {
    if (vqShellApp* shell = vqApp::GetShellApp())
        shell->ReportButtonClick(kPageId, GetRscString(key));
}

bool vqClassMomentsContributionScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        keyBackClicked();
    return true;
}

bool vqClassMomentsContributionScene::OnRule(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        onRuleClicked();
    return true;
}

bool vqClassMomentsContributionScene::OnTab(int id, void*, void*, void* userData) {
    if (id == CLCCheckButton::kEventClicked)
        selectTab(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

bool vqClassMomentsContributionScene::OnRow(int id, void*, void*, void* userData) {
    if (id == CLCButton::kEventClicked)
        onMemberRowClicked(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

bool vqClassMomentsContributionScene::OnListEvent(int id, void*, void*, void*) {
    if (id != CListView::kShowNext)
        return false;
    // Without a reset the rows already shown stay, and the next step follows them.
    showRows(false);
    return true;
}
