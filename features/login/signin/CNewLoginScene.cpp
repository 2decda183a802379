/*
 * Signs a user in by password, SMS code or QR code, then loads the session's data and shows the
 * main scene. Taps, automatic logins, the confirmed QR code, the captcha and a changed password
 * all go through OnLoginClicked; only the parent program's entry login sends its own request, in
 * AutoLoginStep. Both are answered in OnLoginCallback, which asks for a captcha or a new password,
 * stops, or goes on to StartLoading. m_bBusy spans a sign-in from sending to its end, and
 * g_current names the screen being shown. Other screens pass requests in through global
 * parameters, which are removed when taken.
 */
#include "features/login/signin/CNewLoginScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppDispatch.h"
#include "app/public/vqAppReturnBufs.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqLoginRoad.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqEdition.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/ImageView.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "features/login/signin/CFindPasswordScene.h"
#include "ui/widgets/vqCodeCountdown.h"
#include "app/public/vqCodeRequests.h"
#include "features/login/wipe/vqDataWipe.h"
#include "features/login/signin/vqLoginTiShiScene.h"
#include "features/login/signin/vqQrLoginPanel.h"
#include "features/login/vqAgreementPages.h"
#include "features/login/vqRegistrationServices.h"
#include "features/login/signin/vqVerifyCodeScene.h"
#include "features/login/signin/vqWeakPasswordLayer.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqLoginInfo.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqSceneServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/scene/CCommonScene.h"
#include "ui/widgets/popups/vqMySetupServices.h"
#include "ui/widgets/vqTextEntry.h"

#include <cstdint>
#include <cstring>

using namespace cocos2d;

namespace {

constexpr const char* kSceneParam = "_LoginScene_";
// The value does not fit a signed int, hence the unsigned literal and the cast.
constexpr int kStatusBarColor = static_cast<int>(0xFFE0F5F2u);
constexpr int kLogoTapsForPanels = 5;
constexpr float kLogoTapWindow = 4;
// The recovery question numbers its cancel button one higher, so the two answers differ.
constexpr int kButtonContinue = vqAnswers::kOk;
constexpr const char* kSmsLoginOp = "smslogin";
constexpr int kCheckPhoneNo = 1;
// "clear_data_type" 1: the settings asked to wipe all data before this screen; 2: to choose what to clear.
constexpr int kWipeAllData = 1;
constexpr int kChooseDataToClear = 2;
constexpr int kClearDataSceneMode = 1;
// The agreement links ("help", "help_0") by the kind of their login check.
struct AgreementPage {
    // Travels with the login check as its user data and finds the page again in the reply, so it
    // must be unique in the table: OpenAgreementPage opens every entry of that kind.
    int kind;
    const char* link;
    const char* document;
    const char* path;
    const char* title;
};
constexpr AgreementPage kAgreementPages[] = {
    {3, "help", "userservice", "userservice_x.html", "用户服务协议"},
    {4, "help_0", "userprivacy", "userprivacy_x.html", "用户隐私保护政策"}};
constexpr int kShellAppId = 11;
constexpr int kSavedAccountSlots = 5;
// The parent program signs a remembered account in this long after the page is entered.
constexpr float kEntryLoginDelay = 0.1f;
constexpr const char* kLoginCheckKey = "login_check";
// The tabs of each mode: with the QR tab, and without it.
constexpr const char* kTabsWithQr[] = {"zhangh02", "duanx02", "shaom"};
// The null keeps the three places in step with kModePanels, as both are indexed by mode. SetUpTabs
// skips it, so that mode's tab pointer stays null and SelectMode refuses the mode.
constexpr const char* kTabsWithoutQr[] = {"zhangh01", "duanx01", nullptr};
constexpr const char* kModePanels[] = {"mos01", "mos02", "mos03"};
// Device kinds without a camera-less QR login on this screen.
constexpr int kDeviceKindsWithoutQr[] = {4, 6};
// libcurl results of a host that was not resolved, not reached, not answering in time or not shaking hands.
constexpr int kUnreachableResults[] = {6, 7, 28, 35};
constexpr const char* kServiceNotice[] = {"本应用不对学前儿童直接提供服务、",
                                          "不向中小学生提供校外学科类培训服务，",
                                          "不为违规学科培训提供便利及服务。", "（外语类培训、含学前内容）"};

// Not retained. Set when init succeeds and on each entry, cleared on exit, by Retire and by the
// destructor, so it is null while another screen covers the login.
CNewLoginScene* g_current = nullptr;

void ShowWaiting(const char* text) {
    GetDialogServices().ShowWaitingBoxOnRunningScene(text, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void HideWaiting() {
    GetDialogServices().HideWaitingBox();
}

// A message without title or buttons; the key is looked up without its "@".
void ShowNotice(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, 0, nullptr, nullptr);
}

void ShowOkBox(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxOk, nullptr, nullptr);
}

bool IsUnreachable(int result) {
    for (int code : kUnreachableResults)
        if (code == result)
            return true;
    return false;
}

// Login takes null for a credential that is not given. The pointer belongs to the string, which
// therefore has to be a variable that outlives the call, not a temporary.
const char* OrNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

// A name the user signed in with before: the parent program takes its agreement as given.
bool IsSavedAccount(const std::string& name) {
    // The test for an empty name keeps an unused slot, whose name is empty too, from matching an
    // empty field.
    for (int slot = 0; slot < kSavedAccountSlots; ++slot)
        if (!name.empty() && vqApp::GetSavedUserName(slot) == name)
            return true;
    return false;
}

}  // namespace

CCScene* CNewLoginScene::scene(vqJson* autoLoginInfo, bool startInQrMode, bool autoLogin) {
    CNewLoginScene* screen = create();
    if (!screen)
        return nullptr;
    // The flags are set before the screen enters, because onEnter acts on them. Outside the parent
    // program the request for an automatic login is ignored.
    screen->m_bStartInQrMode = startInQrMode;
    screen->m_bAutoLoginOnEntry = autoLogin && vqEdition::IsParent();
    if (autoLoginInfo)
        screen->SetAutoLoginInfo(autoLoginInfo);
    CCScene* scene = CCScene::create();
    // The scene owns the screen as its child; the user data is a plain pointer to it for those who
    // get only the scene.
    scene->addChild(screen);
    scene->setUserData(screen);
    return scene;
}

