// The conversation's media: hold-to-talk voice messages and the attachment drawer's pictures, photos,
// screen copies, files, links and videos.
#include "features/chat/screens/vqWeChatDetailScene.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqDownloadDirCopies.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/ui/Widget.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqWeChatAttachmentSender.h"
#include "features/chat/screens/vqWeChatVoiceRecorder.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <string>
#include <utility>
#include <vector>

using namespace cocos2d;

namespace {

// Turns drawer clicks and picked media into chat messages. bindAttachments gives each control a
// number, and OnAttachment switches on it to open a picker or flip voice mode. The OnReturn
// methods take what was picked, and the picture, document and link ones store the file through
// cacheNameOf, build a JSON body and pass both to sendWithFiles. Recorded voices leave by that
// same method, while a video is handed to m_video and advanced by a timer.
enum Attachment {
    kPicture = 1,
    kPhoto = 2,
    kScreenCopy = 3,
    kFile = 4,
    kLink = 5,
    kVideo = 6,
    kVoiceSwitch = 7,
};
// Each control name is paired with the number it sends as user data. A number added here needs its
// own case in OnAttachment, because the default case ignores it silently.
constexpr std::pair<const char*, int> kAttachmentButtons[] = {
    {"Button_picture", kPicture},     {"Button_photograph", kPhoto}, {"Button_screenshots", kScreenCopy},
    {"Button_accessory", kFile},      {"Button_connect", kLink},     {"Button_video", kVideo},
    {"CheckBox_voice", kVoiceSwitch},
};
constexpr int kMaxPicks = 9;
constexpr int kPickOptions = 355;

}  // namespace

void vqWeChatDetailScene::bindAttachments() {
    pickCount = kMaxPicks;
    pickFlags = kPickOptions;
    for (const auto& [name, action] : kAttachmentButtons) {
        // The number itself travels in the pointer-sized user data, so there is nothing to
        // allocate or free; OnAttachment casts it back through intptr_t. A control the layout
        // lacks is skipped and the rest still bind.
        if (CLCBase* control = CLCBase::AsControl(FindControl(name)))
            control->event.SetHandler(this, event_selector(vqWeChatDetailScene::OnAttachment),
                                      reinterpret_cast<void*>(static_cast<intptr_t>(action)));
    }
    // The check mark is left to setVoiceMode, which sets it from the same value as m_bVoiceMode.
    if (auto* voice = dynamic_cast<CLCCheckButton*>(FindControl("CheckBox_voice")))
        voice->manualCheck = true;
    auto* talk = CLCBase::AsControl(FindControl("check_speak"));
    // Without a talk button m_pRecorder stays null, so later uses must test it. The callback
    // captures this scene, which also takes the recorder as a child.
    m_pRecorder = talk ? vqWeChatVoiceRecorder::create(
                             talk, [this](const std::string& name, int ms) { return sendVoice(name, ms); })
                       : nullptr;
    if (m_pRecorder)
        addChild(m_pRecorder);
}

bool vqWeChatDetailScene::OnAttachment(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    // This test stands before the switch, so muting holds back the voice toggle as well as the
    // pickers. The click still counts as handled.
    if (m_muted.isMuted())
        return true;
    switch (static_cast<int>(reinterpret_cast<intptr_t>(userData))) {
        case kPicture:
            // The setting is saved before the picker opens. Without a settings document the picker
            // opens all the same.
            if (vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument()) {
                settings->setInt("MultiImageSelect", 1);
                GetSettingsDocumentServices().SaveSettingsDocument();
            }
            OnInsertImageClicked(nullptr, ui::TOUCH_EVENT_ENDED);
            break;
        case kPhoto:
            OnTakePhotoClicked(nullptr, ui::TOUCH_EVENT_ENDED);
            break;
        case kScreenCopy:
            OnPickImageClicked(nullptr, ui::TOUCH_EVENT_ENDED);
            break;
        case kFile:
            PickFile("");
            break;
        case kLink:
            OnShareLinkClicked(nullptr, ui::TOUCH_EVENT_ENDED);
            break;
        case kVideo:
            OnPickVideoClicked(nullptr, ui::TOUCH_EVENT_ENDED);
            break;
        case kVoiceSwitch:
            setVoiceMode(!m_bVoiceMode);
            break;
        default:
            break;
    }
    return true;
}

// Exchanges the text editor for the talk button or back. The mode is stored first, then the
// drawer, check mark, input controls and recorder are brought in line with it.
void vqWeChatDetailScene::setVoiceMode(bool on) {
    m_bVoiceMode = on;
    showDrawer(Drawer::None);
    if (auto* voice = dynamic_cast<CLCCheckButton*>(FindControl("CheckBox_voice")))
        voice->SetChecked(on);
    if (CCNode* talk = FindControl("check_speak"))
        talk->setVisible(on);
    m_pEditor->setVisible(!on);
    setEditorTouchable(!on);
    if (CCNode* back = FindControl("Image_6"))
        back->setVisible(!on);
    // The send button and the attachment switch are never visible together. With a draft "hi",
    // turning voice mode on makes typed false and shows the switch; turning it off makes typed
    // true and brings the send button back.
    const bool typed = !on && m_pEditor->GetText() && *m_pEditor->GetText();
    m_pSendButton->setVisible(typed);
    m_pAttachSwitch->setVisible(!typed);
    // Leaving voice mode cancels any press in progress, since the talk button under the finger has
    // just been hidden.
    if (m_pRecorder && on)
        m_pRecorder->takeTouches();
    else if (m_pRecorder)
        m_pRecorder->cancelPress();
}

