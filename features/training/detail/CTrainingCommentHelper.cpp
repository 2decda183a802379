/*
 * Shows the comments on one record as a section of the page's list, fetched page by page. Reset
 * names the list and the records, LoadComments asks for the page at the cursor, and
 * OnCommentListReply drops an outdated answer or lets readPage move the cursor on and add the
 * cells. When a cell reports its comment deleted, the count in the record itself goes down, and
 * the section either redraws its header or loads again from the start. The separator, the header
 * and the comments share one list group, so a reload can clear them together.
 */
#include "features/training/detail/CTrainingCommentHelper.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/training/comments/CLCTrainingComment.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "features/training/records/CTrainingTeacherInfo.h"
#include "features/training/vqTrainingScreens.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/vqListCellControl.h"
#include "ui/widgets/vqListViewCellNodeData.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCNodeContainer.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kSeparator = {236, 236, 236};

// The reply's user data: the load's number and whether the waiting box is up.
void* LoadTicket(int number, bool showWaiting) {
    // Both values travel in one pointer-sized number: load 3 with a waiting box gives 3 * 2 + 1 =
    // 7, and the reply gets back 7 & 1 = 1 and 7 / 2 = 3. Nothing is allocated, so a reply that
    // never comes leaves nothing to free.
    return reinterpret_cast<void*>(static_cast<intptr_t>(number) * 2 + (showWaiting ? 1 : 0));
}

}  // namespace

CTrainingCommentHelper* CTrainingCommentHelper::create() {
    auto* helper = new CTrainingCommentHelper();
    helper->autorelease();
    return helper;
}

CTrainingCommentHelper::~CTrainingCommentHelper() = default;

void CTrainingCommentHelper::Reset(CListView* list, CTrainingInfo* institution, CTrainingLessonInfo* lesson,
                                   CTrainingTeacherInfo* teacher) {
    m_list = list;
    m_institution = institution;
    m_lesson = lesson;
    m_teacher = teacher;
    m_comments.clear();
    // A cursor of 0 makes the next LoadComments start at the first page.
    m_cursor = 0;
    m_busy = false;
    // Raised here as well as in LoadComments, so a reply still due for the former records no
    // longer matches and cannot add their comments to the new page.
    ++m_loadNumber;
}

void CTrainingCommentHelper::Detach() {
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    m_list = nullptr;
    m_comments.clear();
}

// Gives the address of the count inside the record, so a deletion can lower it in place. It is
// null when no record is set, which CommentCount reports as 0.
int* CTrainingCommentHelper::countField() const {
    if (m_lesson)
        return &m_lesson->commentCount;
    if (m_teacher)
        return &m_teacher->commentCount;
    return m_institution ? &m_institution->commentCount : nullptr;
}

int CTrainingCommentHelper::CommentCount() const {
    const int* count = countField();
    return count ? *count : 0;
}

void CTrainingCommentHelper::LoadComments(bool showWaiting) {
    // While a later page is under way further calls are ignored, so repeated paging events don't
    // ask for the same page twice. At cursor 0 the call goes through even when busy, because a
    // restart replaces whatever is pending.
    if (!m_list || (m_busy && m_cursor != 0))
        return;
    if (m_cursor == 0) {
        ++m_loadNumber;
        m_comments.clear();
        // This takes the separator and the header away too; readPage adds them again with the
        // first comment it accepts.
        m_list->RemoveCellsOfGroup(kGroup);
    }
    m_busy = true;
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    vqJson body;
    if (m_institution && m_institution->id != 0)
        body.setInt("unit_id", m_institution->id);
    // Ids of 0 are left out of the request. The teacher counts only when there is no lesson at
    // all: a lesson whose id is 0 still keeps the teacher's id out.
    if (m_lesson && m_lesson->id != 0)
        body.setInt("lesson_id", m_lesson->id);
    else if (!m_lesson && m_teacher && m_teacher->id != 0)
        body.setInt("teacher_id", m_teacher->id);
    body.setInt("tag", 1);
    // The first page is asked for without a start; later ones send the sort_no of the last element
    // read.
    if (m_cursor != 0)
        body.setInt("page_start", m_cursor);
    body.setInt("page_size", kPageSize);
    // The box goes up only if the request was accepted, since it is the reply that takes it down.
    if (client->RequestJsonBody("/around/comment_list", this,
                                httpresponse_selector(CTrainingCommentHelper::OnCommentListReply),
                                LoadTicket(m_loadNumber, showWaiting), true, &body) &&
        showWaiting)
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void CTrainingCommentHelper::OnCommentListReply(int status, vqHttpResponse* response, void* userData) {
    const intptr_t ticket = reinterpret_cast<intptr_t>(userData);
    // Done before the number is checked: a superseded load may have put the box up and must still
    // remove it.
    if (ticket & 1)
        GetDialogServices().HideWaitingBox();
    if (ticket / 2 != m_loadNumber || !m_list)
        return;  // superseded by a reload from the start
    m_busy = false;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false, 0);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    // A failed check and an empty page end alike: paging is switched off, while the comments
    // already listed stay.
    if (!data || data->empty()) {
        m_list->EnableShowNext(false);
        return;
    }
    readPage(reply);
    m_list->EnableShowNext(true);
    m_list->ReloadKeepPosition();
}

