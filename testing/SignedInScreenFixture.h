#pragma once

#include "app/AppDelegateBase.h"
#include "testing/AppTestFixture.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeSessionData.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSourceResources.h"

#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;

namespace vqtest {

class DemoPlatform;

// The widget or control of that name (or base name, before its "&") at or below root; null when none.
cocos2d::CCNode* FindNamed(cocos2d::CCNode* root, const char* name);

// The user a test signs in; the fixture's session holds the zones.
struct SessionUser {
    struct Zone {
        int id;
        int form;
        int parent = 0;
    };
    static constexpr int kClassForm = 201;
    static constexpr int kSchoolForm = 103;

    static SessionUser pupil(int id, std::string name = "") { return {id, 1, std::move(name)}; }
    static SessionUser parent(int id, std::string name = "") { return {id, 2, std::move(name)}; }
    static SessionUser teacher(int id, std::string name = "") { return {id, 3, std::move(name)}; }
    // A class (of the school, when given) and a school among the user's zones.
    SessionUser& inClass(int zoneId, int schoolZoneId = 0);
    SessionUser& inSchool(int zoneId);

    int id = 0;
    // 1 a pupil, 2 a parent, 3 a teacher; 0 when the test gives no kind.
    int role = 0;
    std::string name;
    std::string loginName;
    std::string token;
    std::vector<Zone> zones;
};

// Where tests of a screen start: the test's application object started against the test's loopback API
// server (or the demo platform) without the test replaying the start sequence, a user signed in through the
// application object's own call, the shipped layouts, recorded dialogs, fake session data, and taps by name.
// The test declares whatever its server's handlers read before the server, and its application object after
// the server, so that the application goes first, then the server, then what the handlers read.
class SignedInScreenFixture : public AppTestFixture {
protected:
    explicit SignedInScreenFixture(cocos2d::CCSize frameSize = cocos2d::CCSize(1080, 1920))
        : AppTestFixture(kTestAppDataFolder, frameSize) {}
    enum class PlatformAnswer { Ready, None };
    // Starts the application object as the program does, its API client at `api` and its login server at a
    // closed port. settings: a JSON object whose sections add to or replace those.
    void launch(AppDelegateBase& app, const FakeHttpServer& api, const std::string& settings = "{}",
                PlatformAnswer answer = PlatformAnswer::Ready);
    // The same with every server at a closed port.
    void launch(AppDelegateBase& app, const std::string& settings,
                PlatformAnswer answer = PlatformAnswer::Ready);
    void launchAt(AppDelegateBase& app, DemoPlatform& platform);
    // The user signed in as the application object takes a login; the user's zones join the session.
    void signIn(AppDelegateBase& app, const SessionUser& user);
    // Both, then the text tables (JSON text, when given) and a plain scene running.
    void startSignedIn(AppDelegateBase& app, const FakeHttpServer& api, const SessionUser& user,
                       const char* textTables = nullptr);
    // A plain scene (or the one given) as the running one, a frame later.
    cocos2d::CCScene* runScene(cocos2d::CCScene* scene = nullptr);

    // A tap on the middle of the node, as the user would, and a frame.
    void tap(cocos2d::CCNode* target);
    // The widget or control of that name (or base name, before its "&") below root, the running scene
    // unless given; null when there is none.
    cocos2d::CCNode* named(const char* name, cocos2d::CCNode* root = nullptr);
    void tap(const char* name, cocos2d::CCNode* root = nullptr);
    // A completed click of the control, as its button reports it, and a frame.
    void click(CLCBase* control);

    ScopedSourceResources resources;
    RecordingDialogs dialogs;
    ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    FakeSessionData session;
    ScopedService<vqSessionDataServices> sessionRegistered{session};
};

}  // namespace vqtest
