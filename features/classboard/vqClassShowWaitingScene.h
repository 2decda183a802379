#pragma once

#include "app/public/vqLaunchScene.h"
#include "app/public/vqShellServices.h"

#include <cstdint>
#include <string>

namespace cocos2d {
class CCScene;
}
class CVQHttpClient;
class vqClassShowObject;
class vqHttpResponse;

// The start-up of a class-display board: the device record, the vendor configuration, the class the
// board is bound to (a binding QR code shows until it is), the device account's login, the version
// record and the user data; then the board starts. Every failed step tries again by itself.
class vqClassShowWaitingScene : public vqLaunchScene {
public:
    enum Step {
        kNew = 0,
        kQueryingDevice = 1,
        kDeviceFailed = 2,
        kQueryingClass = 3,
        kClassFailed = 4,
        kLoggingIn = 5,
        kLoginFailed = 6,
        kCheckingVersion = 7,
        kVersionFailed = 8,
        kLoadingUserData = 9,
        kStarted = 12,
    };
    static constexpr const char* kLayout = "ui/divavu/loading.json";
    // Retry delays in seconds.
    static constexpr float kDeviceRetry = 10;
    static constexpr float kClassRetry = 2;
    static constexpr float kTransportRetry = 3;
    static constexpr float kLoginRetry = 4;
    // A refused login waits twice as long each time, up to this.
    static constexpr float kLoginRetryMax = 300;
    static constexpr float kVersionRetry = 6;
    // The user data answers within this or the load counts as failed and starts again.
    static constexpr float kUserDataTimeout = 30;
    // Taps on the logo within this many seconds of the first one, more than kExitTaps - 1 of them, quit.
    static constexpr int64_t kExitTapWindow = 8;
    static constexpr int kExitTaps = 5;

    CREATE_FUNC(vqClassShowWaitingScene);
    ~vqClassShowWaitingScene() override;

    bool init() override;
    // Reads the device record and starts the queries; false (nothing sent) without a record.
    bool StartLogin(const vqLaunchLogin& login) override;
    // The board signs its device account in again.
    void LoginAgain(const vqLaunchLogin& login) override;
    void OnTick(float dt);

    void SetBoard(vqClassShowObject* board) { m_pBoard = board; }
    vqClassShowObject* GetBoard() const { return m_pBoard; }
    int GetStep() const { return m_nStep; }
    float GetCountdown() const { return m_fCountdown; }
    // The device-information scene while the board is not bound; null otherwise.
    cocos2d::CCScene* GetDeviceInfoScene() const { return m_pDeviceInfoScene; }
    // A tap on the logo at that time (seconds since 1970).
    void CountLogoTap(int64_t now);

    void OnDeviceInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnClassInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnLoginAnswer(int status, vqHttpResponse* response, void* userData);
    void OnVersionValue(int result, void* userData, const char* text);
    bool OnLogoEvent(int event, void*, void*, void*);

protected:
    void OnUserDataLoaded() override;

private:
    void QueryDeviceInfo();
    void QueryBindClass();
    void Login();
    void CheckVersion();
    void StartUserDataLoad();
    void StartBoard();
    void RetryAfter(int failedStep, float seconds);
    // The status line, centred in its parent.
    void SetStatusText(const char* key);
    void ShowDeviceInfoScene();
    void PopDeviceInfoScene();
    void ReleaseLoginClient();
    void DropLoginClient(float);

    CVQHttpClient* m_pLoginClient = nullptr;  // retained
    vqClassShowObject* m_pBoard = nullptr;     // not owned: the board forgets itself here
    vqLaunchLogin m_login;
    int m_nLogoTaps = 0;
    int64_t m_tFirstLogoTap = 0;
    int m_nStep = kNew;
    float m_fCountdown = 0;
    float m_fLoginRetry = kLoginRetry;
    cocos2d::CCScene* m_pDeviceInfoScene = nullptr;  // retained while pushed
};
