/*
 * Runs the system settings page as a thin layer over the stored settings and a package download
 * that can be shared. init loads the layout, wires the buttons, the switches and the version row,
 * stacks the visible rows and joins the download last. Button taps arrive in OnButton with their
 * action as user data; switch taps arrive in OnSwitchRowTouched, which looks the row up in
 * m_switches and writes the choice at once. The download reports back through ShowDownloading,
 * SetDownloadPercent and HideDownloading, and may outlive the page, so the destructor detaches
 * from it.
 */
#include "features/mysetup/system/vqMySetupSystemScene.h"

#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqShellApp.h"
#include "app/public/vqShellServices.h"
#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/mysetup/network/vqMySetupNetCheckScene.h"
#include "features/mysetup/network/vqMySetupNetSettingScene.h"
#include "features/mysetup/storage/vqMySetupClearScene.h"
#include "features/mysetup/system/vqDeleteAllChatBox.h"
#include "features/mysetup/system/vqUpdatePackageDownload.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCScrollView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr const char* kScroll = "ScrollView_all";
constexpr const char* kSoundRow = "Image_30";
constexpr const char* kSoundBox = "CheckBox_83";
constexpr const char* kRowLabel = "Label_10";
// The caption of the personalised-ads row, in the client's language.
constexpr const char* kTargetedPushCaption = "@mysetup_targeted_push";
constexpr ccColor3B kGreyedText{160, 160, 160};

enum class Document { User, Share };

// A stored switch: the row taking the tap, its box, and where the choice is kept.
struct SwitchRow {
    const char* row;
    const char* box;
    Document document;
    const char* key;
    // Shown when the document has no value under the key, so NewMsgVoice starts checked and
    // ClipImage unchecked.
    bool byDefault;
};

// Sound and vibration have names of their own because later code singles them out by key. The
// array copies them, so each key is the same pointer there, and the == comparisons on keys rely on
// that: they compare addresses, not text.
constexpr SwitchRow kSoundSwitch{kSoundRow, kSoundBox, Document::User, "NewMsgVoice", true};
constexpr SwitchRow kVibrationSwitch{"Image_30_0", "CheckBox_84", Document::User, "NewMsgVibrator", true};
constexpr SwitchRow kStoredSwitches[] = {
    kSoundSwitch,
    kVibrationSwitch,
    {"Image_30_0_0", "CheckBox_84_0", Document::Share, "ClipImage", false},
    {"Image_30_0_1", "CheckBox_85", Document::User, "ClearAfterUnlogin", false},
};

enum SystemAction : intptr_t {
    // Counting starts at 1, so a handler called with null user data, which converts to 0, matches
    // no case in OnButton. The intptr_t base lets a value pass through void* and back unchanged.
    kBack = 1,
    kClearCache,
    kDeleteChat,
    kNetSetting,
    kNetCheck,
    kVersion,
    kClearAll
};

constexpr std::pair<const char*, SystemAction> kButtons[] = {
    {"Button_3", kBack},          {"Button_53", kClearCache}, {"Button_58", kDeleteChat},
    {"Button_59_0", kNetSetting}, {"Button_59_1", kNetCheck}, {"Button_50", kVersion},
    {"Button_59", kClearAll},
};

// The rows of the page from the top, as the scroll area stacks them.
constexpr const char* kRowOrder[] = {
    "Panel_space", "Image_30",    "Image_30_0",  "Image_30_0_0", "Image_30_0_1",  "Panel_35",  "Button_53",
    "Button_58",   "Button_59_0", "Button_59_1", "Button_50",    "Button_40_0_0", "Panel_gap", "Button_59"};

vqJson* documentOf(Document document) {
    return document == Document::User ? vqApp::GetUserSettings() : vqApp::GetShareSettings();
}

bool saveDocument(Document document) {
    return document == Document::User ? vqApp::SaveUserSettings() : vqApp::SaveShareSettings();
}

void tell(const char* text) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

void pushPage(CCScene* scene) {
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
}


}  // namespace

// A switch row of the page and what a tap on it changes.
struct vqMySetupSystemScene::BoundSwitch {
    CLCBase* row;
    CLCCheckButton* box;
    SwitchRow stored;
    // When true, a tap calls SetAdPersonalRecommend and stored is ignored.
    bool targetedPush;
};

