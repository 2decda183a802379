/*
 * Loads homework page by page and keeps records and rows sorted. LoadPage sends a request carrying
 * a ticket, OnPageLoaded accepts the reply only if the ticket still fits, and ParsePage turns its
 * elements into records and rows through the subclass's methods. Separately, BeginOpening,
 * FinishRequest and EndOpening track the one record being opened and the replies it still waits
 * for.
 */
#include "features/homework_v1/lists/CHWPageListView.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/records/CHWInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"

#include <algorithm>
#include <strings.h>

using namespace cocos2d;

namespace {

template <class T>
int Compare(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The ticket of a load travels as the request's user data; its low bit says whether it is page 1.
}  // namespace

CHWPageListView::~CHWPageListView() {
    // A reply arriving later would call a destroyed list. EndOpening then gives back the record
    // still held.
    vqApp::CancelRequestsOf(this);
    EndOpening();
}

bool CHWPageListView::InitPages(const CCSize& size) {
    vqApp::CancelRequestsOf(this);
    load.GiveUp();
    EndOpening();
    if (!StartFilling(size, true))
        return false;
    return true;
}

int CHWPageListView::CompareRows(CCNode** a, CCNode** b) {
    auto* left = dynamic_cast<CLCBase*>(*a);
    auto* right = dynamic_cast<CLCBase*>(*b);
    // Cells that are not CLCBase go last, and two of them count as equal.
    if (left == nullptr || right == nullptr)
        return Compare(left == nullptr, right == nullptr);
    if (int order = Compare(left->layoutOrder, right->layoutOrder))
        return order;
    // Separates homework that share a layoutOrder, so their rows do not mix; layoutSubOrder then
    // orders the rows of one homework.
    if (int made = Compare(left->getTag(), right->getTag()))
        return made;
    return Compare(left->layoutSubOrder, right->layoutSubOrder);
}

void CHWPageListView::SortRows() {
    SortCells(&CHWPageListView::CompareRows);
}

bool CHWPageListView::IsShown() {
    return getParent() != nullptr && isVisible();
}

void CHWPageListView::LoadPage(bool firstPage) {
    if (load.IsLoading())
        return;
    CVQHttpClient* client = vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
    // Without a client nothing is on its way, so the list may load again later.
    if (client == nullptr)
        return;
    StopBounce();
    if (firstPage)
        pagesLoaded = 0;
    // Page 1 is asked for after a reset, otherwise the page after the last one applied. When the
    // request is not accepted, the load is not marked as started and can be tried again.
    if (!client->Request(PageUrl(pagesLoaded + 1).c_str(), this,
                         httpresponse_selector(CHWPageListView::OnPageLoaded), load.Ticket(firstPage)))
        return;
    load.Started(IsShown() && records->count() == 0);
}

void CHWPageListView::RestartFirstPage() {
    // The page on its way belongs to the old choice: its reply no longer names the current load.
    load.GiveUp();
    LoadPage(true);
}

void CHWPageListView::OnPageLoaded(int status, vqHttpResponse* response, void* loadTicket) {
    bool firstPage = false;
    // Must come first: a reply given up by RestartFirstPage may not touch rows, page count or
    // error display.
    if (!load.Finished(loadTicket, &firstPage))
        return;
    // An error is shown only when the user is looking at an empty list; a failed further page
    // stays quiet.
    const bool showError = IsShown() && records->count() == 0;
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, showError, 0);
    if (reply == nullptr) {
        OnPageFailed(response ? response->getJson() : nullptr);
        return;
    }
    // The old rows go only once a good page 1 is here, so a failed reload leaves them in place.
    if (firstPage)
        RemoveAllCells();
    EnableShowNext(ParsePage(reply));
    // Not reached on failure, so the next load asks for the same page again.
    ++pagesLoaded;
}

// Answers true for any page with elements, even if all were duplicates or rejected, so that paging
// goes on beyond it.
bool CHWPageListView::ParsePage(vqJson* reply) {
    std::vector<vqJsonNode*>* elements = reply ? reply->getArray("hw_array") : nullptr;
    if (elements == nullptr || elements->empty())
        return false;
    const bool wasEmpty = records->count() == 0;
    bool added = false;
    for (vqJsonNode* element : *elements) {
        vqJson* json = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        CHWInfo* record = json ? NewRecordFrom(json) : nullptr;
        if (record == nullptr)
            continue;
        bool duplicate = false;
        // Pages can overlap: if one homework is added between two loads, the 20th of page 1 comes
        // back as the first of page 2.
        for (CCObject* held : *records)
            duplicate = duplicate || IsSameHomework(static_cast<CHWInfo*>(held), record);
        // A record is kept only when its rows were added.
        if (duplicate || !AddRecordRows(record))
            continue;
        records->addObject(record);
        added = true;
    }
    if (added) {
        // Newest first. The unsigned comparison makes a time with the top bit set count as late,
        // not as negative.
        SortRecords([](CCObject* a, CCObject* b) {
            return static_cast<uint32_t>(static_cast<CHWInfo*>(a)->in_time) >
                   static_cast<uint32_t>(static_cast<CHWInfo*>(b)->in_time);
        });
        SortRows();
        Relayout(0);
    }
    if (wasEmpty)
        ScrollToBeginning(false);
    return true;
}

void CHWPageListView::onEnter() {
    CListView::onEnter();
    if (!loadedOnce) {
        loadedOnce = true;
        RestartFirstPage();
    }
}

bool CHWPageListView::BeginOpening(CHWInfo* record) {
    if (opening != nullptr || record == nullptr)
        return false;
    record->retain();
    opening = record;
    pendingRequests = 0;
    return true;
}

// Compares pointers only and never follows the argument, because a stale reply may name a record
// already released.
bool CHWPageListView::IsOpening(void* record) const {
    return record != nullptr && record == opening;
}

bool CHWPageListView::FinishRequest() {
    pendingRequests = std::max(0, pendingRequests - 1);
    return pendingRequests == 0;
}

void CHWPageListView::EndOpening() {
    pendingRequests = 0;
    if (opening != nullptr) {
        // The member is cleared before the release, so it never points to a record this list has
        // let go.
        CHWInfo* done = opening;
        opening = nullptr;
        done->release();
    }
}
