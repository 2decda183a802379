#pragma once

#include "app/AppDelegateBase.h"
#include "app/public/vqCallBackParam.h"
#include "app/public/vqHomeTabs.h"
#include "app/public/vqShellApp.h"
#include "app/shell/vqAppDownloads.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CAppInfo;
class CChatRecClient;
class CJsonMsg;
class CURI;

// The shell's application object: its launch modes and the session services of the home page on top of
// the application core. It keeps the base's identity (the parent program's); the student program's
// comes with vqStudentIdentity.
class AppDelegate : public AppDelegateBase, public vqShellApp {
public:
    // Sets the platform's app id and the client version and makes the classroom modes available.
    AppDelegate();
    ~AppDelegate() override;

    // App 11 is the lobby: its name is the launch mode's short name, the client's own URI scheme.
    // Other ids have the name of the user's app record, or none.
    const char* GetAppNameById(int appId) override;
    // The family's own programs first, then the package of the user's app of that package name.
    std::string GetPackageIdOfApp(const char* appName) override;
    // True when the text begins with the client's own scheme (case-sensitive).
    bool IsOwnAppURI(const char* text) override;
    // Runs the pending start URI as the launching program's (a "videoChat" JSON runs its "url"); true
    // whenever there is one.
    bool CheckRunURI() override;

