#pragma once

#include "app/public/vqLoginClientHolder.h"
#include "engine/core/CCRetained.h"
#include "ui/scene/CEasyScene.h"

#include <string>

class vq3tpAuthorizeScene;
class vqHttpResponse;
class vqTextEntry;

// The partner sign-in's account screen: a switch of account on an authorisation screen, or the first
// screen while nobody is signed in. It signs the account in on a login client of its own and never touches
// the client's own session; the account goes back to the screen that opened it, or to a new authorisation
// screen for the same partner app.
class vq3tpLoginScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/3tpLogin/one.json";

    CREATE_FUNC(vq3tpLoginScene);
    ~vq3tpLoginScene() override;

    bool init() override;
    void onEnter() override;
    void cleanup() override;
    void keyBackClicked() override;

    void setApp(int appId, const std::string& appName);
    // The authorisation screen this one works for (none: it opened for a request directly).
    void setOpener(vq3tpAuthorizeScene* screen);

    // Signs the typed account in; false when it was refused before anything went out.
    bool SignIn();
    void Back();
    void OnLoginReply(int status, vqHttpResponse* response, void* userData);
    void OnAppInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnNoDataClosed(int eventId, int buttonId, void* box, void* sender);
    void onBackButton(cocos2d::CCObject* sender, int event);
    void onSignInButton(cocos2d::CCObject* sender, int event);

    vqTextEntry* GetAccountEntry() const { return account; }
    vqTextEntry* GetPasswordEntry() const { return password; }
    const std::string& GetTitle() const { return title; }

private:
    vq3tpLoginScene();
    vqTextEntry* KeepEntry(const char* panel, const char* name);
    void ShowTitle();
    void OnSignedIn(int userId, const std::string& sessionToken);

    int partnerAppId = 0;
    std::string partnerAppName;
    std::string title;
    cocos2d::CCRetained<vq3tpAuthorizeScene> opener;
    vqTextEntry* account = nullptr;   // retained
    vqTextEntry* password = nullptr;  // retained
    vqLoginClientHolder loginClient;
    int waitTicket = 0;
    bool entered = false;
};
