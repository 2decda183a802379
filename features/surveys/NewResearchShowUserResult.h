#pragma once

#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <string>
#include <vector>

class CLCBase;
class CLCListView;
class NewResearchInfo;
class NewResearchProblemInfo;
class vqHttpResponse;
class vqImageViewerTool;
class vqJson;

// What one respondent answered: a head with avatar, name and submission time, then every answered
// question with its kind, attachment and answer. Previous and next walk the respondents who submitted,
// round in a circle. Made while "NewResearchInfo", "NewResearchSubmitUser" (an int) and
// "NewResearchUserList" (a vector of the respondents' ids, the caller's) are set.
class NewResearchShowUserResult : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewResearch/chakan.json";
    static constexpr const char* kAnswersPath = "/questionnaire/base/getuseranswer";

    CREATE_FUNC(NewResearchShowUserResult);
    static cocos2d::CCScene* scene();
    ~NewResearchShowUserResult() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    bool LoadTemplates();
    void RequestAnswers();
    void OnAnswersReply(int status, vqHttpResponse* response, void* userData);
    void BuildPage();
    bool OnPrevNextClicked(int id, void* p1, void* p2, void* userData);

    CLCListView* GetList() const { return list; }
    int GetUserId() const { return userId; }

private:
    NewResearchShowUserResult() = default;
    // A copy of the template in the list; the label named `growing` shows the text and grows the row.
    CLCBase* Append(CLCBase* templ, const char* growing = nullptr, const std::string& text = std::string());
    void AddHead();
    void AddQuestion(const NewResearchProblemInfo& question, size_t d, vqJson* answer);
    void AddAnswerRow(const std::string& text);
    bool OnCloseClicked(int id, void* p1, void* p2, void* userData);

    NewResearchInfo* info = nullptr;  // retained
    int userId = 0;
    int position = 0;
    const std::vector<int>* respondents = nullptr;  // the respondent list's
    CLCListView* list = nullptr;
    CLCBase* headTemplate = nullptr;    // retained
    CLCBase* titleTemplate = nullptr;   // retained
    CLCBase* kindTemplate = nullptr;    // retained
    CLCBase* answerTemplate = nullptr;  // retained
    CLCBase* divider = nullptr;         // retained
    int64_t submitTime = 0;
    vqJson* answers = nullptr;            // owned
    vqImageViewerTool* viewer = nullptr;  // retained
    int nextOrder = 0;
};
