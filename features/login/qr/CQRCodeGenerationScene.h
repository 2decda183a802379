#pragma once

#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <string>

class CLCBase;
class CLCCalendarNode;
class CLCLayout;
class CLCQRImage;
struct CQRRegistrationInfo;
class vqHttpResponse;

// Codes other people scan: on one tab an invitation to register as a teacher at the chosen place, valid
// until a chosen day; on the other a sign-in with a temporary account the platform issues.
class CQRCodeGenerationScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/QRCodeGeneration/generate_registration_code.json";
    // The colour of a validity that has passed.
    static constexpr int kExpiredColour[3] = {237, 46, 122};

    CREATE_FUNC(CQRCodeGenerationScene);
    ~CQRCodeGenerationScene() override;
    // Copies the record into the run's record; returns the run's record.
    static CQRRegistrationInfo* SetRegistrationInfo(const CQRRegistrationInfo* record);

    void onEnter() override;
    void SwitchTab(bool registration);
    void RequestAuthCode(bool renew);
    void RequestLoginAccount();
    void ShowExpiryCalendar();
    // A day of the calendar's shown month was picked (its events 2100 and 2103 come here).
    void OnExpiryPicked(int day);
    void OnReset();
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    CLCQRImage* GetRegistrationCode() const { return m_pRegisterCode; }
    CLCQRImage* GetLoginCode() const { return m_pLoginCode; }
    CLCCalendarNode* GetCalendar() const { return m_pCalendar; }
    CLCBase* GetPanel(bool registration) const { return registration ? m_pRegisterPanel : m_pLoginPanel; }

private:
    CQRCodeGenerationScene() = default;
    bool init() override;
    CLCQRImage* PlaceCode(CLCBase* panel);
    bool OnTab(int id, void* p1, void* p2, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnCalendarEvent(int id, void* p1, void* p2, void* userData);
    void CloseCalendar();
    void OnAuthCodeReply(int status, vqHttpResponse* response, void* userData);
    void OnLoginAccountReply(int status, vqHttpResponse* response, void* userData);
    void OnClosingBox(int eventId, int buttonId, void* box, void* sender);
    void ShowValidity(CLCBase* panel, int64_t time, bool expired);
    void Close();

    CLCBase* m_pRegisterTab = nullptr;
    CLCBase* m_pLoginTab = nullptr;
    CLCBase* m_pRegisterPanel = nullptr;
    CLCBase* m_pLoginPanel = nullptr;
    CLCQRImage* m_pRegisterCode = nullptr;  // children of their panels
    CLCQRImage* m_pLoginCode = nullptr;
    CLCCalendarNode* m_pCalendar = nullptr;  // children while the calendar shows
    CLCLayout* m_pShade = nullptr;
    std::string m_strFirstPlaceText;
};
