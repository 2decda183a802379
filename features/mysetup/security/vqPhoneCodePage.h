#pragma once

#include "features/mysetup/security/vqCodeCountdown.h"
#include "features/mysetup/vqPoppingPage.h"
#include "runtime/CVQHttpClient.h"

#include <string>
#include <vector>

class CLCBase;
class CLCButton;
class CLCCheckButton;
class CLCEdit;
class CLCListView;
class vqHttpParams;
class vqHttpResponse;
class vqParentPhones;

// The security pages that confirm the user by an SMS code: the payment password's and the account closing.
// The code goes to the user's own login name when it is a mobile number or, for a pupil, to a parent's
// mobile number, chosen from a list when there are several. The panels of the page's list are copies of
// the layout's hidden templates, kept in order: header 1, password panel 2, phone rows 3, code panel 4.
// One submission flies at a time.
class vqPhoneCodePage : public vqPoppingPage {
public:
    static constexpr int kCountdownSeconds = vqCodeCountdown::kSeconds;
    static constexpr int kMostCodeChars = 8;
    enum Order { kHeaderOrder = 1, kPasswordOrder = 2, kPhoneRowOrder = 3, kCodeOrder = 4 };

    ~vqPhoneCodePage() override;
    void onEnter() override;

    bool onSendCodeClicked(int id, void* p1, void* p2, void* userData);
    void onSendCodeReply(int status, vqHttpResponse* response, void* userData);
    void onCountdownTick(float dt);
    bool onPhoneListToggled(int id, void* p1, void* p2, void* userData);
    void onPhoneRowTouched(cocos2d::CCNode* row, int phase);
    bool onSubmitClicked(int id, void* p1, void* p2, void* userData);
    bool onEditEvent(int id, void* p1, void* p2, void* userData);
    void onSubmitReply(int status, vqHttpResponse* response, void* userData);
    void onBlockingBoxClosed(int eventId, int buttonId, void* box, void* sender);

    // The number the code goes to; "" while none is chosen.
    const std::string& GetPhone() const { return m_strPhone; }
    int GetCountdown() const { return m_countdown.SecondsLeft(); }
    bool IsBusy() const { return m_bBusy; }

protected:
    // Loads the layout and makes the password and code panels; false without them.
    bool InitPage(const char* layout);
    // The header panel's copy, added to the list; null when the layout has none.
    CLCBase* AddHeader();
    CLCBase* PasswordPanel() const { return m_pPasswordPanel; }
    CLCEdit* FindEdit(const char* name) const;
    CLCEdit* CodeEdit() const { return m_pCode; }
    // Tab moves between the page's edits in the order they were added; Enter in any of them submits.
    void AddEdit(CLCEdit* edit);
    // The typed text of the edit, "" without one.
    static std::string Typed(CLCEdit* edit);
    // A refusal with the exclamation icon; nothing is sent.
    static void Refuse(const char* text);
    // Posts the page's change on the API client with the waiting box; false when nothing was sent.
    bool PostSubmission(const char* path, vqHttpParams* params);
    void SortList();

    // The page's own checks and request; called only while nothing flies.
    virtual void Submit() = 0;
    // The platform took the submission.
    virtual void OnSubmitted() = 0;
    // After the phone block has started, on the first entry.
    virtual void OnFirstEnter() {}

private:
    CLCBase* takeTemplate(const char* name);
    CLCBase* addPanel(CLCBase* panelTemplate, int order, int subOrder);
    void startPhoneBlock();
    void onParentPhones();
    void choosePhone(const std::string& number);
    void hidePhoneToggle();
    void blockWith(const char* text);
    void stopCountdown();

    CLCListView* m_pList = nullptr;
    CLCBase* m_pHeaderTemplate = nullptr;  // retained
    CLCBase* m_pRowTemplate = nullptr;     // retained
    CLCBase* m_pPasswordPanel = nullptr;
    CLCCheckButton* m_pPhoneToggle = nullptr;
    CLCEdit* m_pCode = nullptr;
    CLCButton* m_pSend = nullptr;
    vqParentPhones* m_pParentPhones = nullptr;  // retained
    CVQHttpClient* m_pLoginClient = nullptr;    // retained
    std::vector<CLCEdit*> m_edits;
    std::vector<CLCBase*> m_phoneRows;
    std::string m_strPhone;
    vqCodeCountdown m_countdown;
    bool m_bBusy = false;
    bool m_bSending = false;
};
