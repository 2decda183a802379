/*
 * Shows one usage report for an area or a school as a paged table, from which the user can change
 * the period, open a row one level down, save a CSV or open the feature behind the report. Control
 * runs along a chain of requests: branch schools (only for the user's own centre school), form
 * name, form layout, then data pages, with each reply starting the next step. Page replies are
 * cloned into pages, which the table, row taps and the export all read. The field page is the one
 * shown, exportPage the one an export waits for (-1 for none), and load marks the current period.
 * The place and period come from a global CReportCondition that must be set while init runs.
 */
#include "features/scores/reports/CDataStatDetail.h"

#include "app/public/CAppInfo.h"
#include "app/public/CAreaInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/scores/reports/CReportType.h"
#include "features/scores/reports/vqReportBackground.h"
#include "features/scores/reports/vqReportCells.h"
#include "features/scores/reports/vqReportCsv.h"
#include "features/scores/reports/vqReportPeriods.h"
#include "features/scores/reports/vqReportRequests.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CURI.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/content/CTableCellInfo.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <new>

using namespace cocos2d;

namespace {

constexpr int kListZOrder = 100;
constexpr int kCentreSchool = 1;
constexpr int kNewNoticesVersion = 100;
// Applied to each branch list reply on its own, so the two lists together may give more.
constexpr int kMaxBranchSchools = 200;
constexpr size_t kMaxFields = 1000;
constexpr int64_t kMaxTotal = static_cast<int64_t>(INT_MAX) * 21;
constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kLink = {64, 64, 255};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kMenuFill = {15, 132, 126};
constexpr int kWriteFailed = -1;

// Report ids for which the More menu can also open the feature itself; MoreItems and OpenFeature
// must agree on them.
enum Kind { kNotices = 1005, kTalentShow = 1033, kCampaigns = 1036, kFirstHomework = 1044, kHomework = 1146 };

// Null until the API service exists, so callers test the result before sending.
CVQHttpClient* Client() {
    return vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
}

// A page request's tag: the period's load number and the page.
void* PageTag(int load, int page) {
    // The page goes through uint32_t so that it fills only the low half and cannot spill sign bits
    // into the load number. Load 2 and page 3 give 0x200000003.
    return reinterpret_cast<void*>((static_cast<intptr_t>(load) << 32) | static_cast<uint32_t>(page));
}
int TagLoad(void* tag) {
    return static_cast<int>(reinterpret_cast<intptr_t>(tag) >> 32);
}
int TagPage(void* tag) {
    return static_cast<int>(static_cast<uint32_t>(reinterpret_cast<intptr_t>(tag) & 0xFFFFFFFF));
}

// Collects up to most object entries of the array under key, skipping null and other nodes. A null
// parent or a missing array gives an empty list, so failed replies need no check by the caller.
// Nothing is cloned here: the pointers are good only while the parent lives.
std::vector<vqJson*> Objects(vqJson* parent, const char* key, size_t most) {
    std::vector<vqJson*> found;
    std::vector<vqJsonNode*>* nodes = parent ? parent->getArray(key) : nullptr;
    for (vqJsonNode* node : nodes ? *nodes : std::vector<vqJsonNode*>{}) {
        if (found.size() >= most)
            break;
        if (node && node->kind == vqJsonNode::kObject)
            found.push_back(node->getObject());
    }
    return found;
}

// Reads row_key as a positive int; 0 means the row cannot be opened. An empty key, a non-digit as
// in "12a", or a value above INT_MAX gives 0.
int64_t RowKey(vqJson* row) {
    const std::string key = row->getString("row_key", "");
    int64_t value = 0;
    for (char c : key) {
        // Testing the value before it is multiplied keeps the 64-bit sum from overflowing on long
        // keys; the last line then catches a value such as 2147483648, which passes INT_MAX only
        // on its final digit.
        if (c < '0' || c > '9' || value > INT_MAX)
            return 0;
        value = value * 10 + (c - '0');
    }
    return value <= INT_MAX ? value : 0;
}

}  // namespace

