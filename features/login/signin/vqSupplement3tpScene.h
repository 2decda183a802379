#pragma once

#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <memory>
#include <string>

class vqHttpResponse;
class vqTextEntry;

namespace cocos2d {
class CCScene;
namespace ui {
class Button;
class CheckBox;
}  // namespace ui
}  // namespace cocos2d

// Completes a login through an external account that the server could not finish: 10198 binds the
// account to a mobile number, 10199 registers a platform account for it (with a gender) and logs in with
// the phone. The caller of the first login then gets the reply of the bind or of the new login; going
// back answers it nothing.
class vqSupplement3tpScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/3tpScene/perfect.json";
    static constexpr int kCountdownSeconds = 60;

    // Takes the record (and holds the client that carried the login) when the screen can be made; null,
    // with the record left to the caller, when the layout cannot be loaded.
    static vqSupplement3tpScene* create(CVQHttpClient::vqLoginParam* record);
    // The same screen in a new scene, the screen being the scene's user data.
    static cocos2d::CCScene* scene(CVQHttpClient::vqLoginParam* record);
    ~vqSupplement3tpScene() override;

    void onEnter() override;
    void onExit() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    int GetGender() const { return m_nGender; }
    bool IsBindOnly() const { return m_pRecord && m_pRecord->noSchool != 0; }
    int GetCountdown() const { return m_nCountdown; }

private:
    explicit vqSupplement3tpScene(CVQHttpClient::vqLoginParam* record) : m_pRecord(record) {}
    bool initScreen();
    bool FindWidgets();
    void ShowRecord();
    void SetGender(int gender);
    void OnMaleTouched(cocos2d::CCObject* sender, int type);
    void OnFemaleTouched(cocos2d::CCObject* sender, int type);
    bool ValidatePhone();
    bool ValidateCode();
    void OnGetCodeClicked(cocos2d::CCObject* sender, int type);
    void OnCodeReply(int status, vqHttpResponse* response, void* userData);
    void OnCountdownTick(float dt);
    void OnOkClicked(cocos2d::CCObject* sender, int type);
    void Register();
    void OnBindReply(int status, vqHttpResponse* response, void* userData);
    void OnRegisterReply(int status, vqHttpResponse* response, void* userData);
    void OnReturnClicked(cocos2d::CCObject* sender, int type);
    void Leave();

    CVQHttpClient::vqLoginParam* m_pRecord;  // owned from create on; null once handed on
    CVQHttpClient* m_pClient = nullptr;      // retained: the client that carried the login
    vqTextEntry* m_pPhone = nullptr;         // retained, as the one below; "iphone"
    vqTextEntry* m_pCode = nullptr;          // "code"
    cocos2d::ui::Button* m_pGetCode = nullptr;
    cocos2d::ui::CheckBox* m_pMale = nullptr;     // "man_1"
    cocos2d::ui::CheckBox* m_pFemale = nullptr;   // "woman_1"
    cocos2d::ui::Widget* m_pGenderRow = nullptr;  // "gender"
    cocos2d::ui::Widget* m_pPhoneRow = nullptr;   // "iphone_ok"
    std::string m_strPhoneDigits;
    std::string m_strCode;
    std::string m_strGetCodeTitle;
    int m_nGender = 1;
    int m_nCountdown = 0;
};
