#pragma once

#include "app/counters/CClassMomentNotice.h"
#include "app/counters/CFriendlistNotice.h"
#include "app/counters/CRedFlowerNotice.h"
#include "app/counters/CShareNotice.h"
#include "app/counters/CWeChatNotice.h"
#include "app/public/vqShellServices.h"
#include "runtime/vqAppLinkServices.h"

#include <cstdint>
#include <string>

class CJsonMsg;
class vqJson;
class vqAppList;
class vqShellSession;
class vqAppUpdateVersionInfo;
class vqParentVersionInfo;
class vqBackgroundDownloadApp;
class CAppInfo;
class vqNewsTips;

// The shell's side of the application object: the connections of a login session, the user's app list and
// the notices that reach the client. The program registers one for its whole run; it serves whichever
// application object is current. It also reads the links of the client's own scheme.
class vqShellObject : public vqShellServices, public vqAppLinkServices {
public:
    // Home counters by the kind their badges ask for.
    enum CounterKind { kChatCounter = 1, kContactsCounter = 2, kShareCounter = 3 };

    vqShellObject();
    ~vqShellObject() override;

    // The shell's application object routes the URI; false while another application object runs.
    bool RunURI(const char* uri) override;
    bool RunURIFrom(const char* uri, vqUriOrigin origin) override;
    // The launch modes hand over to the teaching tools' launcher.
    bool LaunchTeachTool() override;
    bool ParseAppLink(const std::string& uri, int* appId, std::string* id) override;
    bool StartAppById(int appId, bool preload) override;
    void CheckLiveStreamer(cocos2d::CCObject* caller, SEL_vqCallBack callback) override;
    bool SendGroupNotify(int target, bool isZone, int groupId, int tag) override;
    bool SendFriendNotify(int target, int begId, int userId, int tag, const char* msg) override;
    std::vector<vqFriendNotice> GetFriendNotices() override;
    void ClearFriendNotices() override;
    bool OpenCustomerService() override;
    void OpenSessionConnections() override;
    void CloseSessionConnections() override;
    void ResumeSession(bool rereadNotices) override;
    // The share, red-flower, contacts and class-moment counters load the signed-in user's files; the news
    // tips are due at once.
    bool PrepareMainScene() override;
    // Home tab 0, the home page, becomes the root of the scene stack.
    bool ShowHomePage() override;
    // The client-update record is made when missing and refreshed at most every 1800 s; the news tips poll;
    // the background downloads go on.
    void OnFrameTick() override;
    void PollNewsTips() override;
    // Queues the app's package for a download without a dialog while app packages are allowed (the launch
    // mode may forbid them); true when they are not.
    bool StartBackgroundDownload(CAppInfo* info);
    // Null until the first app asked for one in this session.
    vqBackgroundDownloadApp* GetBackgroundDownloads() { return m_pBackgroundDownloads; }
    // The client's version is below the platform's minimum.
    bool IsUpdateRequired() override;
    // The installer's address of the offered version; "" before the record came.
    std::string GetInstallUrl() override;
    void CheckAppUpdate(int seconds) override;
    int GetNewestVersion() override;
    // The list ends with the session; the next account reads its own.
    void ResetShellSession() override;
    void ReadAppList(bool fromServer, bool showWaiting) override;
    CAppInfo* FindAppInfo(int appId) override;
    std::vector<CAppInfo*> GetAppInfos() override;
    const char* GetAppName(int appId) override;
    std::string GetAppPackage(const char* name) override;
    CReminderObject* GetHomeCounter(int kind) override;
    int GetMomentsCount() override;
    int GetNewVersionCount() override;
    // The waiting scene of launch types 2 to 6.
    cocos2d::CCScene* CreateWaitingScene(int launchType) override;
    // A notice that does not parse is logged and kept as "error.txt" in the root data folder.
    void OnNoticeBuf(const char* text, int length) override;
    void PostImNotice(const char* kind, const char* text) override;
    bool ClaimSysNotice(vqJson* message) override;

    // Null outside a session.
    vqShellSession* GetSession() { return m_pSession; }
    vqAppList& GetAppList() { return *m_pAppList; }
    vqNewsTips& GetNewsTips() { return *m_pNewsTips; }
    CShareNotice& GetShareNotice() { return *m_pShareNotice; }
    CWeChatNotice& GetChatNotice() { return *m_pChatNotice; }
    CRedFlowerNotice& GetRedFlowerNotice() { return m_redFlowerNotice; }
    CFriendlistNotice& GetFriendlistNotice() { return *m_pFriendlistNotice; }
    CClassMomentNotice& GetClassMomentNotice() { return m_classMomentNotice; }
    vqClassMomentCounters* GetClassMomentCounters() override { return &m_classMomentNotice; }
    vqMomentsNoticeCounts* GetMomentsNoticeCounts() override { return m_pShareNotice; }

protected:
    // A notice message, from the notice socket, a return buffer or the stored list: the shell's application
    // object handles it.
    virtual void OnNoticeMsg(vqJson* message, bool fromStore);
    // A message of the notice socket, handled the same way.
    virtual void OnIMMsg(CJsonMsg* message);
    virtual int64_t Now();

private:
    // After each rebuild of the list: the tiles' badges and the stored notices come back.
    void OnAppListRebuilt();
    // The notices stored while the client was away come once more.
    void ReplayStoredNotices(const std::string& shareDir);
    void StopBackgroundDownloads();
    // A list from the server asks for the client-update record too.
    void CheckUpdateEvery(int64_t seconds);

    vqShellSession* m_pSession = nullptr;
    vqAppList* m_pAppList;
    vqNewsTips* m_pNewsTips;
    vqAppUpdateVersionInfo* m_pUpdateInfo = nullptr;
    vqParentVersionInfo* m_pParentVersion = nullptr;
    vqBackgroundDownloadApp* m_pBackgroundDownloads = nullptr;
    // The home counters: retained, since the home tabs' badges hold them too and may go after the shell.
    CShareNotice* m_pShareNotice;
    CWeChatNotice* m_pChatNotice;
    CRedFlowerNotice m_redFlowerNotice;
    CFriendlistNotice* m_pFriendlistNotice;
    CClassMomentNotice m_classMomentNotice;
};
