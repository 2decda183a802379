#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

class CVQHttpClient;
class vqHttpResponse;
class vqTextEntry;

namespace cocos2d {
class CCScene;
namespace ui {
class Button;
class TextField;
}  // namespace ui
}  // namespace cocos2d

// Sets a new password with a four-digit code sent by SMS to the account's mobile number. Modes 0 and 1 take
// a typed number (and confirm it before sending); modes 2 and 3 use the signed-in login name and do not let
// it be edited. The new password passes the server's password rule before the reset is sent.
class CFindPasswordScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/JoinClass/retrieve_password.json";
    static constexpr int kCountdownSeconds = 60;
    // The key-value entry that chooses the password placeholder, and the file it is kept in.
    static constexpr const char* kRuleKey = "password_verify_ex";
    static constexpr const char* kRuleFile = "password_config.json";

    // Null when the layout cannot be loaded.
    static CFindPasswordScene* create(int mode);
    // The same screen in a new scene, the screen being the scene's user data.
    static cocos2d::CCScene* scene(int mode);

    ~CFindPasswordScene() override;
    void onEnter() override;
    void onExit() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    int GetMode() const { return m_nMode; }
    bool IsStrictRule() const { return m_bStrictRule; }
    int GetCountdown() const { return m_nCountdown; }

private:
    explicit CFindPasswordScene(int mode) : m_nMode(mode) {}
    bool initScreen();
    bool MakeEntries();
    void ReadRuleSetting();
    void ApplyRuleValue(const char* value);
    void OnRuleReply(int status, vqHttpResponse* response, void* userData);

    bool ValidatePhone();
    bool HasClient();
    void OnGetCodeClicked(cocos2d::CCObject* sender, int type);
    void OnSendConfirmed(int eventId, int buttonId, void* box, void* sender);
    void SendCode();
    void OnCodeReply(int status, vqHttpResponse* response, void* userData);
    void OnCountdownTick(float dt);
    void ShowCountdown();
    void ShowGetCodeTitle();

    void OnConfirmClicked(cocos2d::CCObject* sender, int type);
    bool ValidateCode();
    bool ValidatePasswords();
    void OnPasswordRuleReply(int status, vqHttpResponse* response, void* userData);
    void OnResetReply(int status, vqHttpResponse* response, void* userData);
    void OnSuccessClosed(int eventId, int buttonId, void* box, void* sender);

    void OnShowNewPasswordTouched(cocos2d::CCObject* sender, int type);
    void OnShowRepeatTouched(cocos2d::CCObject* sender, int type);
    void OnReturnClicked(cocos2d::CCObject* sender, int type);
    void Leave();

    int m_nMode;
    vqTextEntry* m_pPhone = nullptr;  // retained, as the three below
    vqTextEntry* m_pCode = nullptr;
    vqTextEntry* m_pNewPassword = nullptr;
    vqTextEntry* m_pRepeat = nullptr;
    cocos2d::ui::TextField* m_pNewPasswordField = nullptr;
    cocos2d::ui::TextField* m_pRepeatField = nullptr;
    cocos2d::ui::Button* m_pGetCode = nullptr;
    std::string m_strPhoneDigits;
    std::string m_strCode;
    std::string m_strNewPassword;
    CVQHttpClient* m_pApiClient = nullptr;  // the application's; not kept
    int m_nCountdown = 0;
    bool m_bStrictRule = false;
};