vqMySetupSystemScene::vqMySetupSystemScene(vqUpdatePackageDownload* download)
    : m_pDownload(download ? download : vqUpdatePackageDownload::create(nullptr)) {
    // create hands out an autoreleased object, and one passed in belongs to the settings home too;
    // this reference keeps either alive until the destructor.
    m_pDownload->retain();
    SetGlobalParam(kGlobalName, this);
}

vqMySetupSystemScene::~vqMySetupSystemScene() {
    // A newer page may have registered itself under the same name since, and its entry must stay.
    if (GetGlobalParam(kGlobalName) == this)
        RemoveGlobalParam(kGlobalName);
    // Detach comes before release: when someone else still holds the download, it would otherwise
    // go on reporting to a deleted page.
    m_pDownload->Detach();
    m_pDownload->release();
    CC_SAFE_RELEASE(m_pDeleteChat);
}

vqMySetupSystemScene* vqMySetupSystemScene::create(vqUpdatePackageDownload* download) {
    auto* page = new vqMySetupSystemScene(download);
    // The constructor has already registered the page globally and taken the download, so a failed
    // page is deleted rather than dropped: the destructor undoes both.
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqMySetupSystemScene::scene(vqUpdatePackageDownload* download) {
    vqMySetupSystemScene* page = create(download);
    return page ? SceneHolding(page) : nullptr;
}

// The order matters. The buttons and the version row hide controls, and the personalised-ads row
// is added, before stackRows collects what is visible. Attach comes last because a running
// download calls ShowDownloading at once, which needs the label and progress bar found by
// bindVersionRow and replaces the version text set there.
bool vqMySetupSystemScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageAppId = kPageAppId;
    bindButtons();
    bindSwitches();
    if (!vqEdition::IsParent())
        addTargetedPushRow();
    bindVersionRow();
    stackRows();
    m_pDownload->Attach(this);
    return true;
}

void vqMySetupSystemScene::bindButtons() {
    for (const auto& [name, action] : kButtons) {
        if (CLCBase* control = CLCBase::AsControl(FindControl(name)))
            control->event.SetHandler(this, event_selector(vqMySetupSystemScene::OnButton),
                                      reinterpret_cast<void*>(action));
    }
    // The student program keeps no chat records on this computer: nothing to delete.
    if (CCNode* deleteChat = FindControl("Button_58"))
        deleteChat->setVisible(vqEdition::IsParent());
}

void vqMySetupSystemScene::bindSwitches() {
    const bool vibrates = GetPlatformInterface().CanVibrate();
    for (const SwitchRow& stored : kStoredSwitches) {
        CLCBase* row = CLCBase::AsControl(FindControl(stored.row));
        auto* box = row ? dynamic_cast<CLCCheckButton*>(row->FindByName(stored.box)) : nullptr;
        if (!box)
            continue;
        // The row takes the tap; the box only shows the choice.
        box->manualCheck = true;
        box->setTouchEnabled(false);
        if (vqJson* document = documentOf(stored.document))
            box->SetChecked(document->getBool(stored.key, stored.byDefault));
        // Without a vibrator the row is shown off and greyed, and gets no touch handler or
        // m_switches entry. Only the box changes: a stored choice of true stays in the document.
        if (stored.key == kVibrationSwitch.key && !vibrates) {
            box->SetChecked(false);
            box->SetEnabled(false);
            if (auto* caption = dynamic_cast<CLCText*>(row->FindByName("Label_16")))
                caption->SetTextColor(kGreyedText);
            continue;
        }
        row->AddTouchNode(row, this, touchnode_selector(vqMySetupSystemScene::OnSwitchRowTouched), false);
        m_switches.push_back({row, box, stored, false});
    }
}

