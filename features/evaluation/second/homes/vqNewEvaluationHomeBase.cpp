/*
 * Carries what two evaluation homes have in common: it loads the layout, ties three tabs to three
 * panels and turns the school's dates into month rows, while the derived classes supply the tab
 * names, the management entries, the first request and the month screen. One index links each tab
 * to its panel: 0 participation, 1 months, 2 management. init() builds the screen without the
 * school id; the first onEnter() loads the participation and the first showing of tab 1 the
 * months. Replies append copies of kept row templates, and Relayout() then refreshes the panel.
 */
#include "features/evaluation/second/homes/vqNewEvaluationHomeBase.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/common/vqNewEvaluationHelper.h"
#include "features/evaluation/second/common/vqNewEvaluationRows.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqSessionInfoServices.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <algorithm>
#include <set>

using namespace cocos2d;
using namespace vqNewEvaluationRows;

namespace {

// The order is binding: panel i belongs to tab i, and the tabs are the derived class's first name
// followed by kOtherTabs. The derived homes also use these positions as plain numbers, as in
// Relayout(0).
const char* const kPanelNames[] = {"nianji", "tongji", "guanlist"};
const char* const kOtherTabs[] = {"touji", "guanl"};
const ccColor3B kSelectedTab = {3, 156, 149};
const ccColor3B kOtherTab = {51, 51, 51};

// Undoes the cast made in SetUpTabs. The pointer is the tab number itself, so tab 2 travels as the
// pointer value 2 and must never be dereferenced.
int IndexOf(void* userData) {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData));
}

}  // namespace

vqNewEvaluationHomeBase::~vqNewEvaluationHomeBase() {
    // Both are null when init() stopped early, which the macro allows for. SetUpPanels adds no
    // retain for rowTemplate, so this release relies on TakeOut handing over a reference.
    CC_SAFE_RELEASE(rowTemplate);
    CC_SAFE_RELEASE(monthTemplate);
}

// Has to run after construction, because the tab names and BuildManagement are virtual and a base
// constructor could not reach the derived versions. False from a needed step makes create() drop
// the screen.
bool vqNewEvaluationHomeBase::init() {
    if (!CNewEvaluationBaseScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* top = Root()->FindByName("ding");
    if (!top)
        return false;
    SetText(top, "biant", vqNewEvaluationHelper::GetTitleText());
    Hide(top, "sous");
    BindPopSceneOnClick(top->FindByName("back"));
    // The button may be absent from the layout. It gets its handler only when at least one child
    // is bound; otherwise it is hidden.
    if (CLCBase* children = top->FindByName("haiz")) {
        const bool hasChildren = GetSessionInfoServices().GetBoundChildCount() > 0;
        children->setVisible(hasChildren);
        if (hasChildren)
            children->event.SetHandler(this, event_selector(vqNewEvaluationHomeBase::OnChildrenButton), nullptr);
    }
    // SetUpPanels must come before BuildManagement: it copies the row "g1" for the months, and the
    // teacher's home then removes that row.
    if (!SetUpTabs() || !SetUpPanels() || !BuildManagement(panels[2]))
        return false;
    // selectedTab is still -1, so this lays out the management panel and leaves it hidden.
    // SelectTab(0) then shows the first panel and colours the tabs.
    Relayout(2);
    SelectTab(0);
    return true;
}

bool vqNewEvaluationHomeBase::SetUpTabs() {
    // The bar of the other kind of home is taken out if present; only this home's own bar is
    // required.
    if (CLCBase* other = Root()->FindByName(OtherTabBar()))
        other->removeFromParent();
    CLCBase* bar = Root()->FindByName(OwnTabBar());
    if (!bar)
        return false;
    const char* names[] = {FirstTabName(), kOtherTabs[0], kOtherTabs[1]};
    for (int i = 0; i < 3; ++i) {
        tabs[i] = FindChildAs<CLCButton>(bar, names[i]);
        if (!tabs[i])
            return false;
        tabs[i]->event.SetHandler(this, event_selector(vqNewEvaluationHomeBase::OnTabButton),
                                  reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    }
    return true;
}

bool vqNewEvaluationHomeBase::SetUpPanels() {
    for (int i = 0; i < 3; ++i) {
        panels[i] = FindChildAs<CLCListView>(Root(), kPanelNames[i]);
        if (!panels[i])
            return false;
    }
    CLCBase* row = panels[0]->FindRow("lie");
    CLCBase* month = panels[1]->FindRow("tj");
    CLCBase* first = panels[2]->FindRow("g1");
    if (!row || !month || !first)
        return false;
    rowTemplate = CLCBase::TakeOut(row);
    // The statistics panel's own row is not used: months are rows of the management panel's look.
    month->removeFromParent();
    monthTemplate = CLCBase::Clone(first);
    // The destructor releases this template, so the clone needs a reference of its own. Without it
    // the clone could be gone before the months arrive.
    CC_SAFE_RETAIN(monthTemplate);
    return rowTemplate && monthTemplate;
}

void vqNewEvaluationHomeBase::onEnter() {
    // Asked before the base call, so that nothing done there can change the answer. Coming back
    // from a pushed screen loads nothing, since the reply handlers append rows and a second load
    // would double them.
    const bool first = IsFirstEnter();
    CNewEvaluationBaseScene::onEnter();
    if (first)
        LoadFirstPanel();
}

void vqNewEvaluationHomeBase::SelectTab(int index) {
    if (index < 0 || index > 2)
        return;
    selectedTab = index;
    for (int i = 0; i < 3; ++i) {
        // A button of a hidden panel would still take the taps at its place.
        ShowPanel(panels[i], i == index);
        tabs[i]->SetTextColor(i == index ? kSelectedTab : kOtherTab);
    }
    if (index == 1 && !monthsLoaded) {
        // Set first, so that a failed load is not repeated.
        monthsLoaded = true;
        RequestSchoolDates();
    }
}

bool vqNewEvaluationHomeBase::OnTabButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const int index = IndexOf(userData);
    // A tap on the tab already shown counts as handled but changes nothing.
    if (index != selectedTab)
        SelectTab(index);
    return true;
}

bool vqNewEvaluationHomeBase::OnChildrenButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    const vqNewEvaluationScreens& screens = vqNewEvaluationScreens::Get();
    Open(screens.itemList ? screens.itemList(2, 11, schoolId, {}) : nullptr);
    return true;
}

