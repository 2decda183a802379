// The comments and likes under a feed post.

#include "features/classmoments/vqClassMomentsCell.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/classmoments/vqClassMomentsCommentText.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>
#include <set>

using namespace cocos2d;

namespace {

// Together with kClassForm this decides in onEnter whether commenting is switched off for the
// user.
constexpr int kPupilRole = 1;
constexpr int kClassForm = 201;
// The highest role that needs m_bManage before it may like or comment: role 3 without it gets the
// refusal box, role 4 passes.
constexpr int kLikeRole = 3;
constexpr int kConfirmFlags = 3;
constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
constexpr ccColor3B kNameColour{101, 119, 158};
constexpr ccColor3B kDeleteColour{254, 101, 83};
constexpr int kNameListOrder = 1;
constexpr size_t kMaxCommentsAReply = 100;
constexpr const char* kAdminModeParam = "admin_mode";

// Gives 0 when no user info is there. MakeCommentRow drops comments whose author is 0, so a
// missing login never makes a row count as the user's own.
int LoginUid() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// Gives 0 without user info, which lies below kLikeRole, so likes and new comments are then
// refused unless m_bManage is set.
int LoginRole() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserRole : 0;
}

std::string DisplayName(int userId) {
    bool stale = false;
    return GetNameServices().GetDisplayName(userId, false, true, &stale);
}

void Toast(const char* key) {
    GetDialogServices().ShowAutoClearToast(GetMsgString(key), 2, 4, kWaitText, kWaitGround);
}

void Box(const std::string& text) {
    GetDialogServices().ShowMessageBox(text.c_str(), {{"@btntxt_ok", vqAnswers::kOk}});
}

// The looked-up message serves as the printf format, so its text must hold one integer placeholder
// and no other. The result is cut at 511 characters.
std::string Formatted(const char* key, int value) {
    char text[512];
    std::snprintf(text, sizeof(text), GetMsgString(key), value);
    return text;
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
}

}  // namespace

// A node can enter the scene more than once. The base class is told each time, but m_bEntered lets
// the rest run on the first entry only, so comments are not fetched again.
void vqClassMomentsCell::onEnter() {
    CLCLayout::onEnter();
    if (m_bEntered)
        return;
    m_bEntered = true;
    // Settled before the comment area is built, since each row reads m_bMayComment to show or hide
    // its reply button.
    if (LoginRole() == kPupilRole &&
        GetSessionDataServices().HasZoneIn(kClassForm, vqApp::GetRegionRuleProvince()))
        m_bMayComment = false;
    if (!HasFeedback())
        return;
    // The server is asked only when the item reports comments. With a count of 0 the area is built
    // at once from what the item holds.
    if (Counts()->getInt("cnt_comment", 0) != 0)
        loadComments(1);
    else
        buildCommentArea();
}

// The page number travels with the request as user data and comes back in onCommentsLoaded.
// m_nPage is left alone here, so it keeps naming the last page that really arrived.
void vqClassMomentsCell::loadComments(int page) {
    vqJson params;
    params.setInt("v1", m_nRowId);
    params.setInt("v2", kCommentPage);
    params.setInt("v3", page);
    params.setInt("v4", m_nClassId);
    params.setInt("category", m_nCategory);
    CallSpace("get_content_comments_by_page_new", &params,
              httpresponse_selector(vqClassMomentsCell::onCommentsLoaded),
              reinterpret_cast<void*>(static_cast<intptr_t>(page)));
}

