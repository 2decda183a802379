/*
 * Shows a chat as rows in a list, and recycles the rows. `addMessage` classifies a text,
 * `readBody` turns it into words or an attachment node, and `addLine` draws it on a row: with a
 * light label when it is plain, else with a read-only editor that can hold the node. Messages that
 * come before the view has a parent wait in `m_pending` until `flushPending`. Rows that fall out
 * at the line limit go to one of two pools, for own and others' messages, from which `takeLine`
 * serves the next. Own attachments are tracked in `m_uploads` until their task reports.
 */
#include "features/live/vqLiveChatView.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "engine/core/CCDirector.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "features/live/vqLiveChatMessage.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "ui/widgets/nodes/CUpDownDocNode.h"
#include "ui/widgets/nodes/CUpDownVoiceNode.h"
#include "ui/widgets/nodes/CUploadImageNode.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/richtext/CRichEditLabel.h"
#include "ui/widgets/CListView.h"

#include <algorithm>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr int kLineInputFlags = CRichEdit::kInputMultiLine | 0x01;
constexpr int kTaskDone = 2;
constexpr int kTaskFailed = 3;
constexpr int kWaitingStyle = 5;
constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kBlack{0, 0, 0};
constexpr ccColor3B kNodeGrey{211, 211, 211};
constexpr ccColor3B kVoiceFill{0, 255, 0};
constexpr ccColor3B kOthersDurationColour{33, 33, 33};
constexpr float kDocumentSide = 100;
constexpr float kVoiceWidth = 200;
constexpr float kVoiceHeight = 60;
// Marks gift pictures among the view's children so that giftPictureCount() can tell them apart.
constexpr int kGiftTag = 0x6166;

float VerticalDesignScale() {
    return GetScreenStateServices().GetDesignScales().y;
}

CRichEdit* EditOf(CLCLayout* layout) {
    return layout ? dynamic_cast<CRichEdit*>(layout->getChildByTag(vqLiveChatView::kEditTag)) : nullptr;
}

CRichEditLabel* LabelOf(CLCLayout* layout) {
    return layout ? dynamic_cast<CRichEditLabel*>(layout->getChildByTag(vqLiveChatView::kLabelTag)) : nullptr;
}

// The colon is added for the user's own name only; other senders' names are drawn exactly as
// passed in. With nobody signed in just the colon remains.
std::string OwnName() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return (user ? user->m_strUserName : std::string()) + ":";
}

}  // namespace

vqLiveChatView::vqLiveChatView(CLCBase* ownTemplate, CLCBase* othersTemplate, int maxLines,
                               UploadHandler onUploaded)
    : m_pOwnTemplate(ownTemplate),
      m_pOthersTemplate(othersTemplate),
      m_nMaxLines(std::max(0, maxLines)),
      m_onUploaded(std::move(onUploaded)) {}

