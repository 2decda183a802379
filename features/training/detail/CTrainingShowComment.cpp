/*
 * Shows one comment as list cells in three stretches: the comment itself, a row with the latest
 * thumbs, and the replies loaded page by page. The first entry adds the comment cell and starts
 * the thumb and reply requests; their callbacks fill the other two groups, and sorting by layout
 * order keeps the groups in place whichever answer comes first. Thumbs, sent replies and deletions
 * change the shared comment record, after which the affected row, header and floating bar are
 * rebuilt from it. Replies page through m_cursor, where zero means a load from the start, and
 * m_loadNumber tells answers of the current load from those of an older one.
 */
#include "features/training/detail/CTrainingShowComment.h"

#include "features/training/detail/CTrainingCommentHelper.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/CUserLoginInfo.h"
#include "base/vqJson.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "features/training/comments/CLCTrainingComment.h"
#include "features/training/comments/CLCTrainingSimpleComment.h"
#include "features/training/comments/vqTrainingCommentCells.h"
#include "features/training/comments/vqTrainingCommentRequests.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "features/training/records/CTrainingTeacherInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCNodeContainer.h"
#include "ui/widgets/nodes/vqNodeRow.h"
#include "ui/widgets/popups/CBottomPopEdit.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kGrey = {80, 80, 80};
constexpr ccColor3B kSeparator = {236, 236, 236};
constexpr int kListZOrder = 100;
constexpr int kBarZOrder = 101;

// Packs the load number and the waiting box flag into the pointer passed through the request, so
// nothing has to be allocated or freed for it. Load 3 with a waiting box gives 3 * 2 + 1 = 7; the
// callback gets the flag back from 7 & 1 and the number from 7 / 2 = 3.
void* LoadTicket(int number, bool showWaiting) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(number) * 2 + (showWaiting ? 1 : 0));
}

// Gives 0 when there is no login record.
int MyId() {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

}  // namespace

CTrainingShowComment::CTrainingShowComment(CTrainingCommentInfo* comment) {
    m_comment.reset(comment);
}

// Returns null for a null comment or a failed init. On success the screen is autoreleased, so a
// caller that wants to keep it must retain it or add it to a parent.
CTrainingShowComment* CTrainingShowComment::create(CTrainingCommentInfo* comment) {
    if (!comment)
        return nullptr;
    auto* screen = new CTrainingShowComment(comment);
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CTrainingShowComment::scene(CTrainingCommentInfo* comment) {
    CTrainingShowComment* screen = create(comment);
    return screen ? SceneHolding(screen) : nullptr;
}

CTrainingShowComment::~CTrainingShowComment() {
    // The requests carry this screen as the target of their callbacks, so they are cancelled
    // before the object goes away.
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
}

// Sets the scale and font first because the list, the background and the reply bar are sized from
// the scale or the main area. No request is sent here; loading waits for the first entry.
bool CTrainingShowComment::init() {
    if (!CCommonScene::init())
        return false;
    m_scale = GetScreenStateServices().GetDesignScale();
    m_font = 35 * m_scale;
    setColor(ccWHITE);
    UseNewTitleBar(ccWHITE, GetRscString("@tr_cd_title"), false, kText);
    m_list = CListView::create();
    if (!m_list || !m_list->InitWithViewSize(mainSize, CListView::kDirectionVertical, 0))
        return false;
    m_list->setPosition(mainPosition);
    m_list->EnableShowNext(true);
    m_list->SetHandler(this, event_selector(CTrainingShowComment::OnListEvent), nullptr);
    CCLayerColor* background = CCLayerColor::create(ccc4(255, 255, 255, 255), mainSize.width, mainSize.height);
    background->setPosition(mainPosition);
    // The background goes at 99, just under the list at 100, and the bar at 101 floats over both.
    addChild(background, kListZOrder - 1);
    addChild(m_list, kListZOrder);
    BuildReplyBar();
    return true;
}

void CTrainingShowComment::onEnter() {
    CCommonScene::onEnter();
    // onEnter runs again when the scene comes back to the front. The flag keeps the comment cell
    // from being added twice and the replies already paged in from being loaded anew.
    if (m_entered)
        return;
    m_entered = true;
    CLCTrainingComment* cell = CLCTrainingComment::AddToList(m_comment.get(), m_list, 0, 0, false, true);
    // The cell's own event handler is removed, so its events lead nowhere on this screen.
    if (cell)
        cell->event.ClearHandler();
    m_list->Reload();
    RequestThumbList();
    LoadReplies(false);
}

// The list asks for more when its end is reached. Repeated requests do no harm, since LoadReplies
// drops a follow-up page while another is under way.
bool CTrainingShowComment::OnListEvent(int id, void*, void*, void*) {
    if (id != CListView::kShowNext)
        return false;
    LoadReplies(false);
    return true;
}

// Asks for the users shown as faces in the thumb row. The row is not built here but when the
// answer arrives.
void CTrainingShowComment::RequestThumbList() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    vqJson body;
    if (m_comment->id != 0)
        body.setInt("comment_id", m_comment->id);
    body.setInt("limit", kThumbFaces);
    client->RequestJsonBody("/around/thumb_list", this, httpresponse_selector(CTrainingShowComment::OnThumbListReply),
                            nullptr, true, &body);
}

