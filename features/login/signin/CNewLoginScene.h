#pragma once

#include "engine/core/ui/CheckBox.h"
#include "ui/scene/CEasyScene.h"

#include <string>

class CVQHttpClient;
class vqHttpResponse;
class vqJson;
class vqQrLoginPanel;
class vqTextEntry;

namespace cocos2d {
class CCScene;
namespace ui {
class Button;
class TextField;
}  // namespace ui
}  // namespace cocos2d

// The screen through which a user signs in: account and password, phone number and SMS code, or a QR code
// confirmed on the phone. It fills its fields from the saved accounts, signs in by itself with credentials
// the launch gives it, hands the reply to the application object and loads the zone list, the friend list
// and the policies before the home page shows. At most one is on the stage.
class CNewLoginScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/JoinClass/landing_page2.json";
    enum Mode { kModeAccount = 0, kModeSms = 1, kModeQr = 2 };

    // A scene holding a new screen (its user data); autoLoginInfo ({"username", "authcode", "authpasswd",
    // "usertoken"}, staying the caller's) signs in by itself. In the parent program autoLogin lets the
    // screen sign in the saved account with its remembered password on entry, once. Null when the screen
    // cannot be made.
    static cocos2d::CCScene* scene(vqJson* autoLoginInfo, bool startInQrMode, bool autoLogin = false);
    static CNewLoginScene* create();
    // The login screen on the stage (or made and not yet shown), or null.
    static CNewLoginScene* Current();
    // A login screen exists and sends no login.
    static bool IsLoginIdle();
    // Hands the idle login screen credentials to sign in with; false without one or without info.
    static bool ApplyAutoLoginInfo(vqJson* info);

    ~CNewLoginScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;
    bool GetStatusBarColor(int* argb, bool* flag) override;

    // Signs in with the credentials on the next frame, skipping the input checks.
    void SetAutoLoginInfo(vqJson* info);
    // Fills the account fields; a running screen also signs in with them on the next frame.
    void LoginAs(const char* userName, const char* password);
    // The login action of the buttons, the return key, automatic login, QR confirmation and captcha.
    void OnLoginClicked();

    bool IsBusy() const { return m_bBusy; }
    int GetMode() const { return m_nMode; }
    // The check box of a tab (its "zhangh"), by mode.
    cocos2d::ui::CheckBox* GetTabBox(int mode) const;
    // Selects a tab as a tap on it would.
    void SelectMode(int mode);
    // A new login screen takes over: this one sends and loads nothing more.
    void Retire();
    // The QR tab's panel; null on devices without it.
    vqQrLoginPanel* GetQrPanel() const { return m_pQrPanel; }

