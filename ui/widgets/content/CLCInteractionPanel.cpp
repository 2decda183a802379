// The comment panel of the interaction bar: the input, the loaded comments and the way to the others.
#include "base/vqDateTime.h"
#include "base/vqText.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/ui/Button.h"
#include "runtime/vqEngineHelpers.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/layers/CCLayerRound.h"
#include "ui/layers/CNickNameLabel.h"
#include "ui/layers/CPageListLayer.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/content/CLCInteractionComment.h"
#include "ui/widgets/content/CFrameRichEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CMsgBox.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kBlue = {64, 64, 255};
constexpr ccColor3B kGrey = {128, 128, 128};
constexpr ccColor3B kLightGrey = {211, 211, 211};
constexpr ccColor3B kPanelFill = {245, 245, 245};
constexpr ccColor3B kEditorText = {32, 32, 32};
constexpr ccColor3B kOwnComment = {255, 64, 64};
constexpr ccColor3B kOtherComment = {33, 33, 33};
constexpr ccColor3B kMenuItems = {3, 157, 149};
constexpr ccColor3B kMenuBackground = {15, 132, 126};
// The send button's picture is near white: its title needs a dark colour to be read.
constexpr ccColor3B kSendTitle = {68, 68, 68};
// These values go in with the menu labels and are compared with the chosen label's user data in
// OnCommentMenuChosen, so both places must use the same constants.
constexpr int kMenuDelete = 0;
constexpr int kMenuUserInfo = 1;

CCLayerColor* Line(float width, float height) {
    return CCLayerColor::create(ccc4(kLightGrey.r, kLightGrey.g, kLightGrey.b, 255), width, height);
}

// "%" doubled: the text goes into the name label's format, which must show it as it is.
std::string Literal(const std::string& text) {
    // Works byte by byte, which UTF-8 allows because the byte of '%' never occurs inside a longer
    // character. "50% off" becomes "50%% off".
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

void ShowCommentMessage(const char* key, int limit) {
    std::string text;
    FormatMsgString(&text, key, limit);
    ShowMsg(text.c_str(), 0, nullptr, nullptr);
}

}  // namespace

// Lets BuildPanel lay out downwards from 0 before the height is known, then lift everything into
// place. A parent without children may have no array, hence the test in the loop.
void CLCInteraction::MoveNodes(CCNode* parent, float dy) {
    CCArray* children = parent->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        child->setPositionY(child->getPositionY() + dy);
    }
}

// Each call takes its own reference, which RemoveAllComments gives back. Null is ignored; adding
// the same comment twice lists it twice.
void CLCInteraction::AddComment(CLCInteractionComment* comment) {
    if (!comment)
        return;
    comment->retain();
    comments.push_back(comment);
}

void CLCInteraction::RemoveAllComments() {
    for (CLCInteractionComment* comment : comments)
        comment->release();
    comments.clear();
}

bool CLCInteraction::IsOwnComment(const CLCInteractionComment* comment) const {
    return comment->authorId == GetSessionUserServices().GetUserId();
}

// Children are placed at negative y below 0 while the height grows, then moved up by that height.
// With a gap of 10, an editor 70 high and no comments, py goes from -10 to -90: the panel is 90
// high, the editor moves from -80 to 10, and the answer is y - 100.
float CLCInteraction::BuildPanel(CCNode* layer, float y, bool* ok) {
    const float width = std::max(0.0f, contentWidth);
    CCLayerRound* panel = CCLayerRound::create();
    panel->m_bFilled = true;
    panel->m_bBordered = true;
    panel->m_borderColor = kLightGrey;
    panel->setColor(kPanelFill);
    panel->setOpacity(255);
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(CCPointZero);
    float py = -gap;
    if (canComment)
        py = BuildInput(panel, py);
    for (size_t i = 0; i < comments.size(); ++i) {
        // A row that cannot be made is left out; the panel, with the editor, still stands.
        CCNode* row = MakeCommentRow(comments[i], i + 1 == comments.size(), ok);
        if (!row)
            continue;
        // py becomes the bottom edge of the row: from -90, with a gap of 10 and a row 80 high, it
        // goes to -180.
        py -= gap + row->getContentSize().height;
        row->setPosition(ccp(gap, py));
        panel->addChild(row);
    }
    // The size is made signed because commentCount may be -1 for a hidden counter; compared as
    // unsigned, -1 would turn into a huge number and the rest of the comments would be announced.
    if (static_cast<int64_t>(comments.size()) < commentCount)
        py = BuildMoreComments(panel, py);
    const float height = -py;
    // Has to come after the last addChild: a child added later would stay below the panel's bottom
    // edge.
    MoveNodes(panel, height);
    panel->setContentSize(CCSize(width, height));
    panel->setPosition(ccp(0, y - height));
    layer->addChild(panel);
    return y - height - gap;
}