void CTrainingShowComment::OnThumbListReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false, 0);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    // Without data the known users and the present row stay as they are.
    if (!data)
        return;
    m_thumbUsers.clear();
    for (vqJsonNode* element : *data)
        if (vqJson* object = element ? element->getObject() : nullptr; object && m_thumbUsers.size() < kThumbFaces)
            m_thumbUsers.push_back(object->getInt("user_id", 0));
    BuildThumbRow();
}

// Replaces the whole thumb group, separator included, from m_thumbUsers and the record's count and
// thumb state. Safe to repeat, as the old cells of the group are removed first.
void CTrainingShowComment::BuildThumbRow() {
    m_list->RemoveCellsOfGroup(kThumbGroup);
    CLCNodeContainer* row = CLCNodeContainer::create();
    row->SetLayoutWidth(m_list->getViewSize().width);
    // A count of zero is shown as no text beside the icon.
    const std::string count = m_comment->thumbCount != 0 ? std::to_string(m_comment->thumbCount) : "";
    row->AddNode(vqTrainingCommentCells::IconWithCount(vqTrainingCommentRequests::ThumbIcon(m_comment->myThumb), count,
                                                       1.5f * m_font, 30 * m_scale, kText, 10 * m_scale),
                 kThumb, 0, 1, 0);
    // The text shown in place of faces depends on the user list, not on thumbCount.
    m_firstThumbShown = m_thumbUsers.empty();
    m_shownFaces = 0;
    m_moreShown = false;
    if (m_firstThumbShown) {
        row->AddLabel(GetRscString("@tr_cd_firstthumb"), kText, 0, 0, 30 * m_scale);
    } else {
        const float side = 80 * m_scale;
        for (int user : m_thumbUsers) {
            CLCImage* face = CLCImage::create();
            face->InitWithRect(CCSize(side, side), CCPointZero, ccWHITE);
            face->SetUserLogo(user, false);
            row->AddNode(face, 0, 0, 1, row->gap / 2);
            ++m_shownFaces;
        }
        // The sprite for more follows when the record counts more thumbs than there are faces: 20
        // faces of 35 thumbs show it, 3 of 3 do not.
        if (m_shownFaces < m_comment->thumbCount) {
            CCSprite* more = CCSprite::create("ui/widgets/comment/gengduo02.png");
            if (more && more->getContentSize().height > 0)
                more->setScale(side / more->getContentSize().height);
            row->AddNode(more, 0, 0, 1, 0);
            m_moreShown = more != nullptr;
        }
    }
    row->SetLayoutOrder(kThumbGroup, 1, 0);
    // Shares its handler with the floating bar. The icon carries kThumb while faces carry 0, so a
    // tap on a face is left unhandled.
    row->event.SetHandler(this, event_selector(CTrainingShowComment::OnReplyBarTouch), nullptr);
    row->Build();
    // Keeps the line at least one unit thick: a scale of 0.4 would give 0.8, which is raised to 1.
    CLCEmpty* separator = CLCEmpty::CreateSeparator(std::max(2 * m_scale, 1.0f), kSeparator);
    separator->SetLayoutOrder(kThumbGroup, 0, 0);
    m_list->AddNode(separator);
    m_list->AddNode(row);
    // Replies may already be listed when this row is rebuilt, so the sort has to bring group 100
    // back ahead of group 200.
    m_list->SortCells(CompareControlOrder);
    m_list->ReloadKeepPosition();
}

