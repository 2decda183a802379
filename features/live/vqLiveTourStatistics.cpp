/*
 * Shows a table of lesson counts per zone for a supervising visitor and lets him drill down. The
 * screen finds its zone, waits for the area data if needed, asks the server for the summary and
 * shows the rows page by page. Tapping a name opens the same screen one level down, and tapping a
 * count opens the home with those lessons. The zone type decides whether there is a name column,
 * so the table is rebuilt when the type or the rows change.
 */
#include "features/live/vqLiveTourStatistics.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveHomeScene.h"
#include "features/live/vqLiveJsonReads.h"
#include "features/live/vqLiveVisitFlags.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/content/CTableCellInfo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr ccColor3B kTitleColour = {33, 33, 33};
constexpr ccColor3B kHeaderColour = {166, 166, 166};
constexpr ccColor3B kLinkColour = {64, 64, 255};
// In design units: the standard font size grows with the window.
constexpr float kFontSize = 35;
// Bounds the rows taken from one reply; entries beyond it are ignored.
constexpr size_t kMaxRows = 10000;

// Gives an empty name while the session does not have the area yet, which is why waitForArea()
// sets the title again.
std::string ZoneName(int32_t type, int32_t id) {
    if (type == vqLiveTourStatistics::kOrganisation)
        return GetNameServices().GetDisplayName(id, true, true, nullptr);
    CAreaInfo* area = GetSessionDataServices().GetArea(id);
    return area ? area->m_strName : std::string();
}

// Null means the table has no name column. Drawing and tapping must both ask this function, since
// the count columns then move one to the left.
const char* FirstColumnTitle(int32_t type) {
    switch (type) {
        case 1:
            return "@common_city";
        case 2:
            return "@common_county";
        case 3:
        case vqLiveTourStatistics::kOrganisation:
            return "@common_school";
        default:
            return nullptr;
    }
}

// The preset state of the lessons behind a count column: not started, on air, ended, or all.
int PresetStateOfColumn(int column) {
    // Columns are numbered as if the name column were there: column 2 gives state 2, while column
    // 4, the total, gives -1 for no filter.
    return column >= 1 && column <= 3 ? column : -1;
}

}  // namespace

// The hub must not be null, which scene() checks. It is retained here and released in the
// destructor, so it outlives this screen's use of it. An area type and id of 0 mean that the
// visitor's own zone is to be looked up in init().
vqLiveTourStatistics::vqLiveTourStatistics(vqLiveData* hub, int mode, int startTab, int areaType, int areaId)
    : m_nAreaId(areaId),
      m_nAreaType(areaType),
      m_pHub(hub),
      m_nMode(mode),
      m_nStartTab(startTab),
      m_bUnscoped(areaType == 0 && areaId == 0) {
    m_pHub->retain();
}

vqLiveTourStatistics::~vqLiveTourStatistics() {
    m_pHub->release();
}

CCScene* vqLiveTourStatistics::scene(vqLiveData* hub, int mode, int startTab, int areaType, int areaId) {
    if (!hub)
        return nullptr;
    auto* screen = new vqLiveTourStatistics(hub, mode, startTab, areaType, areaId);
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    CCScene* scene = CCScene::create();
    scene->addChild(screen);
    scene->setUserObject(screen);
    return scene;
}

bool vqLiveTourStatistics::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pTitle = dynamic_cast<CLCText*>(FindControl("Button_top_z"));
    if (m_bUnscoped) {
        // The sign tells the kind of zone: -42 becomes organisation 42, while 42 becomes area 42
        // with type 0, to be filled in from its record.
        const int32_t zone = vqLiveData::findPatrolZone();
        m_nAreaType = zone < 0 ? kOrganisation : 0;
        m_nAreaId = zone < 0 ? -zone : zone;
        // A failure is no error here, as onEnter() tries again and then polls.
        resolveAreaType();
    }
    showTitle();
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqLiveTourStatistics::onReturnClicked), nullptr);
    return true;
}

// The kind of an area zone is its record's; the session may still be reading the areas.
bool vqLiveTourStatistics::resolveAreaType() {
    // True also when there is nothing to look up, because the type is known or the id is no area.
    // False means only that the area's record is not there yet.
    if (m_nAreaType != 0 || m_nAreaId <= 0)
        return true;
    CAreaInfo* area = GetSessionDataServices().GetArea(m_nAreaId);
    m_nAreaType = area ? area->m_nLevel : 0;
    return area != nullptr;
}

