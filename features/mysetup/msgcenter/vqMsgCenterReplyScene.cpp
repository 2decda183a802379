/*
 * Builds the page that answers one comment and hands the typed text over to be posted. scene()
 * makes the page and stores the target before the page is shown, because the first onEnter puts
 * the stored nickname into the edit's hint. While the user types, onTextChanged holds the text to
 * kMaxLength characters and refreshes the counter. onSendClicked checks a trimmed copy and passes
 * it with the stored target to vqContentReferences. The page leaves the scene stack after a
 * successful hand-over, or once the box of a failed one closes.
 */
#include "features/mysetup/msgcenter/vqMsgCenterReplyScene.h"

#include "app/public/vqContentReferences.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/richtext/CRichEdit.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kPlaceholderGrey{166, 166, 166};
constexpr int kEventChanged = 101;
constexpr int kEventEnter = 103;
constexpr int kEventDetached = 105;

}  // namespace

using ReplyScene = vqMsgCenterListScene::ReplyScene;

// A page whose init fails is deleted here and null is returned. A good one is autoreleased, so the
// caller must put it into a scene or retain it.
ReplyScene* ReplyScene::create() {
    auto* page = new ReplyScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* ReplyScene::scene(int appId, int commentA, int commentB, int fromUser, const std::string& contentId,
                           const std::string& nickname, const std::string& messageText) {
    ReplyScene* page = create();
    if (!page)
        return nullptr;
    page->setReplyTarget(appId, commentA, commentB, fromUser, contentId, nickname, messageText);
    return SceneHolding(page);
}

// The layout, the edit and the send button are required; without any of them init fails. The
// counter label may be absent, as showCount then skips it.
bool ReplyScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    BindBack("Button_4");
    m_pEdit = dynamic_cast<CLCEdit*>(FindControl("TextField_6"));
    CLCBase* send = CLCBase::AsControl(FindControl("Button_4_0"));
    if (!m_pEdit || !send)
        return false;
    m_pEdit->SetInputMode(1);
    // A paste that does not fit is cut where the limit is, never typed in whole.
    m_pEdit->SetMaxTextCount(kMaxLength);
    m_pEdit->event.SetHandler(this, event_selector(ReplyScene::onTextChanged), nullptr);
    send->event.SetHandler(this, event_selector(ReplyScene::onSendClicked), nullptr);
    showCount(0);
    return true;
}

void ReplyScene::setReplyTarget(int appId, int commentA, int commentB, int fromUser, const std::string& contentId,
                                const std::string& nickname, const std::string& messageText) {
    m_nAppId = appId;
    m_nCommentA = commentA;
    m_nCommentB = commentB;
    m_nFromUser = fromUser;
    m_strContentId = contentId;
    m_strNickname = nickname;
    m_strMessageText = messageText;
}

void ReplyScene::onEnter() {
    // Read before the base onEnter runs, so that call cannot change the answer. Later entries keep
    // the hint set on the first one.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    std::string hint;
    FormatRscString(&hint, "@msgcenter_reply", m_strNickname.c_str());
    m_pEdit->SetHint(hint.c_str());
    if (CRichEdit* editor = m_pEdit->GetEditor())
        editor->SetPlaceHolder(hint.c_str(), kPlaceholderGrey);
}

void ReplyScene::showCount(int count) {
    std::string text;
    FormatRscString(&text, "@comment_label_edit_count", count, kMaxLength);
    if (auto* counter = dynamic_cast<CLCText*>(FindControl("Label_7")))
        counter->SetText(text.c_str());
}

bool ReplyScene::onTextChanged(int id, void*, void*, void*) {
    // Events 103 to 105 are reported as handled without any work; other ids except the change
    // event return false.
    if (id != kEventChanged)
        return id >= kEventEnter && id <= kEventDetached;
    const std::string text = m_pEdit->GetText();
    const int count = vq_utf8_char_count(text.c_str());
    // The limit counts characters, while substr needs bytes: 201 characters of three bytes each
    // are 603 bytes, and the cut keeps the first 600. The counter is left to the event that the
    // cut raises.
    if (count > kMaxLength) {
        // Cut in one step: the cut text raises this event once more, within the limit.
        m_pEdit->SetPlainText(text.substr(0, static_cast<size_t>(vq_utf8_prefix_bytes(text.c_str(), kMaxLength))));
        return false;
    }
    showCount(count);
    return true;
}

bool ReplyScene::onSendClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    std::string text = m_pEdit->GetText();
    // Only this copy is trimmed; the edit keeps its spaces. Four letters typed with spaces around
    // them therefore pass, and "  ok  " counts as 2 and is refused.
    vq_trim(&text, true, true);
    vqDialogServices& dialogs = GetDialogServices();
    const int count = vq_utf8_char_count(text.c_str());
    // Tested before the length, since an empty text has a count of 0 and would otherwise get the
    // too-short message. Lengths of exactly 4 and 200 are accepted.
    if (text.empty()) {
        dialogs.CloseCurrentPopup();
        dialogs.ShowMessageBox("@msg_notice_reply_empty", {{"@btntxt_ok", vqAnswers::kOk}});
    } else if (count < kMinLength || count > kMaxLength) {
        std::string refusal;
        FormatMsgString(&refusal, count < kMinLength ? "@msg_share_too_short_comment" : "@msg_share_too_long_comment",
                        count < kMinLength ? kMinLength : kMaxLength);
        dialogs.ShowMessageBox(refusal.c_str(), {{"@btntxt_ok", vqAnswers::kOk}});
    } else if (vqContentReferences::ReplyContentComment(m_nAppId, m_nCommentA, m_nCommentB, m_nFromUser,
                                                        m_strContentId, m_strMessageText, text)) {
        CCDirector::sharedDirector()->popScene();
    } else {
        dialogs.ShowMsgBox("@msg_msgcenter_reply_fail", nullptr, 1, this,
                           msgbox_selector(ReplyScene::onFailureClosed));
    }
    return true;
}

void ReplyScene::onFailureClosed(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}
