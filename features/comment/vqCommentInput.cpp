// The reply input of vqComment: length rules, reply targets and sending.
#include "features/comment/vqComment.h"

#include "base/vqJson.h"
#include "base/vqText.h"
#include "features/comment/vqCommentController.h"
#include "features/comment/vqCommentDelegate.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace cocos2d;

namespace {

// Places the input after the liked-users row (order 2) and before the comment list (order 5000).
constexpr int kInputOrder = 3;
// Further lines leave the panel's height as it is.
constexpr int kMaxInputLines = 3;
// A box without buttons that a touch closes.
constexpr int kTouchClosedBox = 0x20000;

}  // namespace

// The pending reply target as JSON text; the members used are from_user, comment_id, flag_level
// and extra.
std::string vqComment::getReplyTemplate() {
    std::string text;
    m_replyTemplate.toString(&text);
    return text;
}

// Runs once, on first use. A layout without panel 32 leaves m_pInputPanel null, so callers test it
// afterwards as showInput() does.
void vqComment::buildInput() {
    if (m_pInputPanel || !panel(32))
        return;
    m_pInputPanel = CLCBase::Clone(panel(32));
    m_pInputPanel->SetLayoutOrder(kInputOrder, 0, 0);
    m_pInputPanel->setPositionX(leftMargin);
    fitInputToInnerWidth();
    // Kept while hidden: a hidden panel is taken off the widget, so that its editor takes no touches.
    m_pInputPanel->retain();
    if (CLCBase* image = m_pInputPanel->FindByName("Image_3"))
        image->removeFromParent();
    m_pInput = dynamic_cast<CLCEdit*>(m_pInputPanel->FindByName("TextField_6"));
    if (m_pInput) {
        m_pInput->event.SetHandler(this, event_selector(vqComment::onInputEvent), nullptr);
        // A lower priority number gets touches first, so the edit and the send button come before
        // whatever listens at the block's own priority.
        m_pInput->SetTouchPriority(touchPriority - 1);
        m_pInput->SetMaxTextCount(maxLength);
    }
    if (auto* send = dynamic_cast<CLCButton*>(m_pInputPanel->FindByName("Button_5"))) {
        send->EnsureTouchPriority(touchPriority - 1);
        send->event.SetHandler(this, event_selector(vqComment::onSendClicked), nullptr);
    }
}

// The template is as wide as the design; between the margins the edit gives up what the panel lacks, so that
// the send button and the count keep their place at its right end.
void vqComment::fitInputToInnerWidth() {
    const float inner = innerWidth();
    // Taken before the panel is resized, since afterwards the difference would be 0. A template
    // 640 wide in an inner width of 600 gives -40: a button at x 560 goes to 520, and an edit 500
    // wide shrinks to 460.
    const float change = inner - m_pInputPanel->getContentSize().width;
    m_pInputPanel->setContentSize(CCSize(inner, m_pInputPanel->getContentSize().height));
    // The separator runs from its own x to the panel's right edge; the clamp keeps its width from
    // going negative in a very narrow block.
    if (CLCBase* line = m_pInputPanel->FindByName("Panel_14"))
        line->setContentSize(
            CCSize(std::max(0.0f, inner - line->getPositionX()), line->getContentSize().height));
    for (const char* name : {"Button_5", "Label_7"}) {
        if (CLCBase* moved = m_pInputPanel->FindByName(name))
            moved->setPositionX(moved->getPositionX() + change);
    }
    auto narrowed = [change](const CCSize& size) {
        return CCSize(std::max(0.0f, size.width + change), size.height);
    };
    if (CLCBase* border = m_pInputPanel->FindByName("TextField_6_kuang"))
        border->setContentSize(narrowed(border->getContentSize()));
    if (auto* edit = dynamic_cast<CLCEdit*>(m_pInputPanel->FindByName("TextField_6")))
        edit->SetEditSize(narrowed(edit->getContentSize()));
}