// Answers the y below the input, or the unchanged y when the editor's frame cannot be set up.
float CLCInteraction::BuildInput(CCNode* panel, float y) {
    const float width = std::max(0.0f, contentWidth);
    ui::Button* send = CreateUIButton("images/button1.png", this, toucheventselector(CLCInteraction::OnSendButton),
                                      "images/button2.png", "@labeltxt_common_send", 1);
    CCSize button;
    // Without a button its size stays 0 by 0 and the editor takes over the room.
    if (send) {
        send->setScale(designScale);
        send->setTitleColor(kSendTitle);
        send->setAnchorPoint(CCPointZero);
        // The content size doesn't include the node's scale, so the drawn size is worked out here
        // for the layout.
        button = CCSize(send->getContentSize().width * designScale, send->getContentSize().height * designScale);
        AddTouchWidget(send);
    }
    CFrameRichEdit::Style style;
    style.background = {255, 255, 255};
    style.border = kLightGrey;
    // Three gaps: left of the editor, between editor and button, right of the button. A width of
    // 600, a gap of 10 and a button of 100 leave 470.
    style.size = CCSize(std::max(0.0f, width - 3 * gap - button.width), 2 * fontSize);
    CFrameRichEdit* frame = CFrameRichEdit::create();
    if (!frame->InitWithSize(style))
        return y;
    // The frame shows where to tap to write.
    frame->setOpacity(255);
    commentEditor = frame->GetEditor();
    commentEditor->SetTextColor(kEditorText);
    commentEditor->SetFontSize(fontSize);
    // Puts back what was typed before the rebuild, and clears the copy so that it is used once.
    commentEditor->SetText(unsentComment.c_str());
    unsentComment.clear();
    commentEditor->SetHandler(this, event_selector(CLCInteraction::OnEditorEvent), nullptr);
    const float editorHeight = frame->getContentSize().height;
    frame->ignoreAnchorPointForPosition(false);
    frame->setAnchorPoint(CCPointZero);
    frame->setPosition(ccp(gap, y - editorHeight));
    panel->addChild(frame);
    if (send) {
        // Centres the button on the editor: with heights of 50 and 70 its bottom is at y - 60,
        // which leaves 10 above and below.
        send->setPosition(ccp(width - gap - button.width, y - (editorHeight - button.height) / 2 - button.height));
        panel->addChild(send);
    }
    return y - editorHeight - gap;
}

// Builds one row from its bottom left corner: avatar, text with name and time, and a reply label
// if replies are allowed. On failure it sets *ok to false and answers null; it never sets *ok to
// true, so the caller must have given it a value.
CCNode* CLCInteraction::MakeCommentRow(CLCInteractionComment* comment, bool last, bool* ok) {
    const float rowWidth = std::max(0.0f, contentWidth) - 2 * gap;
    // Cut to whole units but at least 1, so the line doesn't vanish on small scales: 1.7 gives 3,
    // 0.4 gives 1.
    const float lineWidth = std::max(1.0f, static_cast<float>(static_cast<int>(2 * designScale)));
    vqDownloadImageNode* avatar = GetDownloadImageNodeServices().CreateDownloadImageNode();
    const float side = 1.5f * fontSize;
    if (!avatar ||
        !avatar->InitImage(CCSize(side, side), "userlogo:" + std::to_string(comment->authorId), 0, 0, kLightGrey)) {
        *ok = false;
        return nullptr;
    }
    avatar->StartTask();
    CCLabelTTF* reply = nullptr;
    if (canComment && canReply) {
        reply = CCLabelTTF::create(GetRscString("@labeltxt_common_reply"), kControlFont, fontSize, false, false,
                                   kControlFontWeight);
        reply->setColor(kBlue);
        reply->setAnchorPoint(CCPointZero);
        // OnReplyTapped reads the author back from here. The step through intptr_t is needed
        // because an int may be narrower than a pointer.
        reply->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(comment->authorId)));
    }
    char when[kVqDateTextSize] = "";
    vq_format_relative_time(when, &comment->time, false, false);
    // The first "%s" is left for the name label to fill. A comment "100%" with the time text "2h"
    // gives "%s: 100%%(2h)".
    const std::string format = "%s: " + Literal(comment->text) + "(" + when + ")";
    const float replyWidth = reply ? reply->getContentSize().width + gap : 0;
    // The text gets what avatar, reply label and gaps leave, and height 0 sets no limit to its
    // lines. A row of 580 with an avatar of 50 and a reply label of 60 plus a gap of 10 leaves
    // 440.
    const CCSize dimensions(std::max(0.0f, rowWidth - side - replyWidth - 2 * gap), 0);
    CNickNameLabel* text = CNickNameLabel::create(comment->authorId, 0, format.c_str(), kControlFont, fontSize,
                                                  &dimensions, 0, 0, false, -1, nullptr, false, false,
                                                  kControlFontWeight);
    text->setColor(IsOwnComment(comment) ? kOwnComment : kOtherComment);
    text->setAnchorPoint(CCPointZero);
    const float height = std::max(side, text->getContentSize().height) + gap + lineWidth + gap;
    CCLayer* row = CCLayer::create();
    row->setContentSize(CCSize(rowWidth, height));
    avatar->setAnchorPoint(CCPointZero);
    avatar->setPosition(ccp(gap, height - gap - side));
    text->setPosition(ccp(gap + side + gap, height - gap - text->getContentSize().height));
    row->addChild(avatar);
    row->addChild(text);
    // The pair is how a tap on the avatar finds its comment again. The pointer is borrowed; the
    // reference is held by the comments list.
    avatars.push_back({avatar, comment});
    AddTouchNode(avatar, this, touchnode_selector(CLCInteraction::OnCommentAvatarTapped), false);
    if (reply) {
        reply->setPosition(ccp(rowWidth - gap - reply->getContentSize().width,
                               height - gap - reply->getContentSize().height));
        row->addChild(reply);
        AddTouchNode(reply, this, touchnode_selector(CLCInteraction::OnReplyTapped), true);
    }
    if (!last) {
        CCLayerColor* separator = Line(std::max(0.0f, contentWidth - 3 * gap), lineWidth);
        separator->setPosition(ccp(gap, 0));
        row->addChild(separator);
    }
    return row;
}

