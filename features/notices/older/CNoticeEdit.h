#pragma once

#include "ui/scene/CCommonScene.h"

#include <string>
#include <vector>

class CLCClickList;
class CLCEdit;
class CLCSelectRecvObject;
class CLCSwitchs;
class CListView;
class CNewRscInfo;
class CNoticeTopic;
class CPopListView;
class CUploadFiles;
class vqHttpParams;
class vqHttpResponse;
class vqJson;

// The composer of a notice of the older design: receivers, their roles, an optional course choice, the
// reply, confirmation and SMS options, and one topic with its text and attachments. It remembers the last
// choices in the "notice" section of the user's settings document, uploads the topic's local files and
// posts the notice. Opened from the older notice list and, with a shared teaching resource ("RscInfo",
// "RscTypeName"), from the resource screens.
class CNoticeEdit : public CCommonScene {
public:
    static constexpr int kAppId = 1005;
    static constexpr const char* kPostPath = "/rest/notice2/new.ashx";
    // An SMS copy must stay below this many characters.
    static constexpr int kSmsCharLimit = 52;
    enum OptionRow { kReplyRow = 0, kConfirmRow = 1, kSmsRow = 2 };

    CREATE_FUNC(CNoticeEdit);
    static cocos2d::CCScene* scene();
    ~CNoticeEdit() override;

    bool init() override;
    void onEnter() override;
    void OnBackButton(cocos2d::CCObject* sender, int event) override;
    // Touches reach the form's controls only where the list shows them.
    void UpdateContentRect() override;
    void OnSendButton(cocos2d::CCObject* sender, int event) override;

    void AddTopic();
    void OnReceiversChanged();
    void UpdateLeaderRoles(bool show);
    void OnOptionRowClicked(int row);
    void OnOptionChosen(int value);
    void ShowSmsTextDialog();
    void UploadAndSend();
    bool Send();

    CListView* GetList() const { return list; }
    CLCSelectRecvObject* GetReceivers() const { return receivers; }
    CLCSwitchs* GetRoles() const { return roles; }
    CLCSwitchs* GetCourseToggle() const { return courseToggle; }
    CLCSwitchs* GetCourses() const { return courses; }
    CLCClickList* GetOptions() const { return options; }
    CNoticeTopic* GetTopic(int index) const;
    CLCEdit* GetSmsEdit() const { return smsEdit; }
    CPopListView* GetSmsPopup() const { return smsPopup; }
    int GetReplyMode() const { return replyMode; }
    int GetConfirmMode() const { return confirmMode; }
    bool IsSmsOn() const { return smsOn; }

private:
    CNoticeEdit() = default;
    void BuildForm();
    void AddReceivers(vqJson* remembered);
    int ReceiverMode();
    void AddRoles(vqJson* remembered);
    void MakeCourseControls();
    void AddOptions(vqJson* remembered);
    void FillFromResource();
    void Relayout();
    bool InList(cocos2d::CCNode* node);
    void ShowError(const char* key);
    int RoleBits();
    std::vector<int> ChosenZones();
    std::vector<int> ChosenUsers();
    std::vector<int> ReceiverZones(int kind);
    bool AddBody(vqHttpParams* form);
    void RememberChoices(vqJson* notice);
    bool OnReceiversEvent(int id, void* p1, void* p2, void* userData);
    bool OnCourseToggleEvent(int id, void* p1, void* p2, void* userData);
    bool OnOptionsEvent(int id, void* p1, void* p2, void* userData);
    bool OnOptionSelect(int id, void* p1, void* p2, void* userData);
    bool OnSmsTextDialog(int id, void* p1, void* p2, void* userData);
    void OnSmsConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnAbortAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnUploadProgress(int type, void* userData);
    void OnSendReply(int status, vqHttpResponse* response, void* userData);
    void OnSentBoxClosed(int eventId, int buttonId, void* box, void* sender);

    CListView* list = nullptr;
    CNewRscInfo* resource = nullptr;  // retained
    std::string resourceTypeName;
    int topicOrder = 1;
    int topicGroup = 0;
    std::vector<CNoticeTopic*> topics;  // retained
    CLCSelectRecvObject* receivers = nullptr;
    CLCSwitchs* roles = nullptr;
    CLCSwitchs* courseToggle = nullptr;  // retained
    CLCSwitchs* courses = nullptr;       // retained
    CLCClickList* options = nullptr;
    int replyMode = 3;
    int confirmMode = 0;
    bool smsOn = false;
    int optionRow = 0;
    std::string smsText;
    CPopListView* smsPopup = nullptr;  // retained while open
    CLCEdit* smsEdit = nullptr;
    CUploadFiles* uploads = nullptr;  // retained
    bool leaderRolesShown = false;
};
