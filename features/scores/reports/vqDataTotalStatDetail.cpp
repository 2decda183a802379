/*
 * Loads the usage totals of several features for one area or school and shows them in a table that
 * can be saved as CSV. Loading is a chain in which each reply starts the next request: the form
 * names, then the rows, then the values form by form and page by page, with formIndex and dataPage
 * marking the place. The HTTP requests carry the load number as their tag, and a reply with an
 * older one is dropped, so a change of period can restart the values. The condition arrives
 * through a global parameter that must be set while the screen is created; opening a row does so
 * to push the same screen for the level below.
 */
#include "features/scores/reports/vqDataTotalStatDetail.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "features/scores/reports/CReportType.h"
#include "features/scores/reports/vqDataStatisticDetailView.h"
#include "features/scores/reports/vqReportPeriods.h"
#include "features/scores/reports/vqReportRequests.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqBottomPopupLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>
#include <cstdint>
#include <new>

using namespace cocos2d;

namespace {

constexpr const char* kLayout = "ui/DataStat/lb.json";
constexpr int kHeaderZOrder = 100;
constexpr int kSheetZOrder = 200;
constexpr int kCentreSchool = 1;
constexpr int kWriteFailed = -1;
constexpr int kSchoolMode = 0;
constexpr int kMaxPageSize = 100;
constexpr ccColor3B kMenuFill = {15, 132, 126};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr float kToastSeconds = 2;

// Null while there is no API service; the callers treat that like a request that could not be sent
// and stop loading.
CVQHttpClient* Client() {
    return vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
}

void Toast(const char* key) {
    GetDialogServices().ShowAutoClearToast(GetMsgString(key, ""), 0, kToastSeconds, kWhite, kBlack);
}

std::string DotDate(int64_t time) {
    std::string text = vqReportRequests::FormatReportDate(time);
    // Only the dashes change: 2024-03-05 would become 2024.03.05.
    std::replace(text.begin(), text.end(), '-', '.');
    return text;
}

// The load number travels as a pointer value; replies compare it and nothing dereferences it.
void* Tag(int load) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(load));
}

}  // namespace

