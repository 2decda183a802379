/*
 * Lists received homework and opens one in the pupil view. The base class does the paging; this
 * class supplies the address, the record type and the duplicate test. Opening runs from
 * OpenHomework, which requests only the parts the record lacks, through the two reply handlers to
 * ShowWhenComplete, which shows the homework once no reply is outstanding. Both handlers first
 * check that their record is still the one being opened.
 */
#include "features/homework_v1/lists/CRHWListView.h"

#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/HWV1Screens.h"
#include "features/homework_v1/public/CHWItemAnswer.h"
#include "features/homework_v1/records/CRHWInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"

#include <new>
#include <strings.h>

using namespace cocos2d;

namespace {

// The received list has no more pages.
constexpr int kNoMorePages = 30009;

// Names one homework in one class; the detail and the answers request both start with it.
std::string HomeworkQuery(const CRHWInfo* record) {
    return "hw_id=" + vq_url_encode_component(record->hw_id) + "&class_id=" + std::to_string(record->class_id);
}

}  // namespace

CRHWListView* CRHWListView::create(const CCSize& size) {
    auto* view = new (std::nothrow) CRHWListView();
    if (view == nullptr)
        return nullptr;
    if (!view->init() || !view->Init(size)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool CRHWListView::Init(const CCSize& size) {
    return InitPages(size);
}

std::string CRHWListView::PageUrl(int page) const {
    return "/hw2/list_hw.ashx?page=" + std::to_string(page) + "&page_size=" + std::to_string(kPageSize);
}

CHWInfo* CRHWListView::NewRecordFrom(vqJson* element) {
    CRHWInfo* record = CRHWInfo::create();
    // Null makes ParsePage skip the element.
    return record->ParseSummary(element) ? record : nullptr;
}

// The id is compared without regard to case. The pupil and class count as well, so one homework
// received by two pupils stays as two records.
bool CRHWListView::IsSameHomework(CHWInfo* held, CHWInfo* record) const {
    auto* a = static_cast<CRHWInfo*>(held);
    auto* b = static_cast<CRHWInfo*>(record);
    return strcasecmp(a->hw_id.c_str(), b->hw_id.c_str()) == 0 && a->stu_id == b->stu_id &&
           a->class_id == b->class_id;
}

bool CRHWListView::AddRecordRows(CHWInfo* record) {
    return static_cast<CRHWInfo*>(record)->AddToList(this);
}

// Only the "no more pages" result is handled: it switches off paging in both directions and lays
// the list out again. Other failures leave the list as it is.
void CRHWListView::OnPageFailed(vqJson* reply) {
    if (reply == nullptr || reply->getInt("result", 0) != kNoMorePages)
        return;
    EnableShowPrev(false);
    EnableShowNext(false);
    Relayout(0);
}

// Null for a row that carries no received homework.
CCObject* CRHWListView::RecordOfRow(CCNode* row) {
    return row ? dynamic_cast<CRHWInfo*>(row->getUserObject()) : nullptr;
}

void CRHWListView::OpenRecord(CCObject* record) {
    OpenHomework(static_cast<CRHWInfo*>(record));
}

// False when there is no client, the record is null or another opening is under way, so a second
// tap does not start a second one. True means the opening began, not that the view is already
// shown.
bool CRHWListView::OpenHomework(CRHWInfo* record) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (client == nullptr || !BeginOpening(record))
        return false;
    // Items already loaded are not asked for again. If items and answers are both missing,
    // pendingRequests reaches 2 and the second good reply shows the homework.
    if (record->items->count() == 0) {
        const std::string url = "/hw2/list_view_hw.ashx?" + HomeworkQuery(record);
        if (client->Request(url.c_str(), this, httpresponse_selector(CRHWListView::OnHomeworkDetailReply), record)) {
            ++pendingRequests;
            GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
        }
    }
    // Answers are requested only for a homework with a submit time and none held yet.
    if (record->time_submit != 0 && record->myAnswers->count() == 0) {
        const std::string url =
            "/hw2/list_view_hw_stu_item.ashx?" + HomeworkQuery(record) + "&user_id=" + std::to_string(record->stu_id);
        if (client->Request(url.c_str(), this, httpresponse_selector(CRHWListView::OnMyAnswersReply), record))
            ++pendingRequests;
    }
    // Needed when nothing was requested, as no reply would come to show the homework; with
    // requests on their way it returns at once.
    ShowWhenComplete();
    return true;
}

void CRHWListView::ShowWhenComplete() {
    if (pendingRequests > 0)
        return;
    auto* record = static_cast<CRHWInfo*>(OpeningRecord());
    if (record == nullptr)
        return;
    // EndOpening releases the list's hold on the record, so it is held here until the view has
    // been pushed. Ending first also leaves the list free for another opening.
    record->retain();
    EndOpening();
    ShowHomework(record);
    record->release();
}

void CRHWListView::OnHomeworkDetailReply(int status, vqHttpResponse* response, void* record) {
    // A reply for a homework no longer being opened changes nothing, least of all items a view shows.
    if (!IsOpening(record))
        return;
    // The user data may be used as a record only after IsOpening has matched it to the one the
    // list retains.
    auto* opened = static_cast<CRHWInfo*>(record);
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    // A detail that fails to load or parse gives up the whole opening; an answers reply still on
    // its way is then dropped by IsOpening.
    if (reply == nullptr || !opened->ParseDetail(reply, true)) {
        GetDialogServices().HideWaitingBox();
        EndOpening();
        return;
    }
    GetDialogServices().HideWaitingBox();
    // False while the answers are still awaited; their handler then shows the homework.
    if (FinishRequest())
        ShowWhenComplete();
}

void CRHWListView::OnMyAnswersReply(int status, vqHttpResponse* response, void* record) {
    if (!IsOpening(record))
        return;
    auto* opened = static_cast<CRHWInfo*>(record);
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    if (reply == nullptr) {
        EndOpening();
        return;
    }
    // Emptied first so that the reply replaces the held answers. A reply without "item_array"
    // leaves none, and the opening still goes on.
    opened->myAnswers->removeAllObjects();
    if (std::vector<vqJsonNode*>* elements = reply->getArray("item_array")) {
        for (vqJsonNode* element : *elements) {
            if (element == nullptr || element->kind != vqJsonNode::kObject)
                continue;
            CHWItemAnswer* answer = CHWItemAnswer::create();
            answer->ParseJson(element->getObject());
            opened->myAnswers->addObject(answer);
        }
    }
    // Files the answers under the pupil's id, the same id ShowHomework passes to
    // AttachUserAnswers.
    opened->SetUserAnswers(opened->stu_id, opened->myAnswers);
    if (FinishRequest())
        ShowWhenComplete();
}

bool CRHWListView::ShowHomework(CRHWInfo* record) {
    record->AttachUserAnswers(record->stu_id);
    // The record is handed over through this global parameter, which exists only during Push, so
    // the pupil view has to pick it up while it is being created.
    SetGlobalParam("HomeWorkInfo", record);
    const bool pushed = HWV1Screens::Push(HWV1Screens::Get().pupilView);
    RemoveGlobalParam("HomeWorkInfo");
    return pushed;
}
