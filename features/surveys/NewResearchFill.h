#pragma once

#include "features/surveys/NewResearchAnswers.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CLCBase;
class CLCCheckButton;
class CLCEdit;
class CLCListView;
class NewResearchInfo;
class NewResearchProblemInfo;
class vqHttpResponse;
class vqImageViewerTool;
class vqJson;

// One survey a question at a time: its author's preview (mode 1), answering with the answers kept in the
// user's folder until they are submitted (mode 2), the review of the answers sent (mode 3), or viewing only
// (any other mode). Made while "NewResearchInfo" and "NewResearchStatus" are set.
class NewResearchFill : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewResearch/is_paper.json";
    static constexpr const char* kAnswerFile = "researchanswerlist.json";
    enum Mode { kPreview = 1, kAnswering = 2, kReview = 3 };

    CREATE_FUNC(NewResearchFill);
    static cocos2d::CCScene* scene();
    ~NewResearchFill() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    int GetMode() const { return mode; }
    int GetCurrentNumber() const { return current; }
    const std::vector<NewResearchAnswerItem>& GetAnswers() const { return answers; }
    CLCListView* GetQuestionList() const { return questionList; }
    const std::vector<CLCCheckButton*>& GetOptionBoxes() const { return boxes; }
    CLCEdit* GetBlankEdit() const { return blankEdit; }

    void ShowQuestion();
    void Submit();
    void OnUserAnswerReply(int status, vqHttpResponse* response, void* userData);
    void OnSubmitReply(int status, vqHttpResponse* response, void* userData);

private:
    NewResearchFill() = default;
    bool SetupControls();
    NewResearchProblemInfo* CurrentQuestion() const;
    void AddHeader(NewResearchProblemInfo* question);
    void AddText(NewResearchProblemInfo* question);
    void AddAttachment(NewResearchProblemInfo* question);
    void StyleAttachment(CLCBase* control, float fontSize);
    void AddBlank();
    void AddOptions(NewResearchProblemInfo* question);
    void UpdateNavigation();
    void AddRow(CLCBase* row);
    // The text typed so far becomes the answer before anything reads the answers.
    void TakeTypedText();
    void RequestUserAnswer();
    void RestoreCachedAnswers();
    void SaveCachedAnswers();
    bool CheckAnswers();
    void Leave();
    bool OnOptionClicked(int id, void* p1, void* p2, void* userData);
    bool OnBlankEditEvent(int id, void* p1, void* p2, void* userData);
    bool OnNavigateClicked(int id, void* p1, void* p2, void* userData);
    bool OnActionClicked(int id, void* p1, void* p2, void* userData);
    bool OnLeftClicked(int id, void* p1, void* p2, void* userData);
    void OnSubmitSuccessClosed(int eventId, int buttonId, void* box, void* sender);

    NewResearchInfo* survey = nullptr;  // retained
    int mode = 0;
    unsigned char* forceUpdate = nullptr;
    int current = 1;
    std::vector<NewResearchAnswerItem> answers;
    vqJson* cache = nullptr;  // owned
    CLCListView* questionList = nullptr;
    // Header, question text, gap, option row, fill-in row; retained.
    CLCBase* prototypes[5] = {};
    CLCBase* navigation = nullptr;
    CLCBase* actionPanel = nullptr;
    std::vector<CLCCheckButton*> boxes;
    CLCEdit* blankEdit = nullptr;         // retained
    size_t blankIndex = 0;                // the question blankEdit belongs to
    vqImageViewerTool* viewer = nullptr;  // the question's pictures; retained
    int nextOrder = 0;
    bool submitted = false;
};