// Closes the panel with a line and either a page bar or a label saying how many comments are left.
// If the page bar can't be set up, the line stays and the y below it is returned.
float CLCInteraction::BuildMoreComments(CCNode* panel, float y) {
    const float width = std::max(0.0f, contentWidth);
    const float lineWidth = std::max(1.0f, static_cast<float>(static_cast<int>(2 * designScale)));
    CCLayerColor* line = Line(width, lineWidth);
    line->setPosition(ccp(0, y - lineWidth));
    panel->addChild(line);
    y -= lineWidth + gap;
    CCNode* more = nullptr;
    if (pagedComments) {
        CPageListLayer* bar = CPageListLayer::create();
        if (bar->Init(width - 2 * gap, currentCommentPage, commentPageCount, fontSize, this,
                      touchnode_selector(CLCInteraction::OnCommentPageSelected)))
            more = bar;
    } else {
        std::string text;
        // With 25 comments in all and 10 loaded the label says 15. BuildPanel calls this when
        // fewer are loaded than counted, so the number is above 0.
        FormatRscString(&text, "@labeltxt_common_commentother", commentCount - static_cast<int>(comments.size()));
        CCLabelTTF* label =
            CCLabelTTF::create(text.c_str(), kControlFont, fontSize, false, false, kControlFontWeight);
        label->setColor(kGrey);
        label->setAnchorPoint(CCPointZero);
        AddTouchNode(label, this, touchnode_selector(CLCInteraction::OnOtherCommentsTapped), true);
        more = label;
    }
    if (!more)
        return y;
    y -= more->getContentSize().height;
    more->setPosition(ccp((width - more->getContentSize().width) / 2, y));
    panel->addChild(more);
    return y - gap;
}

// The button reports other touch phases too; sending waits for the finger to be lifted on it.
void CLCInteraction::OnSendButton(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        OnSendTapped();
}

// Enter in the editor sends like the button does; other editor events are answered with false, as
// not handled.
bool CLCInteraction::OnEditorEvent(int id, void*, void*, void*) {
    if (id != CRichEdit::kEventEnter)
        return false;
    OnSendTapped();
    return true;
}

void CLCInteraction::OnSendTapped() {
    if (!commentEditor)
        return;
    const std::string text = commentEditor->GetPlainText();
    // Counts characters, not bytes: four Chinese characters take 12 bytes in UTF-8 but count as 4.
    // Both limits are themselves allowed, so 4 and 256 pass.
    const int chars = vq_utf8_char_count(text.c_str());
    if (chars < kMinCommentChars) {
        ShowCommentMessage("@msg_share_too_short_comment", kMinCommentChars);
        return;
    }
    if (chars > kMaxCommentChars) {
        ShowCommentMessage("@msg_share_too_long_comment", kMaxCommentChars);
        return;
    }
    // The pointer belongs to the local string and is valid during the event; a handler that needs
    // the text later must copy it.
    event.Fire(kEventSend, const_cast<char*>(text.c_str()), this);
    // Reset after the event so that handlers can still read whom the comment answers. A text
    // refused above keeps the reply target.
    replyToUser = 0;
}

