#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

class CVQHttpClient;
class vqHttpResponse;
class vqJson;
class vqTextEntry;

namespace cocos2d {
class CCScene;
namespace ui {
class ImageView;
}
}  // namespace cocos2d

// The captcha screen's answer: event 1001 with {"code": the typed answer in lower case, "key"}. The object
// is deleted right after the call; copy what is needed.
typedef void (cocos2d::CCObject::*SEL_vqVerifyCodeResult)(int eventId, vqJson* result);
#define verifycode_selector(_SELECTOR) (SEL_vqVerifyCodeResult)(&_SELECTOR)

// Asks for the picture captcha a login reply demanded. The picture comes from the caller's client, on the
// first entry, on "fasong" and after an error box is closed with OK. The server alone knows the answer: what
// is typed goes to the caller with the picture's key, for the login to carry, and the screen pops; cancel and
// the back key pop it without an answer.
class vqVerifyCodeScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/tk.json";
    static constexpr int kResultEvent = 1001;

    // A screen fetching through client (kept until the screen dies) and answering target, which it keeps
    // too; null when the layout cannot be loaded.
    static vqVerifyCodeScene* create(CVQHttpClient* client, cocos2d::CCObject* target,
                                     SEL_vqVerifyCodeResult callback);
    // The same screen in a new scene, the screen being the scene's user data.
    static cocos2d::CCScene* scene(CVQHttpClient* client, cocos2d::CCObject* target,
                                   SEL_vqVerifyCodeResult callback);
    ~vqVerifyCodeScene() override;

    void onEnter() override;
    void onExit() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    // The key of the captcha in force.
    const std::string& GetCaptchaKey() const { return m_strKey; }
    // The picture shown, or null before the first one.
    cocos2d::ui::ImageView* GetPicture() const { return m_pPicture; }

private:
    vqVerifyCodeScene() = default;
    bool initScreen();
    void Fetch();
    void OnCaptchaReply(int status, vqHttpResponse* response, void* userData);
    bool ShowPicture(const char* base64);
    void OnChangeClicked(cocos2d::CCObject* sender, int type);
    void OnConfirmClicked(cocos2d::CCObject* sender, int type);
    void OnCancelClicked(cocos2d::CCObject* sender, int type);
    void ShowError(const char* text);
    void OnErrorClosed(int eventId, int buttonId, void* box, void* sender);
    void Close();

    CVQHttpClient* m_pClient = nullptr;      // retained
    cocos2d::CCObject* m_pTarget = nullptr;  // retained
    SEL_vqVerifyCodeResult m_pCallback = nullptr;
    vqTextEntry* m_pAnswer = nullptr;         // retained
    cocos2d::ui::Widget* m_pPanel = nullptr;  // "bai"
    cocos2d::ui::Widget* m_pFrame = nullptr;  // "tu2": where the picture goes
    cocos2d::ui::ImageView* m_pPicture = nullptr;
    std::string m_strKey;
    std::string m_strTyped;
    bool m_bFetching = false;
    // A fetch dropped by leaving the stage is made again on the next entry.
    bool m_bFetchOnEnter = true;
};
