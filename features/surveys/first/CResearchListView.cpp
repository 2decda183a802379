/*
 * Shows one list of surveys, first from its cache document and then from the server, and keeps the
 * two in step. Cached and fetched JSON go through the same AddRecords, which merges by survey,
 * sorts newest first and builds rows; after a change from the server the whole list is written
 * back. LoadPage asks for the newest surveys or for those older than the last one held, one
 * request at a time, and OnListReply ends it. A record opened from a row is looked at again on the
 * next entry, in case it was removed.
 */
#include "features/surveys/first/CResearchListView.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "features/surveys/NewResearchFiles.h"
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CResearchScreens.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CReminderNode.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCCreatorInfo.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kUnreadAppId = 1005;
constexpr float kDotOffset = 3;

CResearchBaseInfo* RecordOf(CCNode* row) {
    return row ? dynamic_cast<CResearchBaseInfo*>(row->getUserObject()) : nullptr;
}

CResearchBaseInfo* NewRecord(bool inbox) {
    if (inbox)
        return CResearchInboxInfo::create();
    return CResearchOutboxInfo::create();
}

// Tells OnListReply which kind of request it answers: the static's address stands for a reload,
// null for a further page. Only null or not is tested.
void* FromTopFlag(bool fromTop) {
    static char flag;
    return fromTop ? &flag : nullptr;
}

}  // namespace

CResearchListView* CResearchListView::create() {
    auto* view = new (std::nothrow) CResearchListView();
    if (!view)
        return nullptr;
    if (!view->init()) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

CResearchListView::~CResearchListView() {
    // Cancelled so that no reply reaches a freed view; that reply would have hidden the waiting
    // box, so it is hidden here.
    vqApp::CancelRequestsOf(this);
    if (waiting)
        GetDialogServices().HideWaitingBox();
}

// Keeps plain pointers to both documents, so they have to outlive the list's use of them. Cached
// surveys appear without a request; the first entry then asks the server. With a null cache the
// list starts empty and is not saved.
bool CResearchListView::Init(const CCSize& viewSize, bool inboxList, vqJson* cacheDocument, vqJson* details,
                             const std::string& path) {
    vqApp::CancelRequestsOf(this);
    pending = false;
    if (!StartFilling(viewSize, inboxList))
        return false;
    cache = cacheDocument;
    detailCache = details;
    cachePath = path;
    if (cache)
        AddRecords(cache);
    return true;
}

void CResearchListView::onEnter() {
    CListView::onEnter();
    if (!loaded) {
        loaded = true;
        LoadPage(true);
    } else if (CResearchBaseInfo* opened = GetOpened(); opened && opened->removed) {
        // A reload may have replaced the opened record: the held one of the same survey goes.
        if (CResearchBaseInfo* held = FindHeld(opened))
            RemoveRecord(held);
        SortByPublishTime();
        SaveCache();
    }
    SetOpenedRecord(nullptr);
}

void CResearchListView::SetAreaFilter(CAreaInfo* area) {
    areaFilter = vqAreaFilter::Of(area);
}

std::string CResearchListView::BuildListUrl(int64_t start, int step) const {
    char url[256];
    std::snprintf(url, sizeof url, "/rest/survey/%s.ashx?start=%llu&step=%d",
                  inbox ? "list_inbox" : "list_outbox",
                  static_cast<unsigned long long>(vq_add_local_offset(start)), step);
    std::string built = url;
    if (!inbox)
        built += areaFilter.Query();
    return built;
}

void CResearchListView::LoadPage(bool fromTop) {
    if (pending)
        return;
    CVQHttpClient* client = vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
    if (!client)
        return;
    pending = true;
    StopBounce();
    int64_t start = vq_now() + kFirstStartAhead;
    // The list is sorted, so the last record is the oldest. One is added so that surveys published
    // at that same time are not missed: with an oldest of 1000 the start is 1001, and those
    // already held are dropped in AddRecords.
    if (!fromTop && records->count() > 0)
        start = static_cast<CResearchBaseInfo*>(records->lastObject())->pubTime + 1;
    if (!client->Request(BuildListUrl(start, -kPageStep).c_str(), this,
                         httpresponse_selector(CResearchListView::OnListReply), FromTopFlag(fromTop))) {
        pending = false;
        return;
    }
    if (getParent() && isVisible() && records->count() == 0) {
        waiting = true;
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    }
    // Raised only once the request is out, to match the -1 in OnListReply.
    CEasyScene::ChangeCurrentBusyCount(1);
}

void CResearchListView::OnListReply(int status, vqHttpResponse* response, void* fromTopFlag) {
    pending = false;
    if (waiting) {
        waiting = false;
        GetDialogServices().HideWaitingBox();
    }
    CEasyScene::ChangeCurrentBusyCount(-1);
    const bool fromTop = fromTopFlag != nullptr;
    const bool showError = getParent() && isVisible() && records->count() == 0;
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, showError, 0);
    // A failed reload keeps the surveys shown.
    if (!reply)
        return;
    if (fromTop)
        RemoveAllCells();
    const bool changed = AddRecords(reply);
    // A reload is saved even when it brings nothing, so the cache becomes empty too. A further
    // page that changes nothing is taken as the end of the list, and showing next is switched off.
    if (changed || fromTop) {
        SaveCache();
        EnableShowNext(true);
    } else {
        EnableShowNext(false);
    }
    Relayout(0);
}

