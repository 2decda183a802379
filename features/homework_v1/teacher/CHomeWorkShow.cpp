/*
 * Builds the screen of one sent homework as a single list: heading, statistics table, item
 * summary, the items and a comment bar. init takes the homework record from the global parameters,
 * and the first onEnter fills the list. Taps on table rows or item headings either open a further
 * view at once or send a request first, and the reply handler stores the answer in the record
 * before it opens the view. Stacked views share that one record, so each view keeps its own row
 * and item arrays, class id and level, and selects its class again when it comes back to the
 * front.
 */
#include "features/homework_v1/teacher/CHomeWorkShow.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework_v1/HWV1Screens.h"
#include "features/homework_v1/comments/HWCommentBar.h"
#include "features/homework_v1/public/CHWClassItemStatInfo.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/public/CHWStatInfo.h"
#include "features/homework_v1/pupils/CHomeWorkUserList.h"
#include "features/homework_v1/records/CSHWInfo.h"
#include "features/homework_v1/teacher/CHWItemShowInfo.h"
#include "features/homework_v1/teacher/CHomeWorkShowItem.h"
#include "features/homework_v1/teacher/HWFullScreenSetting.h"
#include "features/homework_v1/teacher/HWItemResultsLoader.h"
#include "features/homework_v1/teacher/HWReplyRows.h"
#include "features/homework_v1/teacher/HWStatCells.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/content/CTableCellInfo.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <new>

using namespace cocos2d;

namespace {

constexpr int kListZOrder = 100;
constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kRowColour = {64, 64, 255};
constexpr ccColor3B kNoticeRow = {80, 80, 80};
constexpr ccColor3B kHeadingGround = {250, 250, 250};
constexpr ccColor3B kSpacer = {211, 211, 211};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kTeal = {3, 157, 149};

std::string FormatTime(int64_t time) {
    char text[kVqDateTextSize] = {};
    vq_format_date(text, time, 0x436);
    return text;
}

// The stale flag is read and dropped: the name is used as it stands when the text is built.
std::string DisplayName(int id, bool isGroup) {
    bool stale = false;
    return GetNameServices().GetDisplayName(id, isGroup, true, &stale);
}

// An area the session data does not hold gives an empty name, which leaves the name cell blank.
std::string AreaName(int id) {
    CAreaInfo* area = GetSessionDataServices().GetArea(id);
    return area ? area->m_strName : std::string();
}

struct LevelNames {
    const char* column;
    const char* whole;
};

// The first column's title and the name of a row of id 0, by level 1 to 6.
constexpr LevelNames kLevels[] = {
    {"@hw_field_class", "@hw_full_grade"},   {"@hw_field_grade", "@hw_full_school"},
    {"@hw_field_school", "@hw_full_county"}, {"@hw_field_county", "@hw_full_city"},
    {"@hw_field_city", "@hw_full_province"}, {"@hw_field_province", "@hw_full_country"},
};

// The table passes the row number as the value of the pointer argument itself. It points at
// nothing and must not be dereferenced.
int RowIndex(void* p1) {
    return static_cast<int>(reinterpret_cast<intptr_t>(p1));
}

}  // namespace


// "HomeWorkInfo" and "ForceUpdate" must both be published before the call, because init reads them
// and fails without either.
CCScene* CHomeWorkShow::scene() {
    CHomeWorkShow* view = create();
    return view ? SceneHolding(view) : nullptr;
}

// Requests are cancelled first, so that no reply is delivered to a view that is being torn down.
// "curlistview" is removed only while it still names this list, since another view may have put
// its own list there.
CHomeWorkShow::~CHomeWorkShow() {
    vqApp::CancelRequestsOf(this);
    if (GetGlobalParam("curlistview") == listView)
        RemoveGlobalParam("curlistview");
    CC_SAFE_RELEASE(loader);
    CC_SAFE_RELEASE(comments);
    CC_SAFE_RELEASE(statRows);
    CC_SAFE_RELEASE(shownItems);
    CC_SAFE_RELEASE(record);
}

