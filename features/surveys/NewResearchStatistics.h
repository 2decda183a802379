#pragma once

#include "features/surveys/NewResearchSelectedOption.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CLCBase;
class CLCListView;
class NewResearchInfo;
class NewResearchProblemInfo;
class NewResearchStatExport;
class vqHttpResponse;
class vqImageViewerTool;
class vqJson;

// The results of one survey of the current design: every question with its counts (a pie and shares for
// single choice, bars for multiple choice, an entry to the written answers of fill-in questions). Its
// creator also sees the answer conditions and the scopes the survey reached, ten to a page, and drills
// into a scope. Made while "NewResearchInfo" and "NewResearchViewType" are set; a drilled screen also gets
// "NewResearchStatistData" (copied), "NewResearchSelectOption" (a NewResearchConditions, copied),
// "NewResearchScopetype" and "NewResearchScopeID".
class NewResearchStatistics : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewResearch/details.json";
    static constexpr int kRowsPerPage = 10;
    static constexpr int kScopeTypes[] = {1, 2, 4, 8, 16, 32, 64, 128};
    static constexpr int kRespondents = 128;

    CREATE_FUNC(NewResearchStatistics);
    static cocos2d::CCScene* scene();
    // The colour of option i (the table repeats after its 23 entries).
    static cocos2d::ccColor3B OptionColour(size_t i);
    // Counts as given, 0 for a negative or missing one; counts beyond the options are dropped.
    static std::vector<int> CountsOf(vqJson* statData, size_t question, size_t options);
    ~NewResearchStatistics() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void RequestStatistics();
    void OnStatisticsReply(int status, vqHttpResponse* response, void* userData);
    void BuildPage();
    void RefreshPageBar();
    bool OnScopeClicked(int id, void* p1, void* p2, void* userData);
    bool OnConditionClicked(int id, void* p1, void* p2, void* userData);
    bool OnAddConditionClicked(int id, void* p1, void* p2, void* userData);
    bool OnViewAnswersClicked(int id, void* p1, void* p2, void* userData);
    bool OnPageNumberClicked(int id, void* p1, void* p2, void* userData);
    bool OnPageArrowClicked(int id, void* p1, void* p2, void* userData);
    bool OnExportClicked(int id, void* p1, void* p2, void* userData);
    void OnExportKindChosen(int index, void* userValue);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

    CLCListView* GetList() const { return list; }
    NewResearchStatExport* GetStatExport() const { return statExport; }
    const NewResearchConditions& GetConditions() const { return conditions; }
    int GetPage() const { return page; }
    int GetPageCount() const { return pageCount; }
    bool IsDrilling() const { return drilling; }
    // The scope rows shown now (name and count labels inside each).
    const std::vector<CLCBase*>& GetScopeRows() const { return scopeRows; }

private:
    NewResearchStatistics() = default;
    bool LoadTemplates();
    bool IsCreator() const;
    CLCBase* Append(CLCBase* templ);
    void AddConditionRows();
    void AddScopeRows();
    void BuildPageBar();
    void AddQuestion(size_t g, const NewResearchProblemInfo& question);
    void AddChoiceRows(const NewResearchProblemInfo& question, const std::vector<int>& counts);
    void AddSingleRow(const std::string& text, size_t i, int count, float percent);
    void AddMultipleRows(const std::string& text, size_t i, int count, float ratio);
    // The scope type whose rows show: the last present one, as the page bar pages them.
    int ShownScopeType() const;
    void OpenDrilled(vqJson* data);
    void OpenRespondents(vqJson* data);
    bool OnLeftClicked(int id, void* p1, void* p2, void* userData);

    NewResearchInfo* survey = nullptr;  // retained
    int viewType = 0;
    CLCListView* list = nullptr;
    std::vector<CLCBase*> templates;  // retained, in the order of kTemplateNames
    vqJson* statData = nullptr;       // owned
    int scopeType = 0;
    int scopeId = 0;
    int drillScopeType = 0;
    int drillScopeId = 0;
    std::string drillScopeName;
    NewResearchConditions conditions;
    bool drilling = false;
    bool forceUpdate = false;
    // The rows of this build that act on a tap; emptied with every build.
    std::vector<CLCBase*> conditionRows;
    std::vector<CLCBase*> scopeRows;
    std::vector<CLCBase*> answerRows;
    int page = 0;
    int pageCount = 0;
    int nextOrder = 1;
    vqImageViewerTool* viewer = nullptr;  // retained
    NewResearchStatExport* statExport = nullptr;  // retained, the creator's only
};
