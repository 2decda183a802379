#pragma once

#include "app/AppDelegateBase.h"

namespace cocos2d {
class CCNode;
}

// The shell's application object, the student client's: its identity, its launch modes and the
// session services of the home page on top of the application core.
class AppDelegate : public AppDelegateBase {
public:
    static constexpr const char* kIdentifier = "dar.od.vqshell.student";

    // Sets the platform's app id and the client version and makes the classroom modes available.
    AppDelegate();
    ~AppDelegate() override;

    const char* GetAppIdentifier() override { return kIdentifier; }
    const char* GetAppShortName() override { return "vqstudent"; }
    const char* GetDataFolderName() override { return "vqstudent"; }
    const char* GetUserDefaultFileName() override { return "vqstudent.xml"; }
    int GetClientType() override { return 2; }

    // App 11 is the lobby: its name is the launch mode's short name, the client's own URI scheme.
    // Other ids have the name of the user's app record, or none.
    const char* GetAppNameById(int appId) override;
    // The family's own programs first, then the package of the user's app of that package name.
    std::string GetPackageIdOfApp(const char* appName) override;
    // True when the text begins with the client's own scheme (case-sensitive).
    bool IsOwnAppURI(const char* text) override;
    // Runs the pending start URI through the shell's dispatcher.
    bool CheckRunURI() override;
    bool IsAppPaid(int appId) override;
    bool PrepareStartServices() override;
    // The session connections stop first; the shared clients too unless `keep`.
    bool StopAllHttpClients(bool keep) override;
    bool ResetSession() override;
    // The mode's waiting scene when it shows one again, else the main scene with the home page; command
    // URIs may run once the home page is up.
    bool ShowMainScene() override;
    // A silent login (a relogin with the saved token) opens the session connections again.
    bool OnLoginReply(int status, vqHttpResponse* response, bool silent, const char* loginName,
                      const char* externalId) override;
    // The news tips are polled; a signed-in user's session connections open.
    bool OnLoginSucceeded() override;
    // After the core's tick, the shell's.
    void OnFrameTick(float seconds) override;
    // A notice (type 20 with code 1) is only copied here and read on the UI thread; one without text, or
    // with another code, is dropped.
    void PostReturnBuf(int type, int id, int code, int value, int length, const void* data) override;
    // The session's connections go on unless the logged-in user has no token; the foreground scene
    // follows a tenth of a second later in every case.
    void applicationWillEnterForeground() override;
    // Ctrl+Shift+H: a signed-in user of a class, other than roles 1 and 2, gives red flowers. There is no
    // system-wide hot key on this desktop; a facility that has one calls this.
    bool OnHotKey(int id, int key);

    // Gives the node a badge that follows a home counter: 1 chat, 2 contacts, 3 moment feed; other kinds
    // leave the node untouched. The node is raised above its siblings.
    bool AttachReminderNode(cocos2d::CCNode* node, int kind);
    // Usage events for the platform's statistics: an app named by the text, its record's name or its id;
    // a button by the page's id and its name.
    void ReportAppClick(const char* eventName, int appId, const char* text);
    void ReportButtonClick(int pageId, const char* buttonName);

private:
    void ReturnToForegroundScene(float);
};