bool vqNewEvaluationHomeBase::CheckSchool() const {
    // The message appears only for an id of 0 or below, and its return value then becomes the
    // result.
    return schoolId > 0 || vqNewEvaluationHelper::ShowInvalidSchool();
}

bool vqNewEvaluationHomeBase::Get(const std::string& path, SEL_HttpResponse handler) {
    CVQHttpClient* client = vqApp::GetApiClient();
    // Checked from left to right, so an unknown school is reported before a client is needed. The
    // waiting sign is shown only once the request has started, since otherwise no reply would
    // follow.
    if (!CheckSchool() || !client || !client->Request(path.c_str(), this, handler, nullptr))
        return false;
    ShowWaiting();
    return true;
}

void vqNewEvaluationHomeBase::RequestSchoolDates() {
    Get("/evaluation2/Config/GetSchoolDates?schoolid=" + std::to_string(schoolId),
        httpresponse_selector(vqNewEvaluationHomeBase::OnSchoolDatesReply));
}

void vqNewEvaluationHomeBase::OnSchoolDatesReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* dates = data ? data->getArray("date") : nullptr;
    if (!dates)
        return;
    // The set drops duplicates and sorts upwards, and the rows are made from its end: codes 5, 9,
    // 5 give a row for 9 and then one for 5. The limit counts distinct codes.
    std::set<int> codes;
    for (vqJsonNode* node : *dates) {
        if (vqJson* element = ObjectOf(node); element && codes.size() < kMaxRows)
            codes.insert(element->getInt("appraise_date", 0));
    }
    // Newest month first.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
        CLCBase* row = CLCBase::Clone(monthTemplate);
        if (!row)
            continue;
        row->setVisible(true);
        row->setTag(*code);
        SetText(row, "t1", MonthTitle(*code));
        // Puts the code on the inner area too, as that is the node registered for taps and
        // OnDateTapped reads the tag of the node it gets.
        BindEntry(row, touchnode_selector(vqNewEvaluationHomeBase::OnDateTapped), *code);
        panels[1]->AddItem(row, -1);
    }
    Relayout(1);
}

void vqNewEvaluationHomeBase::OnDateTapped(CCNode* node, int phase) {
    if (phase == 2 && node && CheckSchool())
        OpenMonth(node->getTag());
}

CLCBase* vqNewEvaluationHomeBase::AddParticipationRow(int shown, int part, int total, bool tappable,
                                                      SEL_TouchNodeHandler handler, int value) {
    // Filling a clone leaves the template unchanged for the next row. Null means that no row was
    // added, while a row lacking "beij" is still added but takes no tap.
    CLCBase* row = CLCBase::Clone(rowTemplate);
    if (!row)
        return nullptr;
    row->setVisible(true);
    if (CLCBase* area = row->FindByName("beij")) {
        area->setTag(value);
        if (tappable) {
            area->setTouchEnabled(true);
            area->AddTouchNode(area, this, handler, false);
        }
    }
    SetText(row, "shu", std::to_string(shown));
    ShowJoinBar(row, part, total);
    panels[0]->AddItem(row, -1);
    return row;
}

void vqNewEvaluationHomeBase::BindEntry(CLCBase* entry, SEL_TouchNodeHandler handler, int tag) {
    CLCBase* area = entry ? entry->FindByName("dit") : nullptr;
    if (!area)
        return;
    area->setTag(tag);
    area->setTouchEnabled(true);
    area->AddTouchNode(area, this, handler, false);
}

// Call it after adding rows to a panel. The index is not checked and must be 0 to 2, and the list
// goes back to its top.
void vqNewEvaluationHomeBase::Relayout(int index) {
    panels[index]->listView->Reload();
    panels[index]->listView->ScrollToBeginning(false);
    // Rows that came while another tab is shown stay out of the taps.
    ShowPanel(panels[index], index == selectedTab);
}

std::vector<CLCBase*> vqNewEvaluationHomeBase::RowsOf(int index) const {
    std::vector<CLCBase*> rows;
    // An index out of range gives a null panel and so an empty result. Cells that are not CLCBase
    // are left out, so a position in the result can differ from the cell number.
    CLCListView* panel = GetPanel(index);
    for (int i = 0; panel && i < panel->listView->GetCellCount(); ++i)
        if (auto* row = dynamic_cast<CLCBase*>(panel->listView->GetNodeAt(i)))
            rows.push_back(row);
    return rows;
}

void vqNewEvaluationHomeBase::Open(CCScene* scene) {
    vqNewEvaluationScreens::PushOrTell(scene);
}
