// What the conversation does with a paste: a web address may become a link card, a copied file card of
// this program is offered as the same card; everything else is inserted as typed.
#include "features/chat/screens/vqWeChatDetailScene.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqAppClients.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/viewers/CImageClipScene.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <strings.h>

#include <cstring>
#include <string>
#include <utility>

using namespace cocos2d;

namespace {

constexpr int kBoxOkCancel = 3;
constexpr int kBoxOk = 1;
constexpr int kAnswerOk = 1000;
constexpr const char* kCopyImage = "copyimage:";
// The "action" of a copied picture body.
constexpr int kPlainPicture = 0;
constexpr int kLinkCard = 1;
constexpr int kFileCard = 2;
constexpr int kMaxPastedSide = 16384;
// Copied bodies are small; anything larger did not come from a message.
constexpr size_t kMaxCopiedBody = 64 * 1024;

bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// A name of the chat file store, never a path or an address.
bool isStoreName(const std::string& name, CResourceRef* reference) {
    return !name.empty() && name.find(':') == std::string::npos &&
           reference->Parse(name.c_str(), CResourceRef::Origin::Outside);
}

// The file of a name of the chat file store: its downloaded copy, or the copy this client stored when it
// sent the file; "" when neither is there.
std::string storedFileOf(const std::string& name) {
    CResourceRef reference;
    if (!isStoreName(name, &reference))
        return std::string();
    const std::string cached = reference.GetCachePath(0);
    if (!cached.empty() && vq_file_exists(cached.c_str()))
        return cached;
    const std::string sent = CResourceRef("imfile", reference.GetId().c_str()).GetLocalPath();
    return !sent.empty() && vq_file_exists(sent.c_str()) ? sent : std::string();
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

// A "copyimage:" paste is taken only for a name of the chat file store: a copied message of another user
// must never name a file of this computer to upload. A link card asks the platform for its address.
void vqWeChatDetailScene::offerCopiedCard(const std::string& text) {
    if (!startsWith(text, kCopyImage) || text.size() > kMaxCopiedBody)
        return;
    vqJson body;
    if (!body.parse(text.c_str() + std::strlen(kCopyImage)) ||
        ::strcasecmp(body.getString("Type", ""), "image") != 0)
        return;
    const std::string name = body.getString("Name", "");
    const int action = body.getInt("action", 0);
    if (name.empty())
        return;
    if (action == kLinkCard) {
        askLinkOfKey(body.getString("key", ""));
        return;
    }
    CResourceRef reference;
    if (!isStoreName(name, &reference))
        return;
    const std::string local = storedFileOf(name);
    if (action == kPlainPicture) {
        offerCopiedPicture(name, local, body.getInt("Width", 0), body.getInt("Height", 0));
        return;
    }
    if (action != kFileCard)
        return;
    if (local.empty()) {
        GetDialogServices().ShowMsgBox(GetMsgString("@msg_share_filenotexist", ""), nullptr, kBoxOk, nullptr,
                                       nullptr);
        return;
    }
    m_strPastedName = name;
    m_strPastedTitle = body.getString("title", "");
    GetDialogServices().ShowMsgBox(GetMsgString("@msg_share_issharefile", ""), nullptr, kBoxOkCancel, this,
                                   msgbox_selector(vqWeChatDetailScene::OnSendFileAnswer));
}

// A copied photo of the store goes through the crop screen; confirming sends the photo as it was copied
// (the crop only asks the user to look at it). Nothing opens without a size or for a file that does not
// load.
void vqWeChatDetailScene::offerCopiedPicture(const std::string& name, const std::string& local, int width,
                                             int height) {
    if (width <= 0 || height <= 0 || width > kMaxPastedSide || height > kMaxPastedSide || local.empty())
        return;
    CCScene* scene = CImageClipScene::scene();
    auto* crop = scene ? static_cast<CImageClipScene*>(scene->getUserData()) : nullptr;
    if (crop == nullptr)
        return;
    CCSize clipSize;
    GetClipSize(&clipSize);
    crop->SetAspectRatio(GetClipAspectRatio());
    if (!crop->SetImageFile(local.c_str(), NeedClip(), clipSize))
        return;
    m_strPastedName = name;
    m_nPastedWidth = width;
    m_nPastedHeight = height;
    crop->event.SetHandler(this, event_selector(vqWeChatDetailScene::OnPastedPictureCropped), nullptr);
    CCDirector::sharedDirector()->pushScene(scene);
}

bool vqWeChatDetailScene::OnPastedPictureCropped(int id, void*, void*, void*) {
    const std::string name = std::exchange(m_strPastedName, std::string());
    if (id != CImageClipScene::kEventConfirmed || name.empty())
        return true;
    vqJson body;
    body.setString("Type", "image");
    body.setStdString("Name", name);
    body.setInt("Width", m_nPastedWidth);
    body.setInt("Height", m_nPastedHeight);
    // The picture is already in the store: it goes out as it is.
    if (!sendContent(&body))
        tellSendFailed();
    return true;
}

void vqWeChatDetailScene::askLinkOfKey(const std::string& key) {
    if (!key.empty())
        vqApp::GetServerValue(key.c_str(), this, kvcallback_selector(vqWeChatDetailScene::OnLinkOfKey),
                              nullptr);
}

// The platform's address of a link card is offered as a pasted address would be, and only a web page is.
void vqWeChatDetailScene::OnLinkOfKey(int result, void*, const char* value) {
    const std::string link = value ? value : "";
    if (result != 0 || link.empty() || !(startsWith(link, "http://") || startsWith(link, "https://")))
        return;
    askSendLink(link);
}

void vqWeChatDetailScene::OnSendFileAnswer(int, int buttonId, void*, void*) {
    const std::string name = std::exchange(m_strPastedName, std::string());
    const std::string title = std::exchange(m_strPastedTitle, std::string());
    if (buttonId != kAnswerOk || storedFileOf(name).empty())
        return;
    vqJson body;
    body.setString("Type", "image");
    body.setStdString("Name", name);
    body.setInt("action", 2);
    body.setStdString("title", title);
    // The card's file is already in the store: it goes out as it is.
    if (!sendContent(&body))
        tellSendFailed();
}