bool CHomeWorkShow::init() {
    auto* shown = static_cast<CSHWInfo*>(GetGlobalParam("HomeWorkInfo"));
    forceUpdate = static_cast<bool*>(GetGlobalParam("ForceUpdate"));
    if (shown == nullptr || forceUpdate == nullptr)
        return false;
    // Retained because PushView withdraws the published parameter as soon as the scene is made,
    // while this view reads the record for its whole life.
    record = shown;
    record->retain();
    classId = record->selectedClass;
    level = record->listType;
    // The view fills arrays of its own, so a view opened on top can change the record's selection
    // without changing which rows and items this one lists. The row and item objects themselves
    // stay shared with the record.
    statRows = CCArray::create();
    statRows->retain();
    // A view of one class at level 1 takes the record's shown rows; other views take the rows of
    // their level. Without such rows statRows stays empty and AddStatTable adds no table.
    if (CCArray* rows = level == 1 && classId != 0 ? record->shownClassStats : record->ClassStatsOf(level))
        statRows->addObjectsFromArray(rows);
    shownItems = CCArray::create();
    shownItems->retain();
    shownItems->addObjectsFromArray(record->items);
    loader = HWItemResultsLoader::create();
    CC_SAFE_RETAIN(loader);
    const bool fullScreen = HWFullScreenSetting::IsOn();
    if (fullScreen)
        windowPolicy = kWorkArea;
    CUserLoginInfo* login = vqApp::GetLoginUserInfo();
    // The owner is the logged-in user who sent the homework. The second test also makes an owner
    // of a user whose first power zone is 0, even when there is no login info.
    owner = (login != nullptr && login->m_nUserID == record->owner) ||
            GetSessionDataServices().GetFirstPowerZone(kAppId, false) == 0;
    buttonOrder.push_back(kMore);
    // Deleting concerns the whole homework, so a view opened on one class gets no delete button.
    // OnDeleteButton tests the same two conditions.
    if (owner && classId == 0)
        buttonOrder.push_back(kDelete);
    if (!CCommonScene::init())
        return false;
    scale = GetScreenStateServices().GetDesignScale();
    // At scale 1 the item text is 35 high, or 42 in full screen mode.
    contentFontSize = 35 * scale * (fullScreen ? 1.2f : 1.0f);
    SetTitle(GetRscString("@hw_show_title", ""));
    listView = CListView::create();
    // The last argument is kept at 1 or more: scale 0.3 gives 0.6, which is raised to 1, while
    // scale 1.6 gives 3.2, cut to 3. Without the floor a small scale would be cut to 0.
    if (listView == nullptr ||
        !listView->InitWithViewSize(mainSize, CListView::kDirectionVertical, static_cast<int>(std::max(1.0f, 2 * scale))))
        return false;
    listView->setPosition(mainPosition);
    addChild(listView, kListZOrder);
    return true;
}

// Runs on the first showing and again whenever a view pushed from here is closed. Only the first
// run builds the list; later runs keep it and redraw at most one item.
void CHomeWorkShow::onEnter() {
    const bool first = IsFirstEnter();
    SetGlobalParam("curlistview", listView);
    record->itemShows->removeAllObjects();
    // OpenClassView, OpenClassPupils and OnAreaViewReply select another class in the shared
    // record, so the view restores its own on return. On the first entry init has just read the
    // selection, and nothing needs restoring.
    if (!first)
        record->SelectClass(classId);
    CCommonScene::onEnter();
    if (first) {
        BuildContent();
        return;
    }
    // The explanation editor leaves the item here after a successful send. The parameter is
    // removed before use so that the next entry does not rebuild the item again, and an item that
    // is not listed here is not drawn.
    if (auto* edited = static_cast<CHWItemInfo*>(GetGlobalParam("refresh-item"))) {
        RemoveGlobalParam("refresh-item");
        if (shownItems->containsObject(edited))
            RefreshItem(edited);
    }
}

