#include "features/classroom/logs/CCTLogListView.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "features/classroom/logs/CCTLogBase.h"
#include "features/classroom/logs/CLCCTLogCell.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqValueFormats.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

CVQHttpClient* ApiClient() {
    vqApiSvr* api = vqApp::GetApiSvr();
    return api ? api->GetApiSocket() : nullptr;
}

void AddIfSet(vqHttpParams* form, const char* name, int value) {
    if (value != 0)
        form->addInt(name, value);
}

}  // namespace

CCTLogListView::~CCTLogListView() {
    if (CVQHttpClient* client = ApiClient())
        client->CancelRequestsOf(this);
    for (CCTLogBase* record : records)
        record->release();
}

bool CCTLogListView::Init(const CCSize& viewSize, const CCTLogListParam& listParam) {
    param = listParam;
    if (!setUp) {
        if (!InitWithViewSize(viewSize, 1, 0))
            return false;
        setUp = true;
    }
    if (CVQHttpClient* client = ApiClient())
        client->CancelRequestsOf(this);
    requesting = false;
    ClearRows();
    SetHandler(this, event_selector(CCTLogListView::OnListEvent), nullptr);
    if (paging) {
        CreateWaitingSpinner();
        PlaceTopSpinner();
        PlaceBottomSpinner();
        scheduleOnce(schedule_selector(CListView::CheckShowNext), 0.1f);
    }
    return true;
}

void CCTLogListView::onEnter() {
    CListView::onEnter();
    if (!firstPageAsked) {
        firstPageAsked = true;
        RequestPage(true);
    }
}

void CCTLogListView::RequestPage(bool refresh) {
    if (requesting)
        return;
    requesting = true;
    if (refresh)
        pagesLoaded = 0;
    vqHttpParams form;
    AddIfSet(&form, "talent_id", param.talentId);
    AddIfSet(&form, "user_id", param.userId);
    AddIfSet(&form, "school_id", param.schoolId);
    const std::string classIds = IntListToJsonArray(param.classIds, true);
    if (!param.classIds.empty())
        form.add("class_id", classIds.c_str());
    AddIfSet(&form, "province", param.province);
    AddIfSet(&form, "city", param.city);
    AddIfSet(&form, "county", param.county);
    AddIfSet(&form, "type", param.type);
    AddIfSet(&form, "tag", param.tag);
    form.addInt("page_index", pagesLoaded + 1);
    form.addInt("page_size", kPageSize);
    CVQHttpClient* client = ApiClient();
    void* refreshFlag = reinterpret_cast<void*>(static_cast<intptr_t>(refresh));
    if (!client || !client->PostForm(GetUrl(), this, httpresponse_selector(CCTLogListView::OnPageReply),
                                     refreshFlag, true, &form))
        requesting = false;
}

void CCTLogListView::OnPageReply(int status, vqHttpResponse* response, void* refresh) {
    requesting = false;
    // Only an empty list on screen has room to say why nothing came.
    const bool showError = getParent() != nullptr && records.empty();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, showError);
    if (!reply)
        return;
    if (refresh)
        ClearRows();
    const bool more = ParseLogs(reply);
    ++pagesLoaded;
    if (paging)
        EnableShowNext(more);
}

bool CCTLogListView::ParseLogs(vqJson* reply) {
    const bool wasEmpty = records.empty();
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    const size_t count = data ? std::min(data->size(), kMaxPageElements) : 0;
    for (size_t i = 0; i < count; ++i) {
        vqJson* element = (*data)[i]->getObject();
        CCTLogBase* record = element ? CCTLogBase::CreateFromJson(element) : nullptr;
        if (record && shownTalentIds.count(record->talentId) == 0)
            AddLogRow(record);
    }
    if (wasEmpty)
        ScrollToBeginning(false);
    Relayout(0);
    return count > 0;
}

bool CCTLogListView::AddLogRow(CCTLogBase* record) {
    CLCCTLogCell* cell = CLCCTLogCell::create();
    if (!cell || !cell->SetLog(record, getViewSize().width))
        return false;
    cell->setTag(record->talentId);
    AddNode(cell);
    record->retain();
    records.push_back(record);
    shownTalentIds.insert(record->talentId);
    return true;
}

void CCTLogListView::ClearRows() {
    RemoveAllCells();
    for (CCTLogBase* record : records)
        record->release();
    records.clear();
    shownTalentIds.clear();
}

bool CCTLogListView::OnListEvent(int id, void*, void*, void*) {
    switch (id) {
        case kShowPrev:
            RequestPage(true);
            return true;
        case kShowNext:
            RequestPage(false);
            return true;
        case kRowTapped:
            return true;
        default:
            return false;
    }
}