CNewLoginScene* CNewLoginScene::create() {
    auto* screen = new CNewLoginScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CNewLoginScene* CNewLoginScene::Current() {
    return g_current;
}

// False as well when no login screen is shown, so a caller cannot tell a busy screen from a
// missing one.
bool CNewLoginScene::IsLoginIdle() {
    return g_current && !g_current->m_bBusy;
}

// True means that the information was handed to the shown screen, not that a login began:
// SetAutoLoginInfo drops information without a "username".
bool CNewLoginScene::ApplyAutoLoginInfo(vqJson* info) {
    if (!IsLoginIdle() || !info)
        return false;
    g_current->SetAutoLoginInfo(info);
    return true;
}

CNewLoginScene::CNewLoginScene() = default;

// Both registrations are compared with this before they are cleared. A second login screen is
// refused by init and destroyed while the first is still shown, and clearing without the test
// would unregister the first one.
CNewLoginScene::~CNewLoginScene() {
    if (g_current == this)
        g_current = nullptr;
    if (GetGlobalParam(kSceneParam) == this)
        RemoveGlobalParam(kSceneParam);
    DropLoginClient();
    for (vqTextEntry* entry : {m_pAccount, m_pPassword, m_pPhone, m_pSmsCode}) {
        if (entry)
            entry->release();
    }
}

// Refuses a second screen while one is current. Everything that can fail comes before the screen
// registers itself, so a failed init leaves neither the global parameter nor g_current pointing at
// an object about to be deleted.
bool CNewLoginScene::init() {
    if (g_current) {
        CCLog("login: a login screen exists already");
        return false;
    }
    RestoreNormalWindow();
    if (!CEasyScene::init() || !LoadLayout(kLayout) || !FindWidgets() || !MakeEntries()) {
        CCLog("login: cannot load %s", kLayout);
        return false;
    }
    // Must be settled before the tabs, the panels and the QR panel are set up, since each of them
    // depends on m_bQrAvailable.
    const int deviceKind = vqApp::GetDeviceKind();
    for (int kind : kDeviceKindsWithoutQr)
        if (kind == deviceKind)
            m_bQrAvailable = false;
    SetUpTabs();
    SetUpPanels();
    if (!MakeQrPanel())
        return false;
    SetGlobalParam(kSceneParam, this);
    // After "kickout" the fields get the session's name and password back, but nothing is sent:
    // the user has to tap. FillPassword marks the password as filled in, so it cannot be
    // uncovered.
    if (GetGlobalParam("kickout")) {
        RemoveGlobalParam("kickout");
        m_pAccount->SetText(vqApp::GetLoginName());
        FillPassword(vqApp::GetPasswordText());
    }
    g_current = this;
    return true;
}

// A window a screen before spread over the whole work area goes back to its normal size for signing in.
void CNewLoginScene::RestoreNormalWindow() {
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    const CCSize workArea = GetPlatformInterface().GetWorkAreaSize();
    CCSize normal;
    int mode = 0;
    // Resizes only a window that covers exactly the work area, and only when the first window's
    // size is known and differs from it. GetFirstWindow has to stand before the last comparison,
    // as it fills normal and mode.
    if (!view || workArea.width <= 0 || !view->getFrameSize().equals(workArea) ||
        !CCommonScene::GetFirstWindow(&normal, &mode) || normal.equals(workArea))
        return;
    CCommonScene::ResizeMainWindow(normal, mode, false);
}

// Later code uses these widgets mostly without a test, so this is where a layout is accepted or
// refused. A widget newly relied on elsewhere belongs in this condition too.
bool CNewLoginScene::FindWidgets() {
    m_pGetCode = dynamic_cast<ui::Button*>(GetWidgetIn("mos02", "dengl02", "yanz01"));
    m_pRemember = dynamic_cast<ui::CheckBox*>(GetWidgetIn("mos01", "Panel_password", "CheckBox_35"));
    m_pShowPassword = dynamic_cast<ui::CheckBox*>(GetWidget("mos01", "CheckBox_17"));
    m_pAgreement = dynamic_cast<ui::CheckBox*>(GetWidget(nullptr, "CheckBox_11"));
    m_pLogPanel = GetWidget(nullptr, "Panel_42");
    m_pChatPanel = GetWidget(nullptr, "Panel_41");
    for (int mode = 0; mode < 3; ++mode)
        m_pModePanels[mode] = GetWidget(nullptr, kModePanels[mode]);
    ui::Widget* hidden = GetWidgetIn("mos02", "dengl02", "yanz02");
    const bool found = m_pGetCode && m_pRemember && m_pShowPassword && m_pAgreement && m_pLogPanel &&
                       m_pChatPanel && m_pModePanels[0] && m_pModePanels[1] && m_pModePanels[2] && hidden &&
                       GetWidget(nullptr, "head") && GetWidget("mos01", "landing") &&
                       GetWidget("mos02", "landing_2") && GetWidget("mos01", "Panel_password") &&
                       GetWidget("mos01", "quick-Register-2") && GetWidget("Panel_42", "CheckBox_35") &&
                       GetWidget("Panel_42", "Label_55") && GetWidget("Panel_41", "CheckBox_35") &&
                       GetWidget(nullptr, "daoh01") && GetWidget(nullptr, "daoh02") &&
                       GetWidget(nullptr, "quick-Register") && GetWidget(nullptr, "saoma") &&
                       GetWidget(nullptr, "help") && GetWidget(nullptr, "help_0");
    if (found)
        hidden->setVisible(false);
    return found;
}

// Returns a retained entry, or null when the widget is missing or is no text field. MakeEntries
// may fail after some entries exist; the destructor releases those that were made.
vqTextEntry* CNewLoginScene::KeepEntry(const char* panel, const char* subPanel, const char* name) {
    auto* field = dynamic_cast<ui::TextField*>(GetWidgetIn(panel, subPanel, name));
    vqTextEntry* entry = field ? vqTextEntry::create(field) : nullptr;
    if (!entry)
        return nullptr;
    entry->retain();
    entry->SetEventHandler([this](vqTextEntry* source, int event) { OnEntryEvent(source, event); });
    return entry;
}

bool CNewLoginScene::MakeEntries() {
    m_pAccount = KeepEntry("mos01", "dengl01", "User-Name");
    m_pPassword = KeepEntry("mos01", "dengl01", "Password");
    m_pPhone = KeepEntry("mos02", "dengl02", "User-Name");
    m_pSmsCode = KeepEntry("mos02", "dengl02", "Password");
    m_pPasswordField = dynamic_cast<ui::TextField*>(GetWidgetIn("mos01", "dengl01", "Password"));
    if (!m_pAccount || !m_pPassword || !m_pPhone || !m_pSmsCode || !m_pPasswordField)
        return false;
    // Two separate rings, one for each panel with fields, so moving on from a field never lands in
    // a hidden panel.
    m_pAccount->SetNext(m_pPassword);
    m_pPassword->SetNext(m_pAccount);
    m_pPhone->SetNext(m_pSmsCode);
    m_pSmsCode->SetNext(m_pPhone);
    m_pPasswordField->setPasswordEnabled(true);
    return true;
}

void CNewLoginScene::SetUpTabs() {
    GetWidget(nullptr, "daoh01")->setVisible(m_bQrAvailable);
    GetWidget(nullptr, "daoh02")->setVisible(!m_bQrAvailable);
    const char* bar = m_bQrAvailable ? "daoh01" : "daoh02";
    const char* const* tabs = m_bQrAvailable ? kTabsWithQr : kTabsWithoutQr;
    for (int mode = 0; mode < 3; ++mode) {
        if (!tabs[mode])
            continue;
        m_pTabs[mode] = dynamic_cast<ui::CheckBox*>(GetWidgetIn(bar, tabs[mode], "zhangh"));
        m_pUnderlines[mode] = GetWidgetIn(bar, tabs[mode], "xian");
        if (!m_pTabs[mode])
            continue;
        // The tag carries the mode, and OnTabToggled reads it back to know which tab was tapped.
        m_pTabs[mode]->setTag(mode);
        m_pTabs[mode]->addEventListenerCheckBox(this,
                                                checkboxselectedeventselector(CNewLoginScene::OnTabToggled));
    }
    // Hidden once here, because ShowModePanels leaves this panel alone on a device without the QR
    // login.
    if (m_pModePanels[kModeQr] && !m_bQrAvailable)
        m_pModePanels[kModeQr]->setVisible(false);
}

// The QR code is confirmed on the phone: the login sends it.
bool CNewLoginScene::MakeQrPanel() {
    // Having no QR login is not a failure. m_pQrPanel then stays null, which is why the login, its
    // reply and Retire test it.
    if (!m_bQrAvailable)
        return true;
    m_pQrPanel = vqQrLoginPanel::create(m_pModePanels[kModeQr], [this] { OnLoginClicked(); });
    if (!m_pQrPanel)
        return false;
    addChild(m_pQrPanel);
    return true;
}

void CNewLoginScene::SetUpPanels() {
    SetTouchHandler(nullptr, "head", toucheventselector(CNewLoginScene::OnLogoTouched));
    SetTouchHandler(nullptr, "Panel_42", toucheventselector(CNewLoginScene::OnLogPanelTouched));
    SetTouchHandler(nullptr, "Panel_41", toucheventselector(CNewLoginScene::OnChatPanelTouched));
    auto* logBox = dynamic_cast<ui::CheckBox*>(GetWidget("Panel_42", "CheckBox_35"));
    auto* chatBox = dynamic_cast<ui::CheckBox*>(GetWidget("Panel_41", "CheckBox_35"));
    // The boxes take no touches of their own: the panel around each one toggles it, so a tap has
    // one effect wherever it lands on the panel.
    for (ui::CheckBox* box : {logBox, chatBox, m_pRemember})
        if (box)
            box->setTouchEnabled(false);
    // The boxes show the stored settings even while their panels are hidden. ReadInputs writes the
    // boxes back at each manual login, so without this a login with hidden panels would change the
    // settings.
    const bool logging = vqApp::IsFileLogOn();
    const bool chatOff = vqApp::IsChatOff();
    if (logBox)
        logBox->setSelectedState(logging);
    if (chatBox)
        chatBox->setSelectedState(chatOff);
    m_pLogPanel->setVisible(logging);
    m_pChatPanel->setVisible(chatOff);
    SetTouchHandler("mos01", "landing", toucheventselector(CNewLoginScene::OnLoginButtonTouched));
    SetTouchHandler("mos02", "landing_2", toucheventselector(CNewLoginScene::OnLoginButtonTouched));
    SetTouchHandler("mos01", "quick-Register-2", toucheventselector(CNewLoginScene::OnForgotPasswordClicked));
    SetTouchHandler(nullptr, "quick-Register", toucheventselector(CNewLoginScene::OnRegisterClicked));
    SetTouchHandler(nullptr, "saoma", toucheventselector(CNewLoginScene::OnScanClicked));
    for (const AgreementPage& page : kAgreementPages)
        SetTouchHandler(nullptr, page.link, toucheventselector(CNewLoginScene::OnAgreementLinkTouched));
    m_pGetCode->addTouchEventListener(this, toucheventselector(CNewLoginScene::OnGetSmsCodeClicked));
    SetTouchHandler("mos01", "Panel_password", toucheventselector(CNewLoginScene::OnRememberPanelTouched));
    ShowGetCodeTitle();
    m_pAgreement->setSelectedState(false);
    m_pAgreement->addEventListenerCheckBox(this,
                                           checkboxselectedeventselector(CNewLoginScene::OnAgreementToggled));
    m_pShowPassword->setSelectedState(false);
    m_pShowPassword->addEventListenerCheckBox(
        this, checkboxselectedeventselector(CNewLoginScene::OnShowPasswordToggled));
}

ui::CheckBox* CNewLoginScene::GetTabBox(int mode) const {
    return mode >= 0 && mode < 3 ? m_pTabs[mode] : nullptr;
}

void CNewLoginScene::onEnter() {
    const bool first = IsFirstEnter();
    // The user has agreed on the consent screen and comes back here, so registration follows. The
    // flag is cleared before the push; otherwise each return from the registration would open it
    // again.
    if (!first && m_nConsentFlag == 1) {
        m_nConsentFlag = 0;
        PushIdentityScreen();
    }
    CEasyScene::onEnter();
    // A retired screen may still be entered but must not become the current one again.
    if (!m_bRetired)
        g_current = this;
    if (first) {
        CCLogDetail("CNewLoginScene::onEnter");
        ShowModePanels();
        if (auto* head = dynamic_cast<ui::ImageView*>(GetWidget(nullptr, "head")))
            head->loadTexture("ui/JoinClass/student.png");
        // The storage check writes a probe file into the data folder: it goes before a wipe of that folder
        // starts, never while the worker empties it.
        if (!vqApp::CheckStorageWritable())
            GetDialogServices().ShowMsgBox("@error_writefileerror", nullptr, kMsgBoxOk | kMsgBoxFailIcon,
                                           nullptr, nullptr);
        // When the choice screen was pushed, the rest waits for the return. That entry is no
        // longer the first, so it skips this block and goes on to the saved account and the
        // notice.
        if (StartRequestedWipe())
            return;
        vqApp::PromptPendingRotation();
        if (m_bQrAvailable && m_bStartInQrMode)
            SelectMode(kModeQr);
    }
    // Ticked on each entry as the default; restoring an account below may untick it according to
    // that account's own setting.
    m_pRemember->setSelectedState(true);
    // No log file stays open under a user who is about to change.
    vqApp::ArchiveLogs();
    // The order decides who wins: a login handed over in "Login_Info" is applied last and
    // overwrites the saved account in the fields.
    ApplySavedAccount();
    if (!m_bNoticeAdded)
        AddServiceNotice();
    ApplyLoginInfo();
}

// A login in flight holds this screen and the screen holds its client: leaving drops the request, so that
// neither keeps the other alive. The user signs in again when the screen shows again.
void CNewLoginScene::onExit() {
    for (vqTextEntry* entry : {m_pAccount, m_pPassword, m_pPhone, m_pSmsCode})
        entry->Blur();
    // Only a request still unanswered is dropped. When the captcha screen is pushed,
    // OnLoginCallback has already cleared m_bLoginInFlight, so the client handed to that screen
    // and the busy state both survive this exit.
    if (m_bLoginInFlight) {
        DropLoginClient();
        m_bLoginInFlight = false;
        m_bBusy = false;
        HideWaiting();
    } else if (m_bEntryLoginPending) {
        m_bEntryLoginPending = false;
        // The entry's sign-in had not started: it is given up, not kept for the return.
        unschedule(schedule_selector(CNewLoginScene::AutoLoginStep));
        m_bBusy = false;
    }
    if (g_current == this)
        g_current = nullptr;
    CEasyScene::onExit();
}

// True when the user is sent on to choose what to clear: the screen comes back to the first saved account.
bool CNewLoginScene::StartRequestedWipe() {
    // The parameter holds a small number in place of a pointer; a missing one reads as 0, which
    // asks for nothing. It is removed before acting, so a later entry does not repeat the wipe.
    // Wiping everything returns false and the entry goes on.
    const auto kind = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("clear_data_type")));
    RemoveGlobalParam("clear_data_type");
    if (kind == kWipeAllData)
        vqDataWipe::Start(nullptr, nullptr);
    if (kind != kChooseDataToClear)
        return false;
    CCScene* choice = GetMySetupServices().CreateClearDataScene(kClearDataSceneMode);
    if (!choice) {
        CCLog("login: no clear-data screen");
        return false;
    }
    CCDirector::sharedDirector()->pushScene(choice);
    // Read by ApplySavedAccount when the choice screen is left: 1 stands for slot 0.
    SetGlobalParam("exchange_user", GlobalParamInt(1));
    return true;
}