private:
    CNewLoginScene();
    void RestoreNormalWindow();
    bool FindWidgets();
    bool MakeEntries();
    void SetUpTabs();
    void SetUpPanels();
    vqTextEntry* KeepEntry(const char* panel, const char* subPanel, const char* name);
    void OnEntryEvent(vqTextEntry* entry, int event);
    void ShowModePanels();

    void ApplySavedAccount();
    void RestoreRememberPassword();
    void FillPassword(const std::string& password);
    void ScheduleAutoLogin();
    void OnAutoLoginTimer(float dt);
    void ApplyParentSavedAccount(int slot);
    void AutoLoginStep(float dt);
    bool ReadInputs();
    void OnLoginCallback(int status, vqHttpResponse* response, void* userData);
    void RememberPasswordChoice();
    void OnCaptchaEntered(int eventId, vqJson* result);
    bool ReplaceLoginClient();
    void DropLoginClient();

    void StartLoading();
    void OnLoadingStep(int result, int userData);
    void AbandonLoading();

    void ShowGetCodeTitle();
    void OnGetSmsCodeClicked(cocos2d::CCObject* sender, int type);
    void OnSmsCodeReply(int status, vqHttpResponse* response, void* userData);
    void ShowPasswordChange(vqHttpResponse* response);
    void OnPasswordChanged(const std::string& newPassword);
    bool StartRequestedWipe();
    void ApplyLoginInfo();
    bool MakeQrPanel();

    void OnTabToggled(cocos2d::CCObject* sender, cocos2d::ui::CheckBoxEventType type);
    void OnAgreementToggled(cocos2d::CCObject* sender, cocos2d::ui::CheckBoxEventType type);
    void OnShowPasswordToggled(cocos2d::CCObject* sender, cocos2d::ui::CheckBoxEventType type);
    void OnRememberPanelTouched(cocos2d::CCObject* sender, int type);
    void OnLogPanelTouched(cocos2d::CCObject* sender, int type);
    void OnChatPanelTouched(cocos2d::CCObject* sender, int type);
    void OnLoginButtonTouched(cocos2d::CCObject* sender, int type);
    void OnRegisterClicked(cocos2d::CCObject* sender, int type);
    void PushIdentityScreen();
    void OnScanClicked(cocos2d::CCObject* sender, int type);
    void OnAgreementLinkTouched(cocos2d::CCObject* sender, int type);
    void OpenAgreementPage(int kind);
    void RequestLoginCheck(int kind);
    void OnLoginCheckReply(int status, vqHttpResponse* response, void* userData);
    void OnForgotPasswordClicked(cocos2d::CCObject* sender, int type);
    void OnForgotPasswordAnswered(int eventId, int buttonId, void* box, void* sender);
    void OnLogoTouched(cocos2d::CCObject* sender, int type);
    void OnLogoClock(float dt);
    void AddServiceNotice();

    vqTextEntry* m_pAccount = nullptr;  // retained, as the three below
    vqTextEntry* m_pPassword = nullptr;
    vqTextEntry* m_pPhone = nullptr;
    vqTextEntry* m_pSmsCode = nullptr;
    cocos2d::ui::TextField* m_pPasswordField = nullptr;
    cocos2d::ui::Button* m_pGetCode = nullptr;
    cocos2d::ui::CheckBox* m_pRemember = nullptr;
    cocos2d::ui::CheckBox* m_pAgreement = nullptr;
    cocos2d::ui::CheckBox* m_pShowPassword = nullptr;
    cocos2d::ui::Widget* m_pLogPanel = nullptr;
    cocos2d::ui::Widget* m_pChatPanel = nullptr;
    cocos2d::ui::Widget* m_pModePanels[3] = {};
    cocos2d::ui::CheckBox* m_pTabs[3] = {};
    cocos2d::ui::Widget* m_pUnderlines[3] = {};
    vqQrLoginPanel* m_pQrPanel = nullptr;  // a child while the screen lives

    std::string m_strAuthCode;
    std::string m_strLoginName;
    std::string m_strPassword;
    std::string m_strSmsCode;
    std::string m_strUserToken;
    std::string m_strCaptchaCode;
    std::string m_strCaptchaKey;
    CVQHttpClient* m_pLoginClient = nullptr;  // owned, one per attempt
    int m_nMode = kModeAccount;
    bool m_bBusy = false;
    bool m_bPasswordLogin = false;
    bool m_bLoginInFlight = false;
    bool m_bAutoLogin = false;
    // The parent program's sign-in of the remembered account on entry: allowed, and already scheduled.
    bool m_bAutoLoginOnEntry = false;
    bool m_bEntryLoginScheduled = false;
    bool m_bEntryLoginPending = false;
    int m_nEntryLoginSlot = -1;
    bool m_bStartInQrMode = false;
    bool m_bQrAvailable = true;
    // The password edit holds a password the screen put there, which is never shown in clear.
    bool m_bPasswordFilled = false;
    bool m_bNoticeAdded = false;
    // The agreement pages open once the platform answered the login check.
    bool m_bServerReached = false;
    // Set to 1 by the consent screen when the user agreed in order to register.
    int m_nConsentFlag = 0;
    int m_nPendingSteps = 0;
    int m_nStepsDone = 0;
    int m_nStepsFailed = 0;
    int m_nLoadingSession = 0;
    bool m_bRetired = false;
    int m_nLogoTaps = 0;
    float m_fLogoSeconds = 0;
};