void vqComment::InsertWebLink(const char* picture, int width, int height, const char* text1, const char* text2) {
    if (m_pInput)
        m_pInput->InsertWebLink(picture, width, height, text1, text2);
}

// The pointer alone does not tell: a hidden input still exists and is held, but has no parent.
bool vqComment::IsInputShown() const {
    return m_pInputPanel && m_pInputPanel->getParent();
}

// Works as a switch: a call while the input is open closes it, except in a foldable compact block,
// where the folded state decides. Callers that only want it open test IsInputShown() first.
void vqComment::showInput(bool forContent) {
    if (!commentAllowed)
        return;
    buildInput();
    if (!m_pInputPanel)
        return;
    const bool show = layoutType == kCompact && foldable ? !folded : !IsInputShown();
    if (!show) {
        hideInput();
        return;
    }
    if (!m_pInputPanel->getParent())
        addChild(m_pInputPanel);
    if (m_pBar && panelGroup() == 2)
        m_pBar->setVisible(false);
    // Writing to the content itself drops an earlier addressee and quote; sendTyped() then finds
    // no from_user and addresses authorId.
    if (layoutType == kCompact && forContent) {
        keepInputVisible();
        m_replyTemplate.remove("extra", true);
        m_replyTemplate.remove("from_user", true);
    }
    if (m_pInput) {
        // Text typed before the input was hidden comes back. The hint is set only for an empty
        // input and replaces a reply hint, so callers set theirs after this call.
        m_pInput->SetText(m_strTyped.empty() ? nullptr : m_strTyped.c_str());
        if (m_strTyped.empty())
            setInputHint("@comment_label_placeholder", "");
        m_pInput->Focus();
    }
    relayout();
}

// Does nothing while the input is off the widget, so it may be called at any time. m_strTyped is
// left alone, which is how showInput() can bring the text back.
void vqComment::hideInput() {
    if (!IsInputShown())
        return;
    m_pInputPanel->removeFromParent();
    if (m_pBar)
        m_pBar->setVisible(true);
    relayout();
}

void vqComment::setInputHint(const char* key, const std::string& suffix) {
    if (!m_pInput)
        return;
    const std::string hint = std::string(GetRscString(key)) + suffix;
    m_pInput->SetHint(hint.c_str());
}

// To be called after commentAllowed changes: it swaps the hint and closes an input that is no
// longer permitted.
void vqComment::refreshInputState() {
    if (auto* field = dynamic_cast<CLCEdit*>(m_pInlineField))
        field->SetHint(
            GetRscString(commentAllowed ? "@comment_label_placeholder" : "@comment_label_forbidden"));
    if (!commentAllowed)
        hideInput();
    // An empty full list is rebuilt, because its placeholder depends on commentAllowed.
    // clearList() uses m_pList untested, hence the check here.
    if (layoutType == kFull && m_nShown == 0 && m_pDelegate && m_pDelegate->getTotal(0) == 0 && m_pList) {
        clearList();
        if (commentAllowed)
            showEmptyPlaceholder();
        relayout();
    }
}

// In a thread the starting point is an answer to the thread comment; in the other layouts the
// template is just emptied.
void vqComment::resetReplyTemplate() {
    m_replyTemplate.clear(true);
    if (layoutType != kThread || !m_threadComment)
        return;
    vqJson* thread = m_threadComment.get();
    m_replyTemplate.setInt("from_user", thread->getInt("from_user", 0));
    m_replyTemplate.setInt("comment_id", thread->getInt("id", 0));
    const int subId = thread->getInt("context_subid", 0);
    const int userId = thread->getInt("context_userid", 0);
    const std::string content = thread->getString("context_content", "");
    // The quote is added only when the comment's context points at a sub item with a known writer
    // and text. With context_id 50, context_subid 72 and context_userid 9 the extra text is "//@",
    // the name of user 9, ":" and the content; with context_subid 50 or 0 there is none.
    if (subId > 0 && subId != thread->getInt("context_id", 0) && !content.empty() && userId > 0)
        m_replyTemplate.setStdString("extra", "//@" + nameOf(userId) + ":" + content);
}