// A login handed over by another screen fills the fields; the user signs in with a tap.
void CNewLoginScene::ApplyLoginInfo() {
    auto* info = static_cast<vqLoginInfo*>(GetGlobalParam("Login_Info"));
    // While an automatic login is under way the handed-over one is neither used nor removed, and
    // stays for a later entry.
    if (m_bAutoLogin || !info)
        return;
    RemoveGlobalParam("Login_Info");
    // The name goes into the member first, because RestoreRememberPassword looks the slot up by
    // it. The object comes with the parameter, and this screen deletes it after its strings were
    // used.
    m_strLoginName = info->userName;
    m_pAccount->SetText(info->userName);
    FillPassword(info->password);
    RestoreRememberPassword();
    delete info;
}

// "exchange_user" n restores saved account n-1; entering without it forgets the last account's password.
void CNewLoginScene::ApplySavedAccount() {
    // Read before the parameter is removed. A value of 3 means slot 2; with none given the parent
    // program falls back to slot 0, while the others restore nothing.
    const auto exchange = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("exchange_user")));
    const bool given = GetGlobalParam("exchange_user") != nullptr;
    RemoveGlobalParam("exchange_user");
    // The parent program shows the last account, or the one asked for, with its remembered password.
    if (vqEdition::IsParent()) {
        if (!m_bAutoLogin)
            ApplyParentSavedAccount(exchange > 0 ? exchange - 1 : 0);
        return;
    }
    // Runs on every entry without the parameter, a return from a pushed screen included. The
    // parent program has returned above and keeps its password.
    if (!given)
        vqApp::ForgetSlotPassword(0);
    if (m_bAutoLogin || exchange <= 0)
        return;
    const std::string name = vqApp::GetSavedUserName(exchange - 1);
    const std::string password = vqApp::GetSavedPassword(exchange - 1);
    if (name.empty())
        return;
    m_strLoginName = name;
    m_pAccount->SetText(name);
    if (password.empty())
        return;
    // The box follows the account's own setting, and the password is filled in only if that leaves
    // it ticked. The name stays in the field either way.
    RestoreRememberPassword();
    if (m_pRemember->getSelectedState())
        FillPassword(password);
}

