#pragma once

#include "runtime/vqLoginServices.h"
#include "ui/scene/CEasyScene.h"

#include <string>

class vqHttpResponse;
class vqTextEntry;

namespace cocos2d {
class CCScene;
namespace ui {
class Button;
}
}  // namespace cocos2d

// Checks the signed-in user's device with a code sent by SMS to the login name (a phone number). Sending
// starts a 60-second countdown on the send button; a code the server accepts is answered to the caller
// with event 1001 and its value, and the screen pops. Cancel and the back key pop it without an answer.
class vqSendSmsScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/tk.json";
    static constexpr int kResultEvent = 1001;
    static constexpr int kCountdownSeconds = 60;

    // A screen answering target (which it keeps) with userValue; null when the layout cannot be loaded.
    static vqSendSmsScene* create(cocos2d::CCObject* target, SEL_vqSmsCheckResult callback, int userValue);
    // The same screen in a new scene, the screen being the scene's user data.
    static cocos2d::CCScene* scene(cocos2d::CCObject* target, SEL_vqSmsCheckResult callback, int userValue);
    ~vqSendSmsScene() override;

    void onEnter() override;
    void onExit() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    // Seconds until the send button may be used again; 0 when it may.
    int GetCountdown() const { return m_nCountdown; }

private:
    vqSendSmsScene() = default;
    bool initScreen();
    void OnSendClicked(cocos2d::CCObject* sender, int type);
    void OnConfirmClicked(cocos2d::CCObject* sender, int type);
    void OnCancelClicked(cocos2d::CCObject* sender, int type);
    void OnSendReply(int status, vqHttpResponse* response, void* userData);
    void OnCheckReply(int status, vqHttpResponse* response, void* userData);
    void OnCountdownTick(float dt);
    void StartCountdown();
    void ShowSecondsLeft();
    void Close();

    cocos2d::CCObject* m_pTarget = nullptr;  // retained
    SEL_vqSmsCheckResult m_pCallback = nullptr;
    int m_nUserValue = 0;
    vqTextEntry* m_pCode = nullptr;          // retained
    cocos2d::ui::Button* m_pSend = nullptr;  // "fasong"
    std::string m_strPhone;
    std::string m_strCode;
    int m_nCountdown = 0;
};