// The student program's personalised-ads switch: a copy of the sound row under its own caption.
void vqMySetupSystemScene::addTargetedPushRow() {
    auto* scroll = dynamic_cast<CLCScrollView*>(FindControl(kScroll));
    CLCBase* sound = scroll ? scroll->FindByName(kSoundRow) : nullptr;
    CLCBase* row = sound ? CLCBase::Clone(sound) : nullptr;
    auto* box = row ? dynamic_cast<CLCCheckButton*>(row->FindByName(kSoundBox)) : nullptr;
    if (!box)
        return;
    // The copy needs a name of its own: stackRows looks it up by this one, and the sound row keeps
    // Image_30.
    row->name = "Image_30_ad";
    if (auto* caption = dynamic_cast<CLCText*>(row->FindByName(kRowLabel)))
        caption->SetText(GetRscString(kTargetedPushCaption, ""));
    box->manualCheck = true;
    box->setTouchEnabled(false);
    box->SetChecked(vqApp::IsPersonalisedAdOn());
    scroll->addChild(row);
    row->AddTouchNode(row, this, touchnode_selector(vqMySetupSystemScene::OnSwitchRowTouched), false);
    // kSoundSwitch only fills the field. The true flag makes OnSwitchRowTouched leave before it
    // reaches the stored key, so this row never changes the sound setting.
    m_switches.push_back({row, box, kSoundSwitch, true});
}

// Only the row itself is required. The label, panel and bar may each be null, and the methods that
// use them test for that.
void vqMySetupSystemScene::bindVersionRow() {
    CLCBase* row = CLCBase::AsControl(FindControl("Button_50"));
    if (!row)
        return;
    m_pVersionLabel = dynamic_cast<CLCText*>(row->FindByName("Label_88"));
    m_pProgressPanel = row->FindByName("Panel_37");
    m_pProgress = dynamic_cast<CLCProgress*>(row->FindByName("ProgressBar_4"));
    // The format is printf-style, with %% for the sign itself: 42 is shown as 42%.
    if (m_pProgress)
        m_pProgress->textFormat = "%d%%";
    if (m_pProgressPanel)
        m_pProgressPanel->setVisible(false);
    // The installer is kept, not run: the install answer of the download's box says where it is.
    if (CCNode* install = FindControl("Button_40_0_0"))
        install->setVisible(false);
    if (CCNode* dot = row->FindByName("Image_80"))
        dot->setVisible(GetShellServices().GetNewestVersion() > vqApp::GetClientVersion());
    showCurrentVersion();
}

void vqMySetupSystemScene::stackRows() {
    auto* scroll = dynamic_cast<CLCScrollView*>(FindControl(kScroll));
    if (!scroll)
        return;
    std::vector<CLCBase*> rows;
    for (const char* name : kRowOrder) {
        CLCBase* row = scroll->FindByName(name);
        // Hidden rows, such as Button_58 in the student program and Button_40_0_0, are not handed
        // to the stacking.
        if (row && row->isVisible())
            rows.push_back(row);
    }
    // Found only where addTargetedPushRow added it, and then placed last, below Button_59.
    if (CLCBase* targetedPush = scroll->FindByName("Image_30_ad"))
        rows.push_back(targetedPush);
    scroll->StackRows(rows);
}

void vqMySetupSystemScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

void vqMySetupSystemScene::showCurrentVersion() {
    if (!m_pVersionLabel)
        return;
    std::string text;
    FormatRscString(&text, "@mysetup_cur_version", vqApp::GetClientVersion());
    m_pVersionLabel->SetText(text.c_str());
    m_pVersionLabel->setVisible(true);
}

void vqMySetupSystemScene::ShowDownloading(const char* text) {
    if (m_pVersionLabel)
        m_pVersionLabel->SetText(text);
    if (m_pProgressPanel)
        m_pProgressPanel->setVisible(true);
    // The bar restarts at 0; for a download already under way, Attach sets the percent reached
    // right after this call.
    SetDownloadPercent(0);
}

void vqMySetupSystemScene::SetDownloadPercent(int percent) {
    if (!m_pProgress)
        return;
    m_pProgress->SetPercent(percent);
    m_pProgress->UpdateLabel(true);
}

// Called when a download ends, whether it succeeded or failed. The label held the downloading
// text, so the version is put back.
void vqMySetupSystemScene::HideDownloading() {
    if (m_pProgressPanel)
        m_pProgressPanel->setVisible(false);
    showCurrentVersion();
}

