#pragma once

#include "app/counters/CClassMomentNotice.h"
#include "app/counters/CFriendlistNotice.h"
#include "app/counters/CRedFlowerNotice.h"
#include "app/counters/CShareNotice.h"
#include "app/counters/CWeChatNotice.h"
#include "app/services/vqShellServices.h"

#include <cstdint>
#include <string>

class CJsonMsg;
class vqJson;
class vqAppList;
class vqShellSession;
class vqAppUpdateVersionInfo;
class vqNewsTips;

// The shell's side of the application object: the connections of a login session, the user's app list and
// the notices that reach the client. The program registers one for its whole run; it serves whichever
// application object is current.
class vqShellObject : public vqShellServices {
public:
    vqShellObject();
    ~vqShellObject() override;

    void OpenSessionConnections() override;
    void CloseSessionConnections() override;
    void ResumeSession(bool rereadNotices) override;
    // The share, red-flower, contacts and class-moment counters load the signed-in user's files; the news
    // tips are due at once.
    bool PrepareMainScene() override;
    // The client-update record is made when missing and refreshed at most every 1800 s; the news tips poll.
    void OnFrameTick() override;
    void PollNewsTips() override;
    // The client's version is below the platform's minimum.
    bool IsUpdateRequired();
    // The installer's address of the offered version; "" before the record came.
    std::string GetInstallUrl();
    // The list ends with the session; the next account reads its own.
    void ResetShellSession() override;
    void ReadAppList(bool fromServer, bool showWaiting) override;
    // A notice that does not parse is logged and kept as "error.txt" in the root data folder.
    void OnNoticeBuf(const char* text, int length) override;

    // Null outside a session.
    vqShellSession* GetSession() { return m_pSession; }
    vqAppList& GetAppList() { return *m_pAppList; }
    vqNewsTips& GetNewsTips() { return *m_pNewsTips; }
    CShareNotice& GetShareNotice() { return m_shareNotice; }
    CWeChatNotice& GetChatNotice() { return m_chatNotice; }
    CRedFlowerNotice& GetRedFlowerNotice() { return m_redFlowerNotice; }
    CFriendlistNotice& GetFriendlistNotice() { return m_friendlistNotice; }
    CClassMomentNotice& GetClassMomentNotice() { return m_classMomentNotice; }

protected:
    // A notice message, from the notice socket, a return buffer or the stored list.
    virtual void OnNoticeMsg(vqJson* /*message*/, bool /*fromStore*/) {}
    // A message of the notice socket.
    virtual void OnIMMsg(CJsonMsg* /*message*/) {}
    virtual int64_t Now();

private:
    // After each rebuild of the list: the tiles' badges and the stored notices come back.
    void OnAppListRebuilt();
    // The notices stored while the client was away come once more.
    void ReplayStoredNotices(const std::string& shareDir);

    vqShellSession* m_pSession = nullptr;
    vqAppList* m_pAppList;
    vqNewsTips* m_pNewsTips;
    vqAppUpdateVersionInfo* m_pUpdateInfo = nullptr;
    CShareNotice m_shareNotice;
    CWeChatNotice m_chatNotice;
    CRedFlowerNotice m_redFlowerNotice;
    CFriendlistNotice m_friendlistNotice;
    CClassMomentNotice m_classMomentNotice;
};