// Merges one page into the item's "comment" array, which buildCommentArea draws from. A reply
// without a "v" object changes neither the list nor the page number.
void vqClassMomentsCell::onCommentsLoaded(int status, vqHttpResponse* response, void* userData) {
    const int page = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0);
    vqJson* v = reply ? reply->getObject("v", false) : nullptr;
    if (!v)
        return;
    // The page counts as shown only now, so a failed load of the next one can be asked again.
    m_nPage = page;
    // Page 1 starts the list afresh. It is also asked for after a comment was sent or deleted,
    // when the old rows no longer match the server's.
    if (page == 1)
        m_item->remove("comment", true);
    // Ids already in the item. Say page 1 brought 50 to 46 and someone then adds 51: page 2 now
    // begins with 46, whose insert fails, so it is skipped and 45 is the first one added.
    std::set<int64_t> listed;
    if (std::vector<vqJsonNode*>* shown = m_item->getArray("comment")) {
        for (vqJsonNode* node : *shown)
            listed.insert(vqClassFeed::IdOf(node ? node->getObject() : nullptr, "row_id"));
    }
    if (std::vector<vqJsonNode*>* comments = v->getArray("v3")) {
        size_t read = 0;
        for (vqJsonNode* node : *comments) {
            // A page is five comments; a reply of thousands is read no further than a bound.
            if (++read > kMaxCommentsAReply)
                break;
            vqJson* comment = node ? node->getObject() : nullptr;
            const std::string text = comment ? comment->getString("comments", "") : "";
            // The text is tested before the id is inserted below, so an entry without text does
            // not claim its id.
            const int64_t id = vqClassFeed::IdOf(comment, "row_id");
            // Comments written meanwhile shift the pages: one already listed is not listed again.
            if (text.empty() || !listed.insert(id).second)
                continue;
            appendComment(vqClassFeed::IdOf(comment, "room_content_id"),
                          vqClassFeed::IdOf(comment, "user_id"), id, text, comment->getString("in_time", ""),
                          vqClassFeed::IdOf(comment, "to_user_id"));
        }
    }
    // The reply's page count decides whether the button for more is offered, and its total
    // replaces the item's count, which may be out of date by now.
    m_nPageCount = v->getInt("v2", 0);
    m_item->setInt("cnt_comment", v->getInt("v1", 0));
    showLoadedComments();
}

// Stores a comment under the item's own keys: the server's "comments", "in_time" and "to_user_id"
// become "content", "time" and "tuid". MakeCommentRow reads these names, so both must change
// together.
void vqClassMomentsCell::appendComment(int64_t roomContent, int64_t user, int64_t id, const std::string& text,
                                       const std::string& time, int64_t toUser) {
    auto* entry = new vqJson();
    entry->setInt64("room_content_id", roomContent);
    entry->setInt64("user_id", user);
    entry->setInt64("row_id", id);
    entry->setStdString("content", text);
    entry->setStdString("time", time);
    entry->setInt64("tuid", toUser);
    m_item->appendObjectToArray("comment", entry, true);
}

// Redraws after a page has arrived. If the load followed a sent comment, m_bSending is still set,
// and the input is emptied and closed first; buildCommentArea would otherwise clone it again.
void vqClassMomentsCell::showLoadedComments() {
    updateCounts();
    if (m_bSending) {
        if (m_pEdit)
            m_pEdit->SetText("");
        m_bInputOpen = false;
        m_bSending = false;
    }
    buildCommentArea();
}

// Two quick taps ask for the same page, as m_nPage moves only when a reply arrives. With m_nPage
// at 1 both ask for page 2, and the second reply adds no row twice because its ids are already
// listed.
void vqClassMomentsCell::onMoreCommentsClicked() {
    loadComments(m_nPage + 1);
}