// A hidden editor would still take the touches over it (the talk button, the multi-select bar).
void vqWeChatDetailScene::setEditorTouchable(bool on) {
    m_pEditor->setTouchEnabled(on);
    if (CRichEdit* rich = m_pEditor->GetEditor())
        rich->setTouchEnabled(on);
}

// Gathers what the sender needs from the session. Without the IM service the list is null, and for
// a group the peer goes out as 0 instead of a user id.
bool vqWeChatDetailScene::sendWithFiles(vqJson* body, const std::vector<std::string>& names) {
    vqIMRecordList* list = vqChatEntry::GetImService() ? m_pSession->getRecordList() : nullptr;
    uint32_t peer = 0;
    bool group = false;
    vqChatEntry::GetChatSessionPeer(m_pSession, &peer, &group);
    return vqWeChatAttachmentSender::Send(list, m_pSession->getZoneId(), vqChatEntry::GetLoginUserId(),
                                          group ? 0 : static_cast<int>(peer), body, names);
}

bool vqWeChatDetailScene::sendVoice(const std::string& name, int milliseconds) {
    vqJson body;
    body.setString("Type", "voice");
    body.setStdString("Name", name);
    body.setInt("Duration", milliseconds);
    return sendWithFiles(&body, {name});
}

// Returns a store name for a picked file. Text without a slash, such as "a.jpg", is taken as a
// name already and returned unchanged; "/tmp/a.jpg" is copied and the copy's name returned. A null
// path or a failed copy gives an empty string.
std::string vqWeChatDetailScene::cacheNameOf(const char* path) {
    const std::string given = path ? path : "";
    if (given.empty() || given.find('/') == std::string::npos)
        return given;
    std::string name;
    int64_t size = 0;
    return DupFileToDownloadDir(given, &name, &size, "imfile", false) ? name : std::string();
}

void vqWeChatDetailScene::OnReturnFile(const char* path, int width, int height) {
    const std::string name = cacheNameOf(path);
    vqJson body;
    body.setString("Type", "image");
    body.setStdString("Name", name);
    body.setInt("Width", width);
    body.setInt("Height", height);
    if (name.empty() || !sendWithFiles(&body, {name}))
        tellSendFailed();
}

void vqWeChatDetailScene::OnReturnDocument(const char* uploadPath, const char* fileName) {
    const std::string name = cacheNameOf(uploadPath);
    vqJson body;
    body.setString("Type", "image");
    body.setStdString("Name", name);
    // Pictures, documents and links share the type "image"; action tells them apart. The paste
    // code reads 2 as a file card, 1 as a link card and a missing value as 0, a plain picture.
    body.setInt("action", 2);
    body.setString("title", fileName ? fileName : "");
    if (name.empty() || !sendWithFiles(&body, {name}))
        tellSendFailed();
}

void vqWeChatDetailScene::OnReturnLink(const char* picture, int width, int height, const char* key,
                                       const char* title) {
    const std::string name = cacheNameOf(picture);
    vqJson body;
    body.setString("Type", "image");
    body.setStdString("Name", name);
    body.setInt("Width", width);
    body.setInt("Height", height);
    body.setInt("action", 1);
    body.setString("key", key ? key : "");
    body.setString("title", title ? title : "");
    // Unlike a picture or document, a link card may go without a file: an empty name gives an
    // empty list, and the body is still sent.
    const std::vector<std::string> files = name.empty() ? std::vector<std::string>{} : std::vector{name};
    if (!sendWithFiles(&body, files))
        tellSendFailed();
}

// The size is checked on the picked file, in 64 bits, before anything is copied, and again on the copy.
void vqWeChatDetailScene::OnReturnVideoFile(const char* path) {
    const int64_t size = path ? vq_file_size(path) : 0;
    CCLog("%s:video file len:%lld, path:%s", "vqWeChatDetailScene::OnReturnVideoFile",
          static_cast<long long>(size), path ? path : "");
    // A null path and an empty file both end here without a message.
    if (size <= 0)
        return;
    std::string name;
    int64_t copied = 0;
    if (IsVideoSizeAllowed(size)) {
        if (!DupFileToDownloadDir(path, &name, &copied, "imfile", false))
            return;
        // The stored copy is measured again, replacing the size the copy call reported, so the
        // next check judges the file that will be sent.
        copied = vq_file_size(CResourceRef("imfile", name.c_str()).GetLocalPath().c_str());
    }
    if (!IsVideoSizeAllowed(copied)) {
        std::string text;
        FormatMsgString(&text, "@video_limitsize", 1536);
        GetDialogServices().ShowMsgBox(text.c_str(), nullptr, 0x4000, nullptr, nullptr);
        return;
    }
    // A timer left from an earlier video is removed first; a new one starts only if Start accepts
    // the file.
    unschedule(schedule_selector(vqWeChatDetailScene::stepVideo));
    if (m_video.Start(name))
        schedule(schedule_selector(vqWeChatDetailScene::stepVideo), 1.0f / 30);
}

// Runs about every 33 ms until Step returns false, then removes its own timer.
void vqWeChatDetailScene::stepVideo(float) {
    if (!m_video.Step())
        unschedule(schedule_selector(vqWeChatDetailScene::stepVideo));
}