CDataStatDetail* CDataStatDetail::create() {
    auto* screen = new (std::nothrow) CDataStatDetail();
    if (!screen || !screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CDataStatDetail::scene() {
    CDataStatDetail* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

CDataStatDetail::~CDataStatDetail() {
    // Requests carry this object as their target, so they are cancelled before it goes away.
    vqApp::CancelRequestsOf(this);
}

bool CDataStatDetail::init() {
    buttonOrder.push_back(kMore);
    // The parameter is a bare pointer, which OpenRow points at a local variable. It is therefore
    // copied here and not kept. Without a condition or a report kind the screen is not created.
    auto* given = static_cast<CReportCondition*>(GetGlobalParam(CReportCondition::kParamName));
    if (!given || !given->report)
        return false;
    condition = *given;
    if (!CCommonScene::init())
        return false;
    SetTitle("@stat_title");
    designScale = GetScreenStateServices().GetDesignScale();
    fontSize = 30 * designScale;
    list = CListView::create();
    // The row gap is a whole number and at least 1: a design scale of 0.3 gives 0.6, raised to 1,
    // and 1.7 gives 3.4, cut to 3.
    if (!list || !list->InitWithViewSize(mainSize, CListView::kDirectionVertical,
                                         std::trunc(std::max(1.0f, 2 * designScale))))
        return false;
    AddReportBackground(this, kListZOrder - 1);
    list->setPosition(mainPosition);
    addChild(list, kListZOrder);
    return true;
}

// Runs again when a screen pushed on top is popped. The global list pointer has to be set back
// each time, because another detail screen may have replaced it, while the requests start only on
// the first entry.
void CDataStatDetail::onEnter() {
    SetGlobalParam("curlistview", list);
    CCommonScene::onEnter();
    if (entered)
        return;
    entered = true;
    LookUpForm(true);
}

// Publishes the list's rectangle in world coordinates as the global touch area.
void CDataStatDetail::UpdateContentRect() {
    const CCPoint origin = list->convertToWorldSpace(CCPointZero);
    g_touchArea = CCRect(origin.x, origin.y, list->getViewSize().width, list->getViewSize().height);
    g_touchAreaEnabled = true;
}

// Handler of the error boxes for form and page requests: closing such a box leaves this screen.
void CDataStatDetail::OnErrorClosed(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

void CDataStatDetail::ShowNoDataAndClose() {
    GetDialogServices().HideWaitingBox();
    ShowMessageAndClose(GetMsgString("@stat_nodata", ""), kMsgBoxOk | kMsgBoxExclamationIcon);
}

// Shows a message and stays on the screen, unlike ShowNoDataAndClose.
void CDataStatDetail::ShowNotice(const char* key) {
    GetDialogServices().ShowMsgBox(GetMsgString(key, ""), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                   nullptr, nullptr);
}

// Picks the form kind and scope for the place and asks for the form's name. For the user's own
// centre school the first call only fetches the branch schools; OnBranchSchoolsReply calls again
// with firstCall false, which skips that step and so prevents a loop.
void CDataStatDetail::LookUpForm(bool firstCall) {
    CVQHttpClient* client = Client();
    if (!client)
        return;
    int kind = vqReportRequests::kAreaForm;
    int scope = vqReportRequests::kCounty;
    if (condition.schoolId != 0) {
        CSchoolInfo* own = GetSessionDataServices().GetSchoolRecord();
        // A school opened from a row is marked branchSchool and never counts as the own centre,
        // even if its id matches.
        const bool ownCentre = !condition.branchSchool && own &&
                               static_cast<unsigned>(own->m_nZoneId) == condition.schoolId &&
                               own->m_nCenter == kCentreSchool;
        if (ownCentre && firstCall) {
            branchSchools.clear();
            pending = 0;
            const std::string zone = std::to_string(own->m_nZoneId);
            for (const std::string& url : {"/rest/classes/campus.ashx?zone_id=" + zone,
                                           "/rest/centerschool/getlistbysc.ashx?sc_id=" + zone})
                if (client->Request(url.c_str(), this,
                                    httpresponse_selector(CDataStatDetail::OnBranchSchoolsReply), nullptr))
                    ++pending;
            // Only accepted requests are counted. If neither was accepted, no reply will come to
            // continue the chain, so the form is looked up at once without branches.
            if (pending > 0) {
                GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
                return;
            }
        }
        // A branch school keeps the flag it came with; OpenRow has already set it to false.
        if (ownCentre)
            condition.centreSchool = true;
        else if (!condition.branchSchool)
            condition.centreSchool = false;
        // A centre school is reported like a county, with one row for each school, so it uses the
        // area form.
        kind = condition.centreSchool ? vqReportRequests::kAreaForm : vqReportRequests::kSchoolForm;
        scope = condition.centreSchool ? vqReportRequests::kCounty : vqReportRequests::kSchool;
    } else {
        CAreaInfo* area = GetSessionDataServices().GetArea(condition.areaId);
        if (!area) {
            ShowNoDataAndClose();
            return;
        }
        // Levels 1 and 2 are province and city; any other level is treated as a county.
        scope = area->m_nLevel == 1   ? vqReportRequests::kProvince
                : area->m_nLevel == 2 ? vqReportRequests::kCity
                                      : vqReportRequests::kCounty;
    }
    exportPage = -1;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
    const std::string url =
        vqReportRequests::FormNameUrl(kind, scope, condition.RequestAppId(condition.report->id));
    if (!client->Request(url.c_str(), this, httpresponse_selector(CDataStatDetail::OnFormNameReply), nullptr))
        GetDialogServices().HideWaitingBox();
}

void CDataStatDetail::OnBranchSchoolsReply(int status, vqHttpResponse* response, void*) {
    // A failed reply adds no schools but still counts as answered below, so one bad list does not
    // stop the report.
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    for (vqJson* school : Objects(reply, "data", kMaxBranchSchools)) {
        const int id = school->getInt("zone_id", 0);
        // The two lists can name the same school, and each id should be sent only once in the data
        // request.
        if (id > 0 && std::find(branchSchools.begin(), branchSchools.end(), static_cast<unsigned>(id)) ==
                          branchSchools.end())
            branchSchools.push_back(static_cast<unsigned>(id));
    }
    // The form is looked up after the last outstanding reply, in whichever order the two arrive.
    // Until then the waiting box is put up again.
    if (--pending <= 0)
        LookUpForm(false);
    else
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
}

void CDataStatDetail::OnFormNameReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply =
        CheckHttpResult(status, response, 0, this, msgbox_selector(CDataStatDetail::OnErrorClosed));
    if (!reply)
        return;
    // The form's name arrives in the reply's msg field; an empty one means there is no report for
    // this place.
    formName = reply->getString("msg", "");
    if (formName.empty()) {
        ShowNoDataAndClose();
        return;
    }
    CVQHttpClient* client = Client();
    if (!client)
        return;
    const std::string url =
        vqReportRequests::FormLayoutUrl(condition.RequestAppId(condition.report->id), formName);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
    if (!client->Request(url.c_str(), this, httpresponse_selector(CDataStatDetail::OnFormLayoutReply),
                         nullptr))
        GetDialogServices().HideWaitingBox();
}

void CDataStatDetail::OnFormLayoutReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply =
        CheckHttpResult(status, response, 0, this, msgbox_selector(CDataStatDetail::OnErrorClosed));
    if (!reply)
        return;
    // The layout is cloned because MakeTable reads it later, and again after each change of
    // period, without a new request.
    formLayout.reset(reply->clone());
    page = 0;
    RequestPage();
}

// Requests the page held in the field page, for the current place and period. The scope is the
// level of the place and the type the level of its rows, usually one below: province gives cities,
// city gives counties, county gives schools. An area that is not found leaves ids empty, and
// nothing is sent.
void CDataStatDetail::RequestPage() {
    std::vector<unsigned> ids;
    int scope = vqReportRequests::kSchool;
    int type = vqReportRequests::kSchool;
    if (condition.schoolId != 0) {
        ids.push_back(condition.schoolId);
        // The school's own id goes first and is skipped among the branches, so it is not sent
        // twice.
        if (!condition.branchSchool)
            for (unsigned branch : branchSchools)
                if (branch != condition.schoolId)
                    ids.push_back(branch);
        // A branch school lists its classes, the lowest level; any other school lists schools,
        // itself and its branches.
        type = condition.branchSchool ? vqReportRequests::kClass : vqReportRequests::kSchool;
        titleText =
            GetNameServices().GetDisplayName(static_cast<int>(condition.schoolId), true, true, nullptr);
    } else if (CAreaInfo* area = GetSessionDataServices().GetArea(condition.areaId)) {
        ids.push_back(static_cast<unsigned>(condition.areaId));
        scope = area->m_nLevel == 1   ? vqReportRequests::kProvince
                : area->m_nLevel == 2 ? vqReportRequests::kCity
                                      : vqReportRequests::kCounty;
        type = area->m_nLevel == 1   ? vqReportRequests::kCity
               : area->m_nLevel == 2 ? vqReportRequests::kCounty
                                     : vqReportRequests::kSchool;
        titleText = area->m_strName;
    }
    CVQHttpClient* client = Client();
    if (ids.empty() || !client)
        return;
    // Classes have no report of their own to open, so their rows are neither coloured as links nor
    // react to taps.
    rowsClickable = type != vqReportRequests::kClass;
    // A space between the place and the report's name, which the service sends without one.
    titleText += " " + condition.report->name;
    // Pages count from 0 here and from 1 in the request. The sum is 64-bit, so the largest int
    // page cannot overflow.
    vqHttpParams form = vqReportRequests::DataForm(
        condition.RequestAppId(condition.report->id), formName, scope, type, ids, condition.start,
        condition.end, static_cast<int64_t>(page) + 1, vqReportRequests::kPageSize);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
    if (!client->PostForm(vqReportRequests::kDataPath, this,
                          httpresponse_selector(CDataStatDetail::OnPageReply), PageTag(load, page), true,
                          &form))
        GetDialogServices().HideWaitingBox();
}

// Stores a page and then either shows it or carries the export on. The header rows are made with
// the first good reply, even an empty one, so the user can still choose another period.
void CDataStatDetail::OnPageReply(int status, vqHttpResponse* response, void* tag) {
    // A reply of a period no longer shown is dropped.
    if (TagLoad(tag) != load)
        return;
    const int replyPage = TagPage(tag);
    // The tag, not the page on screen, tells whether the export asked for this page; with
    // exportPage at -1 no page matches.
    const bool forExport = replyPage == exportPage;
    vqJson* reply =
        CheckHttpResult(status, response, 0, this, msgbox_selector(CDataStatDetail::OnErrorClosed));
    if (!reply) {
        // A failed page ends the export, so a later reply is not taken for part of it.
        exportPage = -1;
        return;
    }
    GetDialogServices().HideWaitingBox();
    std::vector<CLCBase*> made;
    if (!titleRow)
        MakeHeaderRows(&made);
    // Totals beyond what a table can page through are held there, so the page arithmetic cannot overflow.
    int64_t total = std::min<int64_t>(reply->getInt64("total_items", 0), kMaxTotal);
    std::vector<vqJsonNode*>* rows = reply->getArray("rows");
    if (total <= 0 || !rows) {
        if (forExport) {
            exportPage = -1;
            ShowNotice("@stat_export_incomplete");
        } else {
            GetDialogServices().CloseCurrentPopup();
            ShowNotice("@stat_nodata");
        }
        AppendControls(made);
        return;
    }
    const bool hasSummary = std::any_of(rows->begin(), rows->end(), [](vqJsonNode* node) {
        return node && node->kind == vqJsonNode::kObject && node->getObject()->getInt("row_type", 0) == 1;
    });
    if (hasSummary) {
        summaryRows = true;
        // Adds one summary row for each page begun, to match the larger RowsPerPage. If a page
        // held 20 rows, 45 rows would become 45 + 2 + 1 = 48, and at 21 a page that is still 3
        // pages.
        total += total / kRowsPerPage + (total % kRowsPerPage != 0 ? 1 : 0);
    }
    knownTotal = total;
    vqJson* kept = reply->clone();
    kept->setInt("result", replyPage);
    // The map owns the clone. DisplayPage and OnTableEvent read rows from it, and ClearPages frees
    // it.
    pages[replyPage].reset(kept);
    if (forExport) {
        // Cleared before ExportCsv runs again, which sets it anew if another page is missing or
        // else writes the file.
        exportPage = -1;
        if (replyPage == page && table)
            DisplayPage(page, kept);
        AppendControls(made);
        ExportCsv();
        return;
    }
    if (!table) {
        MakeTable();
        made.push_back(table);
    }
    table->rowCount = static_cast<int>(std::min<int64_t>(knownTotal, INT_MAX));
    // The user may have turned to another page meanwhile. A late reply is then only kept, ready
    // for ShowPage.
    if (replyPage == page)
        DisplayPage(page, kept);
    AppendControls(made);
}

// Needs titleText, which RequestPage fills before sending. The period is item 0 of its row;
// OnPeriodSelected and WriteCsv rely on that index.
void CDataStatDetail::MakeHeaderRows(std::vector<CLCBase*>* made) {
    titleRow = CLCTitle::create();
    titleRow->SetTitle(titleText.c_str(), list->getViewSize().width);
    made->push_back(titleRow);
    periodRow = CLCClickList::create();
    periodRow->Init(40 * designScale, list->getViewSize().width);
    periodRow->lrBorderGap = 60 * designScale;
    periodRow->AddItem(GetRscString("@stat_date", ""),
                       GetRscString(vqReportPeriods::TextKeyOfCode(vqReportPeriods::ReadCode()), ""), 1,
                       nullptr);
    periodRow->event.SetHandler(this, event_selector(CDataStatDetail::OnPeriodRowClicked), nullptr);
    made->push_back(periodRow);
}

// Builds the columns from the first schema of the form layout, leaving out invisible fields and
// those filtered for this report kind. Without a usable layout the table has no columns and
// ignores row taps.
void CDataStatDetail::MakeTable() {
    table = CLCTable::create();
    table->cellTextColour = kText;
    table->headerTextColour = kText;
    std::vector<vqJson*> schema = Objects(formLayout.get(), "schema_array", 1);
    std::vector<vqJsonNode*>* fields = schema.empty() ? nullptr : schema.front()->getArray("fields");
    const int kind = condition.report->id;
    for (size_t i = 0; fields && i < fields->size() && i < kMaxFields; ++i) {
        vqJsonNode* node = (*fields)[i];
        vqJson* field = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        // The filter goes by the field's position in the full layout, so skipped fields must still
        // advance i.
        if (!field || field->getInt("visible", 1) == 0 || vqReportCells::IsFilteredColumn(kind, i))
            continue;
        if (table->GetColumns().size() >= vqReportCells::kMaxColumns)
            break;
        table->AddColumn(vqReportCells::CutForTable(field->getString("show_name", "")).c_str(), 100, kText);
    }
    table->InitTable(RowsPerPage(), fontSize, list->getViewSize().width);
    table->lrBorderGap = 0;
    table->tbBorderGap = table->gap / 2;
    table->event.SetHandler(this, event_selector(CDataStatDetail::OnTableEvent), nullptr);
}

void CDataStatDetail::AppendControls(const std::vector<CLCBase*>& made) {
    if (made.empty())
        return;
    for (CLCBase* control : made) {
        // The counter only rises, so a table made again after a change of period still sorts below
        // the title and period rows.
        control->SetLayoutOrder(orderCounter++, 0, 0);
        control->SetLayoutWidth(list->getViewSize().width);
        control->Build();
        list->AddNode(control);
    }
    list->SortCells(CompareControlOrder);
    list->Relayout(0);
}

// A page with a summary row is one row longer. Paging, tap positions and the page count all go
// through here so that they agree.
int CDataStatDetail::RowsPerPage() const {
    return summaryRows ? kRowsPerPage + 1 : kRowsPerPage;
}

int CDataStatDetail::PageCount() const {
    const int64_t rows = RowsPerPage();
    // Rounds up: 41 rows at 20 a page give (41 + 19) / 20 = 3 pages.
    const int64_t count = (knownTotal + rows - 1) / rows;
    return static_cast<int>(std::min<int64_t>(count, INT_MAX));
}

void CDataStatDetail::ShowPage(int shown) {
    // Set before the request, since RequestPage sends this page and OnPageReply draws a reply only
    // if it matches.
    page = shown;
    auto kept = pages.find(shown);
    if (kept != pages.end())
        DisplayPage(shown, kept->second.get());
    else
        RequestPage();
}

// Fills the table from a stored reply. It does nothing without a table, and the caller keeps
// ownership of the reply.
void CDataStatDetail::DisplayPage(int shownPage, vqJson* reply) {
    if (!table)
        return;
    const int perPage = RowsPerPage();
    // Set up again each time, because the rows per page grow once a summary row has been seen.
    table->InitTable(perPage, fontSize, list->getViewSize().width);
    table->currentPage = shownPage;
    const std::vector<vqJson*> rows = Objects(reply, "rows", static_cast<size_t>(perPage));
    const int64_t first = static_cast<int64_t>(shownPage) * perPage;
    // Raises a reported total that is too low for the rows at hand: 5 rows on page index 2, at 20
    // a page, mean at least 45.
    knownTotal = std::max<int64_t>(knownTotal, first + static_cast<int64_t>(rows.size()));
    table->rowCount = static_cast<int>(std::min<int64_t>(knownTotal, INT_MAX));
    const size_t columns = table->GetColumns().size();
    const int kind = condition.report->id;
    for (size_t r = 0; r < rows.size(); ++r) {
        // A row without fields stays blank but keeps its place, so r still matches the row index
        // of a tap.
        std::vector<vqJsonNode*>* fields = rows[r]->getArray("fields");
        if (!fields || fields->empty())
            continue;
        const int64_t key = rowsClickable ? RowKey(rows[r]) : 0;
        const ccColor3B& colour = key != 0 ? kLink : kText;
        size_t column = 0;
        // Filtered cells advance i but not column, so the remaining cells close up from the left.
        // Cells beyond the last column are dropped.
        for (size_t i = 0; i < fields->size() && column < columns; ++i) {
            if (vqReportCells::IsFilteredCell(kind, i))
                continue;
            vqJsonNode* field = (*fields)[i];
            const char* text = field ? vqJson::StringOf(field, "") : "";
            const std::string shown =
                vqReportCells::DisplayText(vqReportCells::CutForTable(text ? text : ""));
            table->SetCellText(static_cast<int>(r), static_cast<int>(column++), shown.c_str(), colour);
        }
    }
    table->Build();
    list->Relayout(0);
}

bool CDataStatDetail::OnTableEvent(int id, void* p1, void*, void*) {
    const int index = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    if (id == CLCTable::kEventPageChosen) {
        if (index >= 0)
            ShowPage(index);
        return true;
    }
    if (id != CLCTable::kEventRowTapped || index < 0 || !table || table->GetColumns().empty())
        return false;
    auto kept = pages.find(page);
    // The page may still be loading, or its rows may be classes; the tap is consumed without
    // effect.
    if (kept == pages.end() || !rowsClickable)
        return true;
    // Must pick rows just as DisplayPage does, or a tap would open a neighbouring row.
    const std::vector<vqJson*> rows = Objects(kept->second.get(), "rows", static_cast<size_t>(RowsPerPage()));
    // Reduces the index to a position on the page: at 21 rows a page, index 45 is row 3.
    const size_t row = static_cast<size_t>(index % RowsPerPage());
    if (row < rows.size())
        if (const int64_t key = RowKey(rows[row]); key != 0)
            OpenRow(static_cast<int>(key));
    return true;
}

// Opens the same report one level down on a new screen. Rows of a school, or of a county (level
// 3), carry school ids; rows of higher areas carry area ids.
void CDataStatDetail::OpenRow(int id) {
    CReportCondition next = condition;
    CAreaInfo* area = condition.schoolId == 0 ? GetSessionDataServices().GetArea(condition.areaId) : nullptr;
    if (condition.schoolId != 0) {
        // The opened school must count as a branch, so that it lists its classes rather than the
        // centre's schools again.
        next.centreSchool = false;
        next.branchSchool = true;
    }
    if (condition.schoolId != 0 || (area && area->m_nLevel == 3))
        next.schoolId = static_cast<unsigned>(id);
    else
        next.areaId = id;
    // The pointer to the local is valid only until this method returns. init copies it while
    // scene() runs, and it is removed straight afterwards.
    SetGlobalParam(CReportCondition::kParamName, &next);
    CCScene* opened = scene();
    RemoveGlobalParam(CReportCondition::kParamName);
    if (opened)
        CCDirector::sharedDirector()->pushScene(opened);
}

bool CDataStatDetail::OnPeriodRowClicked(int id, void*, void* p2, void*) {
    if (id != CLCClickList::kEventRowTapped)
        return false;
    CLabelSelect* menu = CLabelSelect::create();
    // menuItems maps a label's index back to its code, so only labels really added are recorded.
    // The More menu shares the vector, and each menu refills it before showing.
    menuItems.clear();
    for (int code = vqReportPeriods::kAll; code <= 7; ++code)
        if (menu->AddLabel(GetRscString(vqReportPeriods::TextKeyOfCode(code), ""), code))
            menuItems.push_back(code);
    menu->SetHandlerRetained(this, event_selector(CDataStatDetail::OnPeriodSelected), nullptr);
    menu->Show(p2 ? static_cast<CCNode*>(p2) : periodRow, kMenuFill, 255);
    return true;
}

bool CDataStatDetail::OnPeriodSelected(int id, void* p1, void*, void*) {
    auto* menu = static_cast<CNodeSelect*>(p1);
    // Any event but a choice gives -1 and is ignored by the range check.
    const int index = menu && id == CNodeSelect::kChosen ? menu->GetSelectedIndex() : -1;
    if (index < 0 || index >= static_cast<int>(menuItems.size()))
        return true;
    const int code = menuItems[static_cast<size_t>(index)];
    // If the condition does not take the change, the loaded pages stay as they are.
    if (!condition.ChangePeriod(code))
        return true;
    if (periodRow) {
        periodRow->SetItemText(0, GetRscString(vqReportPeriods::TextKeyOfCode(code), ""));
        periodRow->Build();
    }
    // Must come before RequestPage: it raises load, so replies still under way for the old period
    // no longer match, and the new request carries the new number.
    ClearPages();
    page = 0;
    if (table) {
        list->RemoveNode(table);
        table = nullptr;
    }
    // The new period's replies decide afresh whether pages have a summary row.
    summaryRows = false;
    list->Relayout(0);
    RequestPage();
    return true;
}

void CDataStatDetail::ClearPages() {
    pages.clear();
    exportPage = -1;
    ++load;
}

// Saving is offered for every report. Notices and campaigns can be opened for areas and schools,
// the other three only for a school.
std::vector<int> CDataStatDetail::MoreItems() const {
    std::vector<int> items = {kSaveCsv};
    const int kind = condition.report->id;
    const bool school = condition.schoolId != 0;
    if (kind == kNotices || kind == kCampaigns ||
        (school && (kind == kTalentShow || kind == kFirstHomework || kind == kHomework)))
        items.push_back(kOpenDetail);
    return items;
}

void CDataStatDetail::OnMoreClicked(CCObject* sender, int event) {
    // Acts when the touch ends, and only once a table exists, since there is nothing to save
    // before that.
    if (event != ui::TOUCH_EVENT_ENDED || !table)
        return;
    CLabelSelect* menu = CLabelSelect::create();
    menuItems.clear();
    for (int item : MoreItems())
        if (menu->AddLabel(item == kSaveCsv ? "@stat_saveas_csv" : "@stat_open_detail", item))
            menuItems.push_back(item);
    menu->SetHandlerRetained(this, event_selector(CDataStatDetail::OnMoreMenuSelected), nullptr);
    menu->Show(static_cast<CCNode*>(sender), kMenuFill, 255);
}

bool CDataStatDetail::OnMoreMenuSelected(int id, void* p1, void*, void*) {
    auto* menu = static_cast<CNodeSelect*>(p1);
    const int index = menu && id == CNodeSelect::kChosen ? menu->GetSelectedIndex() : -1;
    if (index < 0 || index >= static_cast<int>(menuItems.size()))
        return true;
    if (menuItems[static_cast<size_t>(index)] == kSaveCsv)
        ExportCsv();
    else
        OpenFeature();
    return true;
}

// Opens the feature behind the report for the same place. The place travels in global parameters,
// which are set just for the creation of the screen and then removed, so that screens opened later
// do not pick them up.
void CDataStatDetail::OpenFeature() {
    const bool school = condition.schoolId != 0;
    // Only one of the two ids is left set, so an id from before cannot contradict the place.
    if (school) {
        RemoveGlobalParam("special_area_id");
        SetGlobalParam("special_school_id", GlobalParamInt(static_cast<int>(condition.schoolId)));
    } else {
        SetGlobalParam("special_area_id", GlobalParamInt(condition.areaId));
        RemoveGlobalParam("special_school_id");
    }
    for (const char* name : {"special_class_id", "special_user_id", "special_item_id"})
        RemoveGlobalParam(name);
    vqAppEntry entry;
    entry.appId = condition.report->id;
    entry.label = condition.report->name;
    // The entry holds a pointer to this local, so it has to live until Create has run.
    CURI params;
    switch (condition.report->id) {
        case kNotices: {
            CAppInfo* notices = GetShellServices().FindAppInfo(kNotices);
            // The app's version decides which notice screen opens; only the newer one is given
            // parameters.
            if (notices && notices->m_nVersion >= kNewNoticesVersion) {
                entry.entry = "CNewNoticeListScene::sceneFromApp";
                params.AddParam("from", "1058");
                entry.params = &params;
            } else {
                entry.entry = "CNoticeListScene::scene";
            }
            break;
        }
        case kTalentShow:
            entry.entry = "vqNewArtShowScene::scene";
            break;
        case kCampaigns:
            entry.entry = "vqCampaignApp::scene";
            if (school)
                params.AddParam("schoolid", std::to_string(condition.schoolId).c_str());
            else if (condition.areaId != 0)
                params.AddParam("areaid", std::to_string(condition.areaId).c_str());
            entry.params = &params;
            break;
        case kFirstHomework:
            entry.entry = "CHomeWorkListScene::scene";
            break;
        // Reached for homework, which MoreItems offers only with a school, so schoolId is not 0
        // here.
        default:
            entry.entry = "vqHomeworkScene::scene";
            entry.numbers = {static_cast<int>(condition.schoolId)};
            break;
    }
    CCScene* opened = vqAppEntryFactories::Create(entry);
    for (const char* name :
         {"special_area_id", "special_school_id", "special_class_id", "special_user_id", "special_item_id"})
        RemoveGlobalParam(name);
    vqAppEntryFactories::PushOrTell(opened, entry.label);
}

// Fetches the missing pages one at a time and writes the file once all are kept. Each export reply
// calls this again: with pages 0 and 2 of 4 kept, it requests 1, then 3, then writes.
void CDataStatDetail::ExportCsv() {
    if (!table)
        return;
    const int count = PageCount();
    // Checked before anything is requested, so a report that is too long costs no downloads.
    if (count > kMaxExportPages) {
        ShowNotice("@stat_export_too_large");
        return;
    }
    for (int missing = 0; missing < count; ++missing) {
        if (pages.count(missing))
            continue;
        exportPage = missing;
        const int shown = page;
        // RequestPage reads the field page, so it is lent the missing page for the call and
        // restored at once. The reply comes back with its own page in the tag, and the screen
        // stays where the user left it.
        page = missing;
        RequestPage();
        page = shown;
        return;
    }
    WriteCsv();
}

void CDataStatDetail::WriteCsv() {
    vqReportCsv csv;
    csv.hasHeader = titleRow && periodRow;
    if (titleRow)
        csv.title = titleText;
    if (periodRow && periodRow->GetItem(0))
        csv.period = periodRow->GetItem(0)->title + periodRow->GetItem(0)->text;
    for (const CTableFieldInfo& column : table ? table->GetColumns() : std::vector<CTableFieldInfo>{})
        csv.columns.push_back(column.title);
    for (int p = 0; p < PageCount(); ++p) {
        auto kept = pages.find(p);
        // The CSV borrows the stored replies in page order, with null for a page not kept; pages
        // must not be cleared before DetailText has run.
        csv.pages.push_back(kept != pages.end() ? kept->second.get() : nullptr);
    }
    const std::string text = csv.DetailText();
    std::string error;
    std::string path;
    // Only a failed write is reported, with the platform's own text if it gave one.
    if (GetPlatformInterface().SaveDocumentAs("report.csv", text.data(), static_cast<int>(text.size()),
                                              &error, &path) == kWriteFailed)
        GetDialogServices().ShowMsgBox(error.empty() ? GetMsgString("@stat_save_failed", "") : error.c_str(),
                                       nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
}