// Rebuilds the whole area from m_item and the input state. It must be called after any change to
// the list, m_bInputOpen or the reply fields, because nothing updates single rows in place.
void vqClassMomentsCell::buildCommentArea() {
    // The old widgets are cut off from the cell before they are removed, so they cannot call back
    // during the removal, and the pointers to them are dropped so that none outlives its widget.
    if (m_pEdit)
        m_pEdit->event.SetHandler(nullptr, nullptr, nullptr);
    for (CLCShowIDList* names : m_commentNames)
        names->event.SetHandler(nullptr, nullptr, nullptr);
    m_commentNames.clear();
    m_pEdit = nullptr;
    m_pCommentArea->removeAllChildren();
    if (m_bInputOpen && m_pInputPanel) {
        CLCBase* input = CLCBase::Clone(m_pInputPanel);
        if (input) {
            // Order 1 puts the input above the comments, whose rows start at 2; the button for
            // more gets 10000 to stay below them.
            input->SetLayoutOrder(1, 0, 0);
            m_pCommentArea->addChild(input);
            m_pEdit = FindChildAs<CLCEdit>(input, "TextField_9");
            if (m_pEdit) {
                m_pEdit->event.SetHandler(this, event_selector(vqClassMomentsCell::onCommentEditEvent),
                                          nullptr);
                m_pEdit->SetText("");
                // The placeholder names the person answered. It is only a hint: postComment puts
                // the same prefix before the typed text itself.
                if (m_bReplyMode && !m_strReplyName.empty())
                    m_pEdit->placeholder = vqClassMomentsCommentText::ReplyPrefix(
                        GetRscString("@labeltxt_share_reply"), m_strReplyName);
                else
                    m_pEdit->placeholder = GetRscString("@classspace_label_comment_title");
            }
            if (CLCBase* send = input->FindByName("Button_8"))
                send->event.SetHandler(this, event_selector(vqClassMomentsCell::onWidgetEvent), nullptr);
        }
    }
    // The index also counts entries that give no row. That leaves a gap in the layout order but
    // keeps the sequence: the third entry gets order 4 even when the second was skipped.
    int index = 0;
    if (std::vector<vqJsonNode*>* comments = m_item->getArray("comment")) {
        for (vqJsonNode* node : *comments) {
            vqJson* comment = node ? node->getObject() : nullptr;
            if (CLCBase* row = comment ? MakeCommentRow(comment, index) : nullptr)
                m_pCommentArea->addChild(row);
            ++index;
        }
    }
    // Offered while pages remain: with page 1 of 3 shown it appears, and once page 3 has arrived
    // it does not.
    if (m_nPage < m_nPageCount && m_pMoreTemplate) {
        if (CLCBase* more = CLCBase::Clone(m_pMoreTemplate)) {
            more->SetLayoutOrder(10000, 0, 0);
            m_pCommentArea->addChild(more);
            if (CLCBase* button = more->FindByName("Button_more"))
                button->event.SetHandler(this, event_selector(vqClassMomentsCell::onWidgetEvent), nullptr);
        }
    }
    // The area is laid out before the cell, because relayoutCell needs the area's new height.
    m_pCommentArea->LayoutChildren(false);
    m_pCommentArea->SetLayoutOrder(50, 0, 0);
    relayoutCell();
    // Focus comes last, when the edit already stands at its final place.
    if (m_pEdit)
        m_pEdit->Focus();
}

// Builds one row from the template, or returns null when the template is missing, the author is 0
// or the text is empty; the caller then adds nothing.
CLCBase* vqClassMomentsCell::MakeCommentRow(vqJson* comment, int index) {
    const int author = static_cast<int>(vqClassFeed::IdOf(comment, "user_id"));
    const std::string content = comment->getString("content", "");
    if (!m_pRowTemplate || author == 0 || content.empty())
        return nullptr;
    CLCBase* row = CLCBase::Clone(m_pRowTemplate);
    if (!row)
        return nullptr;
    row->SetLayoutOrder(index + 2, 0, 0);
    const int commentId = static_cast<int>(vqClassFeed::IdOf(comment, "row_id"));
    const bool own = author == LoginUid();
    // Only the author or someone who may manage comments gets a touchable row. The row carries
    // what onCommentRowTouched needs: the comment's id as its tag for deleting, and the author's
    // id as user data for banning.
    if (CommentRowsTouchable() && (own || MayManageComments())) {
        row->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(author)));
        row->setTag(commentId);
        AddTouchNode(row, this, touchnode_selector(vqClassMomentsCell::onCommentRowTouched), false);
    }
    auto* line = FindChildAs<CLCText>(row, "Label_8");
    CLCBase* name = row->FindByName("_UserNickName");
    auto* names = CLCShowIDList::create();
    if (names && line) {
        // One name list takes the place of both the name and the text label, from the name's left
        // edge to the text's right edge. With the name at x 60 and the text at 140, 400 wide, it
        // is 140 + 400 - 60 = 480 wide.
        const float x = name ? name->getPositionX() : line->getPositionX();
        names->InitWithSize(
            CCSize(line->getPositionX() + line->getContentSize().width - x, line->getContentSize().height),
            CCPoint(x, line->getPositionY()), line->layerColor);
        names->CopyStyleFrom(line);
        names->nameColor = kNameColour;
        names->tbBorderGap = 0;
        names->setPosition(CCPoint(x, line->getPositionY()));
        std::vector<int> ids{author};
        std::string rest;
        // A reply lists two people, the author and the one answered, with the reply word between
        // them and the remaining text behind. Any other comment lists the author alone, followed
        // by a colon and the text.
        if (vqClassMomentsCommentText::SplitReply(content, &rest)) {
            ids.push_back(static_cast<int>(vqClassFeed::IdOf(comment, "tuid")));
            names->separatorText = GetRscString("@labeltxt_share_reply");
            names->suffixText = rest;
        } else {
            names->suffixText = ":" + content;
        }
        names->SetIDList(ids, false);
        row->addChild(names, kNameListOrder);
        m_commentNames.push_back(names);
        // The label goes only now, since its size, position, colour and style were all read above.
        line->removeFromParent();
        if (name)
            name->removeFromParent();
    }
    auto* remove = FindChildAs<CLCBase>(row, "Button_delete");
    auto* reply = FindChildAs<CLCBase>(row, "Button_reply");
    // The tag tells the click handler which comment is meant. In admin mode the buttons stay
    // without a handler, and onCommentRowTouched ignores touches too.
    for (CLCBase* button : {remove, reply}) {
        if (!button)
            continue;
        button->setTag(commentId);
        if (!GetGlobalParam(kAdminModeParam))
            button->event.SetHandler(this, event_selector(vqClassMomentsCell::onWidgetEvent), nullptr);
    }
    if (auto* text = dynamic_cast<CLCText*>(remove))
        text->SetTextColor(kDeleteColour);
    // Nobody is offered a reply to their own comment, and the delete button shows only on one's
    // own. Managers remove other people's comments by touching the row instead.
    if (reply)
        reply->setVisible(!own && m_bMayComment);
    if (remove)
        remove->setVisible(own);
    return row;
}