// Title and sender line share one sort group, with sub-orders 0 and 1; without a homework name the
// sender line takes 0. The group is advanced at the end, so what is added next sorts below the
// header.
void CHomeWorkShow::AddHeader(CCArray* controls) {
    if (!record->hw_name.empty()) {
        CLCText* title = CLCText::create();
        title->multiLine = true;
        title->InitText("", 40 * scale, 1, kText, mainSize.width);
        title->SetText(record->hw_name.c_str());
        title->layoutOrder = nextSortGroup;
        title->layoutSubOrder = nextSortIndex++;
        controls->addObject(title);
    }
    const std::string released = GetRscString("@btntxt_common_release", "");
    std::string line;
    if (classId != 0)
        line = DisplayName(classId, true) + " ";
    line += DisplayName(record->owner, false) + "," + FormatTime(record->in_time) + " " + released;
    // A delayed homework shows two times: when it was made and, after a comma, when it starts.
    if (record->delayed)
        line += "," + FormatTime(record->start_time) + " " + released;
    CLCText* header = CLCText::create();
    header->multiLine = true;
    header->InitText("", 30 * scale, 1, kText, mainSize.width);
    header->SetText(line.c_str());
    header->layoutOrder = nextSortGroup;
    header->layoutSubOrder = nextSortIndex++;
    controls->addObject(header);
    ++nextSortGroup;
    nextSortIndex = 0;
}

// Each control carries a sort group and an index within it, and the list is sorted by these. The
// header has group 0, the tables group 1, and the first item starts at group 2. A delayed homework
// has no tables, yet its first item still starts at 2.
void CHomeWorkShow::BuildContent() {
    CCArray* controls = CCArray::create();
    nextSortGroup = 0;
    nextSortIndex = 0;
    AddHeader(controls);
    if (!record->delayed) {
        AddStatTable(controls);
        if (level == 1 && (record->tag_behf & 8))
            AddSummaryTable(controls);
    }
    int added = 0;
    for (CCObject* object : *shownItems) {
        // The separator is added before the group is advanced, so it sorts as the last row of the
        // item above it, and no separator follows the last item.
        if (added > 0) {
            CLCEmpty* spacer = CLCEmpty::CreateSeparator(40 * scale, kSpacer);
            spacer->layoutOrder = nextSortGroup;
            spacer->layoutSubOrder = nextSortIndex++;
            controls->addObject(spacer);
        }
        ++nextSortGroup;
        nextSortIndex = 0;
        auto* item = static_cast<CHWItemInfo*>(object);
        // priority is the zero-based place in this list; the heading shows it plus one. It must be
        // set before AddItemControls, which reads it, and RefreshItem relies on it staying set.
        item->priority = added++;
        AddItemControls(controls, item);
    }
    ++nextSortGroup;
    nextSortIndex = 0;
    AddCommentBar(controls);
    CLCEmpty* bottom = CLCEmpty::CreateSeparator(40 * scale, kWhite);
    // The fixed group puts the blank strip below everything else as long as the running group
    // numbers stay under 1000.
    bottom->layoutOrder = 1000;
    bottom->layoutSubOrder = 1;
    controls->addObject(bottom);
    AppendControls(controls);
    listView->ScrollToBeginning(false);
    // Opened last, when the bar's controls are already in the list. The pointer is null when
    // AddCommentBar left the bar out.
    if (comments != nullptr)
        comments->Open();
}

void CHomeWorkShow::AddCommentBar(CCArray* controls) {
    // A delayed homework is not out yet, and a class's view shows its class only.
    if (record->delayed || classId != 0)
        return;
    comments = HWCommentBar::create(record, owner, listView, contentFontSize, mainSize.width);
    if (comments == nullptr)
        return;
    comments->retain();
    comments->AppendTo(controls, nextSortGroup, &nextSortIndex);
}

// Controls are built before they enter the list. Sorting the whole list lets RefreshItem append
// its new controls at the end and still have them land in the item's old place; the layout must
// follow the sort.
void CHomeWorkShow::AppendControls(CCArray* controls) {
    for (CCObject* object : *controls) {
        auto* control = static_cast<CLCBase*>(object);
        control->Build();
        listView->AddNode(control);
    }
    listView->SortCells(&CompareControlOrder);
    listView->Relayout(0);
}

// Finds the class row whose figures the items show: the opened class, or the only class of the
// homework. With classes 12 and 15, an opened class 15 gives the second row, while the whole view
// (class 0) gives null unless a row has id 0.
CHWClassStatInfo* CHomeWorkShow::ItemClassRow() const {
    CCArray* rows = record->ClassStatsOf(1);
    if (rows == nullptr)
        return nullptr;
    if (classId == 0 && rows->count() == 1)
        return static_cast<CHWClassStatInfo*>(rows->objectAtIndex(0));
    for (CCObject* object : *rows)
        if (static_cast<CHWClassStatInfo*>(object)->class_id == classId)
            return static_cast<CHWClassStatInfo*>(object);
    return nullptr;
}

