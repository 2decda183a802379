#include "features/training/list/CTrainingRecList.h"

#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "features/training/records/CGPSPosInfo.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/vqTrainingSession.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/common/vqGpsLocation.h"

#include <algorithm>

using namespace cocos2d;

namespace {

void AddSet(vqJson* body, const char* key, int value) {
    if (value != 0)
        body->setInt(key, value);
}

// The positive ids of the array, appended to out while it holds fewer than max.
void AppendIds(vqJson* data, const char* key, size_t max, std::vector<int>* out) {
    std::vector<int> read;
    if (data)
        data->getIntVector(key, &read);
    for (int id : read)
        if (id > 0 && out->size() < max)
            out->push_back(id);
}

bool Listed(const CCRetainedList<CTrainingInfo>& list, int id) {
    return std::any_of(list.begin(), list.end(), [id](CTrainingInfo* info) { return info->id == id; });
}

}  // namespace

CTrainingRecList* CTrainingRecList::create() {
    auto* list = new CTrainingRecList();
    list->autorelease();
    return list;
}

CTrainingRecList::~CTrainingRecList() {
    vqApp::CancelRequestsOf(this);
    CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
}

bool CTrainingRecList::Init(CCObject*, const CTrainingListParam& param) {
    vqApp::CancelRequestsOf(this);
    idsKnown = false;
    ids.clear();
    topIds.clear();
    mainList.clear();
    topList.clear();
    pageIndex = 0;
    pageSize = kPageSize;
    parameter = param;
    if (parameter.singleUnitId) {
        ids.push_back(parameter.singleUnitId);
        idsKnown = true;
    }
    return true;
}

CTrainingInfo* CTrainingRecList::FindCachedTrainingInfo(int id) {
    const vqTrainingSession* session = vqTrainingSession::Current();
    return session ? session->FindCachedInfo(id) : nullptr;
}

bool CTrainingRecList::HasMoreIds() const {
    return static_cast<size_t>(pageIndex) * static_cast<size_t>(pageSize) < ids.size();
}

void CTrainingRecList::addPosition(vqJson* body) const {
    float lon = CGPSPosInfo::kUnknown;
    float lat = CGPSPosInfo::kUnknown;
    if (!GetCurrentGpsLocation(&lon, &lat))
        return;
    const CGPSPosInfo position = CGPSPosInfo::Checked(lon, lat);
    if (!position.IsKnown())
        return;
    body->setFloat("lon", position.lon, 6);
    body->setFloat("lat", position.lat, 6);
}

bool CTrainingRecList::LoadPage(bool top, bool showWaitingBox) {
    pendingTop = top;
    pendingWaitingBox = showWaitingBox;
    if (!idsKnown) {
        requestIds();
        return true;
    }
    std::vector<int> page;
    if (top) {
        page = topIds;
    } else {
        const size_t from = static_cast<size_t>(pageIndex) * static_cast<size_t>(pageSize);
        for (size_t i = from; i < ids.size() && page.size() < static_cast<size_t>(pageSize); ++i)
            page.push_back(ids[i]);
    }
    if (page.empty()) {
        CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(CTrainingRecList::OnNothingToLoad), this, 0, 0, 0, false);
        return true;
    }
    requestUnits(page);
    return true;
}

void CTrainingRecList::requestIds() {
    vqJson body;
    addPosition(&body);
    body.setInt("sort_mode", parameter.sortMode);
    body.setInt("page_start", 0);
    AddSet(&body, "audit_id", parameter.auditId);
    AddSet(&body, "create_id", parameter.createId);
    AddSet(&body, "owner_id", parameter.ownerId);
    AddSet(&body, "seller_id", parameter.sellerId);
    AddSet(&body, "type", parameter.type);
    AddSet(&body, "tag", parameter.tag);
    AddSet(&body, "grade_code", parameter.gradeCode);
    AddSet(&body, "province", parameter.province);
    AddSet(&body, "city", parameter.city);
    AddSet(&body, "county", parameter.county);
    if (!parameter.keyword.empty())
        body.setStdString("keyword", parameter.keyword);
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client || !client->RequestJsonBody("/around/search_unit_ids", this,
                                            httpresponse_selector(CTrainingRecList::OnIdsReply), nullptr,
                                            true, &body)) {
        // Nothing could be asked: the list reports as empty.
        idsKnown = true;
        LoadPage(pendingTop, pendingWaitingBox);
        return;
    }
    if (pendingWaitingBox)
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void CTrainingRecList::requestUnits(const std::vector<int>& page) {
    vqJson body;
    addPosition(&body);
    body.addIntVector("ids", &page);
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client || !client->RequestJsonBody("/around/get_units", this,
                                            httpresponse_selector(CTrainingRecList::OnUnitsReply), nullptr,
                                            true, &body)) {
        report();
        return;
    }
    if (pendingWaitingBox)
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void CTrainingRecList::OnIdsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, pendingWaitingBox);
    if (pendingWaitingBox)
        GetDialogServices().HideWaitingBox();
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    idsKnown = true;
    pageIndex = 0;
    AppendIds(data, "ids_ad_list", kMaxIds, &ids);
    AppendIds(data, "ids", kMaxIds, &ids);
    AppendIds(data, "ids_ad_top", kMaxTopIds, &topIds);
    LoadPage(pendingTop, pendingWaitingBox);
}

void CTrainingRecList::OnUnitsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, pendingWaitingBox);
    if (pendingWaitingBox)
        GetDialogServices().HideWaitingBox();
    vqTrainingSession* session = vqTrainingSession::Current();
    std::vector<vqJsonNode*>* data = reply && session ? reply->getArray("data") : nullptr;
    // A page that was read counts even when its institutions are gone, so the ids after it still load.
    if (data && !pendingTop)
        ++pageIndex;
    CCRetainedList<CTrainingInfo>& list = pendingTop ? topList : mainList;
    size_t taken = 0;
    for (vqJsonNode* element : data ? *data : std::vector<vqJsonNode*>{}) {
        vqJson* object = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (!object || taken >= static_cast<size_t>(kPageSize) * 5)
            continue;
        ++taken;
        CTrainingInfo* info = session->FindCachedInfo(object->getInt("id", 0));
        const bool made = !info;
        if (made) {
            info = CTrainingInfo::create();
            if (!info->InitFromJson(object))
                continue;
        }
        if (!Listed(list, info->id))
            list.append(info);
        if (made)
            session->AddToCache(info);
    }
    report();
}

void CTrainingRecList::OnNothingToLoad(float) {
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(CTrainingRecList::OnNothingToLoad), this);
    report();
}

void CTrainingRecList::report() {
    Fire(kLoaded, this, reinterpret_cast<void*>(static_cast<intptr_t>(pendingTop ? 1 : 0)));
}
