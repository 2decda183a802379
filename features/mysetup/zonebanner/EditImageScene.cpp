/*
 * Edits the picture and link of a zone banner. On first entry it finds the scope, shows the
 * current banner and remembers its link and image, which save later compares with what the user
 * has chosen. A new picture is copied at once by takePicture, uploaded by save, and sent with the
 * link only after onUploaded; a changed link alone skips the upload. Both paths meet in
 * confirmOrSend, and onSaved handles the reply to the final request. Without a scope neither the
 * menu nor the save does anything, which keeps the later uses of m_scope valid.
 */
#include "features/mysetup/zonebanner/EditImageScene.h"

#include "app/public/vqAppSettings.h"
#include "app/public/vqAvatarChooser.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellApp.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/mysetup/home/vqMySetupPictureUpload.h"
#include "features/mysetup/zonebanner/vqZoneBannerLinkPaste.h"
#include "features/mysetup/zonebanner/vqZoneBannerSave.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/vqBackKeyLayer.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <algorithm>

using namespace cocos2d;

namespace {

using EditImageScene = vqMySetupHomeScene::EditImageScene;

constexpr int kPageAppId = 14;
constexpr int kCroppedPicture = 1;
// Applied to both sides, so the ratio is unchanged: a 500 by 200 preview gives a 400 by 160 clip
// area, and 2.5 either way.
constexpr float kClipShare = 0.8f;
constexpr const char* kSaveButton = "Button_4_0_0";
constexpr const char* kPlaceholder = "Image_122";
constexpr vqAvatarChooser::Priorities kMenuPriorities{-10, -20};
// A lower number gets the touch first: the box's buttons at -20, its shade at -10, then the link
// field at -5.
constexpr int kShadePriority = -10;
constexpr int kButtonPriority = -20;
constexpr int kLinkPriority = -5;
constexpr intptr_t kConfirmCancel = 0;
constexpr intptr_t kConfirmOk = 1;
constexpr int kTouchEnded = 2;

void tell(const char* text, int icon) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk | icon, nullptr, nullptr);
}

void tellUploadFailed() {
    tell("@msg_mysetup_upload_toppic_false", kMsgBoxFailIcon);
}

std::string withScopeName(const char* format, const std::string& name) {
    std::string text;
    FormatRscString(&text, format, name.c_str());
    return text;
}

}  // namespace

EditImageScene* EditImageScene::create() {
    auto* page = new EditImageScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* EditImageScene::scene() {
    EditImageScene* page = create();
    return page ? SceneHolding(page) : nullptr;
}

EditImageScene::~EditImageScene() {
    // Message boxes, the menu and the confirmation all call back into this page, so they are
    // closed before the page is gone.
    GetDialogServices().CloseMsgBoxOf(this);
    if (m_pMenu)
        m_pMenu->Close();
    CC_SAFE_RELEASE(m_pMenu);
    closeConfirmation();
    CC_SAFE_RELEASE(m_pUpload);
    CC_SAFE_RELEASE(m_pSave);
}

bool EditImageScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pPreview = dynamic_cast<CLCImage*>(FindControl("Image_12"));
    m_pLink = dynamic_cast<CLCEdit*>(FindControl("label_1"));
    CLCBase* save = CLCBase::AsControl(FindControl(kSaveButton));
    CLCBase* panel = CLCBase::AsControl(FindControl("Panel_97"));
    // Without any one of these the page could not work or be left, so init fails and create
    // returns nullptr.
    if (!m_pPreview || !m_pLink || !save || !panel || !BindBack("Button_3")) {
        CCLog("zone banner: %s lacks its widgets", kLayout);
        return false;
    }
    if (CLCBase* size = m_pPreview->FindByName("Label_13"))
        size->removeFromParent();
    save->event.SetHandler(this, event_selector(EditImageScene::onSaveClicked), nullptr);
    panel->AddTouchNode(panel, this, touchnode_selector(EditImageScene::onPreviewTouched), false);
    m_pLink->event.SetHandler(this, event_selector(EditImageScene::onLinkEvent), nullptr);
    // The menu and the confirmation open over the link: their touches come first.
    m_pLink->SetTouchPriority(kLinkPriority);
    if (CRichEdit* editor = m_pLink->GetEditor())
        editor->maxItemsPerLine = std::max(editor->maxItemsPerLine, vqZoneBannerLinkPaste::kMaxChars);
    m_pUpload = vqMySetupPictureUpload::create(kPageAppId, [this](bool uploaded) { onUploaded(uploaded); });
    // The factory's object is retained, while m_pSave comes from new and already holds its first
    // reference. The destructor releases each once.
    m_pUpload->retain();
    m_pSave = new vqZoneBannerSave([this](bool accepted) { onSaved(accepted); });
    return true;
}

