#pragma once

#include "app/public/vqLaunchScene.h"
#include "app/public/vqUpgradeOffer.h"
#include "runtime/vqEventIds.h"

#include <string>

class CDownloadTask;
class CVQHttpClient;
class vqHttpResponse;

// The waiting scene of the classroom modes: it logs in with the account the mode hands it, checks the
// server's version record for a newer client and downloads it, loads the user's zones, friends and
// subscribed apps, then lets the launch finish. A failed login offers a retry; a failed upgrade leaves
// only quitting, since an outdated classroom client must not go on.
class vqLaunchWaitingScene : public vqLaunchScene {
public:
    enum Step {
        kIdle = 0,
        kLoggingIn = 1,
        kLoginFailed = 2,
        kCheckingVersion = 3,
        kUpgradeFailed = 4,
        kLoadingUserData = 5,
        kToolMissing = 6,
        kDone = 8,
    };
    // The retry box's buttons.
    static constexpr int kRetryButton = vqAnswers::kOk;
    static constexpr int kQuitButton = vqAnswers::kCancel;
    static constexpr const char* kLayout = "ui/ADlaunchScene/kp.json";

    CREATE_FUNC(vqLaunchWaitingScene);
    ~vqLaunchWaitingScene() override;

    bool init() override;
    void onEnter() override;
    // mode 1 checks the version after the login; the password goes as the auth code. False (nothing
    // sent) without a login name or without a password or token.
    bool StartLogin(const vqLaunchLogin& login) override;
    bool ContinueAfterLogin() override;
    // The tool the launch was for cannot be opened: a box says so and its OK ends the program.
    void TellToolMissing();

    int GetStep() const { return m_nStep; }
    // Where a downloaded newer client was saved; empty before.
    const std::string& GetInstallerPath() const { return m_strInstallerPath; }

    // Answers of the requests and boxes of this scene.
    void OnLoginAnswer(int status, vqHttpResponse* response, void* userData);
    void OnRetryBoxAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnVersionValue(int result, void* userData, const char* text);
    bool OnUpgradeDownloadEvent(int kind, void* value, void* task, void* userData);
    void OnFinalBoxAnswer(int eventId, int buttonId, void* box, void* sender);

    // The path of a splash picture that lies beside the current one: its folder (the whole path when it
    // has no separator), "/" and the name.
    static std::string SplashPathBeside(const std::string& current, const char* name);

protected:
    // Shows the splash picture of that name in "Image_7", beside the layout's own picture.
    void ShowSplashPicture(const char* name);
    // A refused login whose result lets the launch go on without a user; none by default.
    virtual bool GoesOnWithoutUser(int /*result*/) { return false; }
    // False when the offer's download could not start (the upgrade has failed then).
    virtual bool StartUpgradeDownload(const vqUpgradeOffer& offer);
    virtual void OnUpgradeFailed();
    void OnUserDataLoaded() override;

private:
    void SendLogin();
    void ShowWaitingBox();
    void HideWaitingBox();
    void ShowRetryBox(const std::string& message);
    void ShowFinalBox(const std::string& message);
    void CheckVersion();
    bool AcceptsUpgradeSource(const std::string& url);
    void OnUpgradeDownloaded();
    void StartUserDataLoad();
    void ReleaseLoginClient();
    void DropLoginClient(float);
    void DropDownload();

    CVQHttpClient* m_pLoginClient = nullptr;  // retained
    CDownloadTask* m_pDownload = nullptr;     // retained
    vqUpgradeOffer m_offer;
    std::string m_strInstallerPath;
    int m_nStep = kIdle;
    bool m_bWaitBoxShown = false;
    bool m_bCheckVersion = false;
    std::string m_strUserName;
    std::string m_strAuthCode;
    std::string m_strUserToken;
};
