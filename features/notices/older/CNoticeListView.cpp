/*
 * Loads a list of notices page by page, merges each reply into the records already held and
 * mirrors the result into a cache object. InitList has to come first, and the first onEnter then
 * asks for the newest page. A page travels from LoadPage through OnPageReply to MergeRecords, and
 * SaveCache follows if something changed or the page was a reload. The loading flag admits one
 * request at a time, so each way out of a request must clear it. A tapped record stays remembered
 * as opened, and the next onEnter removes it if it was marked deleted meanwhile.
 */
#include "features/notices/older/CNoticeListView.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqAppClients.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/notices/older/CNoticeBaseInfo.h"
#include "features/notices/older/CShowNoticeScene.h"
#include "features/notices/NoticeContentControls.h"
#include "features/notices/NoticeUser.h"
#include "features/notices/current/RequestBuilder.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCCreatorInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

using bean_notice::RequestBuilder;
using namespace cocos2d;

namespace {

// Parents see only notices within the validity term.
constexpr int kTermLimitedRole = 2;

// A row carries its notice as user object, and several rows share one record. A row without a user
// object, or with one of another type, gives null.
CNoticeBaseInfo* RecordOf(CCNode* row) {
    return row ? dynamic_cast<CNoticeBaseInfo*>(row->getUserObject()) : nullptr;
}

CNoticeBaseInfo* NewRecord(bool inbox) {
    if (inbox)
        return CNoticeInboxInfo::create();
    return CNoticeOutboxInfo::create();
}

}  // namespace

CNoticeListView* CNoticeListView::create() {
    auto* view = new (std::nothrow) CNoticeListView();
    if (!view)
        return nullptr;
    if (!view->init()) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

CNoticeListView::~CNoticeListView() {
    // Requests hold this view as their target, so they are cancelled before it goes; a late reply
    // would otherwise be delivered to a destroyed object.
    vqApp::CancelRequestsOf(this);
}

bool CNoticeListView::InitList(const CCSize& viewSize, bool inboxList, vqJson* cacheObject,
                               const std::string& cacheFile) {
    vqApp::CancelRequestsOf(this);
    // A cancelled request brings no reply to clear the flag, and a flag left set would make
    // LoadPage refuse every later call.
    loading = false;
    if (!StartFilling(viewSize, inboxList))
        return false;
    // The term must be known before the cached notices are added, because MergeRecords applies it
    // to them as well.
    validTerm = NoticeValidTerm();
    cache = cacheObject;
    cachePath = cacheFile;
    if (cache)
        AddRecords(cache);
    return true;
}

void CNoticeListView::onEnter() {
    CListView::onEnter();
    // MarkForReload clears this flag again, which makes a later entry behave like the first one.
    if (!started) {
        started = true;
        LoadPage(true);
    }
    CNoticeBaseInfo* openedRecord = GetOpenedRecord();
    if (openedRecord && openedRecord->deleted) {
        // A reload may have replaced the record that was opened: the one of the same notice goes.
        for (unsigned i = 0; i < records->count(); ++i) {
            auto* record = static_cast<CNoticeBaseInfo*>(records->objectAtIndex(i));
            if (record->Compare(openedRecord) == 0) {
                RemoveRecord(record);
                break;
            }
        }
        // The cache is written at once, so that the deleted notice does not come back from the
        // file the next time the list is made.
        SaveCache();
        Relayout(0);
    }
    // The opened record is forgotten at each entry, deleted or not, so a removal is handled only
    // once.
    SetOpenedRecord(nullptr);
}

void CNoticeListView::SetAreaFilter(CAreaInfo* area) {
    areaFilter = vqAreaFilter::Of(area);
}

std::string CNoticeListView::BuildPageUrl(int64_t start, int step) {
    // 0 asks for the newest notices and must stay 0; with the local offset added it would become a
    // point in time. The first inbox page therefore asks for "list_inbox.ashx?start=0&step=-15".
    const unsigned long long serverStart =
        start == 0 ? 0 : static_cast<unsigned long long>(vq_add_local_offset(start));
    char url[512];
    std::snprintf(url, sizeof url, "/rest/notice2/%s.ashx?start=%llu&step=%d",
                  inbox ? "list_inbox" : "list_outbox", serverStart, step);
    std::string built = url;
    // The area, school and bureau filters belong to the sent lists only. An id of 0 adds nothing,
    // while school 12 adds "&school=12".
    if (inbox)
        return built;
    built += areaFilter.Query();
    if (school > 0)
        built += "&school=" + std::to_string(school);
    if (bureau > 0)
        built += "&bureau=" + std::to_string(bureau);
    return built;
}

void CNoticeListView::LoadPage(bool reload) {
    if (loading)
        return;
    loading = true;
    StopBounce();
    int64_t start = 0;
    // The records are kept newest first, so the last one is the oldest. If its time is 1000, the
    // next page starts at 1001; a notice that is listed again is recognised by Compare in
    // MergeRecords and not added twice.
    if (!reload && records->count() > 0)
        start = static_cast<CNoticeBaseInfo*>(records->lastObject())->pub_time + 1;
    RequestBuilder* request = RequestBuilder::Create(BuildPageUrl(start, -kPageStep).c_str());
    request->showWaiting = getParent() && isVisible() && records->count() == 0;
    // The pointer serves only as a flag: OnPageReply tests it for null and never uses it as an
    // object.
    request->userData = reload ? this : nullptr;
    request->SetTarget(this, httpresponse_selector(CNoticeListView::OnPageReply));
    if (!request->SendGet()) {
        // No reply follows a failed send, so the flag is cleared here. The busy count has not been
        // raised yet and needs no correction.
        loading = false;
        return;
    }
    CEasyScene::ChangeCurrentBusyCount(1);
}

void CNoticeListView::OnPageReply(int status, vqHttpResponse* response, void* reloadFlag) {
    // The flag and the busy count are put back before any return below, so that a failed reply
    // does not block further loading.
    loading = false;
    CEasyScene::ChangeCurrentBusyCount(-1);
    const bool showError = getParent() && isVisible() && records->count() == 0;
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, showError, 0);
    // On an error the records, the rows and the cache stay as they were.
    if (!reply)
        return;
    const bool added = MergeRecords(reply, reloadFlag != nullptr);
    const bool reload = reloadFlag != nullptr;
    // A reload is saved even if nothing changed, whereas a further page is saved only if it
    // brought something.
    if (added || reload) {
        SaveCache();
        EnableShowNext(true);
    }
    if (!added)
        EnableShowNext(false);
}

