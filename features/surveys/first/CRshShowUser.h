#pragma once

#include "features/surveys/first/CRshListScene.h"

#include <cstdint>
#include <memory>
#include <string>

namespace cocos2d {
class CCScene;
}
class vqHttpResponse;
class vqJson;

// One respondent of a survey in the respondent browser's list.
class CSubmitUserInfo : public cocos2d::CCObject {
public:
    static CSubmitUserInfo* create();
    int zoneId = 0;
    int userId = 0;
    int64_t submitTime = 0;  // local time
};

// The respondents of the condition's scope one at a time with what they answered, stepped through with
// "prev" and "next"; the respondent list is fetched page by page into the condition's `users` (the
// opener's array) and, with `seekUser`, until that respondent is found. A step takes effect with its
// reply: after a failed request the respondent on screen stays the current one.
class CRshShowUser : public CRshListScene {
public:
    static constexpr const char* kListPath = "/rest/survey/detail_userack_list2.ashx";
    static constexpr const char* kAnswersPath = "/rest/survey/detail_userack_view.ashx";
    static constexpr int kPageSize = 20;
    // A seek gives up after this many pages of a server that never reports the end.
    static constexpr int kMaxSeekPages = 500;

    static CRshShowUser* create();
    static cocos2d::CCScene* scene();
    ~CRshShowUser() override;

    bool init() override;
    void OnPrevButton(cocos2d::CCObject* sender, int event) override;
    void OnNextButton(cocos2d::CCObject* sender, int event) override;

    void LoadCurrent();
    void OnPageReply(int status, vqHttpResponse* response, void* userData);
    void OnAnswersReply(int status, vqHttpResponse* response, void* userData);
    void ShowAnswers();

    // The respondent on screen, or null before the first answers arrived.
    CSubmitUserInfo* GetShown() const { return shown; }
    vqJson* GetAnswers() const { return answers.get(); }

private:
    CRshShowUser() = default;
    struct Profile;
    void OnFirstEnter() override;
    void RequestPage();
    void RequestAnswers();
    void EndOfList();
    // The step did not happen: the respondent on screen is the current one again.
    void UndoStep();
    int Count() const;
    CSubmitUserInfo* UserAt(int position) const;
    vqJson* AnswerTo(vqJson* question) const;
    Profile ReadProfile() const;
    std::string TitleText(const Profile& profile) const;
    void AddQuestionBlock(vqJson* question, vqJson* answer);
    void AddChoices(vqJson* question, vqJson* answer);
    void AddFillIns(vqJson* question, vqJson* answer);

    std::unique_ptr<vqJson> answers;
    CSubmitUserInfo* shown = nullptr;  // retained
    int shownIndex = -1;
    int seekPages = 0;
};