void vqLiveTourStatistics::showTitle() {
    if (!m_pTitle)
        return;
    std::string title;
    FormatRscString(&title, "@livevideo_tour_title", ZoneName(m_nAreaType, m_nAreaId).c_str());
    m_pTitle->SetText(title.c_str());
}

void vqLiveTourStatistics::onEnter() {
    // cocos2d-x calls onEnter() again when a pushed scene is popped, so the layout is stripped and
    // the data requested only the first time.
    if (m_bFirstEntry) {
        m_bFirstEntry = false;
        prepareLayout();
        buildTable();
        if (resolveAreaType())
            requestSummary();
        else
            schedule(schedule_selector(vqLiveTourStatistics::waitForArea), kAreaWaitSeconds);
    }
    // Called last, so that the table added above enters together with the other children and a
    // timer scheduled above starts running.
    CEasyScene::onEnter();
}

void vqLiveTourStatistics::waitForArea(float) {
    // The counter moves only when the lookup fails. After kAreaWaits failed tries the screen goes
    // on with type 0, so the wait is bounded.
    if (!resolveAreaType() && ++m_nAreaWaits < kAreaWaits)
        return;
    unschedule(schedule_selector(vqLiveTourStatistics::waitForArea));
    // The title and the first column both depend on the type just found, so both are made again
    // before the request.
    showTitle();
    buildTable();
    requestSummary();
}

void vqLiveTourStatistics::requestSummary() {
    vqJson params;
    params.setInt("v1", m_nAreaType);
    params.setInt("v2", m_nAreaId);
    m_pHub->postRequest("patrol_summery", &params, this,
                        httpresponse_selector(vqLiveTourStatistics::onSummaryReply), nullptr, false);
}

// The home layout without the home's own parts; its list holds the table.
void vqLiveTourStatistics::prepareLayout() {
    for (const char* name : {"Panel_5_", "Panel_139", "Button_nenlive", "Button_my", "Button_supervise",
                             "Panel_zhuangtai", "Panel__state", "Panel_95", "Button_audit"})
        if (CCNode* node = FindControl(name))
            node->removeFromParent();
    CCNode* top = FindControl("top_menu");
    m_pListView = dynamic_cast<CLCListView*>(FindControl("ListView_5"));
    if (!top || !m_pListView || !m_pListView->listView)
        return;
    for (const char* name : {"Panel_24", "Panel_21"})
        if (CLCBase* card = m_pListView->FindByName(name))
            card->removeFromParent();
    CCNode* root = FindControl(nullptr);
    // The list takes the whole height below the top bar, now that the panels between them are
    // gone.
    const CCSize size(m_pListView->getContentSize().width,
                      root->getContentSize().height - top->getContentSize().height);
    m_pListView->setContentSize(size);
    m_pListView->SetViewSize(size);
    m_pListView->listView->RemoveAllCells();
}

void vqLiveTourStatistics::buildTable() {
    if (!m_pListView || !m_pListView->listView)
        return;
    // The old table leaves the list before m_pTable is overwritten, as its columns may no longer
    // fit the zone type.
    if (m_pTable)
        m_pListView->listView->RemoveNode(m_pTable);
    m_pTable = CLCTable::create();
    m_pTable->headerTextColour = kHeaderColour;
    if (const char* first = FirstColumnTitle(m_nAreaType))
        m_pTable->AddColumn(first, 50, kTitleColour);
    // This order is shared with counts in showPage() and with PresetStateOfColumn(); a change must
    // be made in all three.
    for (const char* title :
         {"@labeltxt_live_pre", "@labeltxt_live_playing", "@labeltxt_live_end", "@labeltxt_live_all"})
        m_pTable->AddColumn(title, 50, kTitleColour);
    m_pTable->InitTable(kRowsPerPage, kFontSize * GetScreenStateServices().GetFontScale(),
                        m_pListView->getContentSize().width);
    m_pTable->event.SetHandler(this, event_selector(vqLiveTourStatistics::onTableEvent), nullptr);
    m_pTable->SetLayoutOrder(1, 0, 0);
    showPage(0);
    m_pListView->listView->AddNode(m_pTable, -1);
    m_pListView->Relayout(0);
}

