#pragma once

#include "runtime/CVQHttpClient.h"
#include "runtime/vqServiceSlot.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class vqJson;

// The answer of the SMS device check: event 1001 with the value the caller gave.
typedef void (cocos2d::CCObject::*SEL_vqSmsCheckResult)(int eventId, int userValue);
#define smscheck_selector(_SELECTOR) (SEL_vqSmsCheckResult)(&_SELECTOR)

// The login screens' services. The login feature registers them at start-up; until then there is no login
// scene to show.
class vqLoginServices {
public:
    static constexpr const char* kServiceName = "vqLoginServices";
    virtual ~vqLoginServices() = default;

    // A new login scene (autoreleased), or null when none can be made. autoLoginJson, when given, holds
    // "username" and "authcode" or "usertoken" for a login that starts by itself; it stays the caller's.
    // flag has no effect on the screen; startInQrMode opens it on the QR-code login.
    virtual cocos2d::CCScene* CreateLoginScene(vqJson* /*autoLoginJson*/, bool /*flag*/,
                                               bool /*startInQrMode*/) {
        return nullptr;
    }
    // Pushes a new scene holding the screen that completes an external account, handing it the login
    // record (filled from the reply); the screen then owns the record and answers the caller itself.
    // False when no such screen can be shown: the record stays the caller's.
    virtual bool PushSupplementScene(CVQHttpClient::vqLoginParam* /*record*/) { return false; }
    // The login scene is showing and not busy with a login.
    virtual bool IsLoginSceneIdle() { return false; }
    // A login screen has sent a login and waits for its answer.
    virtual bool IsLoggingIn() { return false; }
    // Hands the showing, idle login scene {"username", "authcode" or "usertoken"} to log in with by itself;
    // false without such a scene or without a user name. info stays the caller's.
    virtual bool SetAutoLoginInfo(vqJson* /*info*/) { return false; }
    // A new scene holding the first-run consent screen, which continues the launch itself; null when
    // there is none.
    virtual cocos2d::CCScene* CreateFirstRunConsentScene() { return nullptr; }
    // The password recovery screen in that mode in a new scene (autoreleased), or null.
    virtual cocos2d::CCScene* CreateFindPasswordScene(int /*mode*/) { return nullptr; }
    // A new scene holding the start screen of joining a class for the user ownerId, or for its child
    // pupilId (0: the owner joins); displayText is the name shown while nobody is signed in. mode counts the
    // screens the result leaves besides the way it was reached (0 for a pushed start screen). Null when
    // there is none.
    virtual cocos2d::CCScene* CreateJoinClassScene(int /*ownerId*/, int /*pupilId*/,
                                                   const std::string& /*displayText*/, int /*mode*/) {
        return nullptr;
    }
    // Pushes the screen that shows a text the program was asked to open and cannot (a scanned code that is
    // none of its links); a web address among them may be opened in the browser from there. False when the
    // screen cannot be shown.
    virtual bool PushScannedText(const char* /*text*/) { return false; }
    // Pushes the SMS device check that a server asks for with the result 414000. Once the server accepts
    // the code, target (kept by the screen) gets callback(1001, userValue); cancelling answers nothing.
    // False when the screen cannot be shown.
    virtual bool PushSmsDeviceCheck(cocos2d::CCObject* /*target*/, SEL_vqSmsCheckResult /*callback*/,
                                    int /*userValue*/) {
        return false;
    }
    // A new scene holding the account switch of the signed-in user (his children and linked accounts, the
    // saved accounts); null when there is none.
    virtual cocos2d::CCScene* CreateSelectAccountScene() { return nullptr; }
    // A new scene holding the codes a signed-in teacher shows for others to scan (registration and trial
    // sign-in); null when there is none.
    virtual cocos2d::CCScene* CreateQRCodeGenerationScene() { return nullptr; }
    // A new scene holding the signed-in user's personal information, editable, under the names given;
    // null when there is none.
    virtual cocos2d::CCScene* CreatePersonalInfoScene(int /*userId*/, const std::string& /*displayName*/,
                                                      const std::string& /*loginName*/) {
        return nullptr;
    }
};

inline vqLoginServices& GetLoginServices() {
    return vqServiceSlot<vqLoginServices>::get();
}