// Fills in a saved account and may sign it in. An empty slot changes nothing; a slot without a
// password, or whose owner did not want it kept, gives the name and the ticked agreement only.
void CNewLoginScene::ApplyParentSavedAccount(int slot) {
    const std::string name = vqApp::GetSavedUserName(slot);
    const std::string password = vqApp::GetSavedPassword(slot);
    if (name.empty())
        return;
    m_strLoginName = name;
    m_pAccount->SetText(name);
    m_pAgreement->setSelectedState(true);
    if (password.empty() || !vqApp::GetSavePwd(slot))
        return;
    m_pRemember->setSelectedState(true);
    FillPassword(password);
    // Once per page: coming back from a screen pushed over it, or after a refusal, signs nobody in.
    if (!m_bAutoLoginOnEntry || m_bEntryLoginScheduled || m_bLoginInFlight)
        return;
    // The two flags differ in life: this one stays set so that the page signs in by itself once,
    // the next one lasts until the step runs and lets onExit give up a login that has not started.
    m_bEntryLoginScheduled = true;
    m_bEntryLoginPending = true;
    m_nEntryLoginSlot = slot;
    // Busy from here to the reply, so that a launch URI's login is not handed to this page meanwhile.
    m_bBusy = true;
    // The step reads name and password from the slot again and not from the fields, so what is
    // typed during the delay does not enter this login.
    scheduleOnce(schedule_selector(CNewLoginScene::AutoLoginStep), kEntryLoginDelay);
}

// The sign-in of a remembered account. Unlike OnLoginClicked it reads no fields, passes the slot's
// external id, and sends neither a token nor a captcha. Each way out without a sent request must
// clear m_bBusy, which was set when the step was scheduled.
void CNewLoginScene::AutoLoginStep(float) {
    m_bEntryLoginPending = false;
    if (m_bRetired) {
        m_bBusy = false;
        return;
    }
    ShowWaiting(GetMsgString("@logining", ""));
    if (!ReplaceLoginClient()) {
        m_bBusy = false;
        HideWaiting();
        return;
    }
    vqApp::EndLoginSession();
    m_nMode = kModeAccount;
    // The credentials go into the members and not into locals, because a captcha answer repeats
    // the login through OnLoginClicked from them, and the reply needs the name. The codes are
    // cleared so that such a repeat carries only the password.
    m_strLoginName = vqApp::GetSavedUserName(m_nEntryLoginSlot);
    m_strPassword = vqApp::GetSavedPassword(m_nEntryLoginSlot);
    m_strAuthCode.clear();
    m_strSmsCode.clear();
    m_bPasswordLogin = true;
    const std::string externalId = vqApp::GetSavedExternalId(m_nEntryLoginSlot);
    const bool sent =
        m_pLoginClient->Login(m_strLoginName.c_str(), nullptr, nullptr, nullptr, OrNull(m_strPassword),
                              OrNull(externalId), nullptr, vqApp::GetAppId(), vqApp::GetClientVersion(), this,
                              httpresponse_selector(CNewLoginScene::OnLoginCallback), 0,
                              vqApp::IsChatOff() ? 1 : 0, nullptr, nullptr);
    m_bLoginInFlight = sent;
    if (!sent) {
        m_bBusy = false;
        HideWaiting();
    }
}

