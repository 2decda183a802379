#pragma once

#include "app/public/vqCallBackParam.h"
#include "app/public/vqUriOrigin.h"
#include "runtime/vqServiceSlot.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CAppInfo;
class CReminderObject;
class vqClassMomentCounters;
class vqMomentsNoticeCounts;
class vqJson;

// The account a classroom mode's waiting scene logs in with: a device account (name and password) or
// the last user (name and login token). Neither secret is ever logged.
struct vqLaunchLogin {
    int mode = 1;
    std::string loginName;
    std::string password;
    std::string token;
};

// One friend notice of the chat service: the other user, the request, the tag (0 a request to the user, 1
// the user's request was accepted) and the message.
struct vqFriendNotice {
    int userId = 0;
    int requestId = 0;
    int tag = 0;
    std::string message;
};

// The shell's services: app dispatch, the home page and its counters, the app list, the session's
// messaging connections, the launch modes' waiting scenes and the teaching tools. The shell registers
// them at start-up; until then there is no home page, no URI is run, no mode has a waiting scene and no
// launch login starts, so the launch goes on to the login screen.
class vqShellServices {
public:
    static constexpr const char* kServiceName = "vqShellServices";
    virtual ~vqShellServices() = default;

    // Runs an internal URI (an app, a command, a web page); false when it was not run.
    virtual bool RunURI(const char* /*uri*/) { return false; }
    // The same for a URI from outside the client's own screens; callers say where it came from.
    virtual bool RunURIFrom(const char* uri, vqUriOrigin /*origin*/) { return RunURI(uri); }
    // Starts a web app of the app list as its tile does (fetching a missing package first), or with
    // preload opens its page hidden for a later opening; false when nothing opened.
    virtual bool StartAppById(int /*appId*/, bool /*preload*/) { return false; }
    // Announces a group to a zone's chat (isZone) or a user: the system message {"type": "groupNotify",
    // "groupid", "nTag", "msg": ""}; false when it was not sent.
    virtual bool SendGroupNotify(int /*target*/, bool /*isZone*/, int /*groupId*/, int /*tag*/) { return false; }
    // Tells a user of a friend request, an accept or a delete: the system message {"type": "FriendNotify",
    // "BegID", "nUserID", "nTag", "msg"}; false when it was not sent.
    virtual bool SendFriendNotify(int /*target*/, int /*begId*/, int /*userId*/, int /*tag*/,
                                  const char* /*msg*/) {
        return false;
    }
    // Shows the partner video service's home with an address of that service; false when it cannot.
    virtual bool OpenPartnerVideo(const char* /*url*/) { return false; }
    // Whether the live lessons' outside broadcaster can be used: the callback hears 0 when it can, -1 when
    // not (after its download was offered where it is missing or too old). Without a shell it cannot.
    virtual void CheckLiveStreamer(cocos2d::CCObject* caller, SEL_vqCallBack callback) {
        (caller->*callback)(-1, 0);
    }
    // Opens the teaching tool that the teacher modes hand over to at the end of the launch; false when
    // nothing could be opened.
    virtual bool LaunchTeachTool() { return false; }
    // The shell's own data (app list, counters) before the start-up services.
    virtual void PrepareShellData() {}
    // The data of the main scene before the home page: the notice counters of the signed-in user; false
    // when one could not load.
    virtual bool PrepareMainScene() { return true; }
    // Builds and shows the home page; false when it could not.
    virtual bool ShowHomePage() { return false; }
    // The notice socket, the message service and the local web server of a session.
    virtual void OpenSessionConnections() {}
    virtual void CloseSessionConnections() {}
    // Back in the foreground: the session's connections go on, and the stored notices are read again when
    // asked.
    virtual void ResumeSession(bool /*rereadNotices*/) {}
    // Ends the background app download and lets the cached home scenes go.
    virtual void ResetShellSession() {}
    // The shell's part of the application's tick: the client-update check, the news tips and the background
    // app downloads.
    virtual void OnFrameTick() {}
    // Asks for the news tips when they are due.
    virtual void PollNewsTips() {}
    // A notice handed to the UI thread as text (a return buffer of type 20).
    virtual void OnNoticeBuf(const char* /*text*/, int /*length*/) {}
    // The IM connection's word to the user: "Net.Close" ends the session and shows the text in a box,
    // "User.Tips" shows it briefly; handled once, shortly after, on the UI thread.
    virtual void PostImNotice(const char* /*kind*/, const char* /*text*/) {}
    // A chat session's message that is a system notice (its body's "Type" is "sysNotice"): the shell
    // handles it and answers true, and the chat keeps it out of its records.
    virtual bool ClaimSysNotice(vqJson* /*message*/) { return false; }