void vqComment::replyTo(vqJson* record) {
    if (!record || !commentAllowed)
        return;
    const int writer = record->getInt("from_user", 0);
    // Reset first, then overwritten: the reset would otherwise wipe the target set below.
    resetReplyTemplate();
    m_replyTemplate.setInt("from_user", writer);
    m_replyTemplate.setInt("comment_id", record->getInt("id", 0));
    m_replyTemplate.setInt("flag_level", 1);
    // showInput() would close an input that is already open. The reply hint follows it, since
    // showInput() may set the general one.
    if (!IsInputShown())
        showInput(false);
    setInputHint("@comment_label_reply", nameOf(writer) + ":");
}

// Ignores a tap while the input is open, because showInput() would then close it and the reset
// would lose the reply target.
void vqComment::onInlineFieldTouched(CCNode*, int phase) {
    if (phase != kTouchNodeTapped || IsInputShown())
        return;
    resetReplyTemplate();
    showInput(false);
}

// Runs on each change of the text. It enforces maxLength in characters rather than bytes, keeps
// m_strTyped current so that hiding loses nothing, and updates the count label.
bool vqComment::onInputEvent(int id, void*, void*, void*) {
    if (id != CLCEdit::kEventChanged || !m_pInput)
        return true;
    std::string typed = m_pInput->GetText();
    int count = vq_utf8_char_count(typed.c_str());
    // With a maxLength of 140 and 150 characters pasted, the text is cut to the bytes of the first
    // 140 and written back, and the label shows 140 of 140.
    if (count > maxLength) {
        // Whole characters only: a cut never splits one.
        typed.resize(vq_utf8_prefix_bytes(typed.c_str(), maxLength));
        m_pInput->SetText(typed.c_str());
        count = maxLength;
    }
    m_strTyped = typed;
    std::string shown;
    FormatRscString(&shown, "@comment_label_edit_count", count, maxLength);
    if (auto* label = dynamic_cast<CLCText*>(m_pInputPanel->FindByName("Label_7")))
        label->SetText(shown.c_str());
    if (layoutType == kCompact)
        growInput();
    return true;
}

// The compact input grows with its text up to three lines; the owner hears how far it grew.
void vqComment::growInput() {
    CRichEdit* editor = m_pInput->GetEditor();
    // The hint shown in an empty input is no typed line to measure.
    if (!editor || editor->IsPlaceHolderShown())
        return;
    // Measured on the first change, which is one typed line.
    if (m_fLineHeight <= 0)
        m_fLineHeight = editor->GetTextHeight() / std::max(1, editor->GetLineCount());
    if (m_fLineHeight <= 0)
        return;
    // The line count comes from the measured height, rounded, so small differences in text height
    // do not add a line.
    const int lines = std::max(1, static_cast<int>(std::lround(editor->GetTextHeight() / m_fLineHeight)));
    const float height = std::min(lines, kMaxInputLines) * m_fLineHeight;
    // The difference between the growth wanted and the growth already applied. With lines of 20,
    // three lines want 40; if 20 are applied, 20 are added. Five lines still want 40, and going
    // back to one line gives -40.
    const float grow = std::max(0.0f, height - m_fLineHeight) - m_fInputGrowth;
    if (grow == 0)
        return;
    m_fInputGrowth += grow;
    m_pInput->SetEditSize(m_pInput->getContentSize() + CCSize(0, grow));
    m_pInputPanel->setContentSize(m_pInputPanel->getContentSize() + CCSize(0, grow));
    // What sits above the edit moves up with the panel's top.
    for (const char* name : {"Panel_14", "Button_5"}) {
        if (CLCBase* moved = m_pInputPanel->FindByName(name))
            moved->setPositionY(moved->getPositionY() + grow);
    }
    if (CLCBase* border = m_pInputPanel->FindByName("TextField_6_kuang"))
        border->setContentSize(border->getContentSize() + CCSize(0, grow));
    relayout();
    // In whole points that add up to the whole growth, however many steps it took.
    const long moved = std::lround(m_fInputGrowth) - std::lround(m_fInputGrowth - grow);
    // With lines of 20.4 the growth is 20.4 after one step and 40.8 after two. The steps report 20
    // and then 21, together the rounded 41, so the owner's position does not drift.
    event.Fire(kEventMoveView, reinterpret_cast<void*>(static_cast<intptr_t>(moved)), nullptr);
}

