#include "features/classroom/logs/CCTLogListView.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqCommentServices.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/extensions/CCScrollView.h"
#include "features/classroom/logs/CCTLogBase.h"
#include "features/classroom/logs/CCTLogDisplay.h"
#include "features/classroom/logs/CLCCTLogCell.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqValueFormats.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace cocos2d;

namespace {

void AddIfSet(vqHttpParams* form, const char* name, int value) {
    if (value != 0)
        form->addInt(name, value);
}

constexpr const char* kDeletePath = "/classtools/rest/blog/removetalent.ashx";
constexpr int kCommentMask = 0x14;
constexpr int kDeleteOwnBit = 0x1;
constexpr int kConfirmFlags = 3;
constexpr cocos2d::ccColor3B kWaitText = {255, 255, 255};
constexpr cocos2d::ccColor3B kWaitGround = {0, 0, 0};

int TalentIdOf(void* userData) {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData));
}

int SignedInUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

}  // namespace

CCTLogListView::~CCTLogListView() {
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    EndRequest();
    ClearRows();
}

bool CCTLogListView::Init(const CCSize& viewSize, const CCTLogListParam& listParam) {
    param = listParam;
    if (!setUp) {
        if (!InitWithViewSize(viewSize, 1, 0))
            return false;
        setUp = true;
    }
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    EndRequest();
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
    StopBounce();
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
    CVQHttpClient* client = vqApp::GetApiClient();
    void* refreshFlag = reinterpret_cast<void*>(static_cast<intptr_t>(refresh));
    if (!client || !client->PostForm(GetUrl(), this, httpresponse_selector(CCTLogListView::OnPageReply),
                                     refreshFlag, true, &form)) {
        requesting = false;
        return;
    }
    if (getParent() && records.empty()) {
        waiting = true;
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
    }
    if (busyIcon) {
        counted = true;
        CEasyScene::ChangeCurrentBusyCount(1);
    }
}

void CCTLogListView::EndRequest() {
    requesting = false;
    if (waiting) {
        waiting = false;
        GetDialogServices().HideWaitingBox();
    }
    if (counted) {
        counted = false;
        CEasyScene::ChangeCurrentBusyCount(-1);
    }
}

void CCTLogListView::OnPageReply(int status, vqHttpResponse* response, void* refresh) {
    EndRequest();
    // Only an empty list on screen has room to say why nothing came.
    const bool showError = getParent() != nullptr && records.empty();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, showError);
    if (!reply)
        return;
    if (refresh)
        ClearRows();
    morePages = ParseLogs(reply);
    ++pagesLoaded;
    if (paging)
        EnableShowNext(morePages);
    if (onRowsChanged)
        onRowsChanged();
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
    if (param.comments > 0) {
        if (CLCBase* bar = CreateCommentBar(record)) {
            bar->setTag(record->talentId);
            AddNode(bar);
        }
    }
    record->retain();
    records.push_back(record);
    shownTalentIds.insert(record->talentId);
    return true;
}

CLCBase* CCTLogListView::CreateCommentBar(CCTLogBase* record) {
    vqCommentBlockSettings settings;
    settings.appId = kCommentApp;
    settings.contentId = std::to_string(record->talentId);
    const bool own = record->userId != 0 && record->userId == SignedInUserId();
    settings.featureMask = kCommentMask | (own ? kDeleteOwnBit : 0);
    settings.layoutType = 1;
    settings.width = getViewSize().width;
    settings.authorId = record->userId;
    // Comments start under the row's text column, past the author's picture.
    settings.leftMargin = std::trunc(140 * CCTLogDisplay::DesignScale() + settings.width / 30);
    if (record->inTime != 0) {
        char time[kVqDateTextSize];
        vq_format_date_time(time, &record->inTime, true);
        settings.publishTime = time;
    }
    vqJson* config = GetSessionDataServices().GetCommentConfig(kCommentApp);
    if (std::vector<vqJsonNode*>* actions = config ? config->getArray("method") : nullptr)
        settings.actions = *actions;
    CLCBase* bar = GetCommentServices().CreateCommentBlock(settings, this, this,
                                                           event_selector(CCTLogListView::OnCommentEvent));
    if (bar)
        bar->event.SetHandler(this, event_selector(CCTLogListView::OnCommentEvent),
                              reinterpret_cast<void*>(static_cast<intptr_t>(record->talentId)));
    return bar;
}

