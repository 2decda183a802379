// The likers and the comments under a moments post, with the inline comment input.
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"
#include "features/moments/cells/vqMomentsCell.h"
#include "features/moments/cells/vqMomentsCommentText.h"
#include "features/moments/records/vqMomentsRequests.h"
#include "features/moments/records/vqMomentsViewer.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <cstdio>

using namespace cocos2d;

namespace {

constexpr ccColor3B kNameColour{101, 119, 158};
constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
constexpr int kConfirmFlags = 3;
// The low 20 bits of a ticket hold the page and the bits above them the load number, so a page has
// to stay below 1048576 or it would spill into the load.
constexpr int kPageBits = 20;

// A comments request's load number and page travel together as its user data.
void* LoadTicket(int load, int page) {
    // Load 3 and page 2 give 3 * 1048576 + 2 = 3145730; onCommentsReply shifts that right by 20 to
    // get 3 back and masks the low bits to get 2.
    return reinterpret_cast<void*>((static_cast<intptr_t>(load) << kPageBits) | page);
}

// The text behind the key is itself the format and has to take exactly one int. A result longer
// than 511 characters is cut.
std::string Formatted(const char* key, int value) {
    char text[512];
    std::snprintf(text, sizeof(text), GetMsgString(key), value);
    return text;
}

void Box(const std::string& text) {
    GetDialogServices().ShowMessageBox(text.c_str(), {{"@btntxt_ok", vqAnswers::kOk}});
}

// Makes an id list with the label's position, style and height but the caller's width. It neither
// adds the list to a parent nor removes the label: the caller does both, and still needs the label
// until then. Null when there is no label.
CLCShowIDList* NamesInPlaceOf(CLCText* label, float width) {
    CLCShowIDList* names = CLCShowIDList::create();
    if (!names || !label)
        return nullptr;
    names->InitWithSize(CCSize(width, label->getContentSize().height), label->getPosition(), label->layerColor);
    names->CopyStyleFrom(label);
    names->setContentSize(CCSize(width, label->getContentSize().height));
    names->autoWidth = false;
    names->wrapLines = true;
    names->lineSpacing = names->fontSize / 3;
    names->setPosition(label->getPosition());
    return names;
}

}  // namespace

void vqMomentsCell::onEnter() {
    CLCLayout::onEnter();
    // Each time the cell comes on stage again its comments are asked again: another screen may have
    // changed them meanwhile. A timeline cell shows none.
    if (m_nMode != kTimelineMode)
        requestComments();
}

// Swaps the template's plain label for a list of tappable names and then fills it. m_pLikesPanel
// has to be set by now; only fillLikes copes with a cell that has none.
void vqMomentsCell::buildLikesPanel() {
    m_pLikesPanel->setVisible(true);
    CLCBase* panel = m_pLikesPanel->FindByName("Panel_praise");
    auto* label = FindChildAs<CLCText>(m_pLikesPanel, "Label_name");
    if (panel && label) {
        // The list may run from the label's x to the panel's right end: a panel 600 wide with the
        // label at 40 leaves 560.
        const float width = panel->getContentSize().width - label->getPositionX();
        m_pLikers = NamesInPlaceOf(label, width);
        if (m_pLikers) {
            // Half of the height the font leaves free goes to the border, so a label 30 high with
            // a font of 20 gives a gap of 5.
            m_pLikers->tbBorderGap = (label->getContentSize().height - m_pLikers->fontSize) / 2;
            m_pLikers->event.SetHandler(this, event_selector(vqMomentsCell::onNamesEvent), nullptr);
            label->getParent()->addChild(m_pLikers);
            // The height the panels were designed for. onNamesEvent adds only the difference from
            // it, so it has to be taken before any ids are set.
            m_fLikersHeight = m_pLikers->getContentSize().height;
        }
        // The label goes last, since its position, size and parent were read for the list.
        label->removeFromParent();
    }
    m_pLikesPanel->SetLayoutOrder(21, 0, 0);
    addChild(m_pLikesPanel);
    fillLikes();
}