bool vqMySetupSystemScene::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    switch (static_cast<SystemAction>(reinterpret_cast<intptr_t>(userData))) {
        case kBack:
            keyBackClicked();
            break;
        case kClearCache:
            if (vqShellApp* app = vqApp::GetShellApp())
                app->ReportButtonClick(kPageAppId, "Button_53");
            pushPage(vqMySetupClearScene::scene(false));
            break;
        case kDeleteChat:
            // The box is built on the first tap and kept with a reference for later ones; the
            // destructor releases it.
            if (!m_pDeleteChat) {
                m_pDeleteChat = vqDeleteAllChatBox::create();
                m_pDeleteChat->retain();
            }
            m_pDeleteChat->Show();
            break;
        case kNetSetting:
            pushPage(SceneHolding(vqMySetupNetSettingScene::create()));
            break;
        case kNetCheck:
            pushPage(vqMySetupNetCheckScene::scene(vqMySetupNetCheckScene::kSystemSettingsMode));
            break;
        case kVersion:
            onVersionClicked();
            break;
        case kClearAll:
            onClearAllDataClicked();
            break;
    }
    return true;
}

void vqMySetupSystemScene::OnSwitchRowTouched(CCNode* row, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    for (const BoundSwitch& bound : m_switches) {
        if (bound.row != row)
            continue;
        const bool on = !bound.box->checked;
        bound.box->SetChecked(on);
        if (bound.targetedPush) {
            vqApp::SetAdPersonalRecommend(on);
            return;
        }
        vqJson* document = documentOf(bound.stored.document);
        if (!document)
            return;
        document->setBool(bound.stored.key, on);
        saveDocument(bound.stored.document);
        // The sound choice is also handed over as text: on gives "1", off gives "0".
        if (bound.stored.key == kSoundSwitch.key)
            vqApp::SaveSoundSetting(on ? "1" : "0");
        return;
    }
}

void vqMySetupSystemScene::onVersionClicked() {
    if (vqShellApp* app = vqApp::GetShellApp())
        app->ReportAppClick("userclick", 0, GetMsgString("@msg_homepage_mysetupversion", ""));
    // A running download ends the tap here, before any update check or second offer.
    if (m_pDownload->IsRunning()) {
        tell("@msg_mysetup_downloading_package");
        return;
    }
    // The answer of this check comes later; this tap compares with what is known so far.
    GetShellServices().CheckAppUpdate(0);
    const int newest = GetShellServices().GetNewestVersion();
    const int current = vqApp::GetClientVersion();
    showCurrentVersion();
    std::string text;
    // Versions compare as plain integers, and equal counts as up to date: with current 120, a
    // newest of 120 gives the message and 121 gives the offer.
    if (current >= newest) {
        FormatMsgString(&text, "@msg_mysetup_newest_version", current);
        tell(text.c_str());
        return;
    }
    FormatMsgString(&text, "@msg_mysetup_is_updateversion", current, newest);
    GetDialogServices().ShowMessageBoxFor(text.c_str(),
                                          {{"@btntxt_cancel", kCancelButton}, {"@btntxt_ok", kUpdateButton}},
                                          this, msgbox_selector(vqMySetupSystemScene::onUpdateConfirmed));
}

void vqMySetupSystemScene::onUpdateConfirmed(int, int buttonId, void*, void*) {
    // Anything but the cancel button starts the download, which makes its own checks of the
    // address and of a file already there.
    if (buttonId != kCancelButton)
        m_pDownload->DownloadUpdatePackage();
}

void vqMySetupSystemScene::onClearAllDataClicked() {
    GetDialogServices().ShowMessageBoxFor(
        "@msg_mysetup_is_clearalldata", {{"@btntxt_ok", kUpdateButton}, {"@btntxt_cancel", kCancelButton}},
        this, msgbox_selector(vqMySetupSystemScene::onClearAllDataConfirmed));
}

// The login page that follows wipes the client's data folder on seeing the mark.
void vqMySetupSystemScene::onClearAllDataConfirmed(int, int buttonId, void*, void*) {
    // The test is the reverse of onUpdateConfirmed: wiping needs the OK button itself, so any
    // other id changes nothing.
    if (buttonId != kUpdateButton)
        return;
    // The mark has to be in place before the login page opens, because that page looks for it.
    SetGlobalParam("clear_data_type", GlobalParamInt(1));
    vqApp::Logout(false, false, false);
    vqApp::ShowLoginScene(true, false, nullptr, nullptr, nullptr, false, nullptr);
}
