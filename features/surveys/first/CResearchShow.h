#pragma once

#include "ui/scene/CEasyScene.h"
#include "ui/scene/CHideNodeTool.h"

#include <cstdint>
#include <string>

class CEasyLayer;
class CResearchBaseInfo;
class vqHttpResponse;
class vqJson;

// A received survey of the first design: title, publisher, receiving zone, times, counts and description,
// with one action: answer it, view its questions, or view its statistics. The detail comes from the list
// screen's detail cache when nothing can have changed, else from the survey service; a submitted survey's
// own answers are merged into it. The record is held while the screen lives.
class CResearchShow : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ResearchScene/ResearchShow.json";
    static constexpr const char* kDetailPath = "/rest/survey/detail.ashx";
    static constexpr const char* kAnswersPath = "/rest/survey/detail_userack_view.ashx";
    enum Action { kAnswer = 0, kViewQuestions = 1, kViewStatistics = 2 };

    static CResearchShow* create();
    static cocos2d::CCScene* scene();
    ~CResearchShow() override;

    bool init() override;
    void onEnter() override;
    // True when the cached detail may be shown now; else it is asked for.
    bool RequestDetail();
    // True when there is nothing to load.
    bool LoadUserAnswers();
    void BuildView();
    void OnDetailReply(int status, vqHttpResponse* response, void* userData);
    void OnAnswersReply(int status, vqHttpResponse* response, void* userData);
    void OnActionButton(cocos2d::CCObject* sender, int event);
    void OnBackButton(cocos2d::CCObject* sender, int event);
    void OnIgnoredButton(cocos2d::CCObject*, int) {}
    // "3 hours" and the like, for the deadline's line.
    static std::string TimeLeft(int64_t seconds);
    static std::string CacheKey(const std::string& surveyId, int zone);

    int GetAction() const { return action; }
    CResearchBaseInfo* GetRecord() const { return record; }
    CEasyLayer* GetLayer() const { return layer; }

private:
    CResearchShow() = default;
    vqJson* CachedEntry(int zone) const;
    bool IsPublisher() const;
    void AddLine(const char* label, const std::string& value);

    CResearchBaseInfo* record = nullptr;  // retained
    CEasyLayer* layer = nullptr;
    int action = kAnswer;
    CHideNodeTool deleteTool;
    CHideNodeTool issueTool;
    CHideNodeTool rejectTool;
};
