/*
 * Fills one scrolling page with resource records fetched in batches, under headers that the pages
 * of a screen take turns holding. The first onEnter starts Load, which posts the query;
 * OnLoadReply passes the answer to AddItems, and only then counts the page. Filter taps go through
 * a pop-up to OnFilterChosen and node changes to OnNodeEvent, and both end in a fresh Load(true).
 * The chosen values live in the shared filter bar's item data and in the node picker, so each
 * query reads them from there. The fields page, loading and loadSerial keep replies in step with
 * the list.
 */
#include "features/teaching_resources/older/CRscCenterView.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "features/teaching_resources/older/CBeiKeInfo.h"
#include "features/teaching_resources/older/vqRscCentreFilters.h"
#include "features/teaching_resources/vqRscPageQuery.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCSelectKPBase.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "app/public/vqAppSettings.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kSchoolForm = 103;
constexpr int kInAudit = 1;
const ccColor3B kHeaderGapColour = {236, 236, 236};
const ccColor3B kEmptyNoticeColour = {150, 150, 150};
// Places within the header group. They stand apart because AttachHeader puts a separator at
// position + 1: the filter bar at 0 has its line at 1, the node picker at 10 has its line at 11.
// The gap before the records, at 1000, follows them all.
constexpr int kFilterPosition = 0;
constexpr int kNodePosition = 10;
constexpr int kCountPosition = 20;
constexpr int kRecordsGapPosition = 1000;
// The order must match the levels array in FillPageFields, which pairs the two by index.
constexpr int kPathLevels = 5;
constexpr const char* kPathFields[kPathLevels] = {"course", "book_version", "node_vol", "node_unit",
                                                  "node_section"};

// Factor from design sizes to this display's sizes. Asking for 1000 keeps three decimals: if
// StdFontSize gives 1500, the factor is 1.5 and a gap of 10 becomes 15.
float Scale() {
    return static_cast<float>(StdFontSize(1000)) / 1000.0f;
}

// The area of a scope: the user's school's province, city or county, or the school itself.
int ScopeAreaId(int scope) {
    if (scope == vqRscPageQuery::kSchoolScope)
        return GetSessionDataServices().GetSchoolZoneId();
    const std::vector<CGroupInfo*> schools = GetSessionDataServices().FindZonesOfForm(kSchoolForm);
    const CGroupInfo* school = schools.empty() ? nullptr : schools.front();
    if (!school)
        return 0;
    switch (scope) {
        case vqRscPageQuery::kProvince:
            return school->m_nProvince;
        case vqRscPageQuery::kCity:
            return school->m_nCity;
        case vqRscPageQuery::kCounty:
            return school->m_nCounty;
        default:
            return 0;
    }
}

}  // namespace