// Looks up m_strLoginName, which must be set before. A name without a slot gets the box ticked.
void CNewLoginScene::RestoreRememberPassword() {
    const int slot = vqApp::FindSavedSlot(m_strLoginName);
    m_pRemember->setSelectedState(slot < 0 || vqApp::GetSavePwd(slot));
}

// The field is masked before the text goes in, so a filled password does not appear in clear. The
// flag is set last, because a text change reported for the password entry clears it.
void CNewLoginScene::FillPassword(const std::string& password) {
    m_pPasswordField->setPasswordEnabled(true);
    m_pShowPassword->setSelectedState(false);
    m_pPassword->SetText(password);
    m_bPasswordFilled = !password.empty();
}

// Brings tabs, underlines and panels in line with m_nMode; a mode without a tab or an underline is
// passed over.
void CNewLoginScene::ShowModePanels() {
    for (int mode = 0; mode < 3; ++mode) {
        const bool shown = mode == m_nMode;
        if (m_pTabs[mode])
            m_pTabs[mode]->setSelectedState(shown);
        if (m_pUnderlines[mode])
            m_pUnderlines[mode]->setVisible(shown);
        if (mode != kModeQr || m_bQrAvailable)
            m_pModePanels[mode]->setVisible(shown);
    }
}

void CNewLoginScene::SelectMode(int mode) {
    // A tapped check box has already flipped itself, so tapping the current tab would untick it;
    // redrawing puts it right. The null test also stops the QR mode on devices without it, so
    // m_pQrPanel exists further down.
    if (mode < 0 || mode > 2 || !m_pTabs[mode] || mode == m_nMode) {
        ShowModePanels();
        return;
    }
    // The account and the phone number are carried from one tab to the other.
    const std::string carried = m_nMode == kModeAccount ? m_pAccount->GetText()
                                : m_nMode == kModeSms   ? m_pPhone->GetText()
                                                        : std::string();
    // The text is carried between these two modes only. Coming from the QR mode, both fields keep
    // what they held.
    if (mode == kModeAccount && m_nMode == kModeSms)
        m_pAccount->SetText(carried);
    if (mode == kModeSms && m_nMode == kModeAccount)
        m_pPhone->SetText(carried);
    m_nMode = mode;
    ShowModePanels();
    // A code already there is kept, so switching back and forth does not ask for a new one each
    // time.
    if (mode == kModeQr && !m_pQrPanel->HasCode())
        m_pQrPanel->RequestCode();
}

void CNewLoginScene::OnTabToggled(CCObject* sender, ui::CheckBoxEventType) {
    auto* box = static_cast<ui::CheckBox*>(sender);
    SelectMode(box->getTag());
}

void CNewLoginScene::OnEntryEvent(vqTextEntry* entry, int event) {
    if (event == vqTextEntry::kTextChanged) {
        const std::string text = entry->GetText();
        // The text is written back only when something was cut off, so a clean text does not set
        // off another change.
        const std::string kept = CutAtUnprintable(text);
        if (kept != text)
            entry->SetText(kept);
        if (entry == m_pPassword)
            m_bPasswordFilled = false;
        // Decided anew at each change of the name: completing a saved name ticks the agreement,
        // and changing one more character takes the tick away.
        if (entry == m_pAccount && vqEdition::IsParent())
            m_pAgreement->setSelectedState(IsSavedAccount(kept));
        return;
    }
    // Return in the phone field does not sign in, as the code still has to follow; in the other
    // fields it works like the login button.
    if (event == vqTextEntry::kReturnKey && entry != m_pPhone)
        OnLoginClicked();
}

void CNewLoginScene::OnShowPasswordToggled(CCObject*, ui::CheckBoxEventType type) {
    const bool clear = type == ui::CHECKBOX_STATE_EVENT_SELECTED;
    // A password the screen filled in is never shown: showing empties the edit instead.
    if (clear && m_bPasswordFilled) {
        // Emptying ends the filled-in state, so what the user types next can be shown.
        m_pPassword->SetText("");
        m_bPasswordFilled = false;
    }
    m_pPasswordField->setPasswordEnabled(!clear);
    m_pPassword->SetText(m_pPassword->GetText());
}

void CNewLoginScene::OnAgreementToggled(CCObject*, ui::CheckBoxEventType type) {
    vqJson* settings = vqApp::GetShareSettings();
    if (type != ui::CHECKBOX_STATE_EVENT_SELECTED || !settings)
        return;
    // Only ticking writes the setting; taking the tick away leaves it as it is.
    settings->setInt("Home_Show_LoginTiShi", 0);
    vqApp::SaveShareSettings();
}

void CNewLoginScene::OnRememberPanelTouched(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        m_pRemember->setSelectedState(!m_pRemember->getSelectedState());
}

void CNewLoginScene::OnLogPanelTouched(CCObject*, int type) {
    auto* box = dynamic_cast<ui::CheckBox*>(GetWidget("Panel_42", "CheckBox_35"));
    if (type == ui::TOUCH_EVENT_ENDED && box)
        box->setSelectedState(!box->getSelectedState());
}

void CNewLoginScene::OnChatPanelTouched(CCObject*, int type) {
    auto* box = dynamic_cast<ui::CheckBox*>(GetWidget("Panel_41", "CheckBox_35"));
    if (type == ui::TOUCH_EVENT_ENDED && box)
        box->setSelectedState(!box->getSelectedState());
}

void CNewLoginScene::OnLoginButtonTouched(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        OnLoginClicked();
}

// Takes over a login prepared elsewhere; without a name nothing changes. The authorisation code
// and the password are replaced even by empty values, while a token held from before stays when
// none is given.
void CNewLoginScene::SetAutoLoginInfo(vqJson* info) {
    CCLog("CNewLoginScene::SetAutoLoginInfo...1");
    if (!info)
        return;
    const std::string name = info->getString("username", "");
    if (name.empty())
        return;
    m_strLoginName = name;
    m_strAuthCode = info->getString("authcode", "");
    m_strPassword = info->getString("authpasswd", "");
    const std::string token = info->getString("usertoken", "");
    if (!token.empty())
        m_strUserToken = token;
    // Makes OnLoginClicked skip ReadInputs, so neither the fields nor the agreement box are
    // consulted for this login.
    m_bAutoLogin = true;
    ScheduleAutoLogin();
}

// Null arguments count as empty. On a screen that is not running only the fields are filled, and
// the user signs in with a tap.
void CNewLoginScene::LoginAs(const char* userName, const char* password) {
    m_pAccount->SetText(userName ? userName : "");
    FillPassword(password ? password : "");
    if (!isRunning())
        return;
    m_bAutoLogin = true;
    m_strLoginName = userName ? userName : "";
    m_strPassword = password ? password : "";
    m_strAuthCode.clear();
    ScheduleAutoLogin();
}