// Serves both the thumb row and the floating bar; p2 holds the value given to AddNode for the
// tapped node.
bool CTrainingShowComment::OnReplyBarTouch(int id, void*, void* p2, void*) {
    if (id != CLCNodeContainer::kEventNodeTapped)
        return false;
    const int value = static_cast<int>(reinterpret_cast<intptr_t>(p2));
    if (value == kThumb)
        SendThumb();
    else if (value == kReply)
        OpenReplyEditor();
    return value == kThumb || value == kReply;
}

// Asks for the opposite of the present state. The record is left alone until the server answers,
// so a failed request needs no undoing.
void CTrainingShowComment::SendThumb() {
    vqTrainingCommentRequests::SendThumb(this, httpresponse_selector(CTrainingShowComment::OnThumbReply),
                                         m_comment->id, !m_comment->myThumb);
}

void CTrainingShowComment::OnThumbReply(int status, vqHttpResponse* response, void*) {
    int count = 0;
    bool mine = false;
    if (!vqTrainingCommentRequests::ReadThumbReply(status, response, &count, &mine))
        return;
    m_comment->thumbCount = count;
    m_comment->myThumb = mine;
    ++m_comment->changeCounter;
    const int me = MyId();
    // The user is taken out first and put in front only if the thumb now stands, which avoids a
    // double face. With users 5, 7, 9 and the signed-in user 7, giving a thumb yields 7, 5, 9 and
    // taking it back yields 5, 9.
    if (auto found = std::find(m_thumbUsers.begin(), m_thumbUsers.end(), me); found != m_thumbUsers.end())
        m_thumbUsers.erase(found);
    if (mine)
        m_thumbUsers.insert(m_thumbUsers.begin(), me);
    BuildThumbRow();
    BuildReplyBar();
}

// Loads the next page, or everything anew when m_cursor is zero. Callers that want a reload set
// m_cursor to zero first, which also gets them past the busy check.
void CTrainingShowComment::LoadReplies(bool showWaiting) {
    if (m_busy && m_cursor != 0)
        return;
    // The new load number makes answers to earlier requests stale, so a late page cannot be added
    // to the emptied list.
    if (m_cursor == 0) {
        ++m_loadNumber;
        m_replies.clear();
        m_list->RemoveCellsOfGroup(kReplyGroup);
    }
    m_busy = true;
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    vqJson body;
    if (m_comment->institution && m_comment->institution->id != 0)
        body.setInt("unit_id", m_comment->institution->id);
    body.setInt("tag", 1);
    if (m_comment->id != 0)
        body.setInt("comment_id", m_comment->id);
    // The first page goes out without page_start; later ones send the sort_no of the last element
    // read.
    if (m_cursor != 0)
        body.setInt("page_start", m_cursor);
    body.setInt("page_size", kPageSize);
    // The box is shown only if the request was accepted, since it is the answer that hides it
    // again.
    if (client->RequestJsonBody("/around/comment_list", this,
                                httpresponse_selector(CTrainingShowComment::OnReplyListReply),
                                LoadTicket(m_loadNumber, showWaiting), true, &body) &&
        showWaiting)
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void CTrainingShowComment::OnReplyListReply(int status, vqHttpResponse* response, void* userData) {
    const intptr_t ticket = reinterpret_cast<intptr_t>(userData);
    // Comes before the stale check on purpose: a superseded request may have opened the box too
    // and must still close it.
    if (ticket & 1)
        GetDialogServices().HideWaitingBox();
    // If a page of load 1 is under way when a sent reply starts load 2, the late ticket halves to
    // 1 and is ignored. m_busy is left set, as it now belongs to load 2.
    if (ticket / 2 != m_loadNumber)
        return;  // superseded by a reload from the start
    m_busy = false;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false, 0);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    // An empty page marks the end of the replies, and a failed request is treated the same way.
    // Paging resumes once a later load from the start brings data.
    if (!data || data->empty()) {
        m_list->EnableShowNext(false);
        return;
    }
    readReplies(reply);
    m_list->SortCells(CompareControlOrder);
    m_list->EnableShowNext(true);
    m_list->ReloadKeepPosition();
}

