#pragma once

#include "app/ads/vqAdReports.h"
#include "app/start/CDirMng.h"
#include "app/public/CUserLoginInfo.h"
#include "app/start/vqAppScreenState.h"
#include "app/start/vqBrowserStart.h"
#include "app/start/vqFileLayerAccess.h"
#include "app/public/vqKeyValueStore.h"
#include "app/server/vqHttpClientFactory.h"
#include "app/server/vqHttpClients.h"
#include "app/server/vqServerEntries.h"
#include "app/logs/vqAppLogs.h"
#include "app/session/vqChatSettings.h"
#include "app/session/vqLoginSession.h"
#include "app/session/vqLoginSettings.h"
#include "app/launch/vqLaunchQuestions.h"
#include "app/logs/vqClientReports.h"
#include "app/start/vqPrivateTouchDispatcher.h"
#include "app/common/vqTempNamePool.h"
#include "app/accounts/vqSavedAccounts.h"
#include "app/session/vqSessionState.h"
#include "app/services/vqAppSpeechVoice.h"
#include "app/returnbufs/vqBuiltInReturnBufs.h"
#include "app/loop/vqDeferredReleases.h"
#include "app/loop/vqOnlineTimeTip.h"
#include "app/server/vqSocketRegistry.h"
#include "app/start/vqWindowShape.h"
#include "app/start/vqWindowShapeHost.h"
#include "app/window/vqMessagePopup.h"
#include "app/uri/vqStartUris.h"
#include "app/public/vqUriOrigin.h"
#include "app/uploads/vqLogoNotices.h"
#include "base/vqJson.h"
#include "engine/core/CCApplication.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCObject.h"
#include "os/DataProtection.h"
#include "runtime/CLockObject.h"
#include "runtime/vqWebViewServices.h"

class vqAppObjectServices;

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCEGLView;
class CCScene;
}  // namespace cocos2d
namespace os {
class SingleInstance;
}  // namespace os
class AppLaunchDelegate;
class CURI;
class CVQHttpClient;
class vqApiSvr;
struct vqNetCheckDomain;
class vqHttpResponse;

// Launch states of the start sequence.
enum {
    kLaunchStateConstructed = 0,
    kLaunchStateStarting = 1,
    kLaunchStateLocalDocuments = 2,
    kLaunchStateFirstRun = 3,
    kLaunchStatePlatformReady = 4,
    kLaunchStateSettings = 5,
    kLaunchStateServices = 6,
    kLaunchStateLaunchLogin = 7,
    kLaunchStateLoggingIn = 8,
    kLaunchStateFinish = 9,
    kLaunchStateComplete = 100,
};