CResearchBaseInfo* CResearchListView::FindHeld(const CResearchBaseInfo* record) const {
    for (unsigned i = 0; i < records->count(); ++i) {
        auto* held = static_cast<CResearchBaseInfo*>(records->objectAtIndex(i));
        if (held->Compare(record) == 0)
            return held;
    }
    return nullptr;
}

// Serves the cache and the replies alike. Returns true only if a record was added or a held one
// changed its state, which is what OnListReply takes as news.
bool CResearchListView::AddRecords(vqJson* reply) {
    std::vector<vqJsonNode*>* elements = reply ? reply->getArray("survey_info") : nullptr;
    if (!elements)
        return false;
    const bool wasEmpty = records->count() == 0;
    bool changed = false;
    // Also limits what comes back from the cache; it was saved newest first, so the oldest fall
    // away.
    const size_t count = std::min<size_t>(elements->size(), kMaxPerReply);
    for (size_t i = 0; i < count; ++i) {
        vqJson* element = (*elements)[i] ? (*elements)[i]->getObject() : nullptr;
        if (!element)
            continue;
        CResearchBaseInfo* record = NewRecord(inbox);
        record->detailCache = detailCache;
        if (!record->FromJson(element))
            continue;
        // A known survey keeps its record, and so any pointer to it; only the state is taken over,
        // and its rows are rebuilt if that differs.
        if (CResearchBaseInfo* held = FindHeld(record)) {
            if (held->state != record->state) {
                held->state = record->state;
                RebuildRows(held);
                changed = true;
            }
            continue;
        }
        if (record->AddRows(this)) {
            records->addObject(record);
            changed = true;
        }
    }
    if (!changed)
        return false;
    SortByPublishTime();
    if (wasEmpty)
        ScrollToBeginning(false);
    return true;
}

void CResearchListView::SaveCache() {
    if (!cache)
        return;
    cache->clear(true);
    cache->setEmptyArray("survey_info");
    for (unsigned i = 0; i < records->count(); ++i)
        cache->appendObjectToArray(
            "survey_info", static_cast<CResearchBaseInfo*>(records->objectAtIndex(i))->ToJson(), true);
    if (!cachePath.empty() && !NewResearchFiles::Save(cachePath, *cache))
        CCLog("surveys: the list cache could not be written to %s", cachePath.c_str());
}

// New rows are added without their place; the caller has to sort afterwards, as AddRecords does.
void CResearchListView::RebuildRows(CResearchBaseInfo* record) {
    // The rows' texts and colours all follow the state: they are made again.
    record->retain();
    RemoveNodesByUserData(record);
    record->AddRows(this);
    record->release();
}

void CResearchListView::RemoveRecord(CResearchBaseInfo* record) {
    // Holds the record while its rows and the array let go of it.
    record->retain();
    RemoveNodesByUserData(record);
    records->removeObject(record);
    record->release();
}

// Newest first, ties by survey and zone; each record's rows keep a block of their own in that order.
void CResearchListView::SortByPublishTime() {
    // Times 200, 300, 200 give 300 first, then the two 200s in the order of Compare.
    SortRecords([](CCObject* first, CCObject* second) {
        auto* a = static_cast<CResearchBaseInfo*>(first);
        auto* b = static_cast<CResearchBaseInfo*>(second);
        if (a->pubTime != b->pubTime)
            return a->pubTime > b->pubTime;
        return a->Compare(b) < 0;
    });
    for (unsigned i = 0; i < records->count(); ++i)
        static_cast<CResearchBaseInfo*>(records->objectAtIndex(i))->SetRowOrder(this, static_cast<int>(i));
    SortCells(CompareControlOrder);
    Relayout(0);
}

CCObject* CResearchListView::RecordOfRow(CCNode* row) {
    return RecordOf(row);
}

void CResearchListView::OpenRecord(CCObject* record) {
    auto* survey = static_cast<CResearchBaseInfo*>(record);
    // Cleared before each visit, so onEnter acts only on a removal made during it.
    survey->removed = false;
    OpenResearchRecord(survey);
}

CResearchBaseInfo* CResearchListView::GetOpened() const {
    return static_cast<CResearchBaseInfo*>(OpenedRecord());
}

bool CResearchListView::OnRowEvent(int id, void*, void*, void* senderRow) {
    if (id != CLCBase::kEventBuilt || !senderRow)
        return false;
    auto* row = static_cast<CCNode*>(senderRow);
    CResearchBaseInfo* record = RecordOf(row);
    if (!record)
        return true;
    // If a row is built again the old dot goes first, so dots do not pile up and a survey without
    // a notice loses its own.
    row->removeChildByTag(CReminderNode::kTag, true);
    if (CReminderObject* unread = GetSessionDataServices().GetSubNotice(kUnreadAppId, record->surveyId, true))
        CReminderNode::CreateOnNode(row, unread, GetScreenStateServices().GetDesignScale(), false, kDotOffset,
                                    kDotOffset);
    return true;
}

// Lends the record through a global param only while the factory runs, so the new screen must take
// it during its creation. An unset factory counts as a null scene, which still goes to PushOrTell
// and returns false.
bool OpenResearchRecord(CResearchBaseInfo* record) {
    if (!record)
        return false;
    const bool received = record->kind == CResearchBaseInfo::kInbox;
    CResearchScreens::Factory& factory =
        received ? CResearchScreens::Detail() : CResearchScreens::OutboxResult();
    SetGlobalParam("ResearchInfo", record);
    CCScene* scene = factory ? factory() : nullptr;
    RemoveGlobalParam("ResearchInfo");
    vqAppEntryFactories::PushOrTell(scene, GetRscString("@labeltxt_research_title", ""));
    return scene != nullptr;
}