    // After a login: the app list.
    virtual void ReadAppList(bool /*full*/, bool /*flag*/) {}
    // The record of the user's app with that id; null when the list has none.
    virtual CAppInfo* FindAppInfo(int /*appId*/) { return nullptr; }
    // The records of the user's apps in the list's order.
    virtual std::vector<CAppInfo*> GetAppInfos() { return {}; }
    // The name of the user's app with that id; null when the list has none.
    virtual const char* GetAppName(int /*appId*/) { return nullptr; }
    // The package of the first app of the list whose package name is `name`; "" when none.
    virtual std::string GetAppPackage(const char* /*name*/) { return std::string(); }
    // The friend notices that arrived, oldest first.
    virtual std::vector<vqFriendNotice> GetFriendNotices() { return {}; }
    // Forgets every friend notice and writes the emptied notice file.
    virtual void ClearFriendNotices() {}
    // Opens the customer-service window of the signed-in user; false when none opened.
    virtual bool OpenCustomerService() { return false; }
    // The counter a home tab's badge follows: 1 chat, 2 contacts, 3 moment feed; null for other kinds.
    virtual CReminderObject* GetHomeCounter(int /*kind*/) { return nullptr; }
    // The moment feed's counter in its two parts: the news of the user's moments and the new-version notices.
    virtual int GetMomentsCount() { return 0; }
    virtual int GetNewVersionCount() { return 0; }
    // The client's version is below the platform's minimum.
    virtual bool IsUpdateRequired() { return false; }
    // The installer's address of the client version the platform offers; "" before it is known.
    virtual std::string GetInstallUrl() { return std::string(); }
    // The version check of the program, unless one ran less than `seconds` ago (0: always). The settings
    // pages call it: 1800 on entering their home, 0 from the system page.
    virtual void CheckAppUpdate(int /*seconds*/) {}
    // The newest version of the program that the platform named so far; 0 before any answer.
    virtual int GetNewestVersion() { return 0; }
    // Keeps the subscribed apps of a reply the waiting scene loaded.
    virtual void SaveAppList(vqJson* /*reply*/) {}

    // The waiting scenes of the classroom launch modes.
    // A new waiting scene of launch type 2 to 6, autoreleased and not shown yet; null when there is none.
    virtual cocos2d::CCScene* CreateWaitingScene(int /*launchType*/) { return nullptr; }
    // The waiting scene starts its launch login; false when it started nothing (the launch goes on). The
    // defaults reach the launch scene in the scene (app/public/vqLaunchScene.h).
    virtual bool StartLogin(cocos2d::CCScene* scene, const vqLaunchLogin& login);
    // The board's waiting scene signs its device account in again.
    virtual void LoginAgain(cocos2d::CCScene* scene, const vqLaunchLogin& login);
    // The waiting scene goes on after a login: version check, or the user data.
    virtual void OnLoginDone(cocos2d::CCScene* scene);
    // The new posts of the user's classes; null without a shell.
    virtual vqClassMomentCounters* GetClassMomentCounters() { return nullptr; }
    // The moments notices of the signed-in user; null without a shell.
    virtual vqMomentsNoticeCounts* GetMomentsNoticeCounts() { return nullptr; }
};

inline vqShellServices& GetShellServices() {
    return vqServiceSlot<vqShellServices>::get();
}
