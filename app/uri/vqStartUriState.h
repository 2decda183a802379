#pragma once

#include "app/public/vqUriOrigin.h"

#include <cstdint>
#include <string>

namespace cocos2d {
class CCScene;
}

// Where the pending start URI came from. Only the program that launched the client may switch its account
// without asking the user; an app switch of a web page runs with the rules for pages.
enum class vqUriSource { Outside, LaunchingParent, WebPage };

// The origin a pending start URI runs with.
vqUriOrigin vqStartUriOrigin(vqUriSource source);

// The credentials a login URI carries.
struct vqUriLogin {
    std::string loginName;
    std::string authCode;
    std::string userToken;
    // Off for the empty login page after a sign-out: it must not log a remembered account in again.
    bool autoLogin = true;
};

// What the application object keeps about the start URI it acts on and the run a caller waits for.
class vqStartUriState {
public:
    vqStartUriState() = default;
    ~vqStartUriState();
    vqStartUriState(const vqStartUriState&) = delete;
    vqStartUriState& operator=(const vqStartUriState&) = delete;

    // The scene that was running when a wait began; retained while kept.
    cocos2d::CCScene* GetWaitingScene() const { return m_pWaitingScene; }
    void SetWaitingScene(cocos2d::CCScene* scene);

    vqUriSource source = vqUriSource::Outside;
    // Cleared when the launch text is a JSON object: nobody waits for a result then.
    bool resultReturn = true;
    // A command URI runs and its caller waits for the user to come back.
    bool waitMode = false;
    // The browser page that waits for the result (0 when none).
    int64_t waitingPageId = 0;
    int resultCode = 0;
    std::string resultText;
    // The id of a pending RunURIAndWait (0 when none).
    int waitId = 0;
    // Each wait's own number: the one in progress, the last given, and the one whose URI runs at this
    // moment (0 otherwise), which the screens that URI opens note.
    int waitTicket = 0;
    int lastWaitTicket = 0;
    int runningWaitTicket = 0;
    // The launch mode's home scene is up: command URIs may run.
    bool homeReady = false;
    // An account switch that waits for the user's answer.
    vqUriLogin pendingSwitch;
    // The pending text is what is left of a login URI once its credentials were taken: it waits to run as
    // a command and is no request to sign out.
    bool loginTaken = false;

private:
    cocos2d::CCScene* m_pWaitingScene = nullptr;
};
