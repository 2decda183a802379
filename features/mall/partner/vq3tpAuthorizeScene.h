#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

class vqHttpResponse;

// A partner app of the open platform asks to sign the user in (app 1014, action "login"): the screen shows
// the partner app and the account; the user authorises, switches account or cancels. The outcome goes to the
// wait whose start URI opened the screen: 0 with {"result", "authcode", "msg"}, or 1 with nothing.
class vq3tpAuthorizeScene : public CEasyScene {
public:
    static constexpr int kAppId = 1014;
    static constexpr const char* kLayout = "ui/3tpLogin/two.json";
    static constexpr int kIconZOrder = 100;
    static constexpr int kAvatarTag = 102;

    CREATE_FUNC(vq3tpAuthorizeScene);
    // Null for app 0; the sign-in screen first while nobody is signed in.
    static cocos2d::CCScene* scene(int appId);
    // An authorisation screen for the app and the account, in a scene of its own.
    static cocos2d::CCScene* sceneFor(int appId, int userId, const std::string& token, int waitTicket);
    ~vq3tpAuthorizeScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void setApp(int appId) { partnerAppId = appId; }
    void setAccount(int userId, const std::string& sessionToken);
    void setWaitTicket(int ticket) { waitTicket = ticket; }

    void OnAppInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnAuthorizeReply(int status, vqHttpResponse* response, void* userData);
    void OnNoDataClosed(int eventId, int buttonId, void* box, void* sender);
    bool onCancel(int id, void* p1, void* p2, void* userData);
    bool onSwitchAccount(int id, void* p1, void* p2, void* userData);
    bool onAuthorize(int id, void* p1, void* p2, void* userData);
    // Sends the authorisation with the account's token; false when nothing was sent.
    bool Authorize();
    void Cancel();

    int GetAccountUserId() const { return accountUserId; }
    const std::string& GetPartnerAppName() const { return partnerAppName; }
    bool HandedBack() const { return handedBack; }

private:
    vq3tpAuthorizeScene();
    void ShowPartnerIcon();
    void ShowAccount();
    void Finish(int code, const std::string& text);
    std::string TokenToSend() const;

    std::string token;
    int partnerAppId = 0;
    int accountUserId = 0;
    std::string partnerAppName;
    cocos2d::CCNode* avatar = nullptr;  // a child of "Panel_78"
    int waitTicket = 0;
    bool entered = false;
    bool handedBack = false;
};