bool CNoticeListView::AddRecords(vqJson* json) {
    return MergeRecords(json, false);
}

// A reload keeps the rows of the notices it finds again (rebuilding those whose state changed) and drops
// the notices it no longer lists.
bool CNoticeListView::MergeRecords(vqJson* json, bool reload) {
    std::vector<vqJsonNode*>* elements = json ? json->getArray("list") : nullptr;
    if (!elements) {
        if (reload)
            RemoveAllCells();
        return false;
    }
    // Collects the records this reply confirms, both those found again and those newly added. On a
    // reload, whatever is not in it is dropped at the end.
    std::vector<CNoticeBaseInfo*> seen;
    const bool wasEmpty = records->count() == 0;
    const bool termLimited = validTerm != 0 && NoticeUserRole() == kTermLimitedRole;
    bool changed = false;
    const size_t count = std::min<size_t>(elements->size(), kMaxPerReply);
    for (size_t i = 0; i < count; ++i) {
        vqJson* element = (*elements)[i] ? (*elements)[i]->getObject() : nullptr;
        CNoticeBaseInfo* record = element ? NewRecord(inbox) : nullptr;
        if (!record || !record->ParseJson(element))
            continue;
        // With a term of 100 and the time at 1000, a notice of 900 is kept and one of 899 is
        // skipped. A skipped notice does not get into seen, so a reload also removes its rows if
        // it was loaded before.
        if (termLimited && vq_now() - record->pub_time > validTerm)
            continue;
        CNoticeBaseInfo* loaded = nullptr;
        // The search covers records added earlier in this same loop, so a notice listed twice in
        // one reply gets its rows only once.
        for (unsigned j = 0; j < records->count() && !loaded; ++j) {
            auto* candidate = static_cast<CNoticeBaseInfo*>(records->objectAtIndex(j));
            if (candidate->Compare(record) == 0)
                loaded = candidate;
        }
        if (loaded) {
            seen.push_back(loaded);
            if (loaded->GetStateBits() != record->GetStateBits()) {
                // The loaded object stays and only takes over the new state, so pointers to it,
                // such as the opened record, keep their meaning.
                loaded->CopyState(record);
                RefreshCellsOf(loaded);
                changed = true;
            }
            continue;
        }
        // A record whose rows cannot be built is not kept, so the list holds no notice that is
        // never shown.
        if (record->BuildCells(this)) {
            records->addObject(record);
            seen.push_back(record);
            changed = true;
        }
    }
    // Running backwards keeps the indexes still to be visited valid after a removal. The signed
    // index starts at -1 for an empty list, which ends the loop at once.
    for (int i = static_cast<int>(records->count()) - 1; reload && i >= 0; --i) {
        auto* loaded = static_cast<CNoticeBaseInfo*>(records->objectAtIndex(static_cast<unsigned>(i)));
        if (std::find(seen.begin(), seen.end(), loaded) == seen.end()) {
            RemoveRecord(loaded);
            changed = true;
        }
    }
    if (!changed)
        return false;
    // The records must be in order after every change, because LoadPage takes the last one as the
    // oldest.
    SortByPublishTime();
    SortNoticeRows(this);
    // Only a list that was empty jumps to its beginning; otherwise readers would lose their place
    // whenever a page arrives.
    if (wasEmpty)
        ScrollToBeginning(false);
    return true;
}