void CNewLoginScene::ScheduleAutoLogin() {
    // A delay of 0 means the next frame. cocos2d-x keeps timers of a node paused until it enters,
    // so a login given before the screen is shown starts only once it is.
    scheduleOnce(schedule_selector(CNewLoginScene::OnAutoLoginTimer), 0);
}

void CNewLoginScene::OnAutoLoginTimer(float) {
    OnLoginClicked();
    // Cleared after the call, which reads it, so the next tap goes by the fields again.
    m_bAutoLogin = false;
}

// The typed credentials of the mode; false, with the message shown, when one is missing.
bool CNewLoginScene::ReadInputs() {
    if (m_pAgreement && !m_pAgreement->getSelectedState()) {
        ShowOkBox("@msg_login_tip_tip");
        return false;
    }
    auto* logBox = dynamic_cast<ui::CheckBox*>(GetWidget("Panel_42", "CheckBox_35"));
    auto* chatBox = dynamic_cast<ui::CheckBox*>(GetWidget("Panel_41", "CheckBox_35"));
    // Both settings are stored before the fields are looked at, so they take effect even when the
    // login then stops for a missing name or password.
    vqApp::SetFileLogOn(logBox && logBox->getSelectedState());
    vqApp::SetChatOff(chatBox && chatBox->getSelectedState());
    // Each mode leaves only its own credentials in the members: a code typed under the SMS tab
    // would otherwise go along with a password login, and the SMS branch clears the password for
    // the same reason.
    m_strSmsCode.clear();
    if (m_nMode == kModeAccount) {
        m_strLoginName = m_pAccount->GetText();
        m_strPassword = m_pPassword->GetText();
        if (m_strLoginName.empty() || m_strPassword.empty()) {
            ShowNotice(m_strLoginName.empty() ? "@inputusername" : "@inputpassword");
            return false;
        }
    } else if (m_nMode == kModeSms) {
        m_strLoginName = m_pPhone->GetText();
        m_strSmsCode = m_pSmsCode->GetText();
        m_strPassword.clear();
        if (m_strLoginName.empty() || m_strSmsCode.empty()) {
            ShowNotice(m_strLoginName.empty() ? "@msg_mysetup_input_num" : "@msg_mysetup_input_verify");
            return false;
        }
    } else {
        // The phone that confirmed the code names the account.
        m_strLoginName.clear();
        m_strPassword.clear();
    }
    return true;
}

void CNewLoginScene::OnLoginClicked() {
    if (m_bRetired || (!m_bAutoLogin && !ReadInputs()))
        return;
    for (vqTextEntry* entry : {m_pAccount, m_pPassword, m_pPhone, m_pSmsCode})
        entry->Blur();
    ShowWaiting(GetMsgString("@logining", ""));
    // The new client comes before the old session is ended: if none can be made, the session stays
    // as it was. Replacing it also drops what the previous client still had under way.
    if (!ReplaceLoginClient()) {
        HideWaiting();
        return;
    }
    vqApp::EndLoginSession();
    m_bBusy = true;
    // The parent program sends the confirmed code even with an authorisation code held.
    const bool sendsQr = m_nMode == kModeQr && m_pQrPanel && (m_strAuthCode.empty() || vqEdition::IsParent());
    const std::string qrCode = sendsQr ? m_pQrPanel->GetCode() : std::string();
    // True only when the password is the sole credential. With a password and an SMS code, for
    // instance, it is false, and the reply then stores an empty password for the session.
    m_bPasswordLogin =
        m_strAuthCode.empty() && m_strSmsCode.empty() && qrCode.empty() && !m_strPassword.empty();
    const bool sent = m_pLoginClient->Login(
        m_strLoginName.c_str(), OrNull(m_strAuthCode), OrNull(m_strSmsCode), OrNull(qrCode),
        OrNull(m_strPassword), nullptr, OrNull(m_strUserToken), vqApp::GetAppId(), vqApp::GetClientVersion(),
        this, httpresponse_selector(CNewLoginScene::OnLoginCallback), 0, vqApp::IsChatOff() ? 1 : 0,
        OrNull(m_strCaptchaCode), OrNull(m_strCaptchaKey));
    // Used for one sending only; the captcha code and key are kept until a login succeeds.
    m_strAuthCode.clear();
    // Tells onExit that a request has to be dropped. If nothing was sent no reply will come, so
    // the busy state and the waiting box are undone here.
    m_bLoginInFlight = sent;
    if (!sent) {
        m_bBusy = false;
        HideWaiting();
    }
}

// Each attempt gets a client of its own, so a late reply to an earlier one cannot arrive. The
// retain is matched by the release in DropLoginClient; on false there is no client at all.
bool CNewLoginScene::ReplaceLoginClient() {
    DropLoginClient();
    m_pLoginClient = vqApp::CreateLoginHttpClient();
    if (m_pLoginClient)
        m_pLoginClient->retain();
    return m_pLoginClient != nullptr;
}

// The client is this screen's alone: releasing it drops every request it holds.
void CNewLoginScene::DropLoginClient() {
    if (!m_pLoginClient)
        return;
    vqApp::ReleaseHttpClient(m_pLoginClient);
    m_pLoginClient = nullptr;
}

void CNewLoginScene::OnLoginCallback(int status, vqHttpResponse* response, void*) {
    CCLogDetail("CNewLoginScene::OnLoginCallback...1");
    // Cleared before any screen is pushed: the exit caused by the captcha screen would otherwise
    // drop the client that screen works with.
    m_bLoginInFlight = false;
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    // The server asks for a captcha. The screen stays busy while it is open, so no other login is
    // handed over, and OnCaptchaEntered goes on from there. This case and the next return before
    // the reply reaches the application, so no session is installed.
    if (reply && reply->getInt("result", 0) == 10011) {
        HideWaiting();
        if (CCScene* captcha = vqVerifyCodeScene::scene(
                m_pLoginClient, this, verifycode_selector(CNewLoginScene::OnCaptchaEntered)))
            CCDirector::sharedDirector()->pushScene(captcha);
        else
            m_bBusy = false;
        return;
    }
    if (reply && reply->getInt("eazy_pwd", 0) == 1) {
        ShowPasswordChange(response);
        return;
    }
    if (response) {
        // Only a password login leaves its password as the signed-in account's own.
        vqApp::SetPasswordText(m_bPasswordLogin ? m_strPassword : std::string());
        // The different curl failures are turned into one result, so that the application handles
        // them alike; result 6, a host not resolved, arrives there as kHostTimeoutResult.
        if (IsUnreachable(response->result))
            response->setResult(kHostTimeoutResult, response->status, response->message.c_str());
    }
    if (!vqApp::OnLoginReply(status, response, false, m_strLoginName.c_str(), "")) {
        // A reply refused after its result check (no session cookie, an unusable user record) leaves the
        // box of this screen's login up otherwise, over a screen that takes no more taps.
        HideWaiting();
        m_bBusy = false;
        return;
    }
    // From here the user is signed in. The QR panel is stopped so that it does not start another
    // login during loading, and the used captcha is forgotten so that a later login does not send
    // it.
    if (m_pQrPanel)
        m_pQrPanel->Stop();
    RememberPasswordChoice();
    m_strCaptchaCode.clear();
    m_strCaptchaKey.clear();
    StartLoading();
}