void EditImageScene::onEnter() {
    vqPoppingPage::onEnter();
    // cocos2d calls onEnter again when a scene pushed over this one is popped. A second findScope
    // would load the stored link over the user's edits.
    if (m_bEntered)
        return;
    m_bEntered = true;
    findScope();
}

void EditImageScene::findScope() {
    m_scope = vqZoneBannerScope::Find(GetSessionDataServices());
    if (!m_scope) {
        // Closing this box pops the page through onClosingBox, as nothing can be edited without a
        // scope.
        GetDialogServices().ShowMsgBox("@msg_mysetup_erro_update_toppic", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       this, msgbox_selector(EditImageScene::onClosingBox));
        return;
    }
    showCurrent();
    if (auto* prompt = dynamic_cast<CLCText*>(FindControl("Label_14")))
        prompt->SetText(withScopeName("@mysetup_banner_prompt", m_scope->name).c_str());
}

void EditImageScene::showCurrent() {
    const vqBannerItem* current = m_scope->FindCurrent(GetSessionDataServices().GetMainBannerGroup());
    if (!current)
        return;
    // The shown form is kept, not the raw linkUrl, because save compares it with the text read
    // back from the field.
    m_strCurrentLink = vqZoneBannerScope::ShownLink(current->linkUrl);
    m_pLink->SetText(m_strCurrentLink.c_str());
    m_strCurrentImage = current->image;
    // A banner without a picture keeps the placeholder, and the empty m_strCurrentImage later
    // makes save ask for one.
    if (m_strCurrentImage.empty())
        return;
    if (CLCBase* placeholder = m_pPreview->FindByName(kPlaceholder))
        placeholder->removeFromParent();
    if (m_pPreview->path != m_strCurrentImage)
        m_pPreview->SetImageURL(m_strCurrentImage.c_str());
}

void EditImageScene::showPicture(const std::string& path) {
    m_pPreview->SetImageFile(path.c_str());
    if (CLCBase* placeholder = m_pPreview->FindByName(kPlaceholder))
        placeholder->removeFromParent();
}

// The picture is copied for the upload at once; the save uploads the copy.
bool EditImageScene::takePicture(const std::string& path) {
    const std::string name = vqMySetupPictureUpload::CopyForUpload(path);
    if (name.empty()) {
        tellUploadFailed();
        return false;
    }
    // Both names are set only once the copy exists, so a failed copy leaves an earlier choice in
    // place. A non-empty m_strPicked tells save that an upload is due.
    m_strPicked = path;
    m_strUploadName = name;
    showPicture(path);
    return true;
}

void EditImageScene::GetClipSize(CCSize* out) {
    const CCSize& size = m_pPreview->getContentSize();
    *out = CCSize(size.width * kClipShare, size.height * kClipShare);
}

float EditImageScene::GetClipAspectRatio() {
    const CCSize& size = m_pPreview->getContentSize();
    // A preview without height would divide by zero; it counts as square.
    return size.height > 0 ? size.width / size.height : 1.0f;
}

bool EditImageScene::SaveReturnedImage(int result, void* image, void*, void*) {
    if (result != kCroppedPicture)
        return true;
    const std::string path = vqMySetupPictureUpload::SaveCropped(image);
    if (path.empty()) {
        tellUploadFailed();
        return false;
    }
    return takePicture(path);
}

