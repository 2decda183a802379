#pragma once

#include "ui/scene/CCommonScene.h"

#include <string>
#include <vector>

class CLCBeginEndTime;
class CLCButton;
class CLCEdit;
class CLCSelectRecvObject;
class CLCSwitchs;
class CListView;
class CRSHBase;
class CUploadFiles;
class vqHttpResponse;
class vqJson;

// The first design's survey editor: receivers, their roles, the family and one-device options, title,
// description, answering period, who sees the results, and the questions, started from a library template
// ("RscInfo") or from the draft the last editor kept. Leaving keeps the questions as the draft; sending
// checks the form, uploads the local attachments and publishes. Made only while "ForceUpdate" is set.
class CResearchEdit : public CCommonScene {
public:
    static constexpr int kMaxQuestions = 50;
    static constexpr const char* kDraftFile = "rshtmp.json";
    static constexpr const char* kPublishPath = "/rest/survey/publish.ashx";
    static constexpr int kQuestionGroups = 10;
    static constexpr int kAddButtonGroup = 1001;

    CREATE_FUNC(CResearchEdit);
    static cocos2d::CCScene* scene();
    ~CResearchEdit() override;

    bool init() override;
    void onEnter() override;
    void OnBackButton(cocos2d::CCObject* sender, int event) override;
    void OnSendButton(cocos2d::CCObject* sender, int event) override;

    bool OnQuestionEvent(int id, void* question, void* p2, void* userData);
    bool OnAddQuestionClicked(int id, void* p1, void* p2, void* userData);
    bool OnQuestionKindPicked(int id, void* p1, void* p2, void* userData);
    bool OnReceiversChanged(int id, void* p1, void* p2, void* userData);
    bool OnCourseSwitch(int id, void* p1, void* p2, void* userData);
    bool OnFamilySwitch(int id, void* p1, void* p2, void* userData);
    bool AddQuestionFromJson(vqJson* record);
    // Adds a new question of the kind (1 to 8) with its presets; false at the limit or for another kind.
    bool AddQuestionOfKind(int kind);
    void SwapQuestions(int a, int b);
    void RenumberQuestions();
    void DeleteQuestion(CRSHBase* question);
    void MoveQuestionDown(CRSHBase* question);
    void CopyQuestion(CRSHBase* question);

    // Leaving and publishing (CResearchEditPublish.cpp).
    bool OnAbortConfirmed(int id, void* p1, void* p2, void* userData);
    // The first failed check's message key, or null when the form may be sent.
    const char* CheckForm();
    void OnUploadState(int state, void* userData);
    bool Publish();
    void OnPublishReply(int status, vqHttpResponse* response, void* userData);
    bool OnPublishDone(int id, void* p1, void* p2, void* userData);
    static std::string DraftPath();

    const std::vector<CRSHBase*>& GetQuestions() const { return questions; }
    CListView* GetList() const { return list; }
    CLCSelectRecvObject* GetReceivers() const { return receivers; }
    CLCSwitchs* GetRoles() const { return roleSwitch; }
    CLCSwitchs* GetFamilySwitch() const { return familySwitch; }
    CLCSwitchs* GetCourseSwitch() const { return courseSwitch; }
    CLCSwitchs* GetCourseList() const { return courseList; }
    CLCSwitchs* GetViewResult() const { return viewResultSwitch; }
    CLCEdit* GetTitleEdit() const { return titleEdit; }
    CLCEdit* GetDetailEdit() const { return detailEdit; }
    CLCBeginEndTime* GetPeriod() const { return periodControl; }
    bool InList(CLCSwitchs* control) const;
    bool StaffRolesShown() const;

private:
    CResearchEdit() = default;
    void BuildForm();
    int ReceiverModeFlags() const;
    void AddReceivers(vqJson* remembered);
    void AddRoles(vqJson* remembered);
    void MakeCourseControls();
    void AddTitleAndDetail();
    void AddPeriodAndVisibility(vqJson* remembered);
    void LoadQuestions();
    bool AddQuestion(CRSHBase* question, vqJson* record);
    void AddFormRow(cocos2d::CCNode* control, int position);
    void Relayout();
    void ShowMessage(const char* key);
    bool AddUploads();
    std::vector<int> ChosenZones() const;
    std::vector<int> ChosenUsers() const;
    std::vector<int> ReceiverZones() const;
    int RoleBits() const;
    void Remember();

    std::vector<CRSHBase*> questions;  // retained
    CListView* list = nullptr;
    void* rscTemplate = nullptr;
    int groupCounter = 0;
    CLCSelectRecvObject* receivers = nullptr;
    CLCSwitchs* roleSwitch = nullptr;
    CLCSwitchs* familySwitch = nullptr;
    CLCSwitchs* courseSwitch = nullptr;  // retained: kept aside while hidden
    CLCSwitchs* courseList = nullptr;    // retained
    CLCSwitchs* viewResultSwitch = nullptr;
    CLCEdit* titleEdit = nullptr;
    CLCEdit* detailEdit = nullptr;
    CLCBeginEndTime* periodControl = nullptr;
    CLCButton* addButton = nullptr;
    unsigned char* forceUpdate = nullptr;
    CUploadFiles* uploads = nullptr;  // retained
    bool built = false;
};
