#pragma once

#include "app/public/SelectorRange.h"
#include "ui/common/vqClipImageSwitch.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class CBottomListView;
class CLCBase;
class CLCCheckButton;
class CLCImage;
class CLCListView;
class CLCText;
class CMultiContentEdit;
class CUploadFiles;
class NewResearchInfo;
class vqHttpResponse;

// The composer of a questionnaire: title, audience, participant groups, cover, description, time window,
// who sees the statistics, the options' summary and the questions in order; it publishes the survey after
// uploading its local files, keeps it as a local draft or previews it. It works on its own copy of the
// survey given in "NewResearchInfo"; "ForceUpdate" (the opener's refresh flag) is required.
class NewResearchEdit : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewResearch/edit_questionnaire.json";
    static constexpr int kAppId = 1026;
    static constexpr int64_t kWeekSeconds = 604800;
    // The participant boxes' values, in the layout's order.
    static constexpr int kPupils = 1;
    static constexpr int kTeachers = 2;
    static constexpr int kParents = 4;
    static constexpr int kStaff = 8;
    enum PendingAction { kNoAction = 0, kPrizeText = 2, kQuestionRows = 3 };
    enum QuestionAction { kEdit = 1, kMoveUp = 2, kMoveDown = 3, kDelete = 4, kInsert = 5 };

    CREATE_FUNC(NewResearchEdit);
    static cocos2d::CCScene* scene();
    ~NewResearchEdit() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    void GetClipSize(cocos2d::CCSize* out) override;
    void OnReturnFile(const char* path, int width, int height) override;
    void OnPickFinished() override;
    bool SaveReturnedImage(int result, void* image, void* p2, void* asPng) override;

    // The picture a server cover URL or a local pick names becomes the cover.
    void ShowCover(const std::string& source);
    void OnAudienceChosen(const SelectorRange& chosen);
    void OnTimePicked(bool start, int64_t time);
    void RunQuestionAction(int action);
    void OpenNewQuestion(int kind);
    // The top bar's actions.
    void Publish();
    void SaveDraft();
    void Preview();
    void OnUploadEvent(int code, void* userData);
    void OnPublishReply(int status, vqHttpResponse* response, void* userData);
    void OnCoverListReply(int status, vqHttpResponse* response, void* userData);

    NewResearchInfo* GetSurvey() const { return survey; }
    CLCListView* GetList() const { return list; }
    CMultiContentEdit* GetDescription() const { return description; }
    CUploadFiles* GetUploads() const { return uploads; }
    CLCBase* GetPanel(const char* name) const;
    bool InList(const CLCBase* panel) const;
    CLCCheckButton* GetParticipantBox(int index) const { return participantBoxes[index]; }
    CLCCheckButton* GetVisibilityBox(int index) const { return visibilityBoxes[index]; }
    CLCImage* GetCoverPicture() const { return coverPicture; }
    const std::vector<CLCBase*>& GetQuestionRows() const { return questionRows; }
    int GetSelected() const { return selected; }
    const std::vector<std::string>& GetServerCovers() const { return serverCovers; }
    // The cover pictures by the groups the server sent them in.
    const std::vector<std::vector<std::string>>& GetCoverGroups() const { return coverGroups; }
    const std::string& GetTemplateId() const { return templateId; }
    std::string GetTimeText(bool start) const;

private:
    NewResearchEdit() = default;
    bool ReadParameters();
    bool InitControls();
    void BuildForm();
    void AddPanel(CLCBase* panel, int order, int subOrder = 0, int keep = 0);
    void RemovePanel(CLCBase* panel);
    void SortAndLayout();
    void ShowAudienceText(const std::string& text);
    void SetupParticipantBoxes();
    void ShowParticipantPanel(bool shown, bool uncheck);
    void SetupVisibilityBoxes();
    void MakeDescription();
    void ShowTimes();
    void UpdatePrizeText();
    void SetBox(CLCCheckButton* box, bool checked);
    void BuildQuestionRows();
    CLCBase* RowOf(int number) const;
    void ShowActionBar();
    void OpenQuestionEditor(bool withQuestion, int insertAt, int kind);
    void DeleteSelected();
    void OpenAudienceSelector();
    void OpenTimePicker(bool start);
    void PickCoverPicture();
    void RestoreClipping();
    void OpenKindMenu();
    void CloseKindMenu();
    // The form's last values into the survey, before any check.
    void TakeFormValues();
    bool Validate();
    bool HasContent();
    void CollectUploads();
    void SendPublish();
    bool CheckSignature();
    void Tell(const char* key);
    bool OnTopButton(int id, void* p1, void* p2, void* userData);
    bool OnParticipantBoxClicked(int id, void* p1, void* p2, void* userData);
    bool OnVisibilityBoxClicked(int id, void* p1, void* p2, void* userData);
    bool OnFormButton(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    void OnActionBarTouched(cocos2d::CCNode* node, int phase);
    bool OnDatePicked(int id, void* p1, void* p2, void* userData);
    bool OnKindMenu(int id, void* p1, void* p2, void* userData);
    void OnDeleteQuestionResult(int eventId, int buttonId, void* box, void* sender);
    void OnPublishedClosed(int eventId, int buttonId, void* box, void* sender);
    void OpenChosenKind(float dt);

    NewResearchInfo* survey = nullptr;  // owned
    unsigned char* forceUpdate = nullptr;
    unsigned char* draftUpdate = nullptr;
    int quote = 0;
    bool fromDraft = false;
    // The id of the template the survey was started from, sent as "templateid".
    std::string templateId;
    CUploadFiles* uploads = nullptr;  // retained
    CLCListView* list = nullptr;
    // The form's panels, taken out of the layout (retained), by the names of kPanels.
    std::vector<CLCBase*> panels;
    CLCCheckButton* participantBoxes[4] = {};
    CLCCheckButton* visibilityBoxes[2] = {};
    cocos2d::ccColor3B checkedColour{0, 0, 0};
    cocos2d::ccColor3B uncheckedColour{0, 0, 0};
    CLCImage* coverPicture = nullptr;
    CMultiContentEdit* description = nullptr;  // retained
    int nextOrder = 1;
    int participantOrder = 0;
    int pictureOrder = 0;
    int questionGroup = 0;
    std::vector<CLCBase*> questionRows;  // retained
    int selected = 0;
    int pendingAction = kNoAction;
    CBottomListView* kindMenu = nullptr;  // retained while open
    int chosenKind = 0;
    vqClipImageSwitch m_clip;  // on while a cover pick runs
    // The cover is a picture the user picked here (uploaded with the survey).
    bool coverIsLocal = false;
    // Attachments as a survey from elsewhere brought them: their references are read as outside content.
    std::set<std::string> outsideAttachments;
    bool waitingShown = false;
    std::vector<std::string> serverCovers;
    std::vector<std::vector<std::string>> coverGroups;
    std::string audienceDefault;
};
