#pragma once

#include "features/surveys/NewResearchCoverPage.h"
#include "ui/scene/CEasyScene.h"

class CLCBase;
class CLCButton;
class CLCListView;
class NewResearchAnswerExport;
class NewResearchInfo;
class vqHttpResponse;

// One survey of the current design before it is answered or evaluated: title, publisher, anonymity, time
// window, prize, cover, description, question count and state, with one action button that answers the
// survey, opens the user's own answers or the statistics. The publisher's view (2) also deletes the survey.
// Made while "NewResearchInfo", "NewResearchViewType" (1 received, 2 published) and "ForceUpdate" (the
// list's reload flag) are set.
class NewResearchView : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewResearch/profile.json";
    enum ViewType { kAnswering = 1, kPublisher = 2 };
    enum Action { kNone = 0, kStatistics = 1, kOwnAnswers = 2, kAnswer = 3 };

    CREATE_FUNC(NewResearchView);
    static cocos2d::CCScene* scene();
    ~NewResearchView() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void RequestQuestions();
    void OnQuestionsReply(int status, vqHttpResponse* response, void* userData);
    void BuildPage();
    bool OnActionClicked(int id, void* p1, void* p2, void* userData);
    bool OnDeleteClicked(int id, void* p1, void* p2, void* userData);
    void OnDeleteConfirm(int eventId, int buttonId, void* box, void* sender);
    void OnDeleteReply(int status, vqHttpResponse* response, void* userData);
    void OnDeleteDone(int eventId, int buttonId, void* box, void* sender);
    bool OnExportClicked(int id, void* p1, void* p2, void* userData);
    void OnExportConfirm(int eventId, int buttonId, void* box, void* sender);

    int GetAction() const { return action; }
    CLCListView* GetList() const { return list; }
    CLCButton* GetActionButton() const;
    CLCBase* GetExportButton() const { return exportButton; }
    NewResearchAnswerExport* GetAnswerExport() const { return answerExport; }

private:
    NewResearchView() = default;
    bool LoadPanels();
    void ShowState(int64_t now);
    void SetAction(int64_t now);
    void ApplyVisibilityRule(CLCButton* button);
    bool OnLeftClicked(int id, void* p1, void* p2, void* userData);

    NewResearchInfo* survey = nullptr;  // retained
    int viewType = kAnswering;
    unsigned char* forceUpdate = nullptr;
    int action = kNone;
    CLCListView* list = nullptr;
    NewResearchCoverPage cover;
    CLCBase* exportButton = nullptr;
    NewResearchAnswerExport* answerExport = nullptr;  // retained, the publisher's view only
};