void CLCInteraction::OnReplyTapped(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !commentEditor)
        return;
    const int user = static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData()));
    // Nobody replies to their own comment, so the tap does nothing.
    if (user == GetSessionUserServices().GetUserId())
        return;
    bool stale = false;
    vqNameServices& names = GetNameServices();
    const std::string name = names.GetDisplayName(user, false, true, &stale);
    // The prefix is built at once from the name at hand; for an outdated one a new lookup is
    // started that answers to OnNameFetched.
    if (stale)
        names.FetchIdInfo(user, false, this, namefetched_selector(CLCInteraction::OnNameFetched), nullptr);
    replyPrefix = std::string(GetRscString("@labeltxt_share_reply")) + "@" + name + ":";
    // Replaces whatever was in the editor. The prefix is also kept in replyPrefix, as the text
    // that was put in for this user.
    commentEditor->SetText(replyPrefix.c_str());
    replyToUser = user;
    commentEditor->attachWithIME();
    event.Fire(kEventEditorPrefilled, commentEditor, this);
}

void CLCInteraction::OnCommentPageSelected(CCNode* label, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    const int page = CPageListLayer::PageOf(label);
    // Pages count from 0, so with 3 pages 0 to 2 are valid. Tapping the current page starts no
    // reload.
    if (page < 0 || page >= commentPageCount || page == currentCommentPage)
        return;
    // The new state is set before the events, so a handler that rebuilds the control at once gets
    // the chosen page.
    currentCommentPage = page;
    panelOpen = true;
    // The editor is null here when commenting is off, so handlers of this event must allow for
    // that.
    event.Fire(kEventEditorPrefilled, commentEditor, nullptr);
    event.Fire(kEventPanelOpened, nullptr, this);
}

void CLCInteraction::OnOtherCommentsTapped(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        event.Fire(kEventOtherComments, nullptr, this);
}

CLCInteractionComment* CLCInteraction::CommentOfAvatar(CCNode* node) const {
    for (const auto& [avatar, comment] : avatars) {
        if (avatar == node)
            return comment;
    }
    return nullptr;
}

// Somebody with rights over the post or its comments, or the comment's author, gets a menu. For
// others the tap opens the author's details directly, as that would be their sole choice.
void CLCInteraction::OnCommentAvatarTapped(CCNode* node, int phase) {
    CLCInteractionComment* comment = phase == kTouchNodeTapped ? CommentOfAvatar(node) : nullptr;
    if (!comment)
        return;
    const bool own = IsOwnComment(comment);
    if (!canDeletePost && !canSetUp && !canManageComments && !own) {
        GetPersonInfoServices().OpenPersonInfo(comment->authorId);
        return;
    }
    CLabelSelect* menu = CLabelSelect::create();
    menu->labelColor = kMenuItems;
    menu->AddLabel("@labeltxt_common_deletebbs", kMenuDelete);
    if (!own)
        menu->AddLabel("@labeltxt_common_userinfo", kMenuUserInfo);
    menu->SetHandlerRetained(this, event_selector(CLCInteraction::OnCommentMenuChosen), nullptr);
    // Must come before the new comment and menu are stored: it releases and clears both fields,
    // and would otherwise drop the new ones.
    ForgetCommentMenu();
    comment->retain();
    menuComment = comment;
    menu->retain();
    commentMenu = menu;
    menu->Show(node, kMenuBackground, 255);
}

bool CLCInteraction::OnCommentMenuChosen(int id, void*, void* p2, void*) {
    if (id != CLabelSelect::kChosen)
        return false;
    CLCInteractionComment* comment = menuComment;
    // The comment may have left the list while the menu was open. The reference held in
    // menuComment keeps the pointer valid, and this search stops an action on a comment no longer
    // shown.
    const bool listed = comment && std::find(comments.begin(), comments.end(), comment) != comments.end();
    if (listed && p2) {
        const int item = static_cast<int>(reinterpret_cast<intptr_t>(static_cast<CCNode*>(p2)->getUserData()));
        if (item == kMenuDelete)
            event.Fire(kEventDeleteComment, comment, this);
        else if (item == kMenuUserInfo)
            GetPersonInfoServices().OpenPersonInfo(comment->authorId);
    }
    // Comes last because it may release the final reference to the comment used above.
    ForgetCommentMenu();
    return true;
}

// Gives back the references taken in OnCommentAvatarTapped. Both fields end up null, so calling it
// again, or with no menu open, does nothing.
void CLCInteraction::ForgetCommentMenu() {
    if (menuComment)
        menuComment->release();
    menuComment = nullptr;
    if (commentMenu) {
        // Taken off the scene, the menu closes and lets its target go without an event.
        commentMenu->removeFromParent();
        commentMenu->release();
    }
    commentMenu = nullptr;
}