    // Internal URIs: an app by id, a command of the client, a web page in an in-app window or the desktop
    // browser, or a companion program. The login token is filled in only for the client's own targets,
    // the platform's hosts and the app list's launch URIs.
    bool RunURIFrom(const char* uri, vqUriOrigin origin) override;
    // A command URI of the client's own scheme; false for another scheme or an unknown name.
    virtual bool ExecuteCommand(const char* uri);
    // Parameters that are exactly one identity macro get its value; nothing without a user.
    virtual bool ExpandURLMacros(CURI* uri);
    // Every macro in the text, then "vqshell://" becomes the own scheme. "%token%" becomes "" unless
    // withToken.
    bool ExpandUriText(std::string& text, bool withToken = true);
    // With a non-zero "copy_to_cb" the URI goes to the clipboard behind a time marker.
    bool CopyUriToClipboard(const char* uri) override;
    virtual bool BuildAppURI(int appId, int userId, const char* value);
    virtual bool BuildAppURIWithId(int appId, int userId, int value);
    virtual bool RunURIWithQuery(const char* uri, const char* query);
    // The platform's customer service when the server gives its address, else the chat with the service.
    bool OpenCustomerService();
    // For a URI of the own scheme: the app its address names and, for blogs, the item; true when both
    // were found.
    bool ParseAppUri(const char* uri, int* appId, std::string* itemId);
    // The first app whose own URI has that body (ignoring case); null when none.
    CAppInfo* FindAppInfoByUri(const char* body);
    // The program or page the last command said it came from, and the result code it gave.
    struct CommandCaller {
        std::string package;
        std::string className;
        int resultCode = 0;
    };
    const CommandCaller& GetCommandCaller() const { return m_commandCaller; }
    // The app of the table's name; 0 when unknown.
    int GetAppIdByName(const char* name);
    // Starts an app as its tile does.
    virtual bool OnGridViewEvent(int appId, const char* query);
    // The page address of the web app whose URI this is, its package unpacked; "" (the user told why,
    // unless the app has no package) when it cannot open.
    virtual std::string& InstallWebAppPackage(std::string* out, const char* uri);
    // The address of an unpacked web app's main page: a file, or offline the local web-app server's page.
    std::string GetWebAppURL(const CAppInfo& record, const std::string& folder, const std::string& query);
    // Offline, what is written stays in memory and the session's connections close.
    void SetOfflineMode(bool on);
    bool IsOfflineMode() const { return m_bOfflineMode; }
    // A partner app: the open platform gives an authorization code for the user, which its launch URI
    // carries in place of "%authcode%". True: the request is on its way or there is nothing to ask.
    virtual bool OpenThirdPartyApp(int appId, const char* query);
    // The same for a start from the home page: given the platform's code, the app's unread count is reset
    // and, once the app ran, "enterapp" is reported and it is the app in front.
    bool OpenThirdPartyAppFromHome(int appId) override;
    // Downloads the record's package or installer with the progress box; false without a record or
    // address.
    virtual bool DownloadAppPackage(int appId, const char* query);
    // The web app of one of the client's own records, where the launch mode lets apps start from
    // packages: true when it opened; with allowDownload a missing package is fetched first and the app
    // opens once it is there.
    virtual bool StartAppById(int appId, bool allowDownload);
    // The same web app with its package in place, its page opened hidden in the client for a later
    // opening; true when such a page opened. While it runs nothing opens outside the client.
    virtual bool PreloadAppById(int appId);
    // Answers the caller 0 when the broadcaster is installed and new enough (or the user declined an
    // optional update), -1 otherwise; an old or missing one is offered for download. -1 at once without the
    // live-lesson app.
    void CheckLiveStreamer(cocos2d::CCObject* caller, SEL_vqCallBack callback);
    bool DownloadApp(int appId, const std::string& address, bool showBox, const std::string& query);
    // The same without a box, reporting to the caller, which is held until the download ends and told
    // only while someone else holds it too; nothing is opened at the end.
    bool DownloadApp(int appId, const std::string& address, cocos2d::CCObject* caller,
                     SEL_AppDownloadEvent callback) override;
    // Drops the app's first download; answers how many remain.
    int RemoveAppDownload(int appId) override;
    bool IsAppDownloading(int appId) override { return m_appDownloads.IsDownloading(appId); }
    bool IsUpdatePackageAddress(const std::string& address) override;
    void OnDownloadBoxEvent(int eventId, int buttonId, void* box, void* sender);
    // A tile's query without its "_autodownload_=1" (and one "&" after it); a query left as only "?" or "&"
    // becomes empty.
    static std::string StripAutoDownload(const std::string& query);
    void OnAuthorizeReply(int status, vqHttpResponse* response, void* userData);
    bool IsAppPaid(int appId) override;
    bool PrepareStartServices() override;
    // The session connections stop first; the shared clients too unless `keep`.
    bool StopAllHttpClients(bool keep) override;
    bool ResetSession() override;
    // The mode's waiting scene when it shows one again, else the main scene with the home page; command
    // URIs may run once the home page is up.
    bool ShowMainScene() override;
    // Then the home page, when there is one, asks for the user's recommendations.
    bool RefreshUserData(bool full) override;
    // A silent login (a relogin with the saved token) opens the session connections again.
    bool OnLoginReply(int status, vqHttpResponse* response, bool silent, const char* loginName,
                      const char* externalId) override;
    // The news tips are polled; a signed-in user's session connections open.
    bool OnLoginSucceeded() override;
    // After the core's tick, the shell's.
    void OnFrameTick(float seconds) override;
    // Of the notices (type 20) only one with code 1 and text is posted; the others are dropped.
    bool AcceptsReturnBuf(int type, int code, int length) const override;
    // The session's connections go on unless the logged-in user has no token; the foreground scene
    // follows a tenth of a second later in every case.
    void applicationWillEnterForeground() override;
    // Ctrl+Shift+H: a signed-in user of a class, other than roles 1 and 2, gives red flowers. There is no
    // system-wide hot key on this desktop; a facility that has one calls this.
    bool OnHotKey(int id, int key);
    // The window's commands; showing it (1000, 1001) and 1226 also bring a signed-in user to the home page.
    void OnWindowCommand(int message, intptr_t parameter) override;

    // Gives the node a badge that follows a home counter: 1 chat, 2 contacts, 3 moment feed; other kinds
    // leave the node untouched. The node is raised above its siblings.
    bool AttachReminderNode(cocos2d::CCNode* node, int kind) override;
    // Usage events for the platform's statistics: an app named by the text, its record's name or its id;
    // a button by the page's id and its name.
    void ReportAppClick(const char* eventName, int appId, const char* text) override;
    void ReportButtonClick(int pageId, const char* buttonName) override;

    // App dispatch. The entry scene of an app (not pushed), null when nothing is to be pushed, or
    // HandledWithoutScene(). A refused app answers null and leaves outHandled untouched; it is 0 once the
    // app passed that check and 1 when the user was told why nothing opens or the id needed no scene.
    // While the entry is built the URI's ids are the named parameters "special_*"; none is left after.
    cocos2d::CCScene* OpenApp(int appId, bool noParams, CURI* params, int* outHandled) override;
    void CopyUriParamsToSpecial(const CURI& uri);
    // A zero id removes its name; a null text leaves "special_item_uri" unset.
    void SetSpecialParams(int area, int school, int classId, int user, int item, const char* uri);
    void ClearSpecialParams();
    // Fills each output given (0 or "" when unset); true when any requested value is set.
    bool GetSpecialParams(int* area, int* school, int* classId, int* user, int* item, std::string* uri);
    // Only "modify_logo": the home page's change-avatar panel.
    bool RunShellTool(const CURI& uri);
    // The record of the user's app with that id; null when the list has none.
    CAppInfo* FindAppInfo(int appId) override;