// Opens the input for a new comment, or closes it if it is open. The role is checked before any
// state changes, so a refused tap leaves the area as it was.
void vqClassMomentsCell::onCommentButtonClicked() {
    if (!m_bMayComment)
        return;
    ReportClick("@class_moment_022");
    if (LoginRole() <= kLikeRole && !m_bManage) {
        Box(GetMsgString("@msg_classspace_no_rule"));
        return;
    }
    // A comment begun here is never sent as the reply to an earlier one.
    m_bReplyMode = false;
    m_nReplyUser = m_nReplyComment = 0;
    m_strReplyName.clear();
    m_bInputOpen = !m_bInputOpen;
    buildCommentArea();
}

// Finds the comment by its id and remembers its author, id and display name for postComment.
// Unlike the comment button it never closes the input: a tap on another comment's reply button
// just changes whom the reply goes to. An unknown id changes nothing.
void vqClassMomentsCell::onReplyClicked(int commentRowId) {
    std::vector<vqJsonNode*>* comments = m_item->getArray("comment");
    if (!comments || !m_bMayComment)
        return;
    for (vqJsonNode* node : *comments) {
        vqJson* comment = node ? node->getObject() : nullptr;
        if (vqClassFeed::IdOf(comment, "row_id") != commentRowId)
            continue;
        m_nReplyUser = static_cast<int>(vqClassFeed::IdOf(comment, "user_id"));
        m_nReplyComment = commentRowId;
        m_strReplyName = DisplayName(m_nReplyUser);
        m_bReplyMode = true;
        m_bInputOpen = true;
        buildCommentArea();
        return;
    }
}

// Checks the typed text, then posts it. Each length problem shows its own box and leaves the input
// open with the text in it.
void vqClassMomentsCell::sendComment() {
    // One comment a tap: a second tap while the first is on its way sends nothing.
    if (m_bSending || !m_pEdit)
        return;
    const std::string typed = m_pEdit->GetText() ? m_pEdit->GetText() : "";
    switch (vqClassMomentsCommentText::CheckLength(typed)) {
        case vqClassMomentsCommentText::Check::Empty:
            Box(GetMsgString("@msg_share_emptycomment"));
            return;
        case vqClassMomentsCommentText::Check::TooLong:
            Box(Formatted("@msg_share_too_long_comment", vqClassMomentsCommentText::kMaxLength));
            return;
        case vqClassMomentsCommentText::Check::TooShort:
            Box(Formatted("@msg_share_too_short_comment", vqClassMomentsCommentText::kMinLength));
            return;
        case vqClassMomentsCommentText::Check::Ok:
            break;
    }
    // The flag and the waiting box depend on the request having started. If it did not, no reply
    // would come to clear them, so the user can simply tap again.
    m_bSending = postComment(typed);
    if (m_bSending)
        ShowWaiting();
}

