/*
 * Runs the feedback form from its layout to the platform's reply. What the pick flow hands back
 * becomes a node inside the rich-text editor, and Submit turns the editor's text into an upload
 * batch. With nothing to upload the text is posted at once; otherwise the batch's finished event
 * leads to Send, which reads the text again and posts it with the chosen kind. A good reply shows
 * a notice whose closing pops the scene. The editor, the three switches and feedbackType are
 * shared by these steps, and create returns null when init cannot set them up.
 */
#include "features/classtools/CFeedBackScene.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CSwitchNode.h"
#include "ui/widgets/nodes/CUpDownDocNode.h"
#include "ui/widgets/nodes/CUpDownVoiceNode.h"
#include "ui/widgets/nodes/CUploadImageNode.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kBlack{0, 0, 0};
constexpr ccColor3B kPlaceholder{166, 166, 166};
constexpr ccColor3B kNoticeGround{3, 157, 149};
constexpr ccColor3B kItemText{32, 32, 32};
constexpr ccColor3B kItemGround{236, 236, 236};
constexpr ccColor3B kVoiceFill{0, 255, 0};
constexpr ccColor3B kVoiceBorder{211, 211, 211};
constexpr int kEditorStyle = 32;
constexpr int kEditorBorder = 1;
constexpr float kPictureSide = 320;
constexpr float kItemWidth = 900;
constexpr float kDocumentHeight = 148;
constexpr float kVoiceHeight = 60;
constexpr float kVoicePerMinute = 200;
constexpr float kTypingFontSize = 50;
constexpr float kLineGap = 10;
constexpr int kUploadedPicture = 5;
// The switches' layout names, by kind.
constexpr const char* kTypeNames[] = {"suggestion", "bug", "complain"};

}  // namespace

CFeedBackScene::CFeedBackScene() {
    pickFlags = kFeedbackPickFlags;
}

CFeedBackScene::~CFeedBackScene() {
    ReleaseUploads();
}

CFeedBackScene* CFeedBackScene::create() {
    auto* screen = new CFeedBackScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CFeedBackScene::scene() {
    CFeedBackScene* screen = create();
    if (!screen)
        return nullptr;
    CCScene* holder = CCScene::create();
    holder->addChild(screen);
    holder->setUserData(screen);
    return holder;
}

bool CFeedBackScene::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    feedbackType = kBug;
    for (int i = 0; i < 3; ++i) {
        // Index i stands for kind i + 1, here and in GetTypeSwitch and OnTypeSwitched. With kBug =
        // 2 the switch at i = 1 starts checked, in step with feedbackType above.
        CSwitchNode* node = CreateSwitchFromWidget(GetWidgetIn("main", "type", kTypeNames[i]), false);
        if (!node)
            return false;
        node->SetChecked(i + 1 == kBug);
        node->SetHandler(this, event_selector(CFeedBackScene::OnTypeSwitched), nullptr);
        typeSwitches[i] = node;
    }
    editor = CreateRichEditFromWidget(GetWidget("main", "content"), kEditorStyle, kBlack, kPlaceholder,
                                      kEditorBorder, true, kWhite);
    if (!editor)
        return false;
    // Cut to a whole size: a horizontal scale of 0.75 gives 37.5 and so 37.
    editor->inputFontSize = std::trunc(kTypingFontSize * layoutScaleX);
    editor->lineSpacing = kLineGap * layoutScaleX;
    SetTouchHandler("top", "back", toucheventselector(CFeedBackScene::OnBackTouched));
    SetTouchHandler("main", "addobject", toucheventselector(CEasyScene::OnAddContentClicked));
    SetTouchHandler("main", "submit", toucheventselector(CFeedBackScene::OnSubmitTouched));
    return true;
}

CSwitchNode* CFeedBackScene::GetTypeSwitch(int kind) const {
    // Kinds 1 to 3 map to indexes 0 to 2; a kind outside them gives null instead of reading past
    // the array.
    return kind >= kSuggestion && kind <= kComplaint ? typeSwitches[kind - 1] : nullptr;
}

void CFeedBackScene::keyBackClicked() {
    vqDetachActiveEditor();
    CCDirector::sharedDirector()->popScene();
}