// The application object: the engine application, the director's delegate and the owner of the
// program's global state. Exactly one exists while the program runs; GetAppDelegateBase() reaches it.
// Everything here runs on the UI thread unless it says otherwise.
class AppDelegateBase : public cocos2d::CCObject,
                        public cocos2d::CCApplication,
                        public CLockObject,
                        public cocos2d::CCDirectorDelegate,
                        private vqWindowShapeHost {
public:
    // The server entries of the settings section "setting" in their fixed order.
    using ServerEntry = vqServerEntries::ServerEntry;
    using enum vqServerEntries::ServerEntry;

    AppDelegateBase();
    ~AppDelegateBase() override;

    // The engine application.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;
    void OnSurfaceSizeChanged(int width, int height) override;
    void OnWindowResizedByProgram(int width, int height) override;
    int GetWindowIconId() override;
    int GetSmallIconId() override;
    const char* GetWindowTitle() override;
    const char* GetWindowClassName() override;
    // No driver fallback on this desktop.
    bool OnOpenGLTooOld() override { return false; }
    bool OnEngineIdle() override;
    // The package id, which also names the program's single instance.
    static constexpr const char* kIdentifier = "dar.od.vqshell";
    const char* GetAppIdentifier() override { return kIdentifier; }
    const char* GetAppShortName() override { return "vqshell"; }
    const char* GetDataFolderName() override { return "vqdata"; }
    const char* GetUserDefaultFileName() override { return "UserDefault.xml"; }

    // Questions the launch delegate answers; the defaults stand without one.
    vqLaunchQuestions& GetLaunchQuestions() { return m_launchQuestions; }

    // The start sequence and its launch states.
    virtual int GetClientType() { return 0; }
    virtual bool PrepareStartServices() { return true; }
    virtual void ContinueLaunch();
    virtual void ApplyAppSettings();
    virtual bool IsFirstRunInSystem() { return m_bFirstRunInSystem; }
    virtual void SetFirstRunInSystem(bool flag);
    // After the launch: the login scene (or, with a session, the main scene).
    virtual void OnStartAppInteract();
    // The shell answers app 11 with the launch mode's short name.
    virtual const char* GetAppNameById(int appId);
    // True when the text is one of the client's own URIs; the shell answers.
    virtual bool IsOwnAppURI(const char*) { return false; }
    // Whether the app charges fees; the shell answers from its app table.
    virtual bool IsAppPaid(int) { return false; }
    // False for a paid app while paid apps are banned, and for an app the client switches ban.
    bool IsAppAllowed(int appId);
    // The resource name of an app's logo.
    virtual std::string GetAppLogoResource(int appId);
    // The version of the outside program an app's launch URI names, as the platform reports it; -1 when
    // it is not installed.
    int GetInstalledAppVersion(const std::string& launchUri);
    std::unique_ptr<vqJson> ReadLaunchOptions();
    static std::unique_ptr<vqJson> ParseLaunchOptions(const char* text);
    virtual AppLaunchDelegate* CreateLaunchDelegate(vqJson* options);
    AppLaunchDelegate* GetLaunchDelegate() { return m_pLaunchDelegate; }
    bool IsLaunchComplete() const { return m_nLaunchState >= kLaunchStateComplete; }
    int GetLaunchState() const { return m_nLaunchState; }
    // State 7 becomes 9 when the mode does not log in during the launch; the delegate hears of it.
    void SetLaunchState(int state);
    virtual bool RestartLaunch();
    // Commands handed back to the UI thread: 900 kicked out (the login screen again), 901 ask for storage
    // again, 902 screen saver off, 904 a platform notice; others go to the launch delegate.
    bool HandleLaunchCommand(int command, const char* data);
    // The platform's answer to FinishLaunchCheck: the launch goes on from state 5.
    void OnPlatformReady();
    // Asks for storage access; a grant lifts read-only storage and moves a launch waiting for it on.
    void AskStoragePermission();
    bool IsStorageReadOnly() const { return m_bStorageReadOnly; }
    // Read-only storage reads from disk but writes and deletes in memory only.
    void SetStorageReadOnly(bool readOnly);
    // The answer to the storage tips shown after a refused permission: 1005 goes on read-only, 1000
    // asks again.
    void OnStorageTipsAnswer(int eventId, int buttonId, void* box, void* sender);
    virtual void ChangeToExeDir();
    // The "net" switches of the settings document: the shared DNS cache and its timeout.
    void ApplyNetSettings();
    // The login feature's scene (autoreleased), or null; autoLoginJson stays the caller's. flag has no
    // effect on the screen; startInQrMode opens it on the QR-code login.
    virtual cocos2d::CCScene* CreateLoginScene(vqJson* autoLoginJson, bool flag, bool startInQrMode);
    // Ends the main loop after this frame.
    void QuitApp() override;
    // The user closes the main window: quit, hide it or ask first, as the close settings say; true when
    // the program quits.
    bool OnCloseRequest();
    // The close dialog as a settings page.
    void ShowCloseSettings();
    // The main window's commands: 0x111 with 1000/1001 (show), 1002 (show in front), 1003 (ask, then close),
    // 1004 (close settings); 0x202 the tray icon's click; 1226 the home page, 1227 a skin, 1228 the scale
    // skin, 1229 the close request. Nothing happens without a main window.
    virtual void OnWindowCommand(int message, intptr_t parameter);
    // Hides the main window to the tray, or minimises it where there is no tray.
    void HideMainWindow();
    // The main window's title names the signed-in user, and only while one is signed in.
    void ShowWindowTitle();
    // A tray balloon for a message or notice, at most one every two seconds.
    virtual void ShowMessagePopup(vqJson* message);
    virtual bool CheckRunURI() { return true; }
    virtual std::string GetPackageIdOfApp(const char* appName);
    int GetDefaultAppId() const { return -1; }

    // Settings document, text tables and server entries.
    virtual void LoadTextTables();
    vqJson* GetShareSettings() override { return m_pShareSettings.get(); }
    bool SaveShareSettings() override;
    vqServerEntries& GetServerEntries() { return m_serverEntries; }
    const vqServerEntries& GetServerEntries() const { return m_serverEntries; }
    bool CheckStorageWritable();
    int GetDeviceKind() const { return m_nDeviceKind; }
    const std::string& GetDeviceName() const { return m_strDeviceName; }
    int GetAppId() const { return m_nAppId; }
    int GetClientVersion() const { return m_nClientVersion; }
    // The chat-off switch of the login screen, sent with the login.
    bool IsChatOff() const { return m_bChatOff; }
    void SetChatOff(bool off) { m_bChatOff = off; }
    bool IsDnsCacheOn() const { return m_bDnsCache; }
    // The chat service carries the messages; the older chat socket only when this is off, which this
    // client never is.
    bool IsNewIMOn() const { return m_bNewIM; }
    bool IsPersonalisedAdOn() const { return m_bPersonalisedAd; }
    // The market document read at start; null without one.
    vqJson* GetAppMarket() const { return m_pAppMarket.get(); }
    // Stores the personalised-ad choice in the settings document.
    void SetAdPersonalRecommend(bool on);
    // The default user and group pictures: full path, bytes and SHA-1 (40 lower-case hex digits; empty
    // when the file is missing).
    struct DefaultLogo {
        std::string path;
        std::string bytes;
        std::string sha1;
    };
    const DefaultLogo& GetDefaultUserLogo() const { return m_defaultUserLogo; }
    const DefaultLogo& GetDefaultGroupLogo() const { return m_defaultGroupLogo; }
    int IsFeeAppOn() const { return m_bFeeApp; }
    // The platform demands a new password before the user goes on; the home page asks for it once.
    bool IsForceChangePassword() const { return m_bForceChangePassword; }
    void SetForceChangePassword(bool force) { m_bForceChangePassword = force; }
    bool GetLoginOptionFlag() const { return m_bLoginOptionFlag; }
    void SetLoginOptionFlag(bool on) { m_bLoginOptionFlag = on; }
    // The device's first permissions (storage and phone state) are still to be asked for: the home page
    // asks at the user's first touch, through ShowInitialAccessPrompt, which clears the flag.
    bool IsInitialAccessPromptAsked() const { return m_bInitialAccessPrompt; }
    void SetInitialAccessPrompt(bool ask) { m_bInitialAccessPrompt = ask; }
    void ShowInitialAccessPrompt();

    // Folders (empty before the folder manager exists).
    std::string GetRootDir() const;
    std::string GetShareDir() const;
    std::string GetUserShareDir() const;
    std::string GetUserDataDir() const;
    std::string GetUserTmpDir() const;
    std::string GetDownloadDir() const;
    std::string GetGroupDir() const;
    std::string GetAgreementDir() const;
    std::string GetLoginUserDir() const;
    CDirMng* GetDirMng() { return m_pDirMng.get(); }

    // The window's shape and rotation.
    vqWindowShape& GetWindowShape() { return m_windowShape; }

    // Pictures above the size limit are shrunk before they are used.
    bool NeedsImageShrink(int width, int height) const;
    float GetImageShrinkScale(int width, int height) const;
    void SetImageLimit(int limit, int mode);
    int GetImageLimit() const { return m_nImageLimit; }

    // A nestable swap of the engine's touch dispatcher (a document view keeps its own).
    bool PushPrivateTouchDispatcher() { return m_touchDispatcher.push(); }
    void PopPrivateTouchDispatcher() { m_touchDispatcher.pop(); }
    void DropPrivateTouchDispatcher() { m_touchDispatcher.drop(); }

    // Single instance.
    void SetMultipleInstancesAllowed(bool allowed) { m_bMultipleInstances = allowed; }

    // The raw and network logs and the diagnostic lines. Any thread.
    vqAppLogs& GetLogs() { return m_logs; }
    // What writes into the data folder in the background, the shared HTTP clients and the background
    // transfers, takes no new work while paused (a data wipe runs meanwhile); false lets it go on.
    void PauseBackgroundWriters(bool paused);
    // The paused writers have nothing left in hand.
    bool AreBackgroundWritersIdle();
    // A background transfer is still under way (paused writers finish what they hold).
    bool AreBackgroundTransfersRunning();

    // Usage reports: page activity on every tick while a user is logged in, and single client actions.
    vqClientReports& GetClientReports() { return m_clientReports; }

    // Server table, DNS cache and the shared HTTP clients.
    using vqApiSvr = ::vqApiSvr;
    vqApiSvr* GetApiSvr();
    // The started clients of the server entries.
    vqHttpClientFactory& GetHttpClientFactory() { return m_httpClients; }
    // Links the relogin, API and advert clients to the session's login token (none without a session).
    bool UpdateSessionValue();
    // The session's login token; "" without a session.
    std::string GetSessionValue() const { return m_pSession ? m_pSession->GetToken()->Get() : std::string(); }
    // Small texts kept by the server, made on first use.
    vqKeyValueStore& GetKeyValueStore();
    // The lobby logo of the logged-in user (user id 0 without one); the caller hears as GetKeyValueStore's.
    bool SaveLobbyLogo(int index, const char* value, cocos2d::CCObject* target,
                       SEL_vqKeyValueCallBack callback, void* userData, bool showWaiting);
    // The network check: the server-table report and the servers to try.
    void DumpServerTable(std::string* out);
    void BuildNetCheckDomains(std::vector<vqNetCheckDomain>* list);
    // The text-to-speech voice.
    vqAppSpeechVoice& GetSpeech() { return m_speech; }

protected:
    int m_nAppId = 0;
    int m_nClientVersion = 256;

private:
    void InitCurl();
    bool CreateFolderManager();
    void LoadShareSettings();
    void InstallCrashHandler();
    bool ApplySingleInstance();
    bool CreateMainWindow(cocos2d::CCEGLView* view);
    void LoadLocalDocuments();
    bool SettleFirstRunAndStorage();
    bool ShowFirstRunConsent();
    void OnStoragePermissionAnswer(bool granted);
    void CreateAppFolders();
    void ReadSwitches();
    void SettleDeviceIdentity();
    void StartServices();
    void LoadDefaultLogos();
    void ServeSingleInstance();
    // What the window's shape asks of the application.
    bool GetLaunchOrientation(cocos2d::CCEGLView* view, bool resize, bool* landscape, int* angle) override;
    void RebuildScreens() override;

    AppLaunchDelegate* m_pLaunchDelegate = nullptr;  // retained
    vqLaunchQuestions m_launchQuestions{MakeLaunchQuestionsHost()};
    vqLaunchQuestions::Host MakeLaunchQuestionsHost();
    vqAppSpeechVoice m_speech;
    int m_nLaunchState = kLaunchStateConstructed;
    bool m_bCurlReady = false;
    bool m_bStorageReadOnly = true;
    bool m_bFirstRunInSystem = true;
    bool m_bMultipleInstances = false;
    bool m_bDnsCache = true;
    bool m_bFeeApp = true;
    bool m_bForceChangePassword = false;
    bool m_bLoginOptionFlag = false;
    bool m_bInitialAccessPrompt = false;
    bool m_bDownloadLog = false;
    bool m_bNewIM = true;
    bool m_bPersonalisedAd = true;
    bool m_bLaunchAd = false;
    bool m_bToldFirstShown = false;
    int m_nNetLog = 0;
    int m_nDeviceKind = 0;
    std::string m_strDeviceName;
    std::string m_strSignShowTitle;

    std::unique_ptr<CDirMng> m_pDirMng;
    std::unique_ptr<vqJson> m_pShareSettings;
    std::unique_ptr<vqJson> m_pAppMarket;
    std::unique_ptr<vqJson> m_pDynamicResources;

    vqServerEntries m_serverEntries;
    bool m_bChatOff = false;

    vqWindowShape m_windowShape{static_cast<vqWindowShapeHost&>(*this)};

    int m_nImageLimit = 1920;
    int m_nImageLimitMode = 0;
    vqPrivateTouchDispatcher m_touchDispatcher;

    DefaultLogo m_defaultUserLogo;
    DefaultLogo m_defaultGroupLogo;
    std::unique_ptr<os::SingleInstance> m_pSingleInstance;
    vqMessagePopup m_messagePopup;
    vqFileLayerAccess m_fileAccess;

    vqAppLogs m_logs{[this] { return m_pDirMng.get(); }, [this] { return Now(); }};
    vqClientReports m_clientReports{MakeClientReportsHost()};
    vqHttpClientFactory m_httpClients{MakeHttpClientFactoryHost(), m_logs};
    vqHttpClientFactory::Host MakeHttpClientFactoryHost();
    vqClientReports::Host MakeClientReportsHost();

    // Server table and session.
    struct vqApiSvrRelease {
        void operator()(vqApiSvr* table) const;
    };
    std::unique_ptr<vqApiSvr, vqApiSvrRelease> m_pApiSvr;
    struct vqObjectRelease {
        void operator()(cocos2d::CCObject* object) const { object->release(); }
    };
    std::unique_ptr<vqKeyValueStore, vqObjectRelease> m_pKeyValueStore;

    // Login scene, main scene and the refresh of a session's data.
public:
    // Ends the login state, then shows the login scene when forced or when no saved login can be restored
    // (with userName and authCode or userToken the scene logs in by itself), else the main scene. False
    // when the login feature made no scene: the running scene stays.
    bool ShowLoginScene(bool force, bool flag, const char* userName, const char* authCode,
                        const char* reserved, bool flag2, const char* userToken);
    // The shell's override builds the home page after these steps.
    virtual bool ShowMainScene();
    // Asks for the user's client settings and refreshes the session's data; without a logged-in user
    // logs in again with the saved token.
    virtual bool OnLoginSucceeded();
    virtual bool RefreshUserData(bool full);
    // Stores the new-message sound switch on the server; false without an API client.
    bool SaveSoundSetting(const char* value);
    const char* GetDeviceKindName() const;
    static const char* GetDefaultLoginServerUrl();
    vqAdReports& GetAdReports() { return m_adReports; }
    // Drops the target's requests on the relogin, API and advert clients that exist, and lets the launch
    // delegate drop its own.
    virtual void CancelRequestsOf(cocos2d::CCObject* target);

    enum SoundFile { kSoundNewMsg, kSoundBeep, kSoundOver, kSoundFileCount };
    // The sound's copy in the share folder; empty before the main scene was shown.
    const std::string& GetSoundFile(SoundFile sound) const { return m_strSoundFiles[sound]; }
    int GetFrontAppId() const { return m_nFrontAppId; }
    int64_t GetSessionStartTime() const { return m_nSessionStartTime; }
    int64_t GetSessionEndTime() const { return m_nSessionEndTime; }
    int64_t GetMsgCountTime() const { return m_pSession ? m_pSession->GetMsgCountTime() : 0; }
    // When the message centre was last looked at; nothing without a session.
    void SetMsgCountTime(int64_t time) {
        if (m_pSession)
            m_pSession->SetMsgCountTime(time);
    }

private:
    void PrepareSoundFiles();
    void OnClientSettingReply(int status, vqHttpResponse* response, void* userData);
    void OnAssetReply(int status, vqHttpResponse* response, void* userData);
    void OnNewMsgCountReply(int status, vqHttpResponse* response, void* userData);

    int m_nFrontAppId = 11;
    int64_t m_nSessionStartTime = 0;
    int64_t m_nSessionEndTime = 0;
    std::string m_strSoundFiles[kSoundFileCount];
    vqAdReports m_adReports{MakeAdReportsHost()};
    vqAdReports::Host MakeAdReportsHost();

    // What the lower layers reach the application through while it runs.
public:
    // A unique file name in the login's temporary folder ("tmp", a number, the extension); any thread.
    std::string MakeTempFileName(const char* extension);
    void ReleaseTempFileName(const std::string& path) { m_tempNames.Release(path); }
    std::string MakeTempDatName() { return MakeTempFileName(".dat"); }
    // Uploads of pictures and logos, the notice that one changed, and the controls showing the own picture.
    vqLogoNotices& GetLogoNotices() { return m_logoNotices; }

protected:
    // The wall clock of the log files.
    virtual time_t Now() { return std::time(nullptr); }

public:
    // The program's provider of the application object's services, which outlives this object; it
    // answers for this object until the object goes.
    void AttachServices(vqAppObjectServices& services);
    vqAppScreenState& GetScreenState() override { return *m_pScreenState; }

private:
    // Workers of released clients that did not stop in time are still running.
    bool HasLiveHttpWorkers() const;
    void ReleaseClients();

    vqAppObjectServices* m_pServices = nullptr;
    std::unique_ptr<vqAppScreenState> m_pScreenState;
    vqTempNamePool m_tempNames;
    vqLogoNotices m_logoNotices{MakeLogoNoticesHost(), m_clientReports};
    vqLogoNotices::Host MakeLogoNoticesHost();

    // Login session and saved accounts.
public:
    // Every login path ends here; true when the user is installed. A refused reply leaves the previous
    // session in place and shows one failure box (none again for silent logins until a logout).
    virtual bool OnLoginReply(int status, vqHttpResponse* response, bool silent, const char* loginName,
                              const char* externalId);
    // Installs a new user (ownership passes) and saves the record with its login token.
    virtual void SetLoginUserInfo(CUserLoginInfo* user);
    void InitUserSession(const char* loginToken);
    CUserLoginInfo* GetLoginUserInfo() { return m_pSession ? m_pSession->GetUser() : nullptr; }
    // The logged-in user's login name; "" without a user.
    const char* GetLoginName() const;
    // False only for a logged-in user of role 1 or 2.
    bool IsTeacherRole() const;
    bool IsLoggedIn() const { return m_pSession && m_pSession->IsLoggedIn(); }
    // Clears the signed-in flag alone, so that a registration never takes an earlier sign-in's login name.
    void ClearLoggedInFlag() {
        if (m_pSession)
            m_pSession->ClearLoggedIn();
    }
    bool IsLoginFailed() const { return m_bLoginFailed; }
    int64_t GetLoginTime() const { return m_pSession ? m_pSession->GetLoginTime() : 0; }
    // The password typed on the login screens, saved with the account after a good login.
    void SetPasswordText(const std::string& password) { m_strPassword = password; }
    bool IsEyeProtectionOn() const { return m_pSession && m_pSession->IsEyeProtectionOn(); }
    const vqLoginAppValues& GetLoginAppValues() const;
    vqJson* GetUserSettings() { return m_pSession ? m_pSession->GetUserSettings() : nullptr; }
    // Writes the signed-in user's settings document to the user's settings file.
    bool SaveUserSettings();
    // A connection exception ended the session and the next login has not come yet, or a login runs.
    virtual bool IsSessionPending() { return false; }
    // Per-chat settings by session key, kept in the user's settings.
    vqChatSettings& GetChatSettings() { return m_chatSettings; }
    // A refusal notice was closed: the session ends as kicked out and the login screen shows.
    void OnExitNoticeButton(int eventId, int buttonId, void* box, void* sender);
    // The platform's network type when the user session was set up.
    int GetNetworkType() const { return m_pSession ? m_pSession->GetNetworkType() : 0; }
    // Without a login these answer the defaults, and what is written to them is dropped.
    vqSessionState& GetSessionState();
    vqAppSwitches& GetAppSwitches();
    // The server's launch-advertising switch; the platform hears of the first one that is on.
    void SetLaunchAdvertising(bool on);
    // The mobile carrier's notice about the login's phone number: true when none is pending, else shows
    // it (Continue marks it read on the server) and answers false.
    bool ShowPendingPhoneNotice();
    void OnPhoneNoticeButton(int eventId, int buttonId, void* box, void* sender);
    void OnPhoneNoticeReply(int status, vqHttpResponse* response, void* userData);
    void OnMarkPhoneReply(int status, vqHttpResponse* response, void* userData);

    // Installs the saved last user when remembering is allowed for that account.
    bool RestoreLastLogin();
    // Installs the saved last user unconditionally; false when the settings document is missing.
    bool LoadLoginUserInfo();
    // Ends the session: nothing of this login is left for the next one.
    void Logout(bool kickedOut, bool forgetPassword, bool exchangeUser);
    virtual bool ResetSession();
    virtual bool StopAllHttpClients(bool keep);
    // What features keep for this login; null without a session.
    vqSessionAttachments* GetSessionAttachments();
    // Raw sockets of other subsystems (the variables holding their handles), closed together at logout.
    vqSocketRegistry& GetSockets() { return m_sockets; }
    int GetSessionCounter() const { return m_nSessionCounter; }
    // Logs in again silently with the saved token of the current user; false when nothing was sent.
    bool ReloginWithToken();
    // A relogin was sent and its reply is not handled yet.
    bool IsReloginPending() const { return m_bReloginPending; }

    // The five saved-account slots; made on first use.
    vqSavedAccounts* GetSavedAccounts();
    bool ForgetSavedPassword(const char* loginName);
    void ClearSessionToken();
    // The password of the signed-in account as typed at its login; empty after any other kind of login.
    const std::string& GetPasswordText() const { return m_strPassword; }
    // Ends the installed sign-in, if any: nothing of it is left, in this run or for the next start.
    void EndLoginSession();
    // Writes the current user into "LoginUserInfo" and saves the settings document.
    void SaveLoginUserJson();

private:
    // The shared settings document's "LoginUserInfo" object, made when missing; null without a document.
    vqJson* GetLoginUserJson();
    bool RefuseLoginReply(int status, vqHttpResponse* response, bool silent);
    // The accepted reply's user row, the app switches and the requests that follow a login.
    void StoreUserRow(vqJson* reply);
    void StartLoginFollowUps(vqJson* reply);
    // Asks the carrier's phone notice for the login's number when the reply and the network call for it.
    void RequestPhoneNotice(vqJson* reply);
    // The current login's session, made when missing with the parts the program makes for each login.
    vqLoginSession& BeginSession();
    // Ends the session at once: its stores first, while it still names its user.
    void DropSession();
    // Upload workers read the session's video compression setting without touching the session.
    void PublishLoginAppValues();
    // A user read from the settings document joins the session, which is set up with their token.
    void InstallSavedUser(std::unique_ptr<CUserLoginInfo> user);
    // Seals saved passwords and the login token; made on first use.
    os::DataProtection* GetProtector();
    void OnReloginReply(int status, vqHttpResponse* response, void* userData);

    // Null while nobody is logged in.
    std::unique_ptr<vqLoginSession> m_pSession;
    vqChatSettings m_chatSettings{MakeChatSettingsHost()};
    vqChatSettings::Host MakeChatSettingsHost();
    // What answers for the session while nobody is logged in.
    vqSessionState m_idleSessionState;
    vqAppSwitches m_idleAppSwitches;
    std::unique_ptr<os::DataProtection> m_pProtector;
    std::unique_ptr<vqSavedAccounts> m_pSavedAccounts;
    vqSocketRegistry m_sockets;
    int m_nSessionCounter = 0;
    // The password typed on the login screens and how the last attempts went outlive a session.
    std::string m_strPassword;
    bool m_bLoginFailed = false;
    bool m_bFailureShown = false;
    bool m_bReloginPending = false;
    struct vqHttpClientRelease {
        void operator()(CVQHttpClient* client) const { vqHttpClients::ReleaseHttpClient(client); }
    };
    // Stopped once its reply is in; let go at the next relogin or when the clients stop.
    std::unique_ptr<CVQHttpClient, vqHttpClientRelease> m_pReloginClient;

    // The application's tick, the background and the foreground.
public:
    // Every 0.1 s from the end of the start sequence: timers, requests that are due and housekeeping.
    virtual void OnFrameTick(float seconds);
    // Every 5 s once the client has run for a minute.
    virtual void OnTick2() {}
    // The online-time reminders while eye protection is on in the normal launch mode; false when a
    // reminder was due and none was shown.
    virtual bool ShowOnlineTimeTip();
    // Pausing and resuming alternate: a repeated call does nothing.
    virtual void applicationWillPause();
    virtual void applicationWillResume();
    virtual void OnReturnToForegroundScene();
    // The engine draws while the window is in the foreground and no web view covers it.
    void UpdateDrawState();
    void SetInWebView(bool inWebView);
    bool IsPaused() const { return m_bPaused; }
    // The app in front and when it came there.
    void SetCurrentApp(int appId);
    // The user was active now: the lobby does not count as time spent in an app.
    void StampActivityTimes();
    int64_t GetLastActiveTime() const { return m_nLastActiveTime; }
    int64_t GetFrontAppTime() const { return m_nFrontAppTime; }
    // Refreshes the app options and the adverts, and again every hour from then on while logged in.
    void RefreshAppOptions();
    // When the task messages are due (0: none); they are asked for at the first tick a second after it.
    void SetTaskMessageTime(int64_t time) { m_nTaskMessageTime = time; }
    // Any thread: references handed over to be released at the next tick on the UI thread.
    vqDeferredReleases& GetDeferredReleases() { return m_deferredReleases; }

private:
    void StartFrameTick();
    void TickLaunchModeAndAds(float seconds);
    void TickLoggedIn();
    void TickEveryFiveSeconds(float seconds);
    // No launch mode, or one that shows adverts.
    bool UsesAds();
    void SetHttpClientsPaused(bool paused);

    float m_fFiveSeconds = 0;
    int64_t m_nFirstTickTime = 0;
    int64_t m_nAppOptionsTime = 0;
    int64_t m_nTaskMessageTime = 0;
    int64_t m_nLastActiveTime = 0;
    int64_t m_nFrontAppTime = 0;
    bool m_bPaused = false;
    bool m_bInForeground = true;
    bool m_bInWebView = false;
    vqDeferredReleases m_deferredReleases;
    vqOnlineTimeTip m_onlineTimeTip;

    // Return buffers: results handed to the UI thread from platform callbacks, workers, launched programs
    // and web pages, with the program's own handlers and the requests answered by one.
public:
    vqReturnBufs& GetReturnBufs() { return m_builtInBufs.Bufs(); }
    vqBuiltInReturnBufs& GetBuiltInReturnBufs() { return m_builtInBufs; }

protected:
    // Any thread: every posted buffer is kept; the shell drops some.
    virtual bool AcceptsReturnBuf(int, int, int) const { return true; }

private:
    vqBuiltInReturnBufs m_builtInBufs{MakeBuiltInReturnBufsHost()};
    vqBuiltInReturnBufs::Host MakeBuiltInReturnBufsHost();
    vqBrowserStart m_browserStart;

    // The URIs every screen runs and opens, and the start URI.
public:
    // "open://" and a web address opens the browser; the shell runs internal URIs; a known companion program
    // starts. Anything else is refused with a message. False when nothing ran.
    bool RunURI(const char* uri) { return RunURIFrom(uri, vqUriOrigin::Program); }
    // The same for a URI of that origin; the shell's application object routes it itself.
    virtual bool RunURIFrom(const char* uri, vqUriOrigin origin);
    void OnRunningSceneChanged() override;
    // Runs the address, a web address in an in-app web view, under the rules of its origin.
    bool OpenURL(const char* uri, vqUriOrigin origin = vqUriOrigin::Program);
    // True when the address belongs to the partner video service and was taken over here.
    bool OpenExternalURL(const char* text, int length);
    bool CanOpenInWebView(const char*) { return true; }
    bool IsLoginInProgress();
    // The pending start URI and the run a caller waits for.
    vqStartUris& GetStartUris() { return m_startUris; }

protected:
    // The process that started this one: the only one trusted to switch the account unasked.
    virtual pid_t GetLaunchingParentPid();
    // "open://" and a web address opens the browser, anything else starts as a companion program; false
    // when neither happened. A web address the desktop has no browser for is named to the user instead.
    bool RunOutsideURI(const char* uri);
    void RefuseUri(const char* uri);
    // The desktop's browser did not open the address: the user is shown it (its credentials blanked) to
    // open it elsewhere.
    void TellNoDesktopBrowser(const std::string& address);

private:
    vqStartUris::Host MakeStartUrisHost();

    vqStartUris m_startUris{MakeStartUrisHost()};
};

// The application object; null before it is built and after it is gone.
AppDelegateBase* GetAppDelegateBase();