void EditImageScene::OnReturnFile(const char* path, int, int) {
    if (path)
        takePicture(path);
}

bool EditImageScene::IsUploading() const {
    return m_pUpload->IsRunning();
}

void EditImageScene::onPreviewTouched(CCNode*, int phase) {
    // The scope is needed here because the menu's clear prompt reads m_scope->name.
    if (phase == kTouchEnded && m_scope)
        openMenu();
}

void EditImageScene::openMenu() {
    if (m_pMenu)
        return;
    // With no current picture there is nothing to clear, so null goes in place of the clear
    // caption.
    m_pMenu = vqAvatarChooser::Open(
        this, kPopupZOrder, kMenuPriorities, [this](vqAvatarChooser::Choice choice) { onMenuChoice(choice); },
        m_strCurrentImage.empty() ? nullptr : "@mysetup_banner_clear");
    if (m_pMenu)
        m_pMenu->retain();
}

// The chooser has closed itself before it tells the choice.
void EditImageScene::onMenuChoice(int choice) {
    CC_SAFE_RELEASE_NULL(m_pMenu);
    if (choice == vqAvatarChooser::kClear)
        GetDialogServices().ShowMessageBoxFor(withScopeName("@mysetup_banner_clearprompt", m_scope->name).c_str(),
                                              {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}},
                                              this, msgbox_selector(EditImageScene::onClearAnswered));
    else if (choice == vqAvatarChooser::kTakePhoto)
        OnTakePhotoClicked(nullptr, ui::TOUCH_EVENT_ENDED);
    else if (choice == vqAvatarChooser::kPickPicture)
        OnPickFileStorageClicked(nullptr, ui::TOUCH_EVENT_ENDED);
}

void EditImageScene::onClearAnswered(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        send(true);
}

// A pasted address: tabs become spaces and a very long text is cut, which the user is told.
bool EditImageScene::onLinkEvent(int id, void*, void*, void*) {
    if (id != CLCEdit::kEventPasteAddress)
        return false;
    const vqZoneBannerLinkPaste paste = vqZoneBannerLinkPaste::From(GetPlatformInterface().PasteFromClipboard());
    if (paste.text.empty())
        return true;
    if (CRichEdit* editor = m_pLink->GetEditor())
        editor->InsertText(paste.text.c_str());
    if (paste.overflow)
        tell("@richedit_paste_overflow", kMsgBoxFailIcon);
    return true;
}

std::string EditImageScene::linkText() {
    const char* text = m_pLink->GetText();
    return text ? text : "";
}

bool EditImageScene::onSaveClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (vqShellApp* app = vqApp::GetShellApp())
        app->ReportButtonClick(kPageAppId, GetRscString("@mysetup_zone_banner_save", kSaveButton));
    save();
    return true;
}

void EditImageScene::save() {
    if (!m_scope || IsUploading())
        return;
    // Nothing picked and the link untouched: there is nothing to send and the page just closes.
    if (m_strUploadName.empty() && linkText() == m_strCurrentLink) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    // Start only begins the upload; onUploaded carries on from there.
    if (!m_strPicked.empty()) {
        if (!m_pUpload->Start(m_strUploadName))
            tellUploadFailed();
        return;
    }
    if (m_strCurrentImage.empty()) {
        tell("@msg_mysetup_pick_pic", kMsgBoxExclamationIcon);
        return;
    }
    // Only the link changed, so the banner's present picture is sent again under its existing
    // name. With "a.png" stored, the request carries "a.png" and the new link, with no upload.
    m_strUploadName = m_strCurrentImage;
    confirmOrSend();
}

void EditImageScene::onUploaded(bool uploaded) {
    if (uploaded)
        confirmOrSend();
    else
        tellUploadFailed();
}

void EditImageScene::confirmOrSend() {
    vqJson* settings = vqApp::GetUserSettings();
    // Only a stored 0 skips the question. A missing value reads as 1, and missing settings also
    // lead to the question.
    if (settings && settings->getInt(kPromptSetting, 1) == 0)
        send(false);
    else
        openConfirmation();
}

