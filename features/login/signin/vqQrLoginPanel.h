#pragma once

#include "engine/core/CCNode.h"

#include <functional>
#include <string>

class CLCQRImage;
class CVQHttpClient;
class vqHttpResponse;

namespace cocos2d {
class CCSprite;
namespace ui {
class Widget;
}
}  // namespace cocos2d

// The QR tab of the login screen: fetches a login code from the platform, shows it as a QR picture for the
// phone client to scan and asks every five seconds whether the phone has confirmed it. A code that has
// expired or was refused leaves the refresh overlay, whose tap fetches a new one.
class vqQrLoginPanel : public cocos2d::CCNode {
public:
    static constexpr float kPollSeconds = 5;
    static constexpr const char* kCodePath = "/platform/login/reqqrcode";
    // What the QR picture holds: this, followed by the code.
    static constexpr const char* kQrTextPrefix = "vqshell://qrlogin?qr_code=";

    // The panel on the layout's QR panel ("mos03" with "dengl03", its "ma" and "ma2"); null when one is
    // missing. onConfirmed runs when the phone has confirmed the held code.
    static vqQrLoginPanel* create(cocos2d::ui::Widget* panel, std::function<void()> onConfirmed);
    ~vqQrLoginPanel() override;
    void onEnter() override;
    void onExit() override;

    // Fetches a new code (the spinner shows meanwhile).
    void RequestCode();
    bool HasCode() const { return !m_strCode.empty(); }
    const std::string& GetCode() const { return m_strCode; }
    // Asks no more: the user is signed in or the screen goes.
    void Stop();
    CLCQRImage* GetImage() const { return m_pImage; }
    bool IsRefreshShown() const;
    // The phone has not confirmed the code yet: it is asked after again shortly.
    bool IsWaitingForPhone() const { return m_bPollPending; }

private:
    vqQrLoginPanel(cocos2d::ui::Widget* panel, std::function<void()> onConfirmed);
    bool FindWidgets();
    CVQHttpClient* Client() const;
    void OnCodeReply(int status, vqHttpResponse* response, void* userData);
    void ShowCode();
    void Poll(float dt);
    void OnPollReply(int status, vqHttpResponse* response, void* userData);
    void OnRefreshTouched(cocos2d::CCObject* sender, int type);
    void ShowSpinner();
    void HideSpinner();

    cocos2d::ui::Widget* m_pPanel;  // retained
    std::function<void()> m_onConfirmed;
    cocos2d::ui::Widget* m_pImageHolder = nullptr;  // "dengl03"
    cocos2d::ui::Widget* m_pFrame = nullptr;        // "ma", the place of the picture
    cocos2d::ui::Widget* m_pRefresh = nullptr;      // "ma2"
    CLCQRImage* m_pImage = nullptr;                 // a child of "dengl03" while shown
    cocos2d::CCSprite* m_pSpinner = nullptr;        // a child of the picture's place while fetching
    std::string m_strCode;
    bool m_bPollPending = false;  // the next question waits for its time
    bool m_bPolling = false;      // asking after the held code until the phone answers
    // Left the stage while asking: asks again when it comes back.
    bool m_bResumePolling = false;
};