// Keeps the compact input in view when it opens for the content: the owner hears how far to move.
void vqComment::keepInputVisible() {
    CLCBase* above = m_pLikedBar && m_pLikedBar->isVisible() ? m_pLikedBar : m_pBar;
    if (!above || !m_pInputPanel)
        return;
    // The world y of the lower edge is the room left below that row. With 60 left, a panel of 100
    // and a scale of 1 the distance is 20 + 100 - 60 = 60, which puts the row 20 above the panel's
    // height.
    const int aboveY = static_cast<int>(above->convertToWorldSpace(CCPointZero).y);
    const int panelHeight = static_cast<int>(m_pInputPanel->getContentSize().height);
    if (panelHeight >= aboveY) {
        const int distance =
            static_cast<int>(20 * GetScreenStateServices().GetDesignScales().y) + panelHeight - aboveY;
        event.Fire(kEventMoveView, reinterpret_cast<void*>(static_cast<intptr_t>(distance)), nullptr);
    }
    const int barY = static_cast<int>(m_pBar->convertToWorldSpace(CCPointZero).y);
    // A visibleHeight of 0 or less means the whole window. A bar 50 high at y 1000 with 960
    // visible gives -40 - 50 = -90, so its top lands exactly on 960.
    const int visible = static_cast<int>(
        visibleHeight > 0 ? visibleHeight : CCDirector::sharedDirector()->getWinSize().height);
    if (barY >= visible) {
        const int distance = -(barY - visible) - static_cast<int>(m_pBar->getContentSize().height);
        event.Fire(kEventMoveView, reinterpret_cast<void*>(static_cast<intptr_t>(distance)), nullptr);
    }
}

bool vqComment::onSendClicked(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        sendTyped();
    return true;
}

// Checks the length, builds the record and hands it to the delegate. The typed text is not cleared
// here but in onCommentAdded(), which is why a refused or failed send can simply be repeated.
void vqComment::sendTyped() {
    if (m_pInput)
        m_strTyped = m_pInput->GetText();
    if (vq_utf8_char_count(m_strTyped.c_str()) < minLength) {
        vqDialogServices& dialogs = GetDialogServices();
        dialogs.CloseCurrentPopup();
        std::string text;
        FormatMsgString(&text, "@msg_share_too_short_comment", minLength);
        dialogs.ShowMsgBox(text.c_str(), "", kTouchClosedBox, nullptr, nullptr);
        return;
    }
    // The template stays as it is until the service stored the comment, so a failed send loses nothing.
    vqJson record;
    const int to = m_replyTemplate.getInt("from_user", 0);
    // The quote is appended after the length check, so it does not help a short text over
    // minLength.
    record.setStdString("comment", m_strTyped + m_replyTemplate.getString("extra", ""));
    // Without a reply target the comment is addressed to the author of the content.
    record.setInt("author", to < 1 ? authorId : to);
    record.setInt("level", m_replyTemplate.getInt("flag_level", 0));
    record.setInt("comment_id", m_replyTemplate.getInt("comment_id", 0));
    // Nothing went out (no service path or item for this block): the input keeps the text.
    if (!m_pDelegate || !m_pDelegate->execute(this, 0, vqCommentController::kAddComment,
                                              reinterpret_cast<intptr_t>(&record))) {
        GetDialogServices().ShowMessageBox(GetRscString("@comment_msg_no_comments_here"),
                                           {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    // Tells onCommentAdded() that the next stored comment came from this input, so that it clears
    // the text and the template. hideInput() keeps both until then.
    m_bSending = true;
    hideInput();
}