bool CHomeWorkShow::AddItemControls(CCArray* controls, CHWItemInfo* item) {
    // A lone item gets no numbered heading unless bit 8 of tag_behf is set, the same bit that adds
    // the submit column and the summary table.
    if (shownItems->count() > 1 || (record->tag_behf & 8)) {
        CLCText* heading = CLCText::create();
        heading->multiLine = true;
        heading->InitText("", contentFontSize, 0, kText, mainSize.width);
        const std::string text =
            std::to_string(item->priority + 1) + "." + CHWItemInfo::GetKindTitle(item->item_type, item->sub_type, true);
        heading->SetText(text.c_str());
        heading->layerColor = kHeadingGround;
        // The item as user data is what RefreshItem searches for and removes by.
        heading->setUserData(item);
        heading->layoutOrder = nextSortGroup;
        heading->layoutSubOrder = nextSortIndex++;
        if (item->IsAnswerable()) {
            heading->SetBackgroundImage("images/etc.png", 0, false);
            heading->event.SetHandler(this, event_selector(CHomeWorkShow::OnItemIconEvent), item);
        }
        controls->addObject(heading);
    }
    // These fields are set before AddContentRows, which draws the rows. It gets the counters by
    // address so that it can advance them, and the caller goes on from the new values.
    // OpenItemResults later reads classStat as set here.
    item->classStat = ItemClassRow();
    item->designScale = scale;
    item->fontSize = contentFontSize;
    item->AddContentRows(controls, &nextSortGroup, &nextSortIndex,
                         CHWItemInfo::kShowContent | CHWItemInfo::kShowKey | CHWItemInfo::kShowStatistics);
    return true;
}

// Replaces one item's controls in place. The group number is taken from the first control that
// carries the item, and this has to happen before the removal, as nothing else records it.
void CHomeWorkShow::RefreshItem(CHWItemInfo* item) {
    int group = -1;
    for (int i = 0; i < listView->GetCellCount(); ++i) {
        auto* control = dynamic_cast<CLCBase*>(listView->GetNodeAt(i));
        if (control != nullptr && control->getUserData() == item) {
            group = control->layoutOrder;
            break;
        }
    }
    listView->RemoveNodesByUserData(item);
    nextSortGroup = group;
    nextSortIndex = 0;
    CCArray* controls = CCArray::create();
    AddItemControls(controls, item);
    AppendControls(controls);
}

// class_id holds the id of whatever the level lists: a class at 1, a grade at 2, a school at 3 and
// an area from 4 up. Id 0 stands for the whole and takes its name from the tables. The level must
// be 1 to 6, which AddStatTable checks before calling.
std::string CHomeWorkShow::StatRowName(const CHWClassStatInfo& row) const {
    if (row.class_id == 0) {
        if (level == 1 && record->hwRecvRange == 2)
            return GetRscString("@hw_full_class", "");
        return GetRscString(kLevels[level - 1].whole, "");
    }
    switch (level) {
        case 1:
        case 3:
            return DisplayName(row.class_id, true);
        case 2:
            return GetNameServices().GetGradeName(row.class_id);
        default:
            return AreaName(row.class_id);
    }
}