// Expects a reply whose data array exists, which the caller has checked. Adds cells but leaves
// sorting and redrawing to the caller.
void CTrainingShowComment::readReplies(vqJson* reply) {
    std::vector<vqJsonNode*>& data = *reply->getArray("data");
    for (size_t i = 0; i < data.size() && i < CTrainingCommentHelper::kMaxPageElements; ++i) {
        vqJson* object = data[i] ? data[i]->getObject() : nullptr;
        if (!object)
            continue;
        // The cursor moves on before the element is parsed, so one that fails to parse is not
        // asked for again by the next page.
        m_cursor = static_cast<int>(object->getInt64("sort_no", 0));
        CCRetained<CTrainingSimpleCommentInfo> answer{CTrainingSimpleCommentInfo::create()};
        answer->comment = m_comment.get();
        if (!answer->InitFromJson(object))
            continue;
        // Separator and header come with the first reply, so a comment without replies shows
        // neither.
        if (m_replies.empty()) {
            CLCEmpty* separator = CLCEmpty::CreateSeparator(20 * m_scale, kSeparator);
            separator->SetLayoutOrder(kReplyGroup, -1, 0);
            m_list->AddNode(separator);
            UpdateReplyHeader();
        }
        // Reply cells count from 1 because -1 and 0 in this group belong to the separator and the
        // header.
        const int id = static_cast<int>(m_replies.size()) + 1;
        if (CLCTrainingSimpleComment* cell = CLCTrainingSimpleComment::AddToList(answer.get(), m_list, id, true)) {
            m_replies.append(answer.get());
            cell->event.SetHandler(this, event_selector(CTrainingShowComment::OnReplyCellEvent), nullptr);
        }
    }
}

// Removes the old header before adding one with the record's current count. The new cell still has
// to be sorted into place by the caller.
void CTrainingShowComment::UpdateReplyHeader() {
    m_list->RemoveCellsOfKey(kReplyGroup, 0);
    CLCNodeContainer* header = CLCNodeContainer::create();
    header->SetLayoutWidth(m_list->getViewSize().width);
    header->AddLabelYaHei(GetRscString("@labeltxt_share_comment"), kText, 0, m_font);
    header->AddLabel(("(" + std::to_string(m_comment->replyCount) + ")").c_str(), kGrey, 0, 0, 30 * m_scale);
    header->SetLayoutOrder(kReplyGroup, 0, 0);
    header->Build();
    m_list->AddNode(header);
}

// Takes a deleted reply out of the list and the record, then either updates the header or reloads
// the section.
bool CTrainingShowComment::OnReplyCellEvent(int id, void* cell, void* reply, void*) {
    if (id != CLCTrainingSimpleComment::kEventDeleted)
        return false;
    // Holds the reply while its cell and list entry, which may be its last owners, are removed;
    // the pointer is still compared after the cell is gone.
    CCRetained<CTrainingSimpleCommentInfo> deleted{static_cast<CTrainingSimpleCommentInfo*>(reply)};
    m_list->RemoveCellsOfKey(kReplyGroup, static_cast<CLCTrainingSimpleComment*>(cell)->layoutSubOrder);
    for (size_t i = 0; i < m_replies.size(); ++i)
        if (m_replies[i] == deleted.get()) {
            m_replies.removeAt(i);
            break;
        }
    if (m_comment->replyCount > 0)
        --m_comment->replyCount;
    ++m_comment->changeCounter;
    // The last listed reply gone, the section asks again whatever the count says.
    if (m_replies.empty() || m_comment->replyCount == 0) {
        // A zero cursor turns the call into a full reload, which also clears what is left of the
        // group, header included.
        m_cursor = 0;
        LoadReplies(true);
    } else {
        UpdateReplyHeader();
        m_list->SortCells(CompareControlOrder);
        m_list->ReloadKeepPosition();
    }
    BuildReplyBar();
    return true;
}

void CTrainingShowComment::OpenReplyEditor() {
    // The retained reference keeps the editor until the next one replaces it or the screen is
    // destroyed.
    m_editor.reset(CBottomPopEdit::create());
    m_editor->SetHandler(this, event_selector(CTrainingShowComment::OnReplyEditorResult), nullptr);
    m_editor->ShowEdit("", "", CBottomPopEdit::kOkFlag | CBottomPopEdit::kCancelFlag);
}