void CNoticeListView::SaveCache() {
    if (!cache)
        return;
    // The mirror is rebuilt as a whole, so removed notices and changed states need no separate
    // handling.
    cache->clear(true);
    cache->getArray("list");
    for (unsigned i = 0; i < records->count(); ++i)
        cache->appendObjectToArray("list", static_cast<CNoticeBaseInfo*>(records->objectAtIndex(i))->ToJson(),
                                   true);
    if (!cachePath.empty() && !cache->saveToFile(cachePath.c_str()))
        CCLog("The notice cache could not be written to %s", cachePath.c_str());
}

void CNoticeListView::RefreshCellsOf(CNoticeBaseInfo* record) {
    // A record a reload replaced has no rows here any more and gets none.
    if (!records->containsObject(record))
        return;
    // Rows are made again rather than patched: their texts and colours all follow the state.
    record->retain();
    // Counting down is needed because each removal shifts the rows behind it. The retain above
    // keeps the record alive while the rows that carry it go.
    for (int i = GetCellCount() - 1; i >= 0; --i) {
        if (RecordOf(GetNodeAt(i)) == record)
            RemoveNode(GetNodeAt(i));
    }
    record->BuildCells(this);
    SortNoticeRows(this);
    record->release();
}

CCObject* CNoticeListView::RecordOfRow(CCNode* row) {
    return RecordOf(row);
}

void CNoticeListView::OpenRecord(CCObject* record) {
    auto* notice = static_cast<CNoticeBaseInfo*>(record);
    // The mark is reset before the display opens, so onEnter reacts only to a deletion made after
    // this tap.
    notice->deleted = false;
    OpenNoticeScene(notice);
}

CNoticeBaseInfo* CNoticeListView::GetOpenedRecord() const {
    return static_cast<CNoticeBaseInfo*>(OpenedRecord());
}

bool CNoticeListView::OnRowEvent(int id, void*, void*, void* senderRow) {
    // The unread dot is added when a row reports that it has been built.
    if (id == CLCBase::kEventBuilt && senderRow) {
        auto* row = static_cast<CCNode*>(senderRow);
        if (CNoticeBaseInfo* record = RecordOf(row))
            record->AddUnreadDot(row);
        return true;
    }
    // The "view" link of an unread notice's sender line does nothing of its own: the row's tap opens it.
    return id == CLCCreatorInfo::kEventTagTapped;
}

// The rows go first, while the record can still be compared with them. Taking it out of the array
// may free it, so callers must not use the pointer afterwards.
void CNoticeListView::RemoveRecord(CNoticeBaseInfo* record) {
    for (int i = GetCellCount() - 1; i >= 0; --i) {
        if (RecordOf(GetNodeAt(i)) == record)
            RemoveNode(GetNodeAt(i));
    }
    records->removeObject(record);
}

void CNoticeListView::SortByPublishTime() {
    SortRecords([](CCObject* a, CCObject* b) {
        return static_cast<CNoticeBaseInfo*>(a)->pub_time > static_cast<CNoticeBaseInfo*>(b)->pub_time;
    });
}

bool OpenNoticeScene(CNoticeBaseInfo* record) {
    CShowNoticeScene* screen = CShowNoticeScene::create(record);
    if (!screen)
        return false;
    // The screen is made before the scene, so a failure pushes nothing. It is also set as the
    // scene's user object, which lets code that has only the scene reach the screen.
    CCScene* scene = CCScene::create();
    scene->addChild(screen);
    scene->setUserObject(screen);
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}
