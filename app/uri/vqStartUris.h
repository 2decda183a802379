#pragma once

#include "app/uri/vqStartUriState.h"
#include "engine/core/CCObject.h"

#include <cstdint>
#include <functional>
#include <string>

class CURI;
namespace os {
class SingleInstance;
}  // namespace os

// The start URI the client was started or poked with, and the run a caller waits for: the pending text,
// its login credentials, the account switch it may ask for, and the result handed back to a waiting page
// or program. It reaches the login road, the URI router and the single-instance channel through what its
// owner hands it. UI thread.
class vqStartUris : public cocos2d::CCObject {
public:
    struct Host {
        std::function<bool()> launchComplete;
        // The text is one of the client's own URIs.
        std::function<bool(const char*)> isOwnAppUri;
        std::function<bool()> isLoggedIn;
        // A relogin or a login scene's login is under way.
        std::function<bool()> isLoginInProgress;
        // A user is installed, signed in or left for the login screen.
        std::function<bool()> hasLoginUser;
        // The signed-in user's id and login name; 0 and "" without one.
        std::function<int()> loginUserId;
        std::function<std::string()> loginName;
        // Shows the login scene filled in with the login; false when none shows.
        std::function<bool(const vqUriLogin&)> showLoginScene;
        std::function<void(bool forgetPassword)> logout;
        // Runs a URI of the program's own origin; false when nothing ran.
        std::function<bool(const char*)> runUri;
        // The shell's look at the pending URI before a command runs while its caller waits.
        std::function<void()> checkRunUri;
        // Null without the single-instance channel.
        std::function<os::SingleInstance*()> singleInstance;
        // Hands the waiter of a RunURIAndWait its result at the next tick.
        std::function<void(int id, const std::string& text)> postWaitedRun;
    };

    explicit vqStartUris(Host host);

    // The launch text becomes the pending start URI.
    void TakeLaunchParam();
    // A URI to act on from outside; a page that waits for its result gives its id.
    void SetStartUri(const std::string& text, vqUriSource source, int64_t waitingPageId = 0);
    // Acts on the pending start URI: true when handled or not possible yet, false when nothing was done.
    bool ProcessStartUri(bool force);
    void ClearStartUri();
    // The periodic step: the pending URI, then a command URI runs while the caller waits.
    void StepStartUri();
    // 0 while another wait is pending, -1 when the URI did not run, else the id the result comes back with.
    int RunURIAndWait(const char* uri);
    void SetWaitResult(int code, const char* text);
    // The wait whose URI runs at this moment (0: none), and a result kept only for that wait while it lasts:
    // a screen that another road opened hands its result to no waiter.
    int CurrentWaitTicket() const { return m_state.runningWaitTicket; }
    void SetWaitResultFor(int ticket, int code, const char* text);
    // {code, text} to the program waiting on the single-instance channel; false when none waits.
    bool ReplyToLaunchingProgram(int code, const std::string& text);
    void FinishWaitedApp();
    void FinishOrExit();
    // The director's running scene changed: a wait that began there ends.
    void OnRunningSceneChanged();
    // Logs the current user out and shows the login scene filled in; asks the user first unless the
    // launching parent sent the URI. True when the login scene shows.
    bool SwitchAccount(const vqUriLogin& login, vqUriSource source);
    void SetHomeReady(bool ready) { m_state.homeReady = ready; }
    // Off: nobody waits for the result of a started app.
    void SetResultReturn(bool on) { m_state.resultReturn = on; }
    const vqStartUriState& GetStartUriState() const { return m_state; }
    // The text a later start handed over, waiting to be run.
    const std::string& GetPendingURI() const { return m_strPendingURI; }
    // The answers of the "other user" question and of the account-switch question.
    void OnRunUriUserAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnSwitchAccountAnswer(int eventId, int buttonId, void* box, void* sender);

private:
    bool ProcessCommandUri(const CURI& uri);
    // Runs the waited URI under a new wait number.
    template <class Run>
    auto RunWaited(Run run) {
        m_state.waitTicket = ++m_state.lastWaitTicket;
        m_state.runningWaitTicket = m_state.waitTicket;
        auto ran = run();
        m_state.runningWaitTicket = 0;
        return ran;
    }
    bool ProcessLoginUri(CURI& uri, bool force);
    // The parent program's older form of the same steps.
    bool ProcessParentStartUri(bool atStart);
    bool ProcessParentLoginUri(CURI& uri, bool atStart);
    bool ProcessParentLobbyUri(const CURI& uri);
    bool ShowLoginSceneFor(const vqUriLogin& login);
    bool GiveToLoginScene(const vqUriLogin& login);
    bool HasWaitingRequester();

    Host m_host;
    vqStartUriState m_state;
    std::string m_strPendingURI;
};