bool CCTLogListView::OnCommentEvent(int id, void* p1, void*, void* talentId) {
    switch (id) {
        case vqCommentServices::kEventDeleteContent:
            deletingId = TalentIdOf(talentId);
            GetDialogServices().ShowMsgBox("@share_delete_confirm", nullptr, kConfirmFlags, this,
                                           msgbox_selector(CCTLogListView::OnDeleteConfirm));
            return true;
        case vqCommentServices::kEventMoveView:
            if (HasHost()) {
                const float by = static_cast<float>(reinterpret_cast<intptr_t>(p1));
                param.hostContainer->SetContentOffset(
                    param.hostContainer->GetContentOffset() + CCPoint(0, by), false);
            }
            return true;
        case vqCommentServices::kEventResized:
            if (HasHost())
                RefitHost();
            else if (onRowsChanged)
                onRowsChanged();
            return true;
        case vqCommentServices::kEventShare:
            return true;
        default:
            return false;
    }
}

void CCTLogListView::OnDeleteConfirm(int eventId, int buttonId, void*, void*) {
    if (eventId != vqEvents::kClicked || buttonId != vqAnswers::kOk || deletingId == 0)
        return;
    CVQHttpClient* client = vqApp::GetApiClient();
    const std::string url = std::string(kDeletePath) + "?talent_id=" + std::to_string(deletingId);
    void* talentId = reinterpret_cast<void*>(static_cast<intptr_t>(deletingId));
    if (client &&
        client->Request(url.c_str(), this, httpresponse_selector(CCTLogListView::OnDeleteReply), talentId))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
}

void CCTLogListView::OnDeleteReply(int status, vqHttpResponse* response, void* talentId) {
    GetDialogServices().HideWaitingBox();
    // Only the service's own yes counts: a refused delete must not vanish from the list.
    if (!CheckHttpResult(status, response, 0, this, nullptr, false, 0)) {
        GetDialogServices().ShowMsgBox("@msg_share_delete_failed", nullptr, 0, nullptr, nullptr);
        return;
    }
    if (!HasHost()) {
        if (!dropDeletedRows)
            return;
        RemoveRecord(TalentIdOf(talentId));
        if (onRowsChanged)
            onRowsChanged();
        return;
    }
    param.hostList->SetViewSize(param.viewSize);
    RemoveRecord(TalentIdOf(talentId));
    RefitHost();
}

void CCTLogListView::RemoveRecord(int talentId) {
    auto found = std::find_if(records.begin(), records.end(),
                              [talentId](CCTLogBase* record) { return record->talentId == talentId; });
    if (found != records.end()) {
        (*found)->release();
        records.erase(found);
        shownTalentIds.erase(talentId);
    }
    std::vector<CCNode*> rows;
    for (CCNode* row : RowNodes()) {
        if (row->getTag() == talentId)
            rows.push_back(row);
    }
    for (CCNode* row : rows) {
        DetachIfCommentBar(row);
        RemoveNode(row);
    }
    Relayout(0);
}

void CCTLogListView::RefitHost() {
    CLCListView* host = param.hostList;
    host->SetViewSize(param.viewSize);
    host->Relayout(0);
    if (host->listView) {
        host->SetViewSize(host->listView->getContainer()->getContentSize());
        host->listView->ScrollToBeginning(false);
    }
    param.hostContainer->Relayout(0);
}

std::vector<CCNode*> CCTLogListView::RowNodes() const {
    std::vector<CCNode*> rows;
    for (int i = 0; i < GetCellCount(); ++i) {
        vqListViewCellNodeData* data = GetCellAt(i)->GetData();
        if (CCNode* node = data ? data->GetNode() : nullptr)
            rows.push_back(node);
    }
    return rows;
}

void CCTLogListView::DetachIfCommentBar(CCNode* row) {
    if (auto* bar = dynamic_cast<CLCBase*>(row); bar && !dynamic_cast<CLCCTLogCell*>(bar))
        GetCommentServices().DetachCommentBlock(bar);
}

void CCTLogListView::ClearRows() {
    for (CCNode* row : RowNodes())
        DetachIfCommentBar(row);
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