// Brings the panel in line with the item's "like_uids". An empty list hides the panel and leaves
// the names as they were; the cell is laid out again either way.
void vqMomentsCell::fillLikes() {
    if (!m_pLikesPanel)
        return;
    std::vector<int> likers;
    m_item->getIntVector("like_uids", &likers);
    m_pLikesPanel->setVisible(!likers.empty());
    if (m_pLikers && !likers.empty())
        m_pLikers->SetIDList(likers, false);
    relayout();
}

// Serves both the likers and the names in the comment rows. A tapped name arrives as a user id
// packed into p1, while for a finished layout p1 is the list itself.
bool vqMomentsCell::onNamesEvent(int id, void* p1, void*, void*) {
    if (id == CLCShowIDList::kEventNameTapped) {
        openPersonPage(static_cast<int>(reinterpret_cast<intptr_t>(p1)));
        return true;
    }
    // A comment row's finished layout counts as handled but changes nothing; only the likers list
    // resizes its panels. Events of other kinds return false.
    if (id != CLCShowIDList::kEventLaidOut || !m_pLikers || p1 != m_pLikers)
        return id == CLCShowIDList::kEventLaidOut;
    // May be negative when likers went away. Growing from 40 to 64 gives 24: both panels get 24
    // taller and the mark moves up by 24.
    const float grown = m_pLikers->getContentSize().height - m_fLikersHeight;
    if (grown == 0)
        return true;
    // Stored before the new layout, so that the next event measures from here and does not add the
    // same growth twice.
    m_fLikersHeight = m_pLikers->getContentSize().height;
    for (CLCBase* panel : {m_pLikesPanel, m_pLikesPanel->FindByName("Panel_praise")}) {
        if (panel)
            panel->setContentSize(CCSize(panel->getContentSize().width, panel->getContentSize().height + grown));
    }
    // y counts from the bottom, so the mark has to rise with the panel to keep its distance from
    // the top.
    if (CLCBase* mark = m_pLikesPanel->FindByName("Image_praise"))
        mark->setPositionY(mark->getPositionY() + grown);
    relayout();
    return true;
}

// Asks for page m_nPage. Raising m_nLoad makes every reply still under way outdated, so a caller
// sets the page first and then calls this.
void vqMomentsCell::requestComments() {
    vqMomentsRequests::RequestComments(
        m_nPostId, m_nPage,
        {this, httpresponse_selector(vqMomentsCell::onCommentsReply), LoadTicket(++m_nLoad, m_nPage)});
}

void vqMomentsCell::onCommentsReply(int status, vqHttpResponse* response, void* userData) {
    const intptr_t ticket = reinterpret_cast<intptr_t>(userData);
    // A reply of an earlier load would put an old page over the one the user now sees.
    if ((ticket >> kPageBits) != m_nLoad)
        return;
    // Reached only by the newest load's reply: an outdated one has already returned, and the
    // waiting box stays up for the request that is still running.
    GetDialogServices().HideWaitingBox();
    vqJson* reply = vqMomentsRequests::PostReply(status, response);
    if (!reply)
        return;
    // The page comes from the ticket, so it is the one this reply was asked for. The comments land
    // in the item, from where rebuildComments reads them.
    vqMomentsPost::ApplyCommentPage(m_item.get(), reply, static_cast<int>(ticket & ((1 << kPageBits) - 1)));
    // Only the page asked after a comment was taken ends the send: one asked before it (on entering, say)
    // leaves the input and its text alone.
    if (m_bSent) {
        m_bSent = false;
        m_bSending = false;
        m_bInputOpen = false;
        m_nReplyTo = m_nAuthorId;
        // The input panel outlives the rebuild, so its text is emptied here, while m_pInput still
        // points to it; rebuildComments sets that pointer to null.
        if (m_pInput)
            m_pInput->SetText("");
    }
    rebuildComments();
}

void vqMomentsCell::onMoreComments() {
    ++m_nPage;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
    requestComments();
}