    // Home tabs: 0 home page, 1 chat, 2 contacts, 3 "me".
    bool SwitchHomeTab(int tab) override;
    virtual cocos2d::CCScene* GetHomeTabScene(int tab);
    virtual cocos2d::CCNode* GetHomeTabLayer(int tab);
    virtual cocos2d::CCScene* CreateHomeScene();
    bool ReleaseInactiveTabScenes();
    int GetCurrentHomeTab() const { return m_homeTabs.GetCurrent(); }

    // IM and notice messages. Chat messages of the IM service and notices of the notice socket, the stored
    // notice list and return buffers become counters, tile badges, sounds, pop-ups, list reloads and URIs.
    // Always false: the message stays available to other listeners.
    virtual bool OnIMMsg(CJsonMsg* message);
    // The message's "body" parses and its "Type" is "sysNotice".
    virtual bool IsSysNoticeMsg(vqJson* message);
    // Always true, unless an app-11 video-chat notice gives the answer of running its URI.
    bool OnNoticeMsg(vqJson* message, bool fromStore);
    void OnNoticeMessage(CJsonMsg* message);
    // A chat message becomes a chat record (marked "chatCommand" for a command) or a system message (marked
    // "sysNotice"); false for a body that is no JSON or a record without zone or receiver.
    bool HandleChatMessage(vqJson* message);
    bool HandleSysNotice(int appId, const char* content);
    virtual bool OnChatRecordArrived(CChatRecClient* record);
    // Files the record into the signed-in user's chat record store; true when that made a conversation.
    bool FileChatRecord(CChatRecClient* record);
    void NoteRecentGroup(CChatRecClient* record);
    // At most one sound every two seconds; with useSettings the user's sound and vibration switches decide.
    void PlayNewMessageSound(bool useSettings, bool sound = true, bool vibrate = true);
    // The IM service's connection events, on the UI thread: "Net.Close" and "User.Tips" are handled 0.3 s
    // later.
    bool OnSocketNotice(const char* command, const char* text);
    // Kinds of connection exceptions of the IM service.
    enum IMException {
        kIMInvalidToken = 0,
        kIMClosed = 1,
        kIMUserTip = 2,
        kIMAnotherLogin = 3,
        kIMLowerVersion = 4,
        kIMDeviceChanged = 5,
        kIMUnknown = 6,
        kIMConnectFailed = 7,
    };
    void SetIMException(int kind, const char* text);
    // A tip shows as a pop-up; every other kind ends the session once per login and tells the user once
    // per run.
    void OnIMEventExcept(float = 0);
    // System messages to another client, over the IM service's chat send; false without an IM service.
    bool SendFriendNotify(int target, int begId, int userId, int tag, const char* msg);
    bool SendGroupNotify(int target, bool isZone, int groupId, int tag, cocos2d::CCObject* owner);
    bool SendSysNotice(int target, bool isZone, vqJson* content, cocos2d::CCObject* owner);
    // The chat on screen (-1: none), set by the chat screens; records of it arrive read.
    void SetOpenChat(int peerId, bool isZone) {
        m_nOpenChatPeerId = peerId;
        m_bOpenChatIsZone = isZone;
    }
    // Arriving chat records play no sound while set.
    void SetQuietChat(bool quiet) { m_bQuietChat = quiet; }
    // A connection exception ended the session and the next login has not come yet, or a login runs.
    bool IsSessionPending() override;