bool CHomeWorkShow::AddStatTable(CCArray* controls) {
    if (level < 1 || level > 6)
        return false;
    const bool submitColumn = (record->tag_behf & 8) != 0;
    const bool confirmColumn = (record->tag_behf & 1) != 0;
    // One item with a correct answer is enough to add the column for the whole homework.
    bool correctColumn = false;
    for (CCObject* object : *shownItems)
        correctColumn = correctColumn || static_cast<CHWItemInfo*>(object)->HasCorrectAnswer();
    CLCTable* table = CLCTable::create();
    table->cellTextColour = kText;
    table->pageBarEnabled = false;
    table->AddColumn(kLevels[level - 1].column, 100, kText);
    table->AddColumn("@hw_field_all", 40, kText);
    table->AddColumn("@hw_field_read", 60, kText);
    if (submitColumn)
        table->AddColumn("@hw_field_submit", 60, kText);
    if (confirmColumn)
        table->AddColumn("@hw_field_confirm", 60, kText);
    if (correctColumn)
        table->AddColumn("@hw_field_correct", 60, kText);
    const int rows = static_cast<int>(statRows->count());
    // A total row is added only when there is something to add up: one row stays one, three rows
    // become four.
    const int shownRows = rows >= 2 ? rows + 1 : rows;
    if (shownRows == 0 || !table->InitTable(shownRows, 30 * scale, mainSize.width))
        return false;
    table->rowCount = shownRows;
    HWStatCells::Sums sums;
    // Writes one row. The optional cells must come in the same order and under the same conditions
    // as the AddColumn calls above, since the column number is simply counted up.
    auto fill = [&](int r, const std::string& name, const HWStatCells::Sums& s, const ccColor3B& colour) {
        int column = 0;
        table->SetCellText(r, column++, name.c_str(), colour);
        table->SetCellText(r, column++, std::to_string(s.pupils).c_str(), colour);
        table->SetCellText(r, column++, HWStatCells::Share(s.read, s.pupils).c_str(), colour);
        if (submitColumn)
            table->SetCellText(r, column++, HWStatCells::Share(s.submitted, s.pupils).c_str(), colour);
        if (confirmColumn)
            table->SetCellText(r, column++, HWStatCells::Share(s.approved, s.pupils).c_str(), colour);
        if (correctColumn)
            table->SetCellText(r, column, HWStatCells::AverageRate(s.correctRate, s.submitted).c_str(), colour);
    };
    for (int r = 0; r < rows; ++r) {
        auto* row = static_cast<CHWClassStatInfo*>(statRows->objectAtIndex(static_cast<unsigned>(r)));
        // Raises the record's figure to the largest submit count among the rows: 12, 30 and 25
        // give 30. It is never lowered here.
        record->cnt_stu_submit = std::max(record->cnt_stu_submit, row->cnt_submit);
        // A single row goes through the same sums as the total, so both are formatted by the same
        // code.
        HWStatCells::Sums one;
        one.Add(*row);
        sums.Add(*row);
        fill(r, StatRowName(*row), one, kRowColour);
    }
    // The total sits at index rows, one past the end of statRows. OnStatRowTapped relies on this
    // to ignore taps on it.
    if (rows >= 2)
        fill(rows, GetRscString("@hw_field_total", ""), sums, kText);
    table->event.SetHandler(this, event_selector(CHomeWorkShow::OnStatRowTapped), nullptr);
    table->layoutOrder = nextSortGroup;
    table->layoutSubOrder = nextSortIndex++;
    statTable = table;
    controls->addObject(table);
    return true;
}

// Lists the items by number and kind with their submit figures. The last two columns exist only if
// some item has a key, so every write to columns 3 and 4 is guarded by keyed.
bool CHomeWorkShow::AddSummaryTable(CCArray* controls) {
    const bool keyed = record->CountKeyedItems() > 0;
    CLCTable* table = CLCTable::create();
    table->cellTextColour = kText;
    table->pageBarEnabled = false;
    table->AddColumn("@hw_summary_no", 40, kText);
    table->AddColumn("@btntxt_type", 110, kText);
    table->AddColumn("@hw_summary_submit", 80, kText);
    if (keyed) {
        table->AddColumn("@hw_summary_correct", 50, kText);
        table->AddColumn("@hw_summary_correctrate", 80, kText);
    }
    const int rows = static_cast<int>(shownItems->count());
    if (rows == 0 || !table->InitTable(rows, 30 * scale, mainSize.width))
        return false;
    table->rowCount = rows;
    for (int r = 0; r < rows; ++r) {
        auto* item = static_cast<CHWItemInfo*>(shownItems->objectAtIndex(static_cast<unsigned>(r)));
        const bool answerable = item->IsAnswerable();
        const ccColor3B colour = answerable ? kRowColour : kNoticeRow;
        table->SetCellText(r, 0, std::to_string(r + 1).c_str(), colour);
        table->SetCellText(r, 1, CHWItemInfo::GetKindTitle(item->item_type, item->sub_type, true).c_str(), colour);
        CHWClassItemStatInfo* stat = answerable ? item->FindClassItemStat(classId) : nullptr;
        // The lookup can return the figures of a different class, hence the comparison when a
        // class is open. A row without matching figures keeps just its number and kind.
        if (stat == nullptr || (classId != 0 && stat->classId != classId))
            continue;
        table->SetCellText(r, 2, HWStatCells::TruncatedShare(stat->cnt_stu, record->cnt_stu).c_str(), colour);
        // The count test keeps the division from running on zero. With 18 correct out of 24 the
        // bar shows 75, and the clamp holds it within 0 to 100.
        if (keyed && item->HasCorrectAnswer() && stat->cnt_stu > 0) {
            table->SetCellText(r, 3, std::to_string(stat->cnt_correct).c_str(), colour);
            if (CTableCellInfo* cell = table->GetCell(r, 4))
                cell->SetProgress(std::clamp(static_cast<float>(stat->cnt_correct) * 100 / static_cast<float>(stat->cnt_stu), 0.0f, 100.0f));
        }
    }
    table->event.SetHandler(this, event_selector(CHomeWorkShow::OnSummaryRowTapped), nullptr);
    table->layoutOrder = nextSortGroup;
    table->layoutSubOrder = nextSortIndex++;
    summaryTable = table;
    controls->addObject(table);
    return true;
}