// Returns whether the request was started. The length was checked on the typed text alone, so the
// reply prefix added here does not count towards the limit.
bool vqClassMomentsCell::postComment(const std::string& typed) {
    vqJson params;
    std::string text = typed;
    // All three must be set for a reply; otherwise the comment goes out as a plain one, addressed
    // to user 0 with an empty name.
    if (m_bReplyMode && m_nReplyUser && m_nReplyComment) {
        params.setInt("to_row_id", m_nReplyComment);
        params.setInt("to_user_id", m_nReplyUser);
        params.setStdString("to_user_name", m_strReplyName);
        text = vqClassMomentsCommentText::ReplyPrefix(GetRscString("@labeltxt_share_reply"), m_strReplyName) +
               typed;
    } else {
        params.setInt("to_user_id", 0);
        params.setString("to_user_name", "");
    }
    params.setInt("class_id", m_nClassId);
    params.setInt("room_content_id", m_nRowId);
    // This id is that of the post's author, while the name sent next to it is the logged-in
    // user's.
    params.setInt("user_id", m_nAuthorId);
    params.setStdString("user_name", DisplayName(LoginUid()));
    params.setStdString("comments", text);
    params.setInt("category", m_nCategory);
    return CallSpace("save_content_comments", &params,
                     httpresponse_selector(vqClassMomentsCell::onCommentSent));
}

// After a failure the input keeps its text, so the comment can be sent again. After a success
// m_bSending stays set on purpose: showLoadedComments reads it to empty and close the input once
// the fresh first page is there.
void vqClassMomentsCell::onCommentSent(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResultC200(status, response, 0, 0, 0)) {
        m_bSending = false;
        return;
    }
    m_bReplyMode = false;
    if (m_pFeed)
        m_pFeed->refreshClassInfo();
    loadComments(1);
}

// The id waits in m_nSelected until the box is answered, and postCommentDelete reads it from
// there. In the ban flow the same field holds a user id, so each box must keep its own callback.
void vqClassMomentsCell::onDeleteCommentClicked(int commentRowId) {
    m_nSelected = commentRowId;
    GetDialogServices().ShowMsgBox(GetRscString("@moment_delete_reply"), nullptr, kConfirmFlags, this,
                                   msgbox_selector(vqClassMomentsCell::deleteComment));
}

// Phase 100 asks about deleting the comment, phase 2 about banning its author. The ban is offered
// only to users with the global lobby power, and a row with tag 0 has no comment to delete.
void vqClassMomentsCell::onCommentRowTouched(CCNode* row, int phase) {
    if (!row || GetGlobalParam(kAdminModeParam))
        return;
    if (phase == 100 && row->getTag() != 0) {
        onDeleteCommentClicked(row->getTag());
    } else if (phase == 2 && GetSessionDataServices().HasGlobalLobbyPower()) {
        m_nSelected = static_cast<int>(reinterpret_cast<intptr_t>(row->getUserData()));
        GetDialogServices().ShowMsgBox(GetRscString("@moment_ban_user"), nullptr, kConfirmFlags, this,
                                       msgbox_selector(vqClassMomentsCell::banUser));
    }
}

// Goes on only after a click on OK. Deleting shares m_bSending with sending, so neither can start
// while the other is on its way.
void vqClassMomentsCell::deleteComment(int eventId, int buttonId, void*, void*) {
    if (eventId != vqEvents::kClicked || buttonId != vqAnswers::kOk || m_bSending)
        return;
    m_bSending = postCommentDelete();
    if (m_bSending)
        ShowWaiting();
}

bool vqClassMomentsCell::postCommentDelete() {
    vqJson params;
    params.setInt("v1", m_nRowId);
    params.setInt("v2", m_nSelected);
    params.setInt("v3", m_nClassId);
    params.setInt("category", m_nCategory);
    return CallSpace("delete_comment", &params, httpresponse_selector(vqClassMomentsCell::onCommentDeleted));
}