// Builds the comments panel anew from the item and the input flags. Handlers are unhooked and the
// bare pointers dropped before the children go, so nothing that is being taken down can call back
// into the cell or be reached through it.
void vqMomentsCell::rebuildComments() {
    if (m_pInput)
        m_pInput->event.SetHandler(nullptr, nullptr, nullptr);
    m_pInput = nullptr;
    for (CLCShowIDList* names : m_commentNames)
        names->event.SetHandler(nullptr, nullptr, nullptr);
    m_commentNames.clear();
    // The input panel is taken out here too, but the cell retains it, so addInputPanel can put the
    // same one back with its text.
    m_pComments->removeAllChildren();
    if (m_bInputOpen)
        addInputPanel();
    size_t shown = 0;
    if (std::vector<vqJsonNode*>* comments = m_item->getArray("comment")) {
        for (size_t i = 0; i < comments->size(); ++i) {
            vqJson* comment = (*comments)[i] ? (*comments)[i]->getObject() : nullptr;
            if (CLCBase* row = comment ? makeCommentRow(comment, static_cast<int>(i)) : nullptr)
                m_pComments->addChild(row);
        }
        // Counts every entry of the array, also those that got no row, because the question is
        // whether the pages loaded so far were full.
        shown = comments->size();
    }
    if (vqMomentsCommentText::MayHaveMore(m_nPage, shown)) {
        if (CLCBase* more = CLCBase::Clone(m_pMoreTemplate)) {
            more->setVisible(true);
            // Rows are ordered from 20 upwards by index, so 10000 keeps the button behind them.
            more->SetLayoutOrder(10000, 0, 0);
            m_pComments->addChild(more);
            if (CLCBase* button = more->FindByName("Button_more"))
                button->event.SetHandler(this, event_selector(vqMomentsCell::onWidgetEvent), nullptr);
        }
    }
    // The panel arranges its own children first; only then does relayout place it within the cell.
    m_pComments->LayoutChildren(false);
    m_pComments->SetLayoutOrder(50, 0, 0);
    relayout();
    // Scrolling and focus wait for the finished layout, when the input has its final place.
    if (m_pInput) {
        if (m_pList)
            m_pList->EnsureNodeVisible(this);
        m_pInput->Focus();
    }
}

// Called by rebuildComments after the panel was emptied, as a node that still has a parent must
// not be added again.
void vqMomentsCell::addInputPanel() {
    m_pComments->addChild(m_pInputPanel);
    m_pInput = FindChildAs<CLCEdit>(m_pInputPanel, "TextField_9");
    if (m_pInput) {
        m_pInput->event.SetHandler(this, event_selector(vqMomentsCell::onInputEvent), nullptr);
        // Only an answer to somebody other than the post's author names that person in the
        // placeholder.
        if (m_nReplyTo != m_nAuthorId && m_nReplyTo > 0) {
            bool stale = false;
            const std::string name = GetNameServices().GetDisplayName(m_nReplyTo, false, true, &stale);
            m_pInput->placeholder = std::string(GetRscString("@labeltxt_share_reply")) + "@" + name;
        } else {
            m_pInput->placeholder = GetRscString("@moment_comment_placeholder");
        }
    }
    if (CLCBase* send = m_pInputPanel->FindByName("Button_8"))
        send->event.SetHandler(this, event_selector(vqMomentsCell::onWidgetEvent), nullptr);
}