    // Payment: the points-payment scene when paying is possible (forced, or the server's pay switch on
    // and the launch mode allowing it), else the user is told and the answer is null. The slot may be
    // null.
    cocos2d::CCScene* CreatePayScene(const char* orderText, int* statusSlot, int kind, bool force);
    bool OpenPayment(const char* orderText, int* statusSlot, int kind, bool force);

private:
    void ReturnToForegroundScene(float);
    // The lobby's login hand-over, a frame after its command.
    void LoginRelay(float);
    bool RunLobbyCommand(const CURI& uri, vqUriOrigin origin);
    std::string OwnScheme();
    bool MayCarryToken(const std::string& text, vqUriOrigin origin);
    // An http(s) address of a host of the server table.
    bool IsPlatformAddress(const std::string& url);
    // The caller a command names, and the address it asks to be told at.
    void NoteCommandCaller(const CURI& command);
    // After the macros: the client's own addresses, then commands, pages and programs.
    bool RouteURI(std::string text);
    bool OpenPageOrProgram(const std::string& text, bool inView);
    bool StartCompanion(const std::string& text);
    void OnCompanionAnswer(int eventId, int buttonId, void* box, void* sender);
    bool RefuseRoutedUri(const std::string& text);
    void ExpandMacrosOf(CURI* uri, bool withToken);
    std::vector<std::pair<const char*, std::string>> IdentityMacros(bool withToken);
    static std::string WithQuery(const char* uri, const char* query);
    bool OfferProgramDownload(CAppInfo& record, const std::string& query);
    void OnLiveStreamerAnswer(int eventId, int buttonId, void* box, void* sender);
    // The file a download of the record fetches: its package when it has one, else the address.
    static std::string DownloadTargetOf(CAppInfo* record, const std::string& address);
    void OnDownloadOfferAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnAppDownloadEnded(int appId, bool done, bool hasPackage, const std::string& target,
                            const std::string& query);
    // Runs a command's app: its entry pushed, or in place of the running scene.
    bool RunAppCommand(int appId, CURI& uri);
    void ClearHomeStartingFlag();
    cocos2d::CCScene* CreateHomeTabScene(int tab);

    // IM and notice messages: when the last sound went out (ms, 0: never), the connection exception
    // waiting to be handled, and whether its box was shown in this run.
    void PlayScheduledSound(float);
    // The counter files that messages change are written once, at the end of the frame they arrived in.
    void HoldCounterSaves();
    void WriteCounterFiles(float);
    void PlaySoundFile();
    int64_t m_nLastSoundMs = 0;
    int m_nIMException = -1;
    std::string m_strIMException;
    bool m_bIMBoxShown = false;
    bool m_bIMSessionEnded = false;
    int m_nOpenChatPeerId = -1;
    bool m_bOpenChatIsZone = false;
    bool m_bQuietChat = false;
    vqHomeTabs m_homeTabs;
    // Kept while the dispatch that set "special_item_uri" runs: the parameter table owns no values.
    std::string m_strSpecialItemUri;
    // "old_rsc" of the shared folder's "s.json", read once per run; -1 before.
    int m_nOldRsc = -1;
    // The login a lobby command hands over, and where it came from.
    vqUriLogin m_relayLogin;
    vqUriOrigin m_relayOrigin = vqUriOrigin::Program;
    vqAppDownloads m_appDownloads;
    // The app whose download the progress box shows, and the app the download question is about.
    int m_nBoxAppId = 0;
    int m_nOfferedApp = 0;
    std::string m_strOfferedQuery;
    // The app StartAppById opens: its package's boxes stay unshown.
    int m_nStartingAppId = 0;
    // While PreloadAppById runs the app's URI, and whether a hidden page opened then.
    bool m_bPreloading = false;
    bool m_bOfflineMode = false;
    int m_nOnlineFileMode = 0;
    bool m_bPreloadOpened = false;
    // The caller waiting for the broadcaster check, and whether the update it was offered is optional.
    _vqCallBackParam* m_pLiveStreamerCheck = nullptr;
    bool m_bLiveUpdateOptional = false;
    // What each partner app waits to start with, by app id: the query, and whether the home page started it.
    struct AuthorizeWait {
        std::string query;
        bool fromHome = false;
    };
    std::map<int, AuthorizeWait> m_authorizeWaits;
    bool RequestAuthorization(int appId, const char* query, bool fromHome);
    // Where the URI being routed came from.
    vqUriOrigin m_uriOrigin = vqUriOrigin::Program;
    CommandCaller m_commandCaller;
    // URIs being routed inside one another.
    int m_nUriDepth = 0;
    // Companion programs the user let pages start in this run, and the one a page waits to start.
    std::set<std::string> m_confirmedCompanions;
    std::string m_strPendingCompanion;
    friend class vqAppDispatch;
};
