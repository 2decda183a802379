#pragma once

#include "features/mysetup/security/vqCodeCountdown.h"
#include "features/mysetup/vqPoppingPage.h"
#include "runtime/CVQHttpClient.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCButton;
class CLCEdit;
class vqHttpParams;
class vqHttpResponse;

// The change of a mobile number that is the account's login name, in two steps: an SMS code proves the
// current number, then the new number with its own code takes its place, and the client signs in again under
// it through the application's login road. One request flies at a time.
class vqMdfPhoneScene : public vqPoppingPage {
public:
    static constexpr const char* kLayout = "ui/MySetup/my_phone_number.json";
    static constexpr int kCountdownSeconds = vqCodeCountdown::kSeconds;
    static constexpr int kRenamedEvent = 1001;

    static vqMdfPhoneScene* create();
    static cocos2d::CCScene* scene();
    ~vqMdfPhoneScene() override;
    bool init() override;
    void onEnter() override;

    bool onSendCodeClicked(int id, void* p1, void* p2, void* userData);
    bool onSubmitClicked(int id, void* p1, void* p2, void* userData);
    void onSendCodeReply(int status, vqHttpResponse* response, void* userData);
    void onCheckCodeReply(int status, vqHttpResponse* response, void* userData);
    void onChangeLoginNameReply(int status, vqHttpResponse* response, void* userData);
    void onReloginReply(int status, vqHttpResponse* response, void* userData);
    void onCountdownTick(float dt);
    void onDoneClosed(int eventId, int buttonId, void* box, void* sender);

    int GetStep() const { return m_nStep; }
    int GetCountdown() const { return m_countdown.SecondsLeft(); }
    bool IsBusy() const { return m_bBusy; }

private:
    vqMdfPhoneScene() = default;
    // The number the code goes to, or "" after telling the user what is wrong with the typed one.
    std::string codePhone();
    std::string typed(CLCEdit* edit) const;
    bool post(const char* path, vqHttpParams* params, SEL_HttpResponse callback);
    void settle();
    void stopCountdown();
    void relogin(const std::string& loginName);

    CLCEdit* m_pNumber = nullptr;
    CLCEdit* m_pCode = nullptr;
    CLCButton* m_pSend = nullptr;
    CLCButton* m_pSubmit = nullptr;
    CVQHttpClient* m_pLoginClient = nullptr;  // retained
    std::string m_strCurrent;
    std::string m_strTicket;
    std::string m_strNewName;
    vqCodeCountdown m_countdown;
    int m_nStep = 0;
    bool m_bBusy = false;
    bool m_bSignInAgain = false;
};