void EditImageScene::openConfirmation() {
    if (m_pConfirm)
        return;
    CLCBase* box = CLCBase::AsControl(LoadLayoutControlTree(kConfirmLayout));
    CLCBase* shade = box ? box->FindByName("panel_15") : nullptr;
    if (!shade) {
        CCLog("zone banner: %s lacks its widgets", kConfirmLayout);
        // Without the box nobody could confirm, so the save goes ahead instead of being stuck.
        send(false);
        return;
    }
    shade->EnsureTouchPriority(kShadePriority);
    shade->AddTouchNode(shade, this, touchnode_selector(EditImageScene::onConfirmShadeTouched), false);
    for (auto [name, answer] : {std::pair{"button_cancel", kConfirmCancel}, std::pair{"button_ok", kConfirmOk}}) {
        if (CLCBase* button = box->FindByName(name)) {
            button->EnsureTouchPriority(kButtonPriority);
            button->event.SetHandler(this, event_selector(EditImageScene::onConfirmButton), reinterpret_cast<void*>(answer));
        }
    }
    if (CLCBase* ask = box->FindByName("CheckBox_9")) {
        ask->EnsureTouchPriority(kButtonPriority);
        ask->event.SetHandler(this, event_selector(EditImageScene::onPromptToggled), nullptr);
    }
    SetChildText(box, "label_3", withScopeName("@mysetup_update_banner_prompt", m_scope->name));
    if (vqBackKeyLayer* back = vqBackKeyLayer::create([this] { closeConfirmation(); }))
        box->addChild(back);
    addChild(box, kPopupZOrder);
    // The page's child list holds one reference and m_pConfirm another; closeConfirmation gives up
    // both.
    box->retain();
    m_pConfirm = box;
}

// A tap on the shade leaves the box open; the buttons or the back key close it.
void EditImageScene::onConfirmShadeTouched(CCNode*, int) {}

bool EditImageScene::onPromptToggled(int id, void*, void*, void*) {
    auto* box = dynamic_cast<CLCCheckButton*>(m_pConfirm ? m_pConfirm->FindByName("CheckBox_9") : nullptr);
    vqJson* settings = vqApp::GetUserSettings();
    if (id != CLCCheckButton::kEventClicked || !box || !settings)
        return false;
    // A checked box stores 0, so confirmOrSend sends directly next time; unchecking stores 1 and
    // brings the question back.
    settings->setInt(kPromptSetting, box->checked ? 0 : 1);
    return true;
}

bool EditImageScene::onConfirmButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    closeConfirmation();
    if (reinterpret_cast<intptr_t>(userData) == kConfirmOk)
        send(false);
    return true;
}

void EditImageScene::closeConfirmation() {
    if (!m_pConfirm)
        return;
    m_pConfirm->removeFromParent();
    CC_SAFE_RELEASE_NULL(m_pConfirm);
}

void EditImageScene::send(bool clear) {
    // onSaved learns only whether the request was accepted, so its kind is remembered here.
    m_bClearing = clear;
    // When Send returns false the waiting box must not open, since onSaved is what hides it.
    if (!m_pSave->Send(*m_scope, linkText(), m_strUploadName, clear)) {
        tellUploadFailed();
        return;
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

// A refusal was shown by the reply check; the page stays with what the user chose.
void EditImageScene::onSaved(bool accepted) {
    // Hidden for either reply, before the refusal returns; otherwise it would stay over the page.
    GetDialogServices().HideWaitingBox();
    if (!accepted)
        return;
    m_strCurrentImage = m_bClearing ? std::string() : m_strUploadName;
    // The list is asked for afresh, since the one the session holds predates the save.
    GetSessionDataServices().RequestBannerList();
    GetDialogServices().ShowMsgBox("@mysetup_update_banner_success", nullptr, kMsgBoxOk | kMsgBoxSuccessIcon, this,
                                   msgbox_selector(EditImageScene::onClosingBox));
}

// Serves both the missing-scope box and the success box; whichever button closes it, the page is
// left.
void EditImageScene::onClosingBox(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}