// Expects a reply whose "data" array exists, which the caller has checked. Elements that aren't
// objects, or that the comment record refuses, are skipped without ending the page.
void CTrainingCommentHelper::readPage(vqJson* reply) {
    std::vector<vqJsonNode*>& data = *reply->getArray("data");
    for (size_t i = 0; i < data.size() && i < kMaxPageElements; ++i) {
        vqJson* object = data[i] ? data[i]->getObject() : nullptr;
        if (!object)
            continue;
        // Moved before the comment is parsed, so a refused element still counts as read and the
        // next request goes on from it.
        m_cursor = static_cast<int>(object->getInt64("sort_no", 0));
        CCRetained<CTrainingCommentInfo> comment{CTrainingCommentInfo::create()};
        comment->institution = m_institution;
        if (!comment->InitFromJson(object))
            continue;
        // Waiting for the first accepted comment means a record without comments shows neither
        // separator nor header. Their sub-orders -1 and 0 sort them ahead of the comments.
        if (m_comments.empty()) {
            CLCEmpty* separator = CLCEmpty::CreateSeparator(20 * GetScreenStateServices().GetDesignScale(), kSeparator);
            separator->SetLayoutOrder(kGroup, -1, 0);
            m_list->AddNode(separator);
            UpdateHeader();
        }
        m_comments.append(comment.get());
        // Taken after the append, so the first comment gets 1. Key 0 belongs to the header, which
        // UpdateHeader removes by that key.
        const int id = static_cast<int>(m_comments.size());
        if (CLCTrainingComment* cell =
                CLCTrainingComment::AddToList(comment.get(), m_list, kGroup, id, true, false))
            cell->event.SetHandler(this, event_selector(CTrainingCommentHelper::OnCommentCellEvent), nullptr);
    }
}

void CTrainingCommentHelper::UpdateHeader() {
    if (!m_list)
        return;
    // The old header goes first, so this can be called at any time. The new one is added behind
    // the cells already there; a caller with comments listed has to sort afterwards.
    m_list->RemoveCellsOfKey(kGroup, 0);
    const float s = GetScreenStateServices().GetDesignScale();
    CLCNodeContainer* header = CLCNodeContainer::create();
    header->SetLayoutWidth(m_list->getViewSize().width);
    header->AddLabelYaHei(GetRscString("@tr_c_head"), ccc3(33, 33, 33), 0, 35 * s);
    header->AddLabel(("(" + std::to_string(CommentCount()) + ")").c_str(), ccc3(80, 80, 80), 0, 0, 30 * s);
    header->SetLayoutOrder(kGroup, 0, 0);
    header->Build();
    m_list->AddNode(header);
}

bool CTrainingCommentHelper::OnCommentCellEvent(int id, void* cell, void* comment, void*) {
    if (id != CLCTrainingComment::kEventDeleted || !m_list)
        return false;
    auto* shown = static_cast<CLCTrainingComment*>(cell);
    // Read before the cell is removed from the list.
    const int key = shown->layoutSubOrder;
    // The comment may live only in the collection: it is kept until the cell is gone.
    CCRetained<CTrainingCommentInfo> deleted{static_cast<CTrainingCommentInfo*>(comment)};
    m_list->RemoveCellsOfKey(kGroup, key);
    for (size_t i = 0; i < m_comments.size(); ++i)
        if (m_comments[i] == deleted.get()) {
            m_comments.removeAt(i);
            break;
        }
    // The check keeps a count that was already 0 from turning negative.
    if (int* count = countField(); count && *count > 0)
        --*count;
    // The last listed comment gone, the section asks again whatever the count says.
    if (m_comments.empty() || CommentCount() == 0) {
        // With a count of 12 and ten comments loaded, deleting all ten leaves the count at 2 but
        // nothing listed, so the first page is fetched again.
        m_cursor = 0;
        LoadComments(true);
    } else {
        UpdateHeader();
        // Brings the new header from the end of the list back above the comments.
        m_list->SortCells(CompareControlOrder);
        m_list->ReloadKeepPosition();
    }
    return true;
}

bool CTrainingCommentHelper::ScrollToComments() {
    // Stops at the first cell keyed in the comment group; cells that aren't list controls are
    // passed over. Without a list, or with no comments shown, the answer is false.
    for (int i = 0; m_list && i < m_list->GetCellCount(); ++i) {
        int group = 0;
        int id = 0;
        auto* control = dynamic_cast<vqListCellControl*>(m_list->GetCellAt(i)->GetData()->GetNode());
        if (control && control->GetListKey(&group, &id) && group == kGroup) {
            m_list->ScrollNodeToTop(m_list->GetCellAt(i)->GetNode());
            return true;
        }
    }
    return false;
}

bool CTrainingCommentHelper::OpenCommentEditor() {
    vqTrainingScreens& screens = vqTrainingScreens::Get();
    // The editor comes from a factory that may not be set. Then, or when it gives no scene, the
    // user gets a notice, and the action still counts as handled.
    CCScene* editor = screens.commentEditor ? screens.commentEditor(m_institution, m_lesson, m_teacher) : nullptr;
    if (!editor) {
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@tr_c_head"));
        return true;
    }
    CCDirector::sharedDirector()->pushScene(editor);
    return true;
}