vqDataTotalStatDetail* vqDataTotalStatDetail::create() {
    auto* screen = new (std::nothrow) vqDataTotalStatDetail();
    if (!screen || !screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqDataTotalStatDetail::scene() {
    vqDataTotalStatDetail* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

void vqDataTotalStatDetail::cleanup() {
    // The callback for the school and class lists checks no load number, so these requests are
    // cancelled as the screen is taken down. The pointer is null when init failed early.
    if (schools)
        schools->cancelRequests();
    CEasyScene::cleanup();
}

vqDataTotalStatDetail::~vqDataTotalStatDetail() {
    // Replies are delivered to this object, so its requests are cancelled before its members go.
    vqApp::CancelRequestsOf(this);
    CloseProgress();
    CC_SAFE_RELEASE(schools);
    CC_SAFE_RELEASE(rowTemplate);
}

bool vqDataTotalStatDetail::init() {
    auto* given = static_cast<CReportCondition*>(GetGlobalParam(CReportCondition::kParamName));
    if (!given || !given->report)
        return false;
    // Copied, because the parameter may point to a local of the caller, as it does in OpenRow.
    condition = *given;
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (!InitWidgets()) {
        CCLog("usage reports: %s lacks its widgets", kLayout);
        return false;
    }
    designScale = GetScreenStateServices().GetDesignScale();
    schools = vqSchoolMgrInfo::create();
    if (!schools)
        return false;
    schools->retain();
    return true;
}

bool vqDataTotalStatDetail::InitWidgets() {
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    exportButton = CLCBase::AsControl(FindControl("Button_34"));
    auto* title = dynamic_cast<CLCText*>(FindControl("Label_6"));
    CLCBase* colour = CLCBase::AsControl(FindControl("Panel_39"));
    listControl = dynamic_cast<CLCListView*>(FindControl("ListView_89"));
    CLCBase* titlePanel = listControl ? listControl->FindRow("Panel_74") : nullptr;
    CLCBase* placeholder = listControl ? listControl->FindRow("Panel_57_0") : nullptr;
    periodPanel = listControl ? listControl->FindRow("Panel_47_0") : nullptr;
    CLCBase* row = listControl ? listControl->FindRow("Panel_83") : nullptr;
    titleLabel = FindChildAs<CLCText>(titlePanel, "Label_169_0_0_1");
    periodLabel = FindChildAs<CLCText>(periodPanel, "Label_110_0");
    CLCBase* captionCell = row ? row->FindByName("Panel_55_0_0") : nullptr;
    // Everything is checked before the first change, so a layout that lacks a widget is refused
    // with its tree still whole.
    if (!back || !exportButton || !title || !colour || !listControl || !listControl->listView || !placeholder ||
        !placeholder->FindByName("Panel_57_0_0") || !titleLabel || !periodLabel || !captionCell ||
        !captionCell->FindByName("Panel_126"))
        return false;
    back->event.SetHandler(this, event_selector(vqDataTotalStatDetail::OnBackButton), nullptr);
    exportButton->event.SetHandler(this, event_selector(vqDataTotalStatDetail::OnExportButton), nullptr);
    title->SetText(GetRscString("@stat_title", ""));
    // The panel serves only as a colour sample: its colour is read for the first group and the
    // panel is then removed.
    groupColour = colour->getColor();
    colour->removeFromParent();
    // Names that open a row get the colour of the period label.
    linkColour = periodLabel->textColor;
    // Taken out of the list so that it isn't shown as a row. The reference is kept until the
    // destructor, as the table is built from it only after loading.
    rowTemplate = CLCBase::TakeOut(row);
    list = listControl->listView;
    listControl->event.SetHandler(this, event_selector(vqDataTotalStatDetail::OnListEvent), nullptr);
    // The title, the header's place and the period, in that order; the table comes after them.
    int order = 0;
    for (CLCBase* panel : {titlePanel, placeholder, periodPanel}) {
        CLCBase* kept = CLCBase::TakeOut(panel);
        kept->SetLayoutOrder(order++, 0, 0);
        listControl->AddItem(kept, -1);
        // Gives up the reference from TakeOut once the panel is back in the list.
        kept->release();
    }
    listControl->AddTouchNode(periodPanel, this, touchnode_selector(vqDataTotalStatDetail::OnPeriodPanelTouched),
                              false);
    return true;
}

void vqDataTotalStatDetail::onEnter() {
    // Set at every entry, not just the first: a screen opened from a row puts its own list under
    // the same name.
    SetGlobalParam("curlistview", list);
    if (!entered)
        periodLabel->SetText(
            GetRscString(vqReportPeriods::TextKeyOfCode(vqReportPeriods::ReadCode()), ""));
    CEasyScene::onEnter();
    // onEnter runs again when a screen above is popped; the data is still there, so loading starts
    // only once.
    if (entered)
        return;
    entered = true;
    StartLoading();
}

void vqDataTotalStatDetail::StartLoading() {
    if (condition.schoolId != 0) {
        CSchoolInfo* own = GetSessionDataServices().GetSchoolRecord();
        // A school opened as a branch never counts as the user's own, even when the ids match.
        ownSchool =
            !condition.branchSchool && own && static_cast<unsigned>(own->m_nZoneId) == condition.schoolId;
        // ownSchool is true only with a school record, so own is not null when it is read here.
        centreSchool = ownSchool && own->m_nCenter == kCentreSchool;
        // Written back into the condition because RequestAppId reads the flag from there.
        condition.centreSchool = centreSchool;
        formKind = centreSchool ? vqReportRequests::kAreaForm : vqReportRequests::kSchoolForm;
        scopeRange = centreSchool ? vqReportRequests::kCounty : vqReportRequests::kSchool;
    } else {
        CAreaInfo* area = GetSessionDataServices().GetArea(condition.areaId);
        // Without the area there is no scope to ask for, so nothing is requested and loading stays
        // false.
        if (!area) {
            GetDialogServices().ShowMessageBox("@stat_nodata", {{"@btntxt_ok", vqAnswers::kOk}});
            return;
        }
        formKind = vqReportRequests::kAreaForm;
        // Levels 1 and 2 are province and city; any other level counts as a county, whose rows are
        // schools.
        scopeRange = area->m_nLevel == 1   ? vqReportRequests::kProvince
                     : area->m_nLevel == 2 ? vqReportRequests::kCity
                                           : vqReportRequests::kCounty;
    }
    formIndex = 0;
    dataPage = 1;
    stepsDone = 0;
    // One step for each form name, one for the rows and one for each form's values: 3 forms would
    // give 3 + 1 + 3 = 7.
    stepsAll = 2 * kFormCount + 1;
    // Also takes in the user's centre school, which was given county scope above and so lists
    // schools.
    if (scopeRange == vqReportRequests::kCounty) {
        scopeKey = vqReportRequests::kCounty;
        rowLevel = vqReportRequests::kSchool;
    } else if (condition.schoolId != 0 && !ownSchool) {
        scopeKey = vqReportRequests::kClass;
        rowLevel = vqReportRequests::kClass;
    } else if (condition.schoolId != 0) {
        scopeKey = vqReportRequests::kSchool;
        // This level on the user's own school that is not a centre is the mark OwnSchoolRows tests
        // for.
        rowLevel = vqReportRequests::kCounty;
    } else {
        scopeKey = scopeRange;
        // Relies on the range constants being numbered in order, so that one more than province is
        // city and one more than city is county.
        rowLevel = scopeRange + 1;
    }
    // The groups follow the scope, not the period, so they are built once and stay valid when the
    // period changes.
    groups = BuildTotalStatGroups(scopeKey);
    // Blocks the period menu until the chain finishes or stops.
    loading = true;
    RequestFormName();
}

bool vqDataTotalStatDetail::OwnSchoolRows() const {
    return ownSchool && rowLevel == vqReportRequests::kCounty;
}

int vqDataTotalStatDetail::FormAppId(int form) const {
    // Rows of the user's own school keep the form's id; RequestAppId would turn 11 into 8 for
    // them.
    return OwnSchoolRows() ? form : condition.RequestAppId(form);
}

void vqDataTotalStatDetail::RequestFormName() {
    // The number of names received is also the index of the next form to ask for, so no separate
    // counter is needed here.
    if (formNames.size() >= kFormCount) {
        formIndex = 0;
        LoadRows();
        return;
    }
    CVQHttpClient* client = Client();
    const int form = vqTotalStatData::kForms[formNames.size()];
    const std::string url = vqReportRequests::FormNameUrl(formKind, rowLevel, FormAppId(form));
    if (!client || !client->Request(url.c_str(), this,
                                    httpresponse_selector(vqDataTotalStatDetail::OnFormNameReply), Tag(load)))
        StopLoading();
}

void vqDataTotalStatDetail::OnFormNameReply(int status, vqHttpResponse* response, void* tag) {
    if (tag != Tag(load))
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    // A failed reply ends the whole chain; the rows are not asked for without the names.
    if (!reply) {
        StopLoading();
        return;
    }
    const int form = vqTotalStatData::kForms[formNames.size()];
    std::string name = reply->getString("msg", "");
    // Only form 11 at county or school scope has a name to fall back on; other forms keep the
    // empty one.
    if (name.empty() && form == 11 &&
        (scopeRange == vqReportRequests::kCounty || scopeRange == vqReportRequests::kSchool))
        name = "school_summary_3";
    // Empty names are stored too: the list's size selects the next form, and RequestFormData later
    // reads the names by form index.
    formNames.push_back(name);
    // A form without a name is still asked for.
    if (name.empty())
        Toast("@stat_nodata");
    StepProgress();
    RequestFormName();
}

void vqDataTotalStatDetail::LoadRows() {
    const auto done = static_cast<SEL_CallbackInfo>(&vqDataTotalStatDetail::OnRowsLoaded);
    bool asked = true;
    // Tested first because a centre school is also the user's own. The user's other school and the
    // areas above county level need no request, so for them OnRowsLoaded is called directly.
    if (centreSchool)
        asked = schools->getBranchSchoolList(static_cast<int>(condition.schoolId), this, done);
    else if (!ownSchool && rowLevel == vqReportRequests::kSchool)
        asked = schools->getSchoolListByArea(this, done, nullptr, condition.areaId, kSchoolMode);
    else if (!ownSchool && rowLevel == vqReportRequests::kClass)
        asked = schools->getClassList(static_cast<int>(condition.schoolId), this, done);
    else
        return OnRowsLoaded(vqSchoolMgrInfo::kStatusOk, nullptr);
    if (!asked)
        StopLoading();
}

void vqDataTotalStatDetail::OnRowsLoaded(int status, void*) {
    if (status != vqSchoolMgrInfo::kStatusOk && (centreSchool || !ownSchool) &&
        rowLevel <= vqReportRequests::kSchool) {
        StopLoading();
        return;
    }
    data.rowIds.clear();
    data.rowNames.clear();
    auto add = [this](int64_t id, const std::string& name) {
        // Ids of 0 or less and repeated ids are skipped, so each id in rowIds has exactly one name
        // and the first one given stays.
        if (id <= 0 || data.rowNames.count(id))
            return;
        data.rowIds.push_back(id);
        data.rowNames[id] = name;
    };
    // The school itself goes in before the fetched list. Should the list of a centre school name
    // it again, add keeps the first entry and its place at the top.
    if (centreSchool || OwnSchoolRows()) {
        const int own = static_cast<int>(condition.schoolId);
        add(own, GetNameServices().GetDisplayName(own, true, true, nullptr));
    }
    // Follows the same cases as LoadRows, so only the list that was just asked for is read.
    if (centreSchool || (!ownSchool && rowLevel == vqReportRequests::kSchool))
        for (vqSchoolInfo* school : schools->schools)
            add(school->zoneId, school->name);
    else if (!ownSchool && rowLevel == vqReportRequests::kClass)
        for (vqClassInfo* schoolClass : schools->classes)
            add(schoolClass->zoneId, schoolClass->name);
    else if (condition.schoolId == 0)
        if (CAreaInfo* area = GetSessionDataServices().GetArea(condition.areaId))
            for (CAreaInfo* child : area->Children())
                add(child->m_nId, child->m_strName);
    StepProgress();
    formIndex = 0;
    dataPage = 1;
    RequestFormData();
}

bool vqDataTotalStatDetail::IsKnownRow(int64_t key) const {
    // For the user's own school rowIds holds just the school itself, so the keys in its replies
    // can't be checked against it.
    if (OwnSchoolRows())
        return true;
    return data.rowNames.count(key) > 0;
}

void vqDataTotalStatDetail::SetTitle() {
    if (condition.schoolId != 0) {
        bool stale = false;
        const int school = static_cast<int>(condition.schoolId);
        titleText = GetNameServices().GetDisplayName(school, true, true, &stale);
        // The fetch has no callback. SetTitle runs again before each form request, so a name that
        // arrives in the meantime is picked up then.
        if (titleText.empty() || stale)
            GetNameServices().FetchIdInfo(school, true, nullptr, nullptr, nullptr);
    } else if (CAreaInfo* area = GetSessionDataServices().GetArea(condition.areaId)) {
        // The area's own name, as the detail screen's title has it (the full name runs the levels together).
        titleText = area->m_strName;
    }
}

void vqDataTotalStatDetail::ShowTitle() {
    titleLabel->SetText(titleText.c_str());
}

void vqDataTotalStatDetail::RequestFormData() {
    // The end of the chain: every form has been read.
    if (formIndex >= kFormCount) {
        FinishLoading();
        return;
    }
    // Sets the title afresh each time, or the suffix added below would pile up with every request.
    SetTitle();
    // Without rows there is nothing to ask for, so the table is shown at once and the title goes
    // without its suffix.
    if (data.rowIds.empty()) {
        ShowTitle();
        FinishLoading();
        return;
    }
    titleText += GetRscString("@Vqzo_Statics_header", "");
    // Kept apart from the title: the label shows the title alone, and the export puts the two
    // together.
    dateRange = "(" + DotDate(condition.start) + "-" + DotDate(condition.end) + ")";
    ShowTitle();
    std::vector<unsigned> ids;
    int range = rowLevel;
    int type = rowLevel;
    const int form = vqTotalStatData::kForms[formIndex];
    // A centre school is asked for like a county, with the ids of its schools from the rows.
    if (centreSchool) {
        range = type = vqReportRequests::kCounty;
    } else if (condition.schoolId != 0) {
        range = vqReportRequests::kSchool;
        // For a single school only its own id is sent. Form 11 and the user's own school are read
        // by school, the other forms by class.
        type = form == 11 || ownSchool ? vqReportRequests::kSchool : vqReportRequests::kClass;
        ids.push_back(condition.schoolId);
    }
    if (ids.empty())
        for (int64_t id : data.rowIds)
            ids.push_back(static_cast<unsigned>(id));
    // 30 rows ask for a page of 30, 250 rows for pages of 100.
    const int pageSize = std::clamp(static_cast<int>(data.rowIds.size()), 1, kMaxPageSize);
    vqHttpParams post = vqReportRequests::DataForm(FormAppId(form), formNames[formIndex], range, type, ids,
                                                   condition.start, condition.end, dataPage, pageSize);
    CVQHttpClient* client = Client();
    if (!client || !client->PostForm(vqReportRequests::kDataPath, this,
                                     httpresponse_selector(vqDataTotalStatDetail::OnFormDataReply), Tag(load),
                                     true, &post))
        StopLoading();
}

void vqDataTotalStatDetail::OnFormDataReply(int status, vqHttpResponse* response, void* tag) {
    // A reply of a period no longer shown is dropped.
    if (tag != Tag(load))
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply) {
        StopLoading();
        return;
    }
    // formIndex moves on only after a form's last page, so it still names the form this reply
    // belongs to.
    const int form = vqTotalStatData::kForms[formIndex];
    auto group = groups.find(vqTotalStatData::GroupOf(form));
    // A form whose group is not shown at this scope counts as having no columns.
    const size_t columns = group != groups.end() ? group->second->subCaptions.size() : 0;
    data.AddFormReply(form, reply, rowLevel, OwnSchoolRows(), columns,
                      [this](int64_t key) { return IsKnownRow(key); });
    // The service answers at most a page of rows: more rows than that are asked page by page.
    if (dataPage * kMaxPageSize < static_cast<int64_t>(data.rowIds.size())) {
        // With 250 rows, pages 1 and 2 reach 100 and 200 and ask for another, and page 3 reaches
        // 300 and ends the form.
        ++dataPage;
        RequestFormData();
        return;
    }
    dataPage = 1;
    // Counted for each form, not for each page, to agree with stepsAll.
    StepProgress();
    ++formIndex;
    RequestFormData();
}

void vqDataTotalStatDetail::StepProgress() {
    ++stepsDone;
    // The box is made at the first step and reused; later steps only move its bar.
    if (!progressShown) {
        progressShown = GetDialogServices().ShowProgressBoxFor(
            GetRscString("@Vqzo_Statics_Quest", ""), {{"@btntxt_cancel", vqAnswers::kCancel}}, this,
            msgbox_selector(vqDataTotalStatDetail::OnProgressCancel));
    }
    // After 3 of 7 steps the bar stands at 42; the last step closes the box instead of showing
    // 100.
    if (stepsDone < stepsAll)
        GetDialogServices().SetMsgBoxProgress(this, stepsDone * 100 / std::max(1, stepsAll));
    else
        CloseProgress();
}

void vqDataTotalStatDetail::CloseProgress() {
    // Several paths end the loading, so a call with no box open does nothing.
    if (!progressShown)
        return;
    progressShown = false;
    GetDialogServices().CloseMsgBoxOf(this);
}

void vqDataTotalStatDetail::OnProgressCancel(int, int buttonId, void*, void*) {
    progressShown = false;
    // Cancelling the load leaves the screen rather than showing a partly filled table.
    if (buttonId == vqAnswers::kCancel)
        OnBackClicked(nullptr, 0);
}

// Ends the chain without showing new data: a table from an earlier load stays as it is.
void vqDataTotalStatDetail::StopLoading() {
    loading = false;
    CloseProgress();
}

std::string vqDataTotalStatDetail::FirstCaption() const {
    // Chosen by the scope rather than the row level, and used for both the table and the CSV, so
    // their first columns carry the same heading.
    switch (scopeRange) {
        case vqReportRequests::kClass:
        case vqReportRequests::kSchool:
            return GetRscString("@hw_field_class", "");
        case vqReportRequests::kProvince:
        case vqReportRequests::kCity:
            return GetRscString("@area_name_header", "");
        case vqReportRequests::kCounty:
            return GetRscString("@hw_field_school", "");
        default:
            return "";
    }
}

void vqDataTotalStatDetail::FinishLoading() {
    loading = false;
    CloseProgress();
    // After a change of period the table is kept: it reads data through its pointer, so it only
    // has to make its lines again.
    if (tableView) {
        tableView->ReloadRows();
    } else {
        vqDataStatisticDetailView::Source source;
        // The view keeps these addresses, which is why later loads refill the members in place.
        source.data = &data;
        source.groups = &groups;
        source.firstCaption = FirstCaption();
        source.totalCaption = GetRscString("@Vqzo_Statics_Total", "");
        source.rowsOpen = rowLevel != vqReportRequests::kClass;
        source.openRow = [this](int64_t key) { OpenRow(key); };
        source.rowTemplate = rowTemplate;
        source.groupColour = groupColour;
        source.linkColour = linkColour;
        tableView =
            vqDataStatisticDetailView::create(std::move(source), list->getViewSize().width, designScale);
        if (!tableView)
            return;
        // The first rows go in before the table joins the list, so the list gets it at its real
        // height.
        tableView->LoadMoreRows();
        tableView->SetHandler(this, event_selector(vqDataTotalStatDetail::OnTableViewEvent), nullptr);
        list->AddNode(tableView);
        // Lets the list ask for more at its end; OnListEvent answers by loading the next batch.
        list->EnableShowNext(true);
    }
    list->Relayout(0);
    list->ScrollToBeginning(false);
}

bool vqDataTotalStatDetail::OnListEvent(int id, void*, void*, void*) {
    if (id == CListView::kScrollAction && tableView) {
        // The table can't see the list move, so each scroll is passed on for it to decide whether
        // its header floats.
        tableView->scrollViewDidScroll(list);
        return false;
    }
    if (id != CListView::kShowNext || !tableView)
        return false;
    // False once all rows are made, and then the list is left untouched.
    if (tableView->LoadMoreRows()) {
        // Added again so that the list measures it anew; the list holds the only other reference.
        tableView->retain();
        list->RemoveNode(tableView);
        list->AddNode(tableView);
        tableView->release();
        list->Relayout(0);
    }
    return true;
}

bool vqDataTotalStatDetail::OnTableViewEvent(int id, void* p1, void*, void*) {
    auto* header = static_cast<CCNode*>(p1);
    if (id != vqDataStatisticDetailView::kEventHeaderLeft || !header)
        return true;
    // Above the rows, at the top of the list's area.
    header->retain();
    header->removeFromParent();
    const CCPoint listOrigin = listControl->convertToWorldSpace(ccp(0, 0));
    // Puts the header's top edge at the top of the list: with the list at 0, a view 1000 high and
    // a header of 120, it stands at 880. The table takes it back itself when its place is visible
    // again.
    header->setPosition(convertToNodeSpace(
        ccp(listOrigin.x, listOrigin.y + list->getViewSize().height - header->getContentSize().height)));
    addChild(header, kHeaderZOrder);
    header->release();
    return true;
}

void vqDataTotalStatDetail::OpenRow(int64_t key) {
    // A copy, so this screen still has its own condition when the user comes back.
    CReportCondition next = condition;
    if (condition.schoolId != 0) {
        // A school opened from a school's rows is a branch, so the new screen must not take it for
        // the user's own or its centre.
        next.centreSchool = false;
        next.branchSchool = true;
    }
    CAreaInfo* area = condition.schoolId == 0 ? GetSessionDataServices().GetArea(condition.areaId) : nullptr;
    // From level 3 down an area's rows are schools, so the key is a school id; above that it is
    // the id of a child area.
    if (condition.schoolId != 0 || (area && area->m_nLevel >= 3))
        next.schoolId = static_cast<unsigned>(key);
    else
        next.areaId = static_cast<int>(key);
    SetGlobalParam(CReportCondition::kParamName, &next);
    CCScene* opened = scene();
    // The parameter points to the local copy. The new screen has copied it during scene(), so it
    // is removed at once, whether or not the screen was made.
    RemoveGlobalParam(CReportCondition::kParamName);
    if (opened)
        CCDirector::sharedDirector()->pushScene(opened);
}

bool vqDataTotalStatDetail::OnBackButton(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        OnBackClicked(nullptr, 0);
    return true;
}

void vqDataTotalStatDetail::OnBackClicked(CCObject*, int) {
    CCDirector::sharedDirector()->popScene();
}

bool vqDataTotalStatDetail::OnExportButton(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return true;
    CLabelSelect* menu = CLabelSelect::create();
    menu->AddLabel("@stat_saveas_csv", kSaveCsv);
    menu->SetHandlerRetained(this, event_selector(vqDataTotalStatDetail::OnExportMenuSelected), nullptr);
    menu->Show(exportButton, kMenuFill, 255);
    return true;
}

bool vqDataTotalStatDetail::OnExportMenuSelected(int id, void*, void*, void*) {
    if (id == CNodeSelect::kChosen)
        ExportCsv();
    return true;
}

void vqDataTotalStatDetail::ExportCsv() {
    // Written from data rather than from the table, so rows not yet scrolled into view are
    // included.
    const std::string text =
        data.Csv(titleText + dateRange, FirstCaption(), groups, GetRscString("@Vqzo_Statics_Total", ""));
    std::string error;
    std::string path;
    // Only a failed write is reported, with the platform's own message when it gives one; any
    // other result passes silently.
    if (GetPlatformInterface().SaveDocumentAs("report.csv", text.data(), static_cast<int>(text.size()),
                                              &error, &path) == kWriteFailed)
        GetDialogServices().ShowMsgBox(error.empty() ? GetMsgString("@stat_save_failed", "") : error.c_str(),
                                       nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
}

bool vqDataTotalStatDetail::OnPeriodLabelTapped(int id, void*, void*, void*) {
    // Refused while loading, so that no second chain starts on the same formIndex and dataPage.
    if (id != vqEvents::kClicked || loading)
        return true;
    vqBottomPopupLayer* sheet = vqBottomPopupLayer::create();
    if (!sheet)
        return true;
    // The sheet stacks its items upwards: "all" goes in first so that the year stands at the top.
    for (int code = 0; code <= 7; ++code)
        sheet->addItem(vqReportPeriods::TextKeyOfCode(code), this,
                       event_selector(vqDataTotalStatDetail::OnPeriodSelected), code);
    addChild(sheet, kSheetZOrder);
    return true;
}

void vqDataTotalStatDetail::OnPeriodPanelTouched(CCNode* node, int phase) {
    // The panel reports touch phases, so a tap is passed on as the click that the handler expects.
    if (phase == kTouchNodeTapped)
        OnPeriodLabelTapped(vqEvents::kClicked, nullptr, node, nullptr);
}

bool vqDataTotalStatDetail::OnPeriodSelected(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || loading)
        return true;
    const int code = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // The same start means the same data, so nothing is requested again.
    if (!condition.ChangePeriod(code))
        return true;
    periodLabel->SetText(GetRscString(vqReportPeriods::TextKeyOfCode(code), ""));
    // Raised before the new requests go out: they carry the new number, and replies still under
    // way with the old one are dropped.
    ++load;
    formIndex = 0;
    dataPage = 1;
    stepsDone = 0;
    // One step for the start and one for each form, as the names and rows are kept. With 3 forms
    // the bar begins at 1 of 4, or 25.
    stepsAll = kFormCount + 1;
    // The header, the rows and the form names stay; values and totals are read again.
    data.ClearValues();
    loading = true;
    // Takes the extra step at once, so the progress box is up before the first reply.
    StepProgress();
    RequestFormData();
    return true;
}
