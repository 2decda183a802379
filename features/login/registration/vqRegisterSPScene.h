#pragma once

#include "app/public/vqLoginClientHolder.h"
#include "features/login/registration/vqRegisterAccountClient.h"
#include "features/login/registration/vqRegisterItems.h"
#include "engine/core/ui/CheckBox.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class vqHttpParams;
class vqHttpResponse;
class vqTextEntry;

namespace cocos2d {
class CCScene;
namespace ui {
class Button;
}  // namespace ui
}  // namespace cocos2d

// The registration form of a pupil and a parent for one class: both accounts in one go (the parent signs in
// with the phone), a sign-in as the new pupil and its application to the class, then the success screen.
// A class that already holds a pupil of the typed name is asked about that pupil's parents first. Mode 1
// when the road began in the settings, 2 at the login screen: the screen that ends the road pops mode + 1.
class vqRegisterSPScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Register/hzzc.json";
    static constexpr const char* kRuleKey = "password_verify_ex";
    static constexpr const char* kRuleFile = "password_config.json";

    static vqRegisterSPScene* create(int schoolZoneId, int classId, int teacherId, int mode,
                                     const std::string& className);
    static cocos2d::CCScene* scene(int schoolZoneId, int classId, int teacherId, int mode,
                                   const std::string& className);
    ~vqRegisterSPScene() override;

    void onEnter() override;
    void onExit() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    // 1 father, 2 mother, 3 guardian: the ticked relation box; 1 when none is.
    int GetRelation() const;
    std::string GetClassName() const { return m_strClassName; }
    int GetSchoolZoneId() const { return m_nSchoolZoneId; }
    int GetTeacherId() const { return m_nTeacherId; }
    // A pupil of the taken name that the parent proved to be the child: the form registers the parent
    // alone on its next entry, signs in as the parent and binds that pupil.
    void SetPupilAccount(const std::string& loginName, const std::string& password);
    // Another name for the new pupil: the form registers both accounts under it on its next entry.
    void SetNewName(const std::string& name);
    int GetMode() const { return m_nMode; }
    bool IsPasswordRuleDue() const { return m_bRuleDue; }
    const std::vector<vqRegisterUserItem>& GetSameNamePupils() const { return m_sameName; }
    // The client that acts as the account just signed in; null before.
    CVQHttpClient* GetAccountClient() const { return m_account.Get(); }

private:
    vqRegisterSPScene(int schoolZoneId, int classId, int teacherId, int mode, std::string className)
        : m_nSchoolZoneId(schoolZoneId),
          m_nClassId(classId),
          m_nTeacherId(teacherId),
          m_nMode(mode),
          m_strClassName(std::move(className)) {}
    bool initScreen();
    bool FindControls();
    void OnBackFromSameNameRoad();
    void WireChoices(const std::vector<cocos2d::ui::CheckBox*>& group);
    void OnChoiceTapped(cocos2d::CCObject* sender, cocos2d::ui::CheckBoxEventType type);
    void OnEntryEvent(vqTextEntry* entry, int event);
    void RefreshRuleFile();
    void OnRuleFileReply(int status, vqHttpResponse* response, void* userData);

    void OnSendCodeClicked(cocos2d::CCObject* sender, int type);
    void OnSendCodeReply(int status, vqHttpResponse* response, void* userData);

    void OnRegisterClicked(cocos2d::CCObject* sender, int type);
    void Submit();
    bool CheckInputs();
    bool CheckPasswords();
    bool CheckRuleAndCode(bool parentOnly);
    bool CheckCode();
    void OnPasswordRuleReply(int status, vqHttpResponse* response, void* userData);
    void OnPhoneCheckReply(int status, vqHttpResponse* response, void* userData);
    void SearchSameName();
    void OnSameNameReply(int status, vqHttpResponse* response, void* userData);
    void OnParentListReply(int status, vqHttpResponse* response, void* userData);
    void RegisterPupilAndParent();
    void OnRegisterReply(int status, vqHttpResponse* response, void* userData);
    void RegisterParentOnly();
    void OnParentRegisterReply(int status, vqHttpResponse* response, void* userData);
    void SignIn(int target, const std::string& loginName);
    void OnBindReply(int status, vqHttpResponse* response, void* userData);
    void OnSignInReply(int status, vqHttpResponse* response, void* userData);
    void OnApplyReply(int status, vqHttpResponse* response, void* userData);
    void OnApplyRefusalClosed(int eventId, int buttonId, void* box, void* sender);
    void ShowSuccess(int kind, bool admitted);
    bool Post(CVQHttpClient* client, const char* path, vqHttpParams* form, SEL_HttpResponse callback,
              void* userData = nullptr);
    void ShowAlreadyParent(const vqRegisterUserItem& pupil, const vqRegisterUserItem& parent);
    void OnOverlayTapped(cocos2d::CCObject* sender, int type);
    void OnOverlayBackClicked(cocos2d::CCObject* sender, int type);
    void OnReturnClicked(cocos2d::CCObject* sender, int type);

    int m_nSchoolZoneId;
    int m_nClassId;
    int m_nTeacherId;
    int m_nMode;
    std::string m_strClassName;

    vqTextEntry* m_pName = nullptr;  // retained, as the four below
    vqTextEntry* m_pPhone = nullptr;
    vqTextEntry* m_pPassword = nullptr;
    vqTextEntry* m_pRepeat = nullptr;
    vqTextEntry* m_pCode = nullptr;
    std::vector<cocos2d::ui::CheckBox*> m_gender;    // "CheckBox_83" male, "CheckBox_84" female
    std::vector<cocos2d::ui::CheckBox*> m_relation;  // "CheckBox_131" .. "CheckBox_133"
    cocos2d::ui::Button* m_pSendCode = nullptr;      // "Button_67"
    cocos2d::ui::Widget* m_pOverlay = nullptr;       // "Panel1", retained, shown over the form when needed

    vqLoginClientHolder m_login;
    vqRegisterAccountClient m_account;  // acts as the new account after its sign-in
    bool m_bRuleDue = true;
    bool m_bPhoneRegistered = false;
    std::vector<vqRegisterUserItem> m_sameName;
    size_t m_nRepliesCounted = 0;
    bool m_bParentMatched = false;
    std::string m_strPupilLogin;
    std::string m_strParentLogin;
    // Set by the same-name road, used on the next entry.
    bool m_bPupilBound = false;
    std::string m_strBoundPassword;
    bool m_bNameChanged = false;
    std::string m_strNewName;
    int m_nSignInTarget = 0;            // 0 the new pupil, 1 the parent
    bool m_bRuleForParentOnly = false;  // what a passed rule check goes on with
};