// Returns null when a template lacks one of the text fields that readTemplates() needs. The
// templates are read first, so a failed view is deleted before it is ever put in the autorelease
// pool.
vqLiveChatView* vqLiveChatView::create(CLCBase* ownTemplate, CLCBase* othersTemplate, int maxLines,
                                       UploadHandler onUploaded) {
    auto* view = new vqLiveChatView(ownTemplate, othersTemplate, maxLines, std::move(onUploaded));
    if (!view->readTemplates() || !view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

vqLiveChatView::~vqLiveChatView() {
    // Comes first so that no running task can report to a view that is going away. A layout sits
    // in exactly one of the containers below and carries one reference from takeLine(), which is
    // released here.
    cancelUploads();
    for (const Line& line : m_lines)
        line.layout->release();
    for (CLCLayout* layout : m_ownPool)
        layout->release();
    for (CLCLayout* layout : m_othersPool)
        layout->release();
}

// Takes fonts, colours and margins from the two templates once; the rows themselves are built in
// code and do not copy the templates.
bool vqLiveChatView::readTemplates() {
    auto* ownName = FindChildAs<CLCText>(m_pOwnTemplate, "_UserNickName");
    auto* ownText = FindChildAs<CLCText>(m_pOwnTemplate, "Label_24");
    auto* othersName = FindChildAs<CLCText>(m_pOthersTemplate, "_UserNickName");
    auto* othersText = FindChildAs<CLCText>(m_pOthersTemplate, "Label_24");
    if (!ownName || !ownText || !othersName || !othersText)
        return false;
    m_fFontSize = ownName->fontSize;
    // A row is never lower than its font size, even if the template's field is.
    m_fLabelHeight = std::max(ownName->getContentSize().height, m_fFontSize);
    m_ownNameColour = ownName->textColor;
    m_othersNameColour = othersName->textColor;
    m_ownTextColour = ownText->textColor;
    m_othersTextColour = othersText->textColor;
    // The own template's name stands at the right edge; its margin is kept on both sides.
    const float ownWidth = m_pOwnTemplate->getContentSize().width;
    // For a template 300 wide with the name at x 250 the margin is min(250, 50) = 50. The free
    // height above the name is halved, because sizeLine() adds the margin both above and below the
    // text.
    m_ownOrigin = ccp(std::min(ownName->getPositionX(), std::max(0.0f, ownWidth - ownName->getPositionX())),
                      std::max(0.0f, m_pOwnTemplate->getContentSize().height - ownName->getPositionY()) / 2);
    m_othersOrigin =
        ccp(othersName->getPositionX(),
            std::max(0.0f, m_pOthersTemplate->getContentSize().height - othersName->getPositionY()) / 2);
    return true;
}

// A null senderName means the user's own message, here and in the methods below. With deferRefresh
// the caller takes on the scrolling, as flushPending() does once for a whole batch.
void vqLiveChatView::addMessage(const std::string& text, const char* senderName, bool deferRefresh) {
    if (!getParent()) {
        queue(text, senderName);
        return;
    }
    const bool own = senderName == nullptr;
    const vqLiveChatMessage message = ClassifyLiveChatMessage(text);
    std::string body;
    CTaskNode* node = nullptr;
    // The body comes first, so an own attachment that cannot be built takes no row at all.
    if (!readBody(message, text, own, &body, &node) || !addLine(own, senderName, body, node, text))
        return;
    // The newest line shows, whatever was read before; the list kept the end if it showed it.
    if (!deferRefresh && listView && !listView->IsShowingEnd())
        listView->ScrollToEnd(false);
}

bool vqLiveChatView::addLine(bool own, const char* senderName, const std::string& body, CTaskNode* node,
                             const std::string& text) {
    // Without a list the view's own width is used; such rows are handed to the list later by
    // flushPending().
    const float width = listView ? GetViewSize().width : getContentSize().width;
    const std::string name = own ? OwnName() : std::string(senderName);
    // Text that the editor would show character by character is drawn as one picture.
    const bool plain = !node && CRichEdit::TakesAsPlainText(name) && CRichEdit::TakesAsPlainText(body);
    Line line;
    if (!takeLine(own, plain, width, &line))
        return false;
    if (plain) {
        writePlain(line, name, body, width);
    } else {
        CRichEdit* edit = EditOf(line.layout);
        writeName(edit, own, name);
        if (!node) {
            edit->InsertText(body.c_str());
        } else if (!attachNode(edit, node, text, own, &line)) {
            // The row was already taken, so it goes back to the pool; otherwise its layout would
            // be held by nobody.
            pool(line);
            return false;
        }
        finishLine(line, edit, width);
    }
    // Has to come before the list call, which counts the new line: with a limit of 100 the 101st
    // line tells the list to drop one row, and trim() then takes the same oldest line out of
    // m_lines.
    m_lines.push_back(line);
    // The list holds the lines in their order: the oldest goes with it.
    if (listView)
        listView->AppendNodeAtEnd(line.layout, lineCount() > m_nMaxLines ? 1 : 0);
    trim();
    return true;
}

// Other users' messages beyond the line limit would be trimmed at the flush anyway; the user's own wait.
void vqLiveChatView::queue(const std::string& text, const char* senderName) {
    // The flag is stored separately because an empty sender name alone could also belong to
    // another user.
    m_pending.push_back({text, senderName ? senderName : "", senderName == nullptr});
    int others = 0;
    for (const Pending& waiting : m_pending)
        others += !waiting.own;
    // With a limit of 2 and the queue A, own B, C, D there are three messages from others, so A is
    // erased and B, C, D stay in order.
    for (auto it = m_pending.begin(); others > m_nMaxLines && it != m_pending.end();) {
        if (it->own) {
            ++it;
            continue;
        }
        it = m_pending.erase(it);
        --others;
    }
}

// Takes a row from the pool or makes a new one, and leaves it with one empty, visible text part of
// the wanted kind. On success the caller owns the layout through `line`; on failure it is back in
// the pool or was never made.
bool vqLiveChatView::takeLine(bool own, bool plain, float width, Line* line) {
    std::deque<CLCLayout*>& pooled = own ? m_ownPool : m_othersPool;
    // A line whose upload still runs keeps its node until the upload reports.
    auto reusable = std::find_if(pooled.begin(), pooled.end(), [&](CLCLayout* l) { return !isUploading(l); });
    line->own = own;
    line->plain = plain;
    if (reusable != pooled.end()) {
        line->layout = *reusable;
        pooled.erase(reusable);
    } else {
        CLCLayout* layout = CLCLayout::create();
        if (!layout)
            return false;
        layout->retain();
        line->layout = layout;
        ++m_nLinesMade;
    }
    CRichEdit* edit = EditOf(line->layout);
    CRichEditLabel* label = LabelOf(line->layout);
    // A reused line keeps the part it does not draw with, emptied and hidden.
    if (plain && !label)
        label = makeLabel(line->layout);
    if (!plain && !edit)
        edit = makeEdit(own, width, line->layout);
    // The layout itself is fine even if its text part could not be made, so it is pooled and can
    // be tried again.
    if (plain ? !label : !edit) {
        pool(*line);
        return false;
    }
    if (edit) {
        // Both parts are reset, so a reused row shows nothing of its former message whichever part
        // it draws with now.
        edit->SetText("");
        edit->setVisible(!plain);
    }
    if (label) {
        label->Reset(m_fFontSize, editWidth(own, width), kMaxLineItems);
        label->setVisible(plain);
    }
    // A reused editor may still have the height of a long message. It goes back to one row here,
    // which is the height finishLine() compares against.
    if (!plain)
        edit->setViewSize(CCSize(editWidth(own, width), m_fLabelHeight));
    return true;
}

// The margin is taken off on both sides: width 300 with a margin of 50 leaves 200. The lower bound
// of 1 keeps a very narrow view from giving a zero or negative width.
float vqLiveChatView::editWidth(bool own, float width) const {
    return std::max(1.0f, width - 2 * (own ? m_ownOrigin : m_othersOrigin).x);
}

CRichEdit* vqLiveChatView::makeEdit(bool own, float width, CLCLayout* layout) {
    CRichEdit* edit = CRichEdit::create();
    if (!edit || !edit->InitWithStyle(CCSize(editWidth(own, width), m_fLabelHeight), kLineInputFlags))
        return nullptr;
    edit->setTag(kEditTag);
    // Rows are for reading, so touches are off and editing is barred; attachNode() turns touches
    // on again for rows with an attachment.
    edit->setTouchEnabled(false);
    edit->editable = false;
    edit->SetFontSize(m_fFontSize);
    edit->maxItems = kMaxLineItems;
    layout->addChild(edit);
    return edit;
}

CRichEditLabel* vqLiveChatView::makeLabel(CLCLayout* layout) {
    CRichEditLabel* label = CRichEditLabel::create();
    if (!label)
        return nullptr;
    // LabelOf() finds the label again by this tag, as EditOf() does for the editor, so no separate
    // pointer is kept.
    label->setTag(kLabelTag);
    label->setAnchorPoint(CCPointZero);
    layout->addChild(label);
    return label;
}

void vqLiveChatView::writePlain(const Line& line, const std::string& name, const std::string& body,
                                float width) {
    CRichEditLabel* label = LabelOf(line.layout);
    // Name and body are two runs in their own colours, laid out together so that the body
    // continues on the name's row and wraps with it. takeLine() has already emptied the label.
    label->Append(name, line.own ? m_ownNameColour : m_othersNameColour);
    label->Append(body, line.own ? m_ownTextColour : m_othersTextColour);
    label->Layout(m_fLabelHeight);
    sizeLine(line, label, std::max(m_fLabelHeight, label->GetTextHeight()), width);
}

void vqLiveChatView::writeName(CRichEdit* edit, bool own, const std::string& name) {
    edit->SetTextColor(own ? m_ownNameColour : m_othersNameColour);
    edit->SetTextStd(name);
    // The body or node is inserted at the caret, so it has to stand behind the name.
    edit->MoveCaretToEnd();
    // The message takes the text's colour; the name keeps its own.
    edit->inputColor = own ? m_ownTextColour : m_othersTextColour;
}

// Gives either a text in `body` or a node in `node`. It returns false only for an own attachment
// whose node could not be made; the same failure for another user's message falls back to the raw
// text.
bool vqLiveChatView::readBody(const vqLiveChatMessage& message, const std::string& text, bool own,
                              std::string* body, CTaskNode** node) {
    if (message.kind == vqLiveChatMessage::kText) {
        *body = text;
        return true;
    }
    if (message.kind == vqLiveChatMessage::kGift) {
        // The animation is a side effect beside the row: the gift is still written as a line of
        // text, even when no animation is shown.
        showGiftAnimation(message.gif, message.display);
        FormatRscString(body, "@livevideo_living_gift_msg", "", message.name.c_str());
        return true;
    }
    // Other users' attachments name platform resources only, never files of this computer.
    *node = !own && vqNamesLocalFile(message.name) ? nullptr : makeNode(message, own);
    if (!*node && !own) {
        *body = text;
        return true;
    }
    // An own attachment that cannot even start uploading is reported as failed, once, like a failed upload.
    if (!*node)
        reportUpload(-1, text);
    return *node != nullptr;
}

// False means the node did not get into the editor and the caller has to give the row back. A task
// that fails to start still counts as attached, so the row stays visible while the failure is
// reported.
bool vqLiveChatView::attachNode(CRichEdit* edit, CTaskNode* node, const std::string& text, bool own,
                                Line* line) {
    if (!edit->InsertNode(node)) {
        if (own)
            reportUpload(-1, text);
        return false;
    }
    // The entry and handler must exist before the task starts, since a task may report from within
    // StartTask(). The entry's address is the handler's user data, so m_uploads has to be a
    // container whose entries stay in place while others are added or erased.
    if (own) {
        m_uploads.push_back({text, node, line->layout});
        node->SetHandler(this, event_selector(vqLiveChatView::onAttachmentEvent), &m_uploads.back());
    }
    // A task that cannot start may already have reported its failure through the node's event.
    if (!node->StartTask() && own)
        onAttachmentEvent(kTaskFailed, node, nullptr, uploadOf(node));
    edit->setTouchEnabled(true);
    line->node = node;
    return true;
}

// Own messages get an uploading node and others' a downloading one of the same size. Both sides
// are scaled by the vertical factor, so the shapes keep their proportions on screens with uneven
// scales. Null means the node could not be prepared.
CTaskNode* vqLiveChatView::makeNode(const vqLiveChatMessage& message, bool own) {
    const float scale = VerticalDesignScale();
    const char* name = message.name.c_str();
    switch (message.kind) {
        case vqLiveChatMessage::kDocument: {
            CUpDownDocNode* node = CUpDownDocNode::create();
            const CCSize size(kDocumentSide * scale, kDocumentSide * scale);
            const bool ready = node && (own ? node->InitForUpload(size, name, kNodeGrey, kNodeGrey)
                                            : node->InitForDownload(size, name, kNodeGrey, kNodeGrey));
            return ready ? node : nullptr;
        }
        case vqLiveChatMessage::kVoice: {
            CUpDownVoiceNode* node = CUpDownVoiceNode::create();
            const CCSize size(kVoiceWidth * scale, kVoiceHeight * scale);
            const ccColor3B duration = own ? kBlack : kOthersDurationColour;
            const bool ready = node && (own ? node->InitForUpload(size, name, 1, message.durationMs, true,
                                                                  kVoiceFill, kNodeGrey, duration, true)
                                            : node->InitForDownload(size, name, 1, message.durationMs, true,
                                                                    kVoiceFill, kNodeGrey, duration, true));
            return ready ? node : nullptr;
        }
        case vqLiveChatMessage::kPicture: {
            // The shown size is limited by the longest side, while the node is also told the
            // picture's real size.
            CCSize shown;
            FitLiveChatPicture(message.width, message.height, static_cast<int>(kPictureLongestSide * scale),
                               &shown.width, &shown.height);
            if (own) {
                CUploadImageNode* node = CUploadImageNode::create();
                if (!node)
                    return nullptr;
                node->SetWaitingStyle(kWaitingStyle, kBlack);
                return node->InitWithPicture(shown, name, message.width, message.height) ? node : nullptr;
            }
            CDownloadImageNode* node = CDownloadImageNode::create();
            if (!node)
                return nullptr;
            node->SetWaitingStyle(kWaitingStyle, kBlack);
            return node->InitWithColour(shown, name, message.width, message.height, kWhite) ? node : nullptr;
        }
        default:
            return nullptr;
    }
}

// Lays the text out at the height of one row, measures what it needs and grows the view if that is
// more. It must run after the name and body are in.
void vqLiveChatView::finishLine(const Line& line, CRichEdit* edit, float width) {
    edit->Relayout(false);
    const float textHeight = std::max(m_fLabelHeight, edit->GetTextHeight());
    // A line of one row keeps the view it was laid out in; a taller one is laid out again in its height.
    if (textHeight != edit->getViewSize().height) {
        edit->setViewSize(CCSize(editWidth(line.own, width), textHeight));
        edit->Relayout(false);
    }
    // Inserting at the end may have left the view scrolled down, so the first row is brought back.
    edit->ScrollToStart();
    sizeLine(line, edit, textHeight, width);
}

// Last step for both kinds of row. A text of height 40 with a vertical margin of 10 gives a row of
// 60 with the text at y 10; a reused layout gets its new size here.
void vqLiveChatView::sizeLine(const Line& line, CCNode* text, float textHeight, float width) {
    const CCPoint origin = line.own ? m_ownOrigin : m_othersOrigin;
    line.layout->InitWithSize(CCSize(width, textHeight + 2 * origin.y), CCPointZero, kWhite);
    line.layout->setOpacity(255);
    text->setPosition(origin);
}

// The list dropped the oldest line's row as the newest came.
void vqLiveChatView::trim() {
    if (static_cast<int>(m_lines.size()) <= m_nMaxLines)
        return;
    // A copy, because the front element is destroyed by the next call. One line is enough, as
    // addLine() adds one at a time and trims after each.
    const Line oldest = m_lines.front();
    m_lines.pop_front();
    pool(oldest);
}

// The row's reference moves along with it, so nothing is retained or released. A row with a
// running upload may be put here too; takeLine() passes over it until then.
void vqLiveChatView::pool(const Line& line) {
    (line.own ? m_ownPool : m_othersPool).push_back(line.layout);
}

void vqLiveChatView::refresh() {
    // The rows need their places before the list can find its end.
    Relayout(0);
    if (listView)
        listView->ScrollToEnd(false);
}

void vqLiveChatView::flushPending() {
    // Rows made while there was no list go in first, so they stay ahead of the waiting messages.
    if (listView)
        for (const Line& line : m_lines)
            listView->AddNode(line.layout);
    // The list is taken before adding, so that a message cannot queue itself again.
    std::list<Pending> waiting;
    waiting.swap(m_pending);
    // The stored flag turns back into the null name that marks an own message. Scrolling is put
    // off for the batch and done once by refresh().
    for (const Pending& message : waiting)
        addMessage(message.text, message.own ? nullptr : message.name.c_str(), true);
    refresh();
}

// Returns null once the upload has been reported and erased. attachNode() relies on this: a task
// that reported its failure before StartTask() returned is then ignored by onAttachmentEvent()
// instead of being reported twice.
void* vqLiveChatView::uploadOf(const CTaskNode* node) {
    auto it =
        std::find_if(m_uploads.begin(), m_uploads.end(), [&](const Upload& u) { return u.node == node; });
    return it == m_uploads.end() ? nullptr : &*it;
}

bool vqLiveChatView::isUploading(const CLCLayout* layout) const {
    return std::any_of(m_uploads.begin(), m_uploads.end(),
                       [&](const Upload& u) { return u.layout == layout; });
}

bool vqLiveChatView::onAttachmentEvent(int eventId, void*, void*, void* userData) {
    // Other events, with the upload still running, leave the entry in place.
    if (eventId != kTaskDone && eventId != kTaskFailed)
        return true;
    // The pointer is compared and never followed, so one whose entry is already gone, or a null,
    // just finds nothing.
    auto it =
        std::find_if(m_uploads.begin(), m_uploads.end(), [&](const Upload& u) { return &u == userData; });
    if (it == m_uploads.end())
        return true;
    // The text is copied before its entry is erased, and the handler is taken off first because it
    // holds the entry's address. The report comes last: the receiver may add messages, and by then
    // this row no longer counts as uploading.
    const std::string text = it->text;
    it->node->SetHandler(nullptr, nullptr, nullptr);
    m_uploads.erase(it);
    reportUpload(eventId == kTaskDone ? 0 : -1, text);
    return true;
}

// A result of 0 means done and -1 failed; `text` is the original message, by which the receiver
// can tell which one it was.
void vqLiveChatView::reportUpload(int result, const std::string& text) {
    if (m_onUploaded)
        m_onUploaded(result, text);
}

void vqLiveChatView::cancelUploads() {
    for (Upload& upload : m_uploads) {
        // The handler goes before the cancel, so a task that reports its own cancelling reaches
        // nobody. Cancelled uploads are therefore not reported to the upload handler.
        upload.node->SetHandler(nullptr, nullptr, nullptr);
        upload.node->CancelTask();
    }
    m_uploads.clear();
}

void vqLiveChatView::showGiftAnimation(const std::string& gifAddress, int displayMode) {
    // An address naming a local file is refused, as for other users' attachments, since it comes
    // out of the message.
    if (displayMode == 0 || gifAddress.empty() || vqNamesLocalFile(gifAddress))
        return;
    const CCPoint scales = GetScreenStateServices().GetDesignScales();
    CLCImage* picture = CLCImage::create();
    if (!picture || !picture->InitWithRect(CCSize(kGiftPictureSide * scales.x, kGiftPictureSide * scales.y),
                                           CCPointZero, kWhite))
        return;
    picture->SetImageURL(gifAddress.c_str());
    picture->setTouchEnabled(false);
    picture->setTag(kGiftTag);
    addChild(picture, kGiftZ);
    const CCSize frame = CCDirector::sharedDirector()->getWinSize();
    const CCSize size = picture->getContentSize();
    // Centred across, with a quarter of the free height below: in a window of 800 by 600 a picture
    // of 200 by 200 stands at 300, 100.
    picture->setPosition(ccp((frame.width - size.width) * 0.5f, (frame.height - size.height) * 0.25f));
    // The fade-in starts from nothing, so the picture must not be visible before its first step.
    picture->setOpacity(0);
    // Once its animation has ended the picture goes, so a flood of gifts holds only the last few.
    CCFiniteTimeAction* shown = nullptr;
    // Mode 1 fades in while rising to the top edge of the window, then fades out there. The other
    // modes fade in, wait and fade out on the spot.
    if (displayMode == 1)
        shown = CCSequence::create(
            CCSpawn::create(
                CCFadeIn::create(kGiftFadeSeconds),
                CCMoveTo::create(kGiftShowSeconds, ccp((frame.width - size.width) * 0.5f, frame.height)),
                nullptr),
            CCFadeOut::create(kGiftFadeSeconds), nullptr);
    else
        shown = CCSequence::create(CCFadeIn::create(kGiftFadeSeconds), CCDelayTime::create(kGiftShowSeconds),
                                   CCFadeOut::create(kGiftFadeSeconds), nullptr);
    picture->runAction(CCSequence::create(shown, CCRemoveSelf::create(), nullptr));
}

int vqLiveChatView::giftPictureCount() {
    int count = 0;
    CCArray* children = getChildren();
    // getChildren() gives null while the view has never had a child, which is why the loop tests
    // it.
    for (unsigned i = 0; children && i < children->count(); ++i)
        count += static_cast<CCNode*>(children->objectAtIndex(i))->getTag() == kGiftTag;
    return count;
}

std::string vqLiveChatView::lineText(int index) const {
    if (CRichEditLabel* label = lineLabel(index))
        return label->GetPlainText();
    CRichEdit* edit = lineEdit(index);
    return edit ? edit->GetPlainText() : std::string();
}

// Null for a plain line even if its reused layout still holds a hidden editor; lineLabel() does
// the same the other way round. Index 0 is the oldest line, and one out of range gives null as
// well.
CRichEdit* vqLiveChatView::lineEdit(int index) const {
    const bool shown = index >= 0 && index < lineCount() && !m_lines[static_cast<size_t>(index)].plain;
    return shown ? EditOf(m_lines[static_cast<size_t>(index)].layout) : nullptr;
}

CRichEditLabel* vqLiveChatView::lineLabel(int index) const {
    const bool shown = index >= 0 && index < lineCount() && m_lines[static_cast<size_t>(index)].plain;
    return shown ? LabelOf(m_lines[static_cast<size_t>(index)].layout) : nullptr;
}

// Null for a line without an attachment, as well as for an index out of range.
CTaskNode* vqLiveChatView::lineNode(int index) const {
    return index >= 0 && index < lineCount() ? m_lines[static_cast<size_t>(index)].node : nullptr;
}

}  // namespace vqLiveVideoV2