bool CHomeWorkShow::OnStatRowTapped(int id, void* p1, void*, void*) {
    if (id != CLCTable::kEventRowTapped)
        return false;
    const int index = RowIndex(p1);
    // The total row has an index equal to the row count and ends here.
    if (index < 0 || index >= static_cast<int>(statRows->count()))
        return true;
    auto* row = static_cast<CHWClassStatInfo*>(statRows->objectAtIndex(static_cast<unsigned>(index)));
    // A row for the whole has no single class or area to open.
    if (row->class_id == 0)
        return true;
    if (level == 1)
        OpenClassRow(row);
    else
        SendDrillDown(*row);
    return true;
}

bool CHomeWorkShow::OnSummaryRowTapped(int id, void* p1, void*, void*) {
    if (id != CLCTable::kEventRowTapped)
        return false;
    const int index = RowIndex(p1);
    // Table rows follow shownItems one to one, without a total row, so the row number is the item
    // index.
    if (index >= 0 && index < static_cast<int>(shownItems->count()))
        OpenItemResults(static_cast<CHWItemInfo*>(shownItems->objectAtIndex(static_cast<unsigned>(index))));
    return true;
}

bool CHomeWorkShow::OnItemIconEvent(int id, void*, void*, void* userData) {
    if (id != CLCBase::kEventNotify)
        return false;
    auto* item = static_cast<CHWItemInfo*>(userData);
    if (item != nullptr && shownItems->containsObject(item))
        OpenItemResults(item);
    return true;
}

// Shows the waiting box and starts a request that reports back to this view. If the request cannot
// start, the box is hidden here; otherwise it stays up for the reply handler. False means that no
// reply will come.
bool CHomeWorkShow::Send(const std::string& url, SEL_HttpResponse callback, void* userData) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (client == nullptr)
        return false;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, {0, 0, 0});
    if (!client->Request(url.c_str(), this, callback, userData)) {
        GetDialogServices().HideWaitingBox();
        return false;
    }
    return true;
}

// Asks for the view below the tapped row. The row id goes out under a different parameter for each
// level: at level 3, id 52 becomes "sch_id=52". Level 1 has nothing lower and sends nothing; its
// rows go through OpenClassRow.
bool CHomeWorkShow::SendDrillDown(const CHWClassStatInfo& row) {
    const std::string hw = "hw_id=" + vq_url_encode_component(record->hw_id);
    const std::string id = std::to_string(row.class_id);
    std::string query;
    switch (level) {
        case 2:
            query = hw + "&grade=" + id + "&sch_id=" + std::to_string(record->schId) + "&tag_data=7";
            break;
        case 3:
            query = hw + "&sch_id=" + id + "&tag_data=1";
            break;
        case 4:
            query = hw + "&county=" + id + "&tag_data=1";
            break;
        case 5:
            query = hw + "&city=" + id + "&tag_data=1";
            break;
        case 6:
            query = hw + "&province=" + id + "&tag_data=1";
            break;
        default:
            return false;
    }
    const bool sent = Send("/hw2/list_view_hw.ashx?" + query, httpresponse_selector(CHomeWorkShow::OnAreaViewReply),
                           reinterpret_cast<void*>(static_cast<intptr_t>(row.class_id)));
    // The school is remembered because a grade row tapped at level 2 must send the school along
    // with the grade, and the grade row itself does not hold it.
    if (sent && level == 3)
        record->schId = row.class_id;
    return sent;
}