void vqLiveTourStatistics::showPage(int page) {
    m_pTable->InitTable(kRowsPerPage, kFontSize * GetScreenStateServices().GetFontScale(),
                        m_pListView->getContentSize().width);
    // The table is told the number of all rows, although only the cells of the current page are
    // filled.
    m_pTable->rowCount = static_cast<int>(m_rows.size());
    m_pTable->currentPage = page;
    // Page 0 starts at row 0 and page 1 at row kRowsPerPage. Cells are numbered within the page,
    // so each page begins again at cell 0. A page past the end fills none.
    const size_t first = static_cast<size_t>(page) * kRowsPerPage;
    // Doubles as the index of the first count column: 1 after a name column, 0 without one.
    const int name = FirstColumnTitle(m_nAreaType) ? 1 : 0;
    for (size_t i = first; i < std::min(m_rows.size(), first + kRowsPerPage); ++i) {
        const PatrolRow& row = m_rows[i];
        const int cell = static_cast<int>(i - first);
        // An organisation is the last level, so its name does not get the link colour;
        // onTableEvent() ignores taps on it.
        if (name && row.areaType == kOrganisation)
            m_pTable->SetCellUserId(cell, 0, row.areaId, true, kTitleColour);
        else if (name)
            m_pTable->SetCellText(cell, 0, ZoneName(row.areaType, row.areaId).c_str(), kLinkColour);
        const int32_t counts[] = {row.notStarted, row.playing, row.ended, row.total};
        for (int c = 0; c < 4; ++c)
            if (CTableCellInfo* info = m_pTable->GetCell(cell, name + c))
                info->SetInteger(counts[c], kLinkColour);
    }
    m_pTable->Build();
}

// A failed reply leaves the earlier rows and table in place; the rows are cleared only once a
// payload has arrived.
void vqLiveTourStatistics::onSummaryReply(int status, vqHttpResponse* response, void*) {
    vqJson* payload = m_pHub->checkedPayload(status, response);
    if (!payload)
        return;
    m_rows.clear();
    for (vqJson* entry : LiveObjects(payload, "v1")) {
        if (m_rows.size() >= kMaxRows)
            break;
        PatrolRow row;
        row.areaType = entry->getInt("area_type", 0);
        row.areaId = entry->getInt("area_id", 0);
        // Negative counts from the reply are shown as 0 and do not lower the total.
        row.playing = std::max(0, entry->getInt("ing", 0));
        row.notStarted = std::max(0, entry->getInt("pre", 0));
        row.ended = std::max(0, entry->getInt("ended", 0));
        // Summed in 64 bits because three 32-bit counts can overflow: 2000000000 and 1000000000
        // make 3000000000, which is then capped at 2147483647.
        const int64_t total = static_cast<int64_t>(row.playing) + row.notStarted + row.ended;
        row.total = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
        m_rows.push_back(row);
    }
    buildTable();
}

bool vqLiveTourStatistics::onTableEvent(int id, void* a, void* b, void*) {
    // The meaning depends on the event: the page number for a chosen page, the index into m_rows
    // for a tapped row.
    const int first = static_cast<int>(reinterpret_cast<intptr_t>(a));
    if (id == CLCTable::kEventPageChosen) {
        showPage(first);
        m_pListView->Relayout(0);
        return true;
    }
    if (id != CLCTable::kEventRowTapped)
        return false;
    // A tap outside the current rows is taken as handled and does nothing.
    if (first < 0 || first >= static_cast<int>(m_rows.size()))
        return true;
    const PatrolRow& row = m_rows[static_cast<size_t>(first)];
    // Without a name column the table's first child is the first count.
    const int child = static_cast<int>(reinterpret_cast<intptr_t>(b));
    // With a name column child 0 is column 0, the name; without one child 0 becomes column 1, not
    // started. A negative child stays -1 and so opens the home without a preset state.
    const int column = child < 0 ? -1 : child + (FirstColumnTitle(m_nAreaType) ? 0 : 1);
    CCScene* next = nullptr;
    if (column == 0) {
        if (row.areaType == kOrganisation)
            return true;
        // The row's own type and id scope the next screen, so it does not look up the visitor's
        // zone again.
        next = scene(m_pHub, m_nMode, m_nStartTab, row.areaType, row.areaId);
    } else {
        next = vqLiveHomeScene::sceneForPatrol(m_pHub, m_nMode, m_nStartTab, row.areaType, row.areaId,
                                               PresetStateOfColumn(column));
    }
    // A factory that returned null leaves the visitor on this screen.
    if (next)
        CCDirector::sharedDirector()->pushScene(next);
    return true;
}

bool vqLiveTourStatistics::onReturnClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}

// Only the screen that looked up the visitor's own zone ends supervising. One opened for a given
// area leaves the flag alone, since going back leads to a screen that still needs it.
void vqLiveTourStatistics::keyBackClicked() {
    if (m_bUnscoped)
        vqLiveVisitFlags::SetSupervising(false);
    CCDirector::sharedDirector()->popScene();
}

}  // namespace vqLiveVideoV2
