#pragma once

#include "features/mysetup/home/vqMySetupHomeScene.h"
#include "features/mysetup/vqPoppingPage.h"

#include <string>

class CLCBase;
class CLCEdit;
class CVQHttpClient;
class vqHttpResponse;

// A pupil's login-password change: the old password once, the new one twice. The platform checks the new
// one against its rule first; the change sends both as MD5 digests over the login server and, once done,
// signs the user out with the account's saved password forgotten. While a check or a change is on its way
// a second submission (a tap or the Enter key) does nothing.
class vqMySetupHomeScene::vqMdfPswScene : public vqPoppingPage {
public:
    static constexpr const char* kLayout = "ui/MySetup/my_modify_password.json";
    static constexpr const char* kRuleFile = "password_config.json";
    static constexpr int kRuleAppId = 1012;
    static constexpr const char* kRuleKey = "password_verify_ex";

    static vqMdfPswScene* create();
    static cocos2d::CCScene* scene();
    ~vqMdfPswScene() override;
    bool init() override;
    void onEnter() override;

    bool onSubmit(int id, void* p1, void* p2, void* userData);
    bool onEditEvent(int id, void* p1, void* p2, void* userData);
    void onRuleRead(int status, vqHttpResponse* response, void* userData);
    void onRuleChecked(int status, vqHttpResponse* response, void* userData);
    void onChanged(int status, vqHttpResponse* response, void* userData);
    void onChangedBoxClosed(int eventId, int buttonId, void* box, void* sender);

    // The strict rule's text shows.
    bool IsStrictRule() const { return m_bStrict; }
    // A rule check or a change is on its way.
    bool IsBusy() const { return m_bBusy; }

private:
    vqMdfPswScene() = default;
    void submit();
    // The first failed local check's message, or null when the three entries may go to the platform.
    const char* localCheck(const std::string& old, const std::string& fresh, const std::string& again) const;
    void checkRule(const std::string& fresh);
    void change(const std::string& old, const std::string& fresh);
    void showRule(bool strict);
    void readCachedRule();
    std::string ruleFilePath() const;

    CLCEdit* m_edits[3] = {};
    CLCBase* m_pRuleText = nullptr;
    CVQHttpClient* m_pLoginClient = nullptr;
    bool m_bStrict = false;
    bool m_bRuleCheckPending = true;
    bool m_bBusy = false;
};