void CHomeWorkShow::OnAreaViewReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    if (reply == nullptr)
        return;
    GetDialogServices().HideWaitingBox();
    // The reply must name a lower level than this view's, or it would replace the rows shown here.
    const int replyLevel = reply->getInt("hw_list_type", 1);
    // The level is tested before parsing, so a rejected reply does not reach the record. In a
    // level 4 view a reply of level 3 is accepted and one of level 4 is not.
    if (replyLevel >= level || !record->ParseDetail(reply, false))
        return;
    // The next view's init copies its class from the record, so the selection must be cleared
    // before the push to show the whole.
    record->SelectClass(0);
    PushView();
}

// The record is published only while the scene is being made: init retains it there, and removing
// it at once keeps later code from picking up an old homework. If the scene cannot be made, this
// view stays in front.
bool CHomeWorkShow::PushView() {
    SetGlobalParam("HomeWorkInfo", record);
    CCScene* next = CHomeWorkShow::scene();
    RemoveGlobalParam("HomeWorkInfo");
    if (next == nullptr)
        return false;
    CCDirector::sharedDirector()->pushScene(next);
    return true;
}

// With bit 8 set and several classes shown, a row leads to a view of that class; otherwise it
// leads straight to the pupils. Either way the server is asked only when the data is not already
// held.
bool CHomeWorkShow::OpenClassRow(CHWClassStatInfo* row) {
    if (vqApp::GetApiClient() == nullptr)
        return false;
    if ((record->tag_behf & 8) && record->shownClassStats->count() > 1) {
        for (CCObject* object : *shownItems) {
            auto* stat = static_cast<CHWItemInfo*>(object)->FindClassItemStat(row->class_id);
            // The class is compared again because the lookup may return another class's figures.
            // One item with figures for this class is enough to skip the request.
            if (stat != nullptr && stat->classId == row->class_id)
                return OpenClassView(row->class_id);
        }
        const std::string url = "/hw2/list_view_hw_item_stat.ashx?hw_id=" + vq_url_encode_component(record->hw_id) +
                                "&class_id=" + std::to_string(row->class_id);
        // The class id travels as the user data value, so the reply handler knows which row was
        // tapped without keeping a pointer to it.
        return Send(url, httpresponse_selector(CHomeWorkShow::OnClassItemStatReply),
                    reinterpret_cast<void*>(static_cast<intptr_t>(row->class_id)));
    }
    // The list shows the class's pupils: they are asked for once, the first time the row is tapped.
    if (row->pupils->count() > 0)
        return OpenClassPupils(row->class_id);
    const std::string url = "/hw2/list_view_hw_stu_stat.ashx?hw_id=" + vq_url_encode_component(record->hw_id) +
                            "&class_id=" + std::to_string(row->class_id != 0 ? row->class_id : -1);
    return Send(url, httpresponse_selector(CHomeWorkShow::OnPupilStatReply),
                reinterpret_cast<void*>(static_cast<intptr_t>(row->class_id)));
}

void CHomeWorkShow::OnPupilStatReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    if (reply == nullptr)
        return;
    GetDialogServices().HideWaitingBox();
    const int tapped = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // The row is looked up again by id, since the record may have changed while the request ran.
    // If the row is gone, the reply is dropped and nothing opens.
    if (CHWClassStatInfo* row = CHomeWorkUserList::FindClassStat(record, tapped)) {
        HWReplyRows::AddPupils(row, reply);
        OpenClassPupils(tapped);
    }
}

void CHomeWorkShow::OnClassItemStatReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    if (reply == nullptr)
        return;
    GetDialogServices().HideWaitingBox();
    const int tapped = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // Figures are matched to items by id; elements that are not objects and ids not listed here
    // are passed over. The items are shared with the record, so the class view opened next finds
    // the figures. A reply without the array still opens that view.
    if (std::vector<vqJsonNode*>* stats = reply->getArray("item_stat_array"))
        for (vqJsonNode* element : *stats) {
            vqJson* stat = element != nullptr && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
            if (stat == nullptr)
                continue;
            const int itemId = stat->getInt("item_id", 0);
            for (CCObject* object : *shownItems)
                if (static_cast<CHWItemInfo*>(object)->item_id == itemId)
                    static_cast<CHWItemInfo*>(object)->SetClassItemStat(tapped, stat);
        }
    OpenClassView(tapped);
}