// The flag is cleared before the reload, unlike after sending, so showLoadedComments leaves an
// open input open. Only a true "v1" counts as deleted; otherwise the list stays as it is.
void vqClassMomentsCell::onCommentDeleted(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    m_bSending = false;
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0);
    vqJson* v = reply ? reply->getObject("v", false) : nullptr;
    if (!v || !v->getBool("v1", false))
        return;
    if (m_pFeed)
        m_pFeed->refreshClassInfo();
    loadComments(1);
}

// m_nSelected holds the user id that onCommentRowTouched took from the row, not a comment id.
void vqClassMomentsCell::banUser(int eventId, int buttonId, void*, void*) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (eventId != vqEvents::kClicked || buttonId != vqAnswers::kOk || !client)
        return;
    const std::string url = std::string(kBanPath) + "?appid=" + std::to_string(kBanApp) +
                            "&userid=" + std::to_string(m_nSelected) + "&time=" + std::to_string(kBanSeconds);
    client->Request(url.c_str(), this, httpresponse_selector(vqClassMomentsCell::onUserBanned), nullptr);
}

// Reports only a successful ban, that is HTTP status 200 and a normalised result of 0; anything
// else ends without a message. A user whose name cannot be found gets the text without a name.
void vqClassMomentsCell::onUserBanned(int status, vqHttpResponse* response, void*) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (!reply || NormalizeReplyResult(reply) != 0)
        return;
    const std::string name = DisplayName(m_nSelected);
    if (name.empty()) {
        Box(GetRscString("@comment_label_banned_noname"));
        return;
    }
    char text[512];
    std::snprintf(text, sizeof(text), GetRscString("@comment_label_banned"), name.c_str());
    Box(text);
}

bool vqClassMomentsCell::onCommentEditEvent(int id, void*, void*, void*) {
    return id != CLCEdit::kEventPasteAddress;
}

// Puts the likes panel into the cell and swaps its label for a list that shows names by user id.
// The list takes over the label's size, place and style, so the label is removed only after they
// have been copied.
void vqClassMomentsCell::buildLikesPanel() {
    addChild(m_pLikesPanel);
    auto* label = FindChildAs<CLCText>(m_pLikesPanel, "Label_name");
    CLCBase* panel = m_pLikesPanel->FindByName("Panel_praise");
    m_pLikers = CLCShowIDList::create();
    if (label && m_pLikers) {
        m_pLikers->InitWithSize(label->getContentSize(), label->getPosition(), label->layerColor);
        m_pLikers->CopyStyleFrom(label);
        m_pLikers->setPosition(label->getPosition());
        // Half the height the label leaves free in the panel: a panel of 40 and a label of 24 give
        // a gap of 8.
        if (panel)
            m_pLikers->tbBorderGap = (panel->getContentSize().height - label->getContentSize().height) / 2;
        label->getParent()->addChild(m_pLikers);
        // The starting height against which showLikers measures how much the list has grown.
        m_fLikersHeight = m_pLikers->getContentSize().height;
        label->removeFromParent();
    }
    // Without likes the panel is hidden and no request is made; loadLikes fills it otherwise.
    if (Counts()->getInt(LikeCountKey(), 0) < 1) {
        if (m_pLikeBox)
            m_pLikeBox->SetChecked(false);
        m_pLikesPanel->setVisible(false);
    } else {
        m_pLikesPanel->setVisible(true);
        loadLikes();
    }
}

// Each request carries a new ticket. When several are under way, onLikesLoaded takes only the
// reply to the latest, so an older list cannot overwrite a newer one.
void vqClassMomentsCell::loadLikes() {
    vqJson params;
    params.setInt("v1", m_nRowId);
    params.setInt("v2", m_nClassId);
    params.setInt("category", m_nCategory);
    CallSpace("get_thumb_up_list", &params, httpresponse_selector(vqClassMomentsCell::onLikesLoaded),
              NextLikesTicket());
}

void vqClassMomentsCell::onLikesLoaded(int status, vqHttpResponse* response, void* ticket) {
    if (!IsLatestLikesTicket(ticket))
        return;
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    vqJson* v = reply ? reply->getObject("v", false) : nullptr;
    std::vector<int> likers;
    // A reply without the array keeps the likes shown so far. An empty array is a valid answer and
    // goes on to hide the panel.
    if (!v || !v->getArray("v1"))
        return;
    v->getIntVector("v1", &likers);
    showLikers(likers);
}