void CFeedBackScene::OnBackTouched(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        keyBackClicked();
}

bool CFeedBackScene::OnTypeSwitched(int, void*, void* node, void*) {
    const auto found = std::find(typeSwitches.begin(), typeSwitches.end(), static_cast<CSwitchNode*>(node));
    if (found == typeSwitches.end())
        return false;
    const int kind = static_cast<int>(found - typeSwitches.begin()) + 1;
    // Exactly one kind stays chosen: unchecking the chosen one checks it again.
    if (!(*found)->IsChecked()) {
        if (kind == feedbackType)
            (*found)->SetChecked(true);
        return true;
    }
    // The kind is stored before the others are unchecked. Should unchecking report back here, the
    // switch no longer matches feedbackType and is left unchecked instead of being checked again.
    feedbackType = kind;
    for (CSwitchNode* other : typeSwitches) {
        if (other != *found)
            other->SetChecked(false);
    }
    return true;
}

CCSize CFeedBackScene::PictureNodeSize(int width, int height, float scaleX) {
    // A picture is shrunk to the limit but not enlarged. At scale 0.5 the limit is 160, so 1280 x
    // 640 is scaled by 0.125 to 160 x 80, while 100 x 50 stays as it is. A size of 0 x 0 keeps
    // scale 1, so nothing is divided by zero.
    const float limit = std::trunc(kPictureSide * scaleX);
    const float larger = static_cast<float>(std::max(width, height));
    const float scale = limit < larger ? limit / larger : 1.0f;
    return CCSize(width * scale, height * scale);
}

float CFeedBackScene::VoiceNodeWidth(float seconds, float scaleX, float scaleY) {
    // With both scales 1, least is 60 * 0.7 * 7 = 294. A voice of 0 s is 294 wide and one of 60 s
    // is 200; at 300 s the sum is -176 and the lower bound of 60 applies.
    const float ms = std::clamp(seconds * 1000.0f, 0.0f, static_cast<float>(kLongestDrawnVoiceMs));
    const float least = kVoiceHeight * scaleY * 0.7f * 7;
    const float width = ms / 60000.0f * (kVoicePerMinute * scaleX - least) + least;
    // The rule shrinks the bubble as the voice grows and would give a negative width for long voices on a
    // narrow window: a voice bubble is never narrower than it is tall.
    return std::max(width, kVoiceHeight * scaleY);
}

bool CFeedBackScene::InsertAttachment(CTaskNode* node) {
    return node && editor && editor->InsertNode(node);
}

void CFeedBackScene::OnReturnFile(const char* path, int width, int height) {
    CUploadImageNode* node = CUploadImageNode::create();
    if (!node)
        return;
    // The upload flag and the ground colour are set before InitWithPicture, and the node goes into
    // the editor only when that succeeds.
    node->uploadFlag = kUploadedPicture;
    node->SetBackgroundColour(kBlack);
    if (node->InitWithPicture(PictureNodeSize(width, height, layoutScaleX), path, width, height))
        InsertAttachment(node);
}

void CFeedBackScene::OnReturnVoiceFile(float seconds, const char* path) {
    CUpDownVoiceNode* node = CUpDownVoiceNode::create();
    const CCSize size(VoiceNodeWidth(seconds, layoutScaleX, layoutScaleY), kVoiceHeight * layoutScaleY);
    // A negative length counts as 0 ms; 2.5 s becomes 2500.
    const int ms = static_cast<int>(std::max(0.0f, seconds) * 1000);
    if (node && node->InitForUpload(size, path, 1, ms, true, kVoiceFill, kVoiceBorder, kBlack, true))
        InsertAttachment(node);
}

void CFeedBackScene::OnReturnLink(const char* picture, int width, int height, const char* key, const char* title) {
    CUploadImageNode* node = CUploadImageNode::create();
    if (!node)
        return;
    node->SetTaskInfo(CTaskNode::kActionLink, key, title, kItemText);
    node->SetBackgroundColour(kItemGround);
    // Width and height both use the vertical scale, so the frame keeps its shape when the two
    // scales differ: a picture height of 100 at scale 0.5 gives 450 x 60.
    const CCSize size(kItemWidth * layoutScaleY, (height + 20) * layoutScaleY);
    if (node->InitWithPicture(size, picture, width, height))
        InsertAttachment(node);
}