// The slot the application has just filled is the signed-in account's: it keeps its password only when
// the box is ticked.
void CNewLoginScene::RememberPasswordChoice() {
    // Slot 0 must already belong to the new account, so this may run only after OnLoginReply has
    // succeeded; earlier it would change the previous user's slot.
    const bool remember = m_pRemember->getSelectedState();
    vqApp::SetSavePwd(0, remember);
    if (!remember)
        vqApp::ForgetSlotPassword(0);
}

// The server refuses the password as too easy: the user sets a new one on the change layer, authorised by
// the refused login's cookie, and signs in with it afterwards.
void CNewLoginScene::ShowPasswordChange(vqHttpResponse* response) {
    HideWaiting();
    // The refused login is over, so the screen is free again, and the refused password is taken
    // out of the field.
    m_bBusy = false;
    m_pPassword->SetText("");
    m_bPasswordFilled = false;
    // A second refusal replaces the layer of the first, so at most one is shown.
    if (CCNode* shown = getChildByTag(vqWeakPasswordLayer::kTag))
        shown->removeFromParentAndCleanup(true);
    vqWeakPasswordLayer::Refusal refusal;
    // The layer works with the client and the "sc1" cookie of the refused login; a reply without
    // that cookie passes an empty text.
    refusal.client = m_pLoginClient;
    refusal.loginName = m_strLoginName;
    refusal.typedPassword = m_strPassword;
    const char* cookie = response->cookies.get("sc1");
    refusal.sessionCookie = cookie ? cookie : "";
    vqWeakPasswordLayer::Show(this, refusal, this,
                              passwordchanged_selector(CNewLoginScene::OnPasswordChanged));
}

// Goes the normal way through the fields: unless an automatic login is set, ReadInputs takes the
// new password from the edit just filled and still asks for the agreement.
void CNewLoginScene::OnPasswordChanged(const std::string& newPassword) {
    FillPassword(newPassword);
    OnLoginClicked();
}

void CNewLoginScene::OnCaptchaEntered(int, vqJson* result) {
    // Without a result both values become empty and the login is still sent again, this time
    // without a captcha.
    m_strCaptchaCode = result ? result->getString("code", "") : "";
    m_strCaptchaKey = result ? result->getString("key", "") : "";
    const bool wasAuto = m_bAutoLogin;
    // The answer repeats the login that asked for it, as it was sent.
    m_bAutoLogin = true;
    OnLoginClicked();
    m_bAutoLogin = wasAuto;
}

void CNewLoginScene::StartLoading() {
    // Counts the steps to wait for: zones and friends make 2, and policies a third for roles other
    // than 1 and 2. Without a user record the third is left out.
    m_nPendingSteps = 2;
    m_nStepsDone = 0;
    m_nStepsFailed = 0;
    vqApiSvr* servers = vqApp::GetApiSvr();
    CVQHttpClient* api = servers ? servers->GetApiSocket() : nullptr;
    if (!api) {
        AbandonLoading();
        return;
    }
    ShowWaiting("");
    // Remembered so that AbandonLoading ends this session and not one that began later.
    m_nLoadingSession = vqApp::GetSessionCounter();
    vqSessionDataServices& data = GetSessionDataServices();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const bool staff = user && user->m_nUserRole != 1 && user->m_nUserRole != 2;
    // The count is complete before the first read starts; a read answering at once could otherwise
    // reach the total too early.
    if (staff)
        ++m_nPendingSteps;
    // Held until all reads have been started: a step reported in between can end the loading, and
    // the screen must survive until this method returns.
    retain();
    const SEL_vqCallBack step = (SEL_vqCallBack)(&CNewLoginScene::OnLoadingStep);
    // A read that does not start is reported as a failed step, so one place deals with both kinds
    // of failure.
    if (!data.ReadZoneListFor(this, step))
        OnLoadingStep(-1, 0);
    if (!data.ReadFriendListFor(this, step))
        OnLoadingStep(-1, 0);
    if (staff && !data.ReadPoliciesFor(this, step))
        OnLoadingStep(-1, 0);
    release();
}

void CNewLoginScene::OnLoadingStep(int result, int) {
    // After the first failure, or once the screen is retired, the remaining answers are ignored;
    // this keeps the error box from showing more than once.
    if (m_nStepsFailed > 0 || m_bRetired)
        return;
    if (result != 0) {
        ++m_nStepsFailed;
        AbandonLoading();
        return;
    }
    // With three steps pending the first two successes return here and the third goes on to the
    // main scene, in whatever order the reads finish.
    if (++m_nStepsDone < m_nPendingSteps)
        return;
    HideWaiting();
    m_bBusy = false;
    vqApp::OnLoginSucceeded();
    vqApp::ShowMainScene();
}

// A sign-in whose data could not be loaded does not stay installed: the screen is usable again.
void CNewLoginScene::AbandonLoading() {
    DropLoginClient();
    HideWaiting();
    m_bBusy = false;
    // Reads still under way are cancelled before the session ends, so they do not report to a
    // screen that has given up.
    vqApp::CancelRequestsOf(this);
    // Only the sign-in this screen loaded for ends: a later one is not this screen's.
    if (vqApp::GetSessionCounter() == m_nLoadingSession)
        vqApp::EndLoginSession();
    ShowOkBox("@error_loginfail");
}

// Takes the screen out of service for good. The retired flag makes a login, a loading step and the
// entry timer do nothing, and onEnter does not make the screen current again. The client, the
// timers and the QR panel are stopped here.
void CNewLoginScene::Retire() {
    m_bRetired = true;
    m_bBusy = false;
    m_bLoginInFlight = false;
    DropLoginClient();
    unscheduleAllSelectors();
    if (m_pQrPanel)
        m_pQrPanel->Stop();
    if (g_current == this)
        g_current = nullptr;
}

void CNewLoginScene::ShowGetCodeTitle() {
    m_pGetCode->setTitleText(GetRscString("@reg_send_login_code", "Send code"));
}

void CNewLoginScene::OnGetSmsCodeClicked(CCObject*, int type) {
    // The code request uses the login client and replaces it, which would drop a login under way;
    // hence the test for busy.
    if (type != ui::TOUCH_EVENT_ENDED || m_bBusy)
        return;
    const std::string phone = m_pPhone->GetText();
    if (phone.empty()) {
        ShowOkBox("@msg_mysetup_input_num");
        return;
    }
    if (!IsMobilePhoneNumber(phone.c_str(), nullptr)) {
        ShowOkBox("@msg_invalidphoneno");
        return;
    }
    if (!ReplaceLoginClient())
        return;
    if (vqCodeRequests::SendVeriCode(m_pLoginClient, vqApp::GetAppId(), phone, kCheckPhoneNo, kSmsLoginOp,
                                     this, httpresponse_selector(CNewLoginScene::OnSmsCodeReply)))
        ShowWaiting("");
}