// Brings the like button, the panel, the stored count and the layout in line with the list just
// fetched. The size of that list replaces whatever count was kept before.
void vqClassMomentsCell::showLikers(const std::vector<int>& likers) {
    const bool mine = std::find(likers.begin(), likers.end(), LoginUid()) != likers.end();
    if (m_pLikeBox)
        m_pLikeBox->SetChecked(!likers.empty() && mine);
    m_pLikesPanel->setVisible(!likers.empty());
    if (m_pLikers && !likers.empty()) {
        m_pLikers->SetIDList(likers, false);
        // The panel changes by the list's difference in height, not to a fixed size. From 24 to 60
        // it gains 36; if a later list needs 48, it loses 12. The remembered height must be
        // updated each time, or the same growth would be added again.
        const float grown = m_pLikers->getContentSize().height - m_fLikersHeight;
        if (grown != 0) {
            m_fLikersHeight = m_pLikers->getContentSize().height;
            const CCSize size = m_pLikesPanel->getContentSize();
            m_pLikesPanel->setContentSize(CCSize(size.width, size.height + grown));
        }
    }
    Counts()->setInt(LikeCountKey(), static_cast<int>(likers.size()));
    keepLikeCountInCache();
    // The counts are stored before they are shown, and the cell is laid out last because the panel
    // may have changed its height or visibility.
    updateCounts();
    relayoutCell();
}

void vqClassMomentsCell::onLikeClicked() {
    // One like a tap: a second tap while the first is on its way would undo it.
    if (m_bLiking)
        return;
    ReportClick("@class_moment_023");
    if (LoginRole() <= kLikeRole && !m_bManage) {
        Box(GetMsgString("@msg_classspace_no_rule"));
        return;
    }
    // Set only if the request started, because onLikeReply is what clears the flag and hides the
    // waiting box.
    m_bLiking = postLike();
    if (m_bLiking)
        ShowWaiting();
}

bool vqClassMomentsCell::postLike() {
    vqJson params;
    params.setInt("ctx_id", m_nRowId);
    params.setInt("class_id", m_nClassId);
    params.setInt("user_id", m_nAuthorId);
    params.setStdString("user_name", DisplayName(LoginUid()));
    params.setStdString("divice_id", GetPlatformInterface().GetDeviceId());
    params.setInt("category", m_nCategory);
    return CallSpace("set_zone_space_thumb_up", &params,
                     httpresponse_selector(vqClassMomentsCell::onLikeReply));
}

// The flag and the waiting box are cleared before anything is checked, so every outcome lets the
// user tap again.
void vqClassMomentsCell::onLikeReply(int status, vqHttpResponse* response, void*) {
    m_bLiking = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    vqJson* v = reply ? reply->getObject("v", false) : nullptr;
    if (!v) {
        Toast("@msg_share_addgoodfail");
        return;
    }
    if (m_pFeed)
        m_pFeed->refreshClassInfo();
    vqJsonNode* result = v->findNode("v1", false);
    // Only a numeric "v1" is taken as a result code. Any other kind becomes 0 and ends in the
    // general failure message.
    const bool number = result && (result->kind == vqJsonNode::kInt || result->kind == vqJsonNode::kInt64 ||
                                   result->kind == vqJsonNode::kFloat || result->kind == vqJsonNode::kDouble);
    const int code = number ? static_cast<int>(result->getNumberAsInt64()) : 0;
    switch (code) {
        case 1:
        case 2:
            // Code 1 adds a like and code 2 takes it back: a count of 5 becomes 6 or 4. The number
            // changes at once, and loadLikes then fetches the names.
            m_item->setInt("thumb_up_num", m_item->getInt("thumb_up_num", 0) + (code == 1 ? 1 : -1));
            keepLikeCountInCache();
            updateCounts();
            loadLikes();
            break;
        // From here on the codes only show a message; the count and the list stay untouched.
        case 3:
            Toast("@msg_classspace_addgood_onetimes");
            break;
        case -1:
            Toast("@msg_classspace_addgoodfailed");
            break;
        case -2:
            Toast("@msg_classspace_delgoodfailed");
            break;
        default:
            Toast("@msg_share_addgoodfail");
            break;
    }
}