void CFeedBackScene::OnReturnDocument(const char* uploadPath, const char*) {
    CUpDownDocNode* node = CUpDownDocNode::create();
    const CCSize size(kItemWidth * layoutScaleY, kDocumentHeight * layoutScaleY);
    if (node && node->InitForUpload(size, uploadPath, kItemText, kItemGround))
        InsertAttachment(node);
}

void CFeedBackScene::OnSubmitTouched(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        Submit();
}

void CFeedBackScene::ShowNotice(const char* key, int buttons) {
    if (buttons)
        ShowTouchClearMsgBox(key, buttons, nullptr, nullptr, kWhite, kNoticeGround);
    else
        ShowTouchClearMsg(key, kWhite, kNoticeGround, nullptr, nullptr);
}

// Cancels the batch before giving up the one reference and then clears the pointer, so both the
// destructor and a repeated Submit can call this, with or without a batch.
void CFeedBackScene::ReleaseUploads() {
    if (!uploads)
        return;
    uploads->CancelAll();
    uploads->release();
    uploads = nullptr;
}

bool CFeedBackScene::Submit() {
    vqDetachActiveEditor();
    if (!editor || editor->IsEmpty()) {
        ShowNotice("@error_emptybugcontent", 0);
        return false;
    }
    // A batch left by an earlier press goes first, so the new one is made from the text as it
    // stands now.
    ReleaseUploads();
    uploads = new CUploadFiles();
    // A body that names a file the batch cannot take is never sent, so no local path reaches the platform.
    if (!uploads->AddFilesFromRichText(editor->GetRichTextString(false)) || !uploads->Unprepared().empty()) {
        ShowNotice("@msg_uploadingrscfail", CTouchClearMsg::kOk);
        return false;
    }
    if (uploads->Tasks().empty()) {
        Send();
        return true;
    }
    uploads->SetWaitingBox(this, uploadbox_selector(CFeedBackScene::OnUploadEvent), nullptr, true);
    // True means that at least one upload began. The post is still to come, from OnUploadEvent.
    return uploads->StartAll() > 0;
}

void CFeedBackScene::OnUploadEvent(int code, void*) {
    switch (code) {
        case vqUploadWaitingBox::kCancelled:
            // Cancelling stops the batch and leaves the editor's text alone, so the user can
            // submit again.
            if (uploads)
                uploads->CancelAll();
            break;
        case vqUploadWaitingBox::kFailed:
            GetDialogServices().HideWaitingBox();
            ShowNotice("@msg_uploadingrscfail", CTouchClearMsg::kOk);
            break;
        case vqUploadWaitingBox::kFinished:
            // Hidden before Send, not after it: Send puts up a waiting box of its own, which a
            // later hide would take away.
            GetDialogServices().HideWaitingBox();
            Send();
            break;
        default:
            break;
    }
}

void CFeedBackScene::Send() {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!client || !editor)
        return;
    vqHttpParams form;
    form.addInt("type", feedbackType);
    // Read afresh instead of being carried over from Submit, because the body names the stored
    // files only once the uploads are done.
    form.add("content", editor->GetRichTextString(false).c_str());
    GetDialogServices().ShowWaitingBoxOnRunningScene("", kWhite, kBlack);
    // When the post cannot start, no reply will come to take the box down, so that is done here.
    if (!client->PostForm(kPath, this, httpresponse_selector(CFeedBackScene::OnFeedbackReply), nullptr, true, &form))
        GetDialogServices().HideWaitingBox();
}

void CFeedBackScene::OnFeedbackReply(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    GetDialogServices().HideWaitingBox();
    ShowTouchClearMsg("@msg_feedbacksendsuccessed", kWhite, kNoticeGround, this,
                      event_selector(CFeedBackScene::OnSuccessClosed));
}

bool CFeedBackScene::OnSuccessClosed(int, void*, void*, void*) {
    // The notice may be closed after the user has already left the form. Popping without this test
    // would then remove whichever scene is running instead.
    if (CCDirector::sharedDirector()->getRunningScene() == getParent())
        CCDirector::sharedDirector()->popScene();
    return true;
}