// Selecting comes first because the new view's init reads the class from the record. This view's
// own class is restored in onEnter.
bool CHomeWorkShow::OpenClassView(int openedClass) {
    record->SelectClass(openedClass);
    return PushView();
}

bool CHomeWorkShow::OpenClassPupils(int openedClass) {
    record->SelectClass(openedClass);
    SetGlobalParam("HomeWorkInfo", record);
    const bool pushed = HWV1Screens::Push(HWV1Screens::Get().classPupils);
    RemoveGlobalParam("HomeWorkInfo");
    return pushed;
}

// Uses the item's existing show info if the record has one, otherwise makes a new one. The item's
// view is pushed from the loader's callback, once the loader hands back the info.
bool CHomeWorkShow::OpenItemResults(CHWItemInfo* item) {
    CHWItemShowInfo* shown = HWReplyRows::FindShown(record, item);
    if (shown == nullptr) {
        shown = CHWItemShowInfo::create(item, item->classStat);
        CUserLoginInfo* login = vqApp::GetLoginUserInfo();
        shown->isOwner = login != nullptr && login->m_nUserID == record->owner;
        shown->viewFlag = level == 1 && item->classStat != nullptr;
    }
    return loader != nullptr &&
           loader->Start(record, shown, classId, [this](CHWItemShowInfo* ready) { PushItemView(ready); });
}

bool CHomeWorkShow::PushItemView(CHWItemShowInfo* shown) {
    return CHomeWorkShowItem::Push(record, shown);
}

// The opened class, or the only class of the homework. 0 means there is no single class: with
// classes 12 and 15 and none opened the result is 0.
int CHomeWorkShow::SingleClassId() const {
    if (classId != 0)
        return classId;
    CCArray* rows = record->ClassStatsOf(1);
    if (rows != nullptr && rows->count() == 1)
        return static_cast<CHWClassStatInfo*>(rows->objectAtIndex(0))->class_id;
    return 0;
}

// The owner and class tests from init are repeated, so the event does nothing in a view that has
// no delete button.
void CHomeWorkShow::OnDeleteButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED || !owner || classId != 0)
        return;
    ShowTouchClearMsgBox(GetRscString("@hw_delete_confirm", ""), CTouchClearMsg::kOk | CTouchClearMsg::kCancel, this,
                         event_selector(CHomeWorkShow::OnCancelConfirmed), kWhite, kTeal);
}

bool CHomeWorkShow::OnCancelConfirmed(int id, void*, void*, void*) {
    // Any other answer just closes the question.
    if (id != vqAnswers::kOk)
        return true;
    std::string url = "/hw2/cancel_hw.ashx?hw_id=" + vq_url_encode_component(record->hw_id);
    if (record->delayed)
        url += "&delay=1";
    Send(url, httpresponse_selector(CHomeWorkShow::OnCancelReply), nullptr);
    return true;
}

void CHomeWorkShow::OnCancelReply(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, this, nullptr, true, 0) == nullptr)
        return;
    GetDialogServices().HideWaitingBox();
    // Set on the shared record, so that other holders of the same record can see it.
    record->removed = true;
    ShowTouchClearMsg(GetRscString("@hw_delete_successed", ""), kWhite, kTeal, this,
                      event_selector(CHomeWorkShow::OnCancelMessageClosed));
}

bool CHomeWorkShow::OnCancelMessageClosed(int, void*, void*, void*) {
    // The message can be closed after another scene has come to the front. Going back then would
    // pop that scene instead of this one.
    if (CCDirector::sharedDirector()->getRunningScene() == getParent())
        OnBackButton(nullptr, ui::TOUCH_EVENT_ENDED);
    return true;
}

void CHomeWorkShow::OnBackButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    CCSize size;
    int mode = 0;
    // If a first window size is on record, the main window is set back to it before this scene is
    // popped.
    if (GetFirstWindow(&size, &mode))
        ResizeMainWindow(size, mode, false);
    CCDirector::sharedDirector()->popScene();
}
