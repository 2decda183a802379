#pragma once

#include "engine/core/CCLayer.h"

#include <string>

class CVQHttpClient;
class vqHttpResponse;
class vqTextEntry;

namespace cocos2d {
namespace ui {
class Button;
class TouchGroup;
class Widget;
}  // namespace ui
}  // namespace cocos2d

// The answer of the password change: the new password, once the user has closed the success box.
typedef void (cocos2d::CCObject::*SEL_vqPasswordChanged)(const std::string& newPassword);
#define passwordchanged_selector(_SELECTOR) (SEL_vqPasswordChanged)(&_SELECTOR)

// The layer the login screen lays over itself when the server refuses a password as too easy. A login name
// that is a mobile number resets the password with an SMS code; any other account changes it, authorised by
// the old password and the session cookie of the refused login. Every confirmation first has the new
// password checked by the server's rule.
class vqWeakPasswordLayer : public cocos2d::CCLayer {
public:
    static constexpr int kZOrder = 200;
    // The layer's tag among the login screen's children.
    static constexpr int kTag = 0x3ea5;
    static constexpr const char* kResetLayout = "ui/JoinClass/denglu.json";
    static constexpr const char* kChangeLayout = "ui/JoinClass/denglu2.json";

    // What the refused login leaves for the change. The client is the login screen's; the layer uses it
    // while it lives and keeps it until then.
    struct Refusal {
        CVQHttpClient* client = nullptr;
        std::string loginName;
        std::string typedPassword;
        std::string sessionCookie;  // "sc1" of the refused reply
    };

    // Adds the layer to the login screen (at kZOrder, with kTag); null when the layout cannot be loaded.
    // After a successful change target gets callback(new password); the target is the layer's parent, so it
    // is not kept.
    static vqWeakPasswordLayer* Show(cocos2d::CCNode* loginScreen, const Refusal& refusal,
                                     cocos2d::CCObject* target, SEL_vqPasswordChanged callback);

    ~vqWeakPasswordLayer() override;
    void onExit() override;

    // The widget of that name in the layer's layout, or null.
    cocos2d::ui::Widget* GetWidget(const char* name);
    bool IsResetByCode() const { return m_bResetByCode; }
    int GetCountdown() const;

private:
    vqWeakPasswordLayer(const Refusal& refusal, cocos2d::CCObject* target, SEL_vqPasswordChanged callback);
    bool initLayer();
    bool MakeEntries();
    void OnChangePasswordConfirm(cocos2d::CCObject* sender, int type);
    void OnChangePasswordCancel(cocos2d::CCObject* sender, int type);
    void OnSendResetCodeClicked(cocos2d::CCObject* sender, int type);
    void OnCodeReply(int status, vqHttpResponse* response, void* userData);
    void Confirm();
    bool ReadPasswords();
    void OnCheckPasswordRuleReply(int status, vqHttpResponse* response, void* userData);
    bool SendChange();
    bool ReadResetCode();
    void OnChangePasswordReply(int status, vqHttpResponse* response, void* userData);
    void OnPasswordChangedBoxClosed(int eventId, int buttonId, void* box, void* sender);
    void Remove();

    CVQHttpClient* m_pClient;  // retained
    cocos2d::CCObject* m_pTarget;
    SEL_vqPasswordChanged m_pCallback;
    std::string m_strLoginName;
    std::string m_strTypedPassword;
    std::string m_strSessionCookie;
    std::string m_strPhoneDigits;
    bool m_bResetByCode = false;
    cocos2d::ui::TouchGroup* m_pTouchGroup = nullptr;
    cocos2d::ui::Widget* m_pRoot = nullptr;
    cocos2d::ui::Button* m_pSendCode = nullptr;  // "Verify_code", reset only
    vqTextEntry* m_pCode = nullptr;              // retained, as the two below; "TextField_101", reset only
    vqTextEntry* m_pNewPassword = nullptr;       // "TextField_102"
    vqTextEntry* m_pRepeat = nullptr;            // "TextField_103"
    std::string m_strNewPassword;
    std::string m_strResetCode;
    // 1: the next confirmation has the new password checked first; 0 right after the server accepted it.
    int m_nChangeStep = 1;
};
