#pragma once

#include "ui/scene/CEasyScene.h"

class CLCBase;
class CLCListView;
class NewResearchInfo;
class NewResearchProblemInfo;
class vqHttpResponse;
class vqImageViewerTool;

// A survey template of the current design: its name, description and every question with its options,
// each beside a check box that does not toggle; "Button_66" starts the survey editor from it. Made while
// "NewResearchInfo" (the template) is set.
class NewResearchTemplateShow : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewResearch/profile_xq.json";

    CREATE_FUNC(NewResearchTemplateShow);
    static cocos2d::CCScene* scene();
    ~NewResearchTemplateShow() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void RequestQuestions();
    void OnQuestionsReply(int status, vqHttpResponse* response, void* userData);
    void BuildPage();
    bool OnUseTemplateClicked(int id, void* p1, void* p2, void* userData);

    CLCListView* GetList() const { return list; }

private:
    NewResearchTemplateShow() = default;
    bool LoadTemplates();
    void AddRow(CLCBase* row);
    void AddDescription();
    void AddQuestion(const NewResearchProblemInfo& question, int number);
    bool OnCloseClicked(int id, void* p1, void* p2, void* userData);

    NewResearchInfo* survey = nullptr;  // retained
    CLCListView* list = nullptr;
    CLCBase* namePanel = nullptr;         // retained
    CLCBase* kindTemplate = nullptr;      // retained
    CLCBase* titleTemplate = nullptr;     // retained
    CLCBase* optionTemplate = nullptr;    // retained
    CLCBase* divider = nullptr;           // retained
    vqImageViewerTool* viewer = nullptr;  // retained
    int nextOrder = 0;
};
