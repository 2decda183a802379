// What the conversation does with a paste: a web address may become a link card, a copied file card of
// this program is offered as the same card; everything else is inserted as typed.
#include "features/chat/screens/vqWeChatDetailScene.h"

#include "app/public/CResourceRef.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <strings.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr int kBoxOkCancel = 3;
constexpr int kBoxOk = 1;
constexpr int kAnswerOk = 1000;
constexpr const char* kCopyImage = "copyimage:";
// Copied bodies are small; anything larger did not come from a message.
constexpr size_t kMaxCopiedBody = 64 * 1024;

bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

}  // namespace

bool vqWeChatDetailScene::onPaste(int id, const char* pasted) {
    const std::string text = pasted ? pasted : "";
    if (id == CLCEdit::kEventFetchAddress)
        return false;  // the screen asks first; the control fetches nothing itself
    if (id == CLCEdit::kEventPasteAddress)
        return askSendLink(text);
    if (id == CLCEdit::kEventPastePicture)
        offerCopiedCard(text);
    return true;
}

// Only web pages become link cards: a "file://" text would have the page fetcher read local files.
bool vqWeChatDetailScene::askSendLink(const std::string& text) {
    if (startsWith(text, "http://") || startsWith(text, "https://"))
        m_strPendingLink = text;
    else if (startsWith(text, "www."))
        m_strPendingLink = "https://" + text;
    else
        return false;
    m_strPastedText = text;
    GetDialogServices().ShowMsgBox(GetMsgString("@msg_share_issharelink", ""), nullptr, kBoxOkCancel, this,
                                   msgbox_selector(vqWeChatDetailScene::OnSendLinkAnswer));
    return true;
}

void vqWeChatDetailScene::OnSendLinkAnswer(int, int buttonId, void*, void*) {
    const std::string link = std::exchange(m_strPendingLink, std::string());
    const std::string typed = std::exchange(m_strPastedText, std::string());
    if (buttonId == kAnswerOk) {
        FetchWebPageInfo(link.c_str());
        return;
    }
    if (CRichEdit* rich = m_pEditor->GetEditor())
        rich->InsertText(typed.c_str());
}

// A "copyimage:" paste is taken only for a file card whose file is a name of the chat file store: a
// copied message of another user must never name a file of this computer to upload. Pictures and link
// cards are not offered again.
void vqWeChatDetailScene::offerCopiedCard(const std::string& text) {
    if (!startsWith(text, kCopyImage) || text.size() > kMaxCopiedBody)
        return;
    vqJson body;
    if (!body.parse(text.c_str() + std::strlen(kCopyImage)) ||
        ::strcasecmp(body.getString("Type", ""), "image") != 0 || body.getInt("action", 0) != 2)
        return;
    const std::string name = body.getString("Name", "");
    CResourceRef reference;
    if (name.empty() || name.find(':') != std::string::npos ||
        !reference.Parse(name.c_str(), CResourceRef::Origin::Outside))
        return;
    const std::string local = reference.GetCachePath(0);
    if (local.empty() || !vq_file_exists(local.c_str())) {
        GetDialogServices().ShowMsgBox(GetMsgString("@msg_share_filenotexist", ""), nullptr, kBoxOk, nullptr,
                                       nullptr);
        return;
    }
    m_strPastedName = name;
    m_strPastedTitle = body.getString("title", "");
    GetDialogServices().ShowMsgBox(GetMsgString("@msg_share_issharefile", ""), nullptr, kBoxOkCancel, this,
                                   msgbox_selector(vqWeChatDetailScene::OnSendFileAnswer));
}

void vqWeChatDetailScene::OnSendFileAnswer(int, int buttonId, void*, void*) {
    const std::string name = std::exchange(m_strPastedName, std::string());
    const std::string title = std::exchange(m_strPastedTitle, std::string());
    if (buttonId != kAnswerOk ||
        !vq_file_exists(CResourceRef(name.c_str(), CResourceRef::Origin::Outside).GetCachePath(0).c_str()))
        return;
    vqJson body;
    body.setString("Type", "image");
    body.setStdString("Name", name);
    body.setInt("action", 2);
    body.setStdString("title", title);
    // The card's file is already in the store: it goes out as it is.
    if (!sendContent(&body))
        GetDialogServices().ShowAutoClearToast(GetMsgString("@msg_failtosendchat", ""), 0, 1.5f,
                                               {255, 255, 255}, {3, 157, 149});
}