// Makes one row from the cloned template, or null when the comment has no writer or no content;
// the caller then leaves it out. The index sets the order, so the third comment gets 22.
CLCBase* vqMomentsCell::makeCommentRow(vqJson* comment, int index) {
    const int writer = comment->getInt("fuid", 0);
    const std::string content = comment->getString("content", "");
    if (writer == 0 || content.empty())
        return nullptr;
    CLCBase* row = CLCBase::Clone(m_pRowTemplate);
    if (!row)
        return nullptr;
    row->setVisible(true);
    row->SetLayoutOrder(20 + index, 0, 0);
    const bool own = writer == vqMomentsViewer::Id();
    auto* remove = row->FindByName("Button_delete");
    auto* reply = row->FindByName("Button_reply");
    if (remove) {
        // The tag carries what a tap needs to know: the comment's id on this button, the writer's
        // id on the reply button.
        remove->setTag(comment->getInt("cid", 0));
        remove->setVisible(own);
        remove->event.SetHandler(this, event_selector(vqMomentsCell::onWidgetEvent), nullptr);
    }
    if (reply) {
        reply->setTag(writer);
        reply->setVisible(!own);
        reply->event.SetHandler(this, event_selector(vqMomentsCell::onWidgetEvent), nullptr);
    }
    auto* label = FindChildAs<CLCText>(row, "Label_8");
    CLCBase* name = row->FindByName("_UserNickName");
    const float x = name ? name->getPositionX() : (label ? label->getPositionX() : 0);
    // The delete button limits the width even where it is hidden, so own and other comments wrap
    // alike. Names starting at 20 with the button at 500 get 480.
    const float end = remove ? remove->getPositionX() : row->getContentSize().width;
    if (CLCShowIDList* names = label ? NamesInPlaceOf(label, end - x) : nullptr) {
        names->nameColor = kNameColour;
        names->setPosition(CCPoint(x, label->getPositionY()));
        names->SetJoinText(GetRscString("@labeltxt_share_reply"));
        // The joining words, the comment's text and the handler are set before the ids, so the
        // list has them when it takes the ids.
        names->suffixText = vqMomentsCommentText::AfterNames(content);
        names->event.SetHandler(this, event_selector(vqMomentsCell::onNamesEvent), nullptr);
        names->SetIDList(vqMomentsCommentText::NamesOf(writer, comment->getInt("tuid", 0), m_nAuthorId), false);
        row->addChild(names, 1);
        // The row owns the list; this pointer is good only until the next rebuildComments.
        m_commentNames.push_back(names);
    }
    for (CCNode* gone : {static_cast<CCNode*>(label), static_cast<CCNode*>(name)}) {
        if (gone)
            gone->removeFromParent();
    }
    return row;
}

void vqMomentsCell::onCommentButtonClicked() {
    m_nReplyTo = m_nAuthorId;
    m_bInputOpen = !m_bInputOpen;
    clearInput();
    rebuildComments();
}

// Looks the edit up in the retained panel, because m_pInput is null while the input is closed.
void vqMomentsCell::clearInput() {
    if (auto* input = FindChildAs<CLCEdit>(m_pInputPanel, "TextField_9"))
        input->SetText("");
}

void vqMomentsCell::onReplyClicked(int writerId) {
    // A new target or an emptied input would disturb the comment being sent.
    if (m_bSending)
        return;
    m_nReplyTo = writerId;
    m_bInputOpen = true;
    clearInput();
    rebuildComments();
}

// Checks the text and sends it to the current reply target. A text that does not fit brings a
// message and leaves the input as it is, so the user can go on editing.
void vqMomentsCell::sendComment() {
    // Enter held down or pressed twice would post the comment again: one send at a time.
    if (m_bSending || !m_pInput)
        return;
    const std::string text = m_pInput->GetText() ? m_pInput->GetText() : "";
    switch (vqMomentsCommentText::Check(text)) {
        case vqMomentsCommentText::Length::Empty:
            Box(GetMsgString("@msg_share_emptycomment"));
            return;
        case vqMomentsCommentText::Length::TooShort:
            Box(Formatted("@msg_share_too_short_comment", vqMomentsCommentText::kShortest));
            return;
        case vqMomentsCommentText::Length::TooLong:
            Box(Formatted("@msg_share_too_long_comment", vqMomentsCommentText::kLongest));
            return;
        case vqMomentsCommentText::Length::Fits:
            break;
    }
    const int to = m_nReplyTo > 0 ? m_nReplyTo : m_nAuthorId;
    // False means no request went out: no waiting box appears and the user can send again at once.
    m_bSending = vqMomentsRequests::AddComment(
        m_nPostId, to, text, {this, httpresponse_selector(vqMomentsCell::onCommentSent), nullptr});
    if (m_bSending)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
}