CRscCenterView* CRscCenterView::create() {
    auto* view = new CRscCenterView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// CCArray::create returns an autoreleased array, so the retain keeps it past this frame; the
// destructor gives it back.
CRscCenterView::CRscCenterView() : records(CCArray::create()) {
    records->retain();
}

CRscCenterView::~CRscCenterView() {
    // Requests carry this page as their target, so they are cancelled before it goes; a later
    // reply would otherwise call a destroyed object.
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(records);
}

// Must succeed before the page is shown. Fields not passed here, such as idList, limitType and
// specialUserId, have to be set before the page enters as well, because the first onEnter already
// loads with them.
bool CRscCenterView::Setup(const CCSize& size, bool reviewer, CLCClickList* filters, CLCSelectKPBase* node,
                           CLCText* count, std::vector<CRscCenterView*>* screenPages) {
    isReviewer = reviewer;
    filterBar = filters;
    nodePicker = node;
    countLabel = count;
    pages = screenPages;
    if (!InitWithViewSize(size, kDirectionVertical, 0))
        return false;
    // Rows stand on white, the gaps between records on the header's grey.
    rowColor = ccc3(255, 255, 255);
    rowOpacity = 255;
    SetHandler(this, event_selector(CRscCenterView::OnListEvent), nullptr);
    EnableShowNext(true);
    return true;
}

void CRscCenterView::onEnter() {
    CListView::onEnter();
    // Only the first showing loads. Later ones just fetch the headers back from the page that had
    // them, unless KeepRetryable or OnNodeEvent has cleared the flag in the meantime.
    if (!loaded) {
        loaded = true;
        Load(true);
        return;
    }
    ShowHeaders();
}

void CRscCenterView::ShowHeaders() {
    AttachHeaders();
    SortCells(CompareControlOrder);
    Relayout(0);
}

// The bar keeps each choice as a number inside the item's data pointer. A bar with fewer rows is
// allowed: with three items, asking for kListKindRow (3) gives the fallback.
int CRscCenterView::FilterValue(int row, int fallback) const {
    if (!filterBar || row >= filterBar->GetItemCount())
        return fallback;
    return static_cast<int>(reinterpret_cast<intptr_t>(filterBar->GetItemData(row)));
}

bool CRscCenterView::Load(bool reset) {
    if (reset) {
        // A reply to the earlier filter must not join the new one's list.
        vqApp::CancelRequestsOf(this);
        loading = false;
        page = 0;
    }
    // One request at a time: a second pull at the bottom while a page is on its way would ask for
    // the same page again. A reset has just cleared the flag, so it passes.
    if (loading)
        return false;
    vqApiSvr* api = vqApp::GetApiSvr();
    CVQHttpClient* client = api ? api->GetApiSocket() : nullptr;
    if (!client)
        return false;
    vqHttpParams params;
    const char* path = "/rest/hwtemplate/gettemplate.ashx";
    // A fixed set is asked for by its ids alone, joined as "5,7" for 5 and 7; filters, nodes and
    // paging play no part in it.
    if (idList.empty()) {
        FillPageFields(&params);
    } else {
        std::string ids;
        for (int id : idList)
            ids += (ids.empty() ? "" : ",") + std::to_string(id);
        params.add("template_id", ids.c_str());
        path = "/rest/hwtemplate/findbyres.ashx";
    }
    // Every request gets its own number, sent along as user data, so that OnLoadReply can tell the
    // latest one from those before it.
    ++loadSerial;
    if (!client->PostForm(path, this, httpresponse_selector(CRscCenterView::OnLoadReply),
                          reinterpret_cast<void*>(static_cast<intptr_t>(loadSerial)), true, &params))
        return false;
    loading = true;
    // A page that is not on stage loads without the waiting box, which would cover whatever scene
    // is running.
    if (isRunning())
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

void CRscCenterView::FillPageFields(vqHttpParams* params) {
    const int type = FilterValue(kTypeRow, 0);
    // The chosen type wins, then the limit, then all kinds: filter 0 with limit 64 sends 64, and
    // with no limit 0x21FF0 goes out.
    params->addInt("template_type", type != 0 ? type : (limitType != 0 ? limitType : kAllKinds));
    const int levels[kPathLevels] = {
        nodePicker ? nodePicker->courseId : -1, nodePicker ? nodePicker->versionId : -1,
        nodePicker ? nodePicker->volumeId : -1, nodePicker ? nodePicker->chapterId : -1,
        nodePicker ? nodePicker->sectionId : -1};
    // Decided anew for each query, since a user may be master of one course and not of the next.
    // AddItems hands the result to ReadJson for the records of the reply.
    auditMode = isReviewer || (nodePicker && GetSessionDataServices().IsResourceMaster(levels[0], levels[1],
                                                                                       levels[2], levels[3]));
    for (int level = 0; level < kPathLevels; ++level) {
        // A level not chosen is negative and is left out of the query, as are all five when there
        // is no picker.
        if (levels[level] >= 0)
            params->addInt(kPathFields[level], levels[level]);
    }
    vqRscPageQuery query;
    query.order = FilterValue(kSortRow, 1);
    query.scope = FilterValue(kScopeRow, vqRscPageQuery::kNoScope);
    query.scopeAreaId = ScopeAreaId(query.scope);
    query.specialUserId = specialUserId;
    query.specialSchoolId = specialSchoolId;
    query.listKind = FilterValue(kListKindRow, vqRscPageQuery::kAllResources);
    query.pagesShown = page;
    query.AddTo(params);
}

void CRscCenterView::OnLoadReply(int status, vqHttpResponse* response, void* serial) {
    // A reply with an older number is dropped before it touches the loading flag or the waiting
    // box, which by now belong to the newer request.
    if (reinterpret_cast<intptr_t>(serial) != loadSerial)
        return;
    loading = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply) {
        KeepRetryable();
        return;
    }
    if (GetTopSpinner())
        EnableShowPrev(true);
    // AddItems has to run before the page is counted, because it takes page 0 as the sign to clear
    // the old list.
    const bool added = AddItems(reply);
    ++page;
    // A fixed set comes whole in one reply. Otherwise a reply without any new record ends the
    // paging, even if it repeated known ones.
    EnableShowNext(idList.empty() && added);
}

// A failed load leaves the rows as they were and nothing turning: pulling the list down loads again, and
// a page that never loaded loads again when it is shown next. A first page that failed on screen still
// takes the shared headers, whose filters and nodes load it again; a page left meanwhile leaves them
// with the page shown.
void CRscCenterView::KeepRetryable() {
    // After a failed reset the old rows may still stand while page is 0. The next load, even one
    // from the bottom, then asks for the first page again and AddItems clears those rows.
    if (page == 0) {
        loaded = false;
        if (isRunning())
            ShowHeaders();
    }
    if (RecordCount() == 0)
        EnableShowNext(false);
    else if (GetBottomSpinner())
        EnableShowNext(true);
    EnableShowPrev(true);
}

bool CRscCenterView::AddItems(vqJson* reply) {
    if (page == 0)
        RemoveAllCells();
    if (countLabel) {
        std::string text;
        FormatRscString(&text, "@rsc_all_count", reply->getInt("total", 0));
        countLabel->SetDynamicText(text.c_str());
        countLabel->Build();
    }
    std::vector<vqJsonNode*>* entries = reply->getArray("data");
    bool added = false;
    for (vqJsonNode* node : entries ? *entries : std::vector<vqJsonNode*>{}) {
        vqJson* entry = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        CBeiKeInfo* record = entry ? CBeiKeInfo::create() : nullptr;
        if (!record)
            continue;
        record->showVideo = showVideo;
        // Records already listed are skipped by template_id. The server's pages can shift between
        // two requests, and the same resource would otherwise show twice and confuse FindRecord.
        if (!record->ReadJson(*entry, auditMode) || FindRecord(record->template_id))
            continue;
        // These go in before AddToCenterList, so that they are in place when the record builds its
        // row.
        record->defaultShowType = limitType;
        record->centreNode = nodePicker;
        record->centreUserId = specialUserId;
        record->listView = this;
        record->typeFilter = filterBar;
        record->canSetTop = record->template_state != kInAudit && record->template_state != 2;
        // Groups follow the rows in arrival order, however many a reply brings.
        if (!record->AddToCenterList(selectMode, useMode, kFirstRowGroup + rowsAdded, RecordCount()))
            continue;
        // Counts rows ever added since the last clearing and is not lowered by RemoveRecord. With
        // three rows and one removed, the next still gets kFirstRowGroup + 3, so no two records
        // share a group.
        ++rowsAdded;
        // The mark moves along: the former last record loses it before the new one is appended.
        if (RecordCount() > 0)
            static_cast<CBeiKeInfo*>(records->lastObject())->isLast = false;
        record->isLast = true;
        records->addObject(record);
        added = true;
    }
    if (added) {
        SortCells(CompareControlOrder);
        Relayout(0);
        if (page == 0)
            ScrollToBeginning(false);
    } else if (page == 0) {
        AddEmptyNotice();
    }
    return added;
}

bool CRscCenterView::RemoveAllCells() {
    // The base class clears the cells first; then the counters start over and the headers are put
    // back, so a cleared page still offers its filters. A page without headers has no cells at
    // this point and gets no gap.
    CListView::RemoveAllCells();
    page = 0;
    rowsAdded = 0;
    records->removeAllObjects();
    AttachHeaders();
    if (GetCellCount() > 0)
        AddHeaderGap(kRecordsGapPosition, 10 * Scale());
    return true;
}

void CRscCenterView::AttachHeaders() {
    // The controls are shared and hold one handler each, so it is pointed at this page whenever
    // the headers move here; taps would otherwise reach the page shown before.
    if (filterBar)
        filterBar->event.SetHandler(this, event_selector(CRscCenterView::OnFilterBarEvent), nullptr);
    if (nodePicker)
        nodePicker->event.SetHandler(this, event_selector(CRscCenterView::OnNodeEvent), nullptr);
    AttachHeader(filterBar, kFilterPosition);
    AttachHeader(nodePicker, kNodePosition);
    AttachHeader(countLabel, kCountPosition);
}

// A header lent by the screen leaves the page it sat on and joins this one, with its separator.
void CRscCenterView::AttachHeader(CCNode* header, int position) {
    auto* control = CLCBase::AsControl(header);
    if (!control)
        return;
    if (CListView* owner = control->GetOwnerListView(); owner && owner != this)
        owner->RemoveNode(control);
    // Already in place: adding it again would double the control and its separator.
    if (control->GetOwnerListView() == this)
        return;
    control->SetLayoutOrder(kHeaderGroup, position, 0);
    control->Build();
    AddNode(control, kHeaderGroup);
    AddHeaderGap(position + 1, std::max(1.0f, Scale()));
}

// An empty first page says so under the headers, rather than showing a blank page.
void CRscCenterView::AddEmptyNotice() {
    CLCText* notice = CLCText::create();
    notice->InitText("@rsc_empty_list", StdFontSize(36), 1, kEmptyNoticeColour, getViewSize().width);
    notice->vMargin = 60 * Scale();
    notice->SetLayoutOrder(kFirstRowGroup, 0, 0);
    notice->Build();
    AddNode(notice, kFirstRowGroup);
}

void CRscCenterView::AddHeaderGap(int position, float height) {
    CLCEmpty* gap = CLCEmpty::CreateSeparator(height, kHeaderGapColour);
    gap->SetLayoutOrder(kHeaderGroup, position, 0);
    AddNode(gap, kHeaderGroup);
}

int CRscCenterView::RecordCount() const {
    return static_cast<int>(records->count());
}

CBeiKeInfo* CRscCenterView::FindRecord(int templateId) const {
    for (unsigned i = 0; i < records->count(); ++i) {
        auto* record = static_cast<CBeiKeInfo*>(records->objectAtIndex(i));
        if (record->template_id == templateId)
            return record;
    }
    return nullptr;
}

// Returns the record a viewer can go on to. Of three records, removing index 1 gives the former
// third, now at 1; removing index 2 gives the one at 1, which becomes the last.
CBeiKeInfo* CRscCenterView::RemoveRecord(int templateId) {
    CBeiKeInfo* record = FindRecord(templateId);
    if (!record)
        return nullptr;
    const unsigned index = records->indexOfObject(record);
    // The array's reference goes with the next line, yet the rows are found by the record's
    // address, so it is held until they are out.
    record->retain();
    records->removeObjectAtIndex(index);
    RemoveNodesByUserData(record);
    record->release();
    Relayout(0);
    if (records->count() == 0)
        return nullptr;
    if (index < records->count())
        return static_cast<CBeiKeInfo*>(records->objectAtIndex(index));
    auto* last = static_cast<CBeiKeInfo*>(records->lastObject());
    last->isLast = true;
    return last;
}

CBeiKeInfo* CRscCenterView::NextRecord(int templateId) const {
    CBeiKeInfo* record = FindRecord(templateId);
    // An unknown id takes the count as its index, so the test below fails and the answer is null.
    const unsigned index = record ? records->indexOfObject(record) : records->count();
    return index + 1 < records->count() ? static_cast<CBeiKeInfo*>(records->objectAtIndex(index + 1))
                                        : nullptr;
}

bool CRscCenterView::OnListEvent(int id, void*, void*, void*) {
    switch (id) {
        // Pulling down at the top starts over from the first page, pulling at the bottom asks for
        // the next. Row taps are only marked as handled here.
        case kShowPrev:
            Load(true);
            return true;
        case kShowNext:
            Load(false);
            return true;
        case kRowTapped:
            return true;
        default:
            return false;
    }
}

bool CRscCenterView::OnNodeEvent(int id, void*, void*, void*) {
    // Five consecutive ids, one for each level from course to section.
    if (id < CLCSelectKPBase::kEventCourse || id > CLCSelectKPBase::kEventCourse + 4)
        return false;
    // The picker is shared, so the lists of the other pages are out of date too. They are only
    // marked, and load when they are next shown; this page, also marked by the loop, is set back
    // and loads now.
    for (CRscCenterView* other : pages ? *pages : std::vector<CRscCenterView*>{})
        other->loaded = false;
    loaded = true;
    Load(true);
    return true;
}

std::vector<std::pair<std::string, int>> CRscCenterView::FilterEntries(int row) const {
    switch (row) {
        case kTypeRow:
            return vqRscCentreFilters::Types(limitType);
        case kSortRow:
            return vqRscCentreFilters::Sorts();
        case kScopeRow:
            return vqRscCentreFilters::Scopes();
        case kListKindRow:
            return vqRscCentreFilters::ListKinds(isReviewer);
        default:
            return {};
    }
}

bool CRscCenterView::OnFilterBarEvent(int id, void* rowIndex, void* rowNode, void*) {
    const int row = static_cast<int>(reinterpret_cast<intptr_t>(rowIndex));
    if (id != CLCClickList::kEventRowTapped || row < kTypeRow || row > kListKindRow)
        return false;
    CLabelSelect* menu = CLabelSelect::create();
    for (const auto& [text, value] : FilterEntries(row))
        menu->AddLabel(text.c_str(), value);
    // The row index travels as the menu's user data, which is how OnFilterMenu knows the row the
    // choice is for.
    menu->SetHandlerRetained(this, event_selector(CRscCenterView::OnFilterMenu), rowIndex);
    menu->Show(static_cast<CCNode*>(rowNode), ccc3(64, 64, 64), 255);
    return true;
}

bool CRscCenterView::OnFilterMenu(int id, void* menu, void*, void* rowData) {
    auto* select = static_cast<CNodeSelect*>(menu);
    if (id != CNodeSelect::kChosen || !select)
        return true;
    const int row = static_cast<int>(reinterpret_cast<intptr_t>(rowData));
    // The entries are built again rather than kept, so FilterEntries must give the same order here
    // as when the menu was filled; the index alone links the two.
    const auto entries = FilterEntries(row);
    const int index = select->GetSelectedIndex();
    if (index >= 0 && index < static_cast<int>(entries.size()))
        OnFilterChosen(row, entries[static_cast<size_t>(index)].second);
    return true;
}

void CRscCenterView::OnFilterChosen(int row, int value) {
    // Choosing the value already set does nothing, which spares a reload.
    if (!filterBar || row >= filterBar->GetItemCount() || FilterValue(row, 0) == value)
        return;
    filterBar->SetItemText(row, vqRscCentreFilters::Text(row, value).c_str());
    filterBar->SetItemData(row, reinterpret_cast<void*>(static_cast<intptr_t>(value)));
    filterBar->Build();
    // Under a limit the choice belongs to that limited screen, so it does not overwrite the
    // remembered type.
    if (row == kTypeRow && limitType == 0) {
        if (vqJson* settings = vqApp::GetUserSettings()) {
            if (vqJson* section = settings->getObject("rsc", true))
                section->setInt("type", value);
            vqApp::SaveUserSettings();
        }
    }
    Load(true);
}
