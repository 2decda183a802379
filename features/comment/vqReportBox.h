#pragma once

#include "runtime/CVQEvent.h"
#include "ui/scene/CEasyScene.h"

#include <string>

class CLCBase;
class CLCCheckButton;
class CLCEdit;
class vqHttpResponse;

// The report pop-up of a content item: five fixed reasons or a typed one, sent to the complaint service.
// Never pushed as a screen; its owner keeps one for its life and shows a fresh pop-up on each report.
class vqReportBox : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Report/popup_report.json";
    static constexpr const char* kPath = "/rest/complain/complain_content.ashx";
    static constexpr int kReasonCount = 6;
    static constexpr int kTypedReason = 0;

    vqReportBox() = default;
    ~vqReportBox() override;

    // Loads the pop-up onto owner; type and userId go into the report as the owner's values.
    bool ShowReportPopup(cocos2d::CCNode* owner, int type, int userId, int unused);
    void ClosePopup();
    // The content a comment block reports: the report names its app, content and author as well.
    void SetReportedContent(int appId, const std::string& contentId, int authorId);

    int GetReason() const { return m_nReason; }
    CLCBase* GetPopup() const { return m_pPopup; }

private:
    bool FindControls();
    void SetUpButton(CLCBase* button, SEL_EventHandler handler);
    // A read-only edit passes taps through to the pop-up; only the typed reason takes text.
    void SetEditable(bool editable);
    void SelectReason(CLCCheckButton* box, int value);
    void Submit();
    bool OnReasonTapped(int id, void* data1, void* data2, void* userData);
    bool OnTextEvent(int id, void* data1, void* data2, void* userData);
    bool OnConfirm(int id, void* data1, void* data2, void* userData);
    bool OnCancel(int id, void* data1, void* data2, void* userData);
    void OnReply(int status, vqHttpResponse* response, void* userData);
    void OnConfirmationClosed(int eventId, int buttonId, void* box, void* sender);

    CLCBase* m_pPopup = nullptr;
    int m_nType = 0;
    int m_nReason = 1;
    std::string m_strTypedText;
    int m_nUserId = 0;
    int m_nUserIdType = 1;
    CLCBase* m_pConfirm = nullptr;
    CLCBase* m_pCancel = nullptr;
    CLCEdit* m_pEdit = nullptr;
    bool m_bHasText = false;
    CLCCheckButton* m_pReasons[kReasonCount] = {};
    cocos2d::CCNode* m_pOwner = nullptr;
    bool m_bNamesContent = false;
    int m_nContentAppId = 0;
    std::string m_strContentId;
    int m_nAuthorId = 0;
};