// A failure keeps the input and its text for another try. After a success the waiting box stays
// until onCommentsReply hides it.
void vqMomentsCell::onCommentSent(int status, vqHttpResponse* response, void*) {
    if (!vqMomentsRequests::Succeeded(status, response)) {
        GetDialogServices().HideWaitingBox();
        m_bSending = false;
        Box(GetMsgString("@msg_share_addcommentfail"));
        return;
    }
    announceChange();
    // Sending stays set until the fresh first page has come, so Enter meanwhile sends nothing.
    m_bSent = true;
    m_nPage = 1;
    requestComments();
}

// The dialog's answer does not carry the comment, so its id waits in m_nSelected for
// deleteComment.
void vqMomentsCell::confirmDeleteComment(int commentId) {
    m_nSelected = commentId;
    GetDialogServices().ShowMsgBox(GetRscString("@moment_delete_reply"), nullptr, kConfirmFlags, this,
                                   msgbox_selector(vqMomentsCell::deleteComment));
}

void vqMomentsCell::deleteComment(int eventId, int buttonId, void*, void*) {
    if (eventId != vqEvents::kClicked || buttonId != vqAnswers::kOk)
        return;
    if (vqMomentsRequests::DeleteComment(m_nPostId, m_nSelected,
                                         {this, httpresponse_selector(vqMomentsCell::onCommentDeleted), nullptr}))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
}

void vqMomentsCell::onCommentDeleted(int status, vqHttpResponse* response, void*) {
    if (!vqMomentsRequests::DeleteSucceeded(status, response)) {
        GetDialogServices().HideWaitingBox();
        Box(GetMsgString("@msg_share_delete_failed"));
        return;
    }
    // Unlike after a send, m_bSent stays untouched, so an input that is open survives the reload.
    announceChange();
    m_nPage = 1;
    requestComments();
}

// Returns false only for the two web address events; any other event returns true, even when
// nothing is done with it.
bool vqMomentsCell::onInputEvent(int id, void*, void*, void*) {
    if (id == CRichEdit::kEventEnter) {
        sendComment();
        return true;
    }
    if (id == CLCEdit::kEventFocus) {
        m_bClosingInput = false;
        return true;
    }
    if (id == CLCEdit::kEventBlur) {
        onKeyboardGone();
        return true;
    }
    // A pasted web address stays plain text: no page is fetched for it.
    return id != CLCEdit::kEventPasteAddress && id != CLCEdit::kEventFetchAddress;
}

// The keyboard went away: a tap elsewhere closes the input, one on the input or the comment button does not
// (that button toggles it itself). A send under way keeps the input until its reply.
void vqMomentsCell::onKeyboardGone() {
    // The first test ignores a loss of focus the cell causes itself, between this call and
    // closeInputLater.
    if (m_bClosingInput || m_bSending || !m_bInputOpen)
        return;
    CCTouchDispatcher* touches = CCDirector::sharedDirector()->getTouchDispatcher();
    CCTouch* last = touches ? touches->getLastTouch() : nullptr;
    CLCBase* button = m_pToolbar ? m_pToolbar->FindByName("Button_comments") : nullptr;
    for (CCNode* kept : {static_cast<CCNode*>(m_pInputPanel), static_cast<CCNode*>(button)}) {
        // A bounding box is given in the parent's coordinates, so the touch is converted to the
        // parent's space; a node without a parent is skipped.
        if (last && kept && kept->getParent() &&
            kept->boundingBox().containsPoint(kept->getParent()->convertTouchToNodeSpace(last)))
            return;
    }
    m_bClosingInput = true;
    m_bInputOpen = false;
    // The input that told of it is still in its event: the panel goes on the next frame.
    scheduleOnce(schedule_selector(vqMomentsCell::closeInputLater), 0);
}

// Runs a frame after onKeyboardGone. If a tap opened the input again meanwhile, that tap has
// already rebuilt the comments and nothing is left to do.
void vqMomentsCell::closeInputLater(float) {
    m_bClosingInput = false;
    if (!m_bInputOpen)
        rebuildComments();
}