// Sends the typed text as a reply to the shown comment, adding the ids of its institution, lesson
// and teacher where they are set. Results other than OK are left unhandled.
bool CTrainingShowComment::OnReplyEditorResult(int id, void*, void* text, void*) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (id != CBottomPopEdit::kOk || !client)
        return false;
    const CTrainingCommentInfo* comment = m_comment.get();
    vqJson body;
    if (comment->institution && comment->institution->id != 0)
        body.setInt("unit_id", comment->institution->id);
    body.setInt("tag", 1);
    if (comment->lesson && comment->lesson->id != 0)
        body.setInt("lesson_id", comment->lesson->id);
    if (comment->teacher && comment->teacher->id != 0)
        body.setInt("teacher_id", comment->teacher->id);
    if (comment->id != 0)
        body.setInt("comment_id", comment->id);
    const char* typed = static_cast<const char*>(text);
    if (typed && *typed)
        body.setString("comment", typed);
    if (client->RequestJsonBody("/around/comment", this, httpresponse_selector(CTrainingShowComment::OnReplySent),
                                nullptr, true, &body))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

void CTrainingShowComment::OnReplySent(int status, vqHttpResponse* response, void*) {
    // Closes the box of the send before LoadReplies opens one of its own; the other way round the
    // new box would be closed at once.
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    // The count is raised here because the list answer does not update it, and both header and bar
    // read it from the record.
    ++m_comment->replyCount;
    ++m_comment->changeCounter;
    m_cursor = 0;
    LoadReplies(true);
    BuildReplyBar();
}

// Builds the floating bar anew from the record, so it must be called after each change of the
// counts or of the user's thumb.
void CTrainingShowComment::BuildReplyBar() {
    if (m_bar)
        m_bar->removeFromParent();
    m_barThumbs = vqTrainingCommentRequests::ShortCount(m_comment->thumbCount);
    m_barReplies = vqTrainingCommentRequests::ShortCount(m_comment->replyCount);
    CCSprite* frame = CCSprite::create("ui/Training/frame.png");
    // Without the frame picture a fixed size stands in, so the bar can still be laid out and
    // tapped.
    const CCSize size = frame ? CCSize(frame->getContentSize().width * m_scale, frame->getContentSize().height * m_scale)
                              : CCSize(400 * m_scale, 110 * m_scale);
    const float icon = 0.6f * size.height;
    const float font = 0.8f * 25 * m_scale;
    CCNode* thumb = vqTrainingCommentCells::IconWithCount(vqTrainingCommentRequests::ThumbIcon(m_comment->myThumb),
                                                          m_barThumbs, icon, font, kGrey, 5 * m_scale);
    CCNode* replies = vqTrainingCommentCells::IconWithCount("ui/widgets/comment/pinglun02.png", m_barReplies, icon, font,
                                                            kGrey, 5 * m_scale);
    // The two buttons spaced evenly over the frame.
    const float spacing = std::max(0.0f, (size.width - vqShownWidth(thumb) - vqShownWidth(replies)) / 3);
    m_bar = CLCNodeContainer::create();
    m_bar->SetLayoutWidth(size.width);
    m_bar->lrBorderGap = spacing;
    // Centres the icons vertically: a height of 110 gives icons of 66 and a border of 22 above and
    // below.
    m_bar->tbBorderGap = std::max(0.0f, (size.height - icon) / 2);
    // The container's own background is made invisible, since the frame added at -1 is drawn
    // behind it.
    m_bar->setOpacity(0);
    m_bar->AddNode(thumb, kThumb, 0, 1, spacing);
    m_bar->AddNode(replies, kReply, 0, 1, 0);
    m_bar->event.SetHandler(this, event_selector(CTrainingShowComment::OnReplyBarTouch), nullptr);
    m_bar->Build();
    if (frame) {
        frame->setScale(m_scale);
        // Needs the content size that Build has just worked out.
        frame->setPosition(ccp(m_bar->getContentSize().width / 2, m_bar->getContentSize().height / 2));
        m_bar->addChild(frame, -1);
    }
    // With the anchor in force, the position below means the bar's bottom right corner, 20 scaled
    // units in from the edges of the main area.
    m_bar->ignoreAnchorPointForPosition(false);
    m_bar->setAnchorPoint(ccp(1, 0));
    m_bar->setPosition(ccp(mainPosition.x + mainSize.width - 20 * m_scale, mainPosition.y + 20 * m_scale));
    addChild(m_bar, kBarZOrder);
}