void CNewLoginScene::OnSmsCodeReply(int status, vqHttpResponse* response, void*) {
    // The check takes the waiting box down and shows a refusal.
    if (CheckHttpResult(status, response, 0, nullptr, nullptr))
        vqCodeCountdown::Start(m_pGetCode, "@reg_send_login_code");
}

void CNewLoginScene::OnRegisterClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    if (m_nConsentFlag == 1) {
        PushIdentityScreen();
        return;
    }
    // Agreeing there sets the flag; the registration follows when this screen shows again.
    if (CCScene* consent = vqLoginTiShiScene::scene(false, &m_nConsentFlag))
        CCDirector::sharedDirector()->pushScene(consent);
}

void CNewLoginScene::PushIdentityScreen() {
    if (CCScene* identity = GetRegistrationServices().CreateSelectIdentityScene())
        CCDirector::sharedDirector()->pushScene(identity);
    else
        CCLog("login: no registration screen");
}

// The scanner answers under the camera request's id; its text is polled for like any pick.
void CNewLoginScene::OnScanClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    if (!WaitForPickResult(vqApp::RequestCameraPermission()))
        CCLog("login: no camera request to wait for");
}

void CNewLoginScene::OnAgreementLinkTouched(CCObject* sender, int type) {
    auto* link = dynamic_cast<ui::Widget*>(sender);
    if (type != ui::TOUCH_EVENT_ENDED || !link)
        return;
    for (const AgreementPage& page : kAgreementPages) {
        if (std::strcmp(link->getName(), page.link) != 0)
            continue;
        // Once the platform has answered, links open directly for the rest of this screen's life;
        // before that the first tap goes through the check, and its reply opens the page.
        if (m_bServerReached)
            OpenAgreementPage(page.kind);
        else
            RequestLoginCheck(page.kind);
    }
}

void CNewLoginScene::OpenAgreementPage(int kind) {
    for (const AgreementPage& page : kAgreementPages)
        if (page.kind == kind)
            vqAgreementPages::Open(page.document, page.path, page.title);
}

// The pages live on the platform's public site: they open once the platform has answered at all.
void CNewLoginScene::RequestLoginCheck(int kind) {
    vqApiSvr* servers = vqApp::GetApiSvr();
    CVQHttpClient* api = servers ? servers->GetApiSocket() : nullptr;
    if (!api) {
        ShowOkBox("@error_connectfail");
        return;
    }
    const std::string url = vqCodeRequests::KeyValueUrl(kShellAppId, kLoginCheckKey);
    // The kind is cast through intptr_t to travel in the user-data pointer, and OnLoginCheckReply
    // casts it back the same way.
    if (api->Request(url.c_str(), this, httpresponse_selector(CNewLoginScene::OnLoginCheckReply),
                     reinterpret_cast<void*>(static_cast<intptr_t>(kind))))
        ShowWaiting("");
}

void CNewLoginScene::OnLoginCheckReply(int, vqHttpResponse* response, void* userData) {
    HideWaiting();
    // Only a transfer failure counts: whatever the store answers, the platform was reached.
    if (!response || response->result != 0) {
        ShowOkBox("@error_connectfail");
        return;
    }
    m_bServerReached = true;
    OpenAgreementPage(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
}

void CNewLoginScene::OnForgotPasswordClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    GetDialogServices().ShowMessageBoxFor(
        "@msg_needresetpassword",
        {{"@btntxt_continue", kButtonContinue}, {"@btntxt_cancel", kButtonContinue + 1}}, this,
        msgbox_selector(CNewLoginScene::OnForgotPasswordAnswered));
}

void CNewLoginScene::OnForgotPasswordAnswered(int eventId, int buttonId, void*, void*) {
    if (eventId != vqEvents::kClicked || buttonId != kButtonContinue)
        return;
    // Mode 1 has the user type the number and confirm it before a code is sent.
    if (CCScene* recovery = CFindPasswordScene::scene(1))
        CCDirector::sharedDirector()->pushScene(recovery);
}

// Five taps within four seconds of the first show the two diagnostic panels; a slower fifth tap starts again.
void CNewLoginScene::OnLogoTouched(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    // The first tap of a run starts the clock, which adds up the frame times until the fifth tap
    // stops it.
    if (m_nLogoTaps == 0) {
        m_fLogoSeconds = 0;
        schedule(schedule_selector(CNewLoginScene::OnLogoClock));
    }
    if (++m_nLogoTaps < kLogoTapsForPanels)
        return;
    // A fifth tap at 3.5 seconds shows the panels, one at 4.5 seconds does not. Either way the
    // count returns to 0, so the late tap is used up and the next one is the first of a new run.
    if (m_fLogoSeconds <= kLogoTapWindow) {
        m_pLogPanel->setVisible(true);
        m_pChatPanel->setVisible(true);
    }
    m_nLogoTaps = 0;
    unschedule(schedule_selector(CNewLoginScene::OnLogoClock));
}

void CNewLoginScene::OnLogoClock(float dt) {
    m_fLogoSeconds += dt;
}

void CNewLoginScene::AddServiceNotice() {
    // Set before the label is looked up, so the notice is added at most once and a layout without
    // the label is not tried again on each entry.
    m_bNoticeAdded = true;
    auto* model = dynamic_cast<ui::Label*>(GetWidget("Panel_42", "Label_55"));
    if (!model)
        return;
    const float lineHeight = model->getContentSize().height;
    const float top = m_pLogPanel->getPositionY() +
                      m_pLogPanel->getContentSize().height * (1 - m_pLogPanel->getAnchorPoint().y);
    float y = top - 2 * lineHeight;
    for (const char* text : kServiceNotice) {
        ui::Label* line = ui::Label::create();
        line->setFontName(model->getFontName());
        line->setFontSize(model->getFontSize());
        line->setColor(model->getColor());
        line->setText(text);
        line->setAnchorPoint(CCPoint(0.5f, 0.5f));
        line->setPosition(CCPoint(layoutRoot->getContentSize().width / 2, y));
        layoutRoot->addChild(line);
        y -= 1.5f * lineHeight;
    }
}

void CNewLoginScene::OnBackClicked(CCObject*, int) {
    vqApp::QuitApp();
}

// Either pointer may be null when the caller wants only the other value.
bool CNewLoginScene::GetStatusBarColor(int* argb, bool* flag) {
    if (argb)
        *argb = kStatusBarColor;
    if (flag)
        *flag = true;
    return true;
}
