#pragma once

#include "ui/scene/CEasyScene.h"

#include <memory>
#include <string>

class CLCBase;
class CLCListView;
class CLCScrollView;
class vqJson;

// The exams of a score reply, one block each: a header with the title, the pupil, the exam number, the
// total and the rank, a separator and the twelve subject lines.
class vqQueryStuScoreHasResult : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/zbQuery/query.json";
    static constexpr int kSubjectLines = 12;

    static vqQueryStuScoreHasResult* create();
    ~vqQueryStuScoreHasResult() override;
    bool init() override;
    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    // The reply of "query_stu_score" the results come from.
    void SetReply(std::unique_ptr<vqJson> reply);
    CLCScrollView* GetScrollView() const { return m_pScroll; }

    // The exam's title for its "grade": this year's exam (13), else the end-of-term exam of the stage
    // and the grade within it.
    static std::string ExamTitle(int grade);

    bool OnControlEvent(int id, void* p1, void* p2, void* userData);

private:
    vqQueryStuScoreHasResult() = default;
    void ShowResults();
    CLCBase* MakeHeader(vqJson* exam);
    CLCBase* MakeSubjects(vqJson* exam, bool last);

    std::unique_ptr<vqJson> m_reply;
    bool m_bShown = false;
    CLCScrollView* m_pScroll = nullptr;
    CLCBase* m_pHeader = nullptr;
    CLCBase* m_pSeparator = nullptr;
    CLCListView* m_pSubjects = nullptr;
    CLCBase* m_pRow = nullptr;
    CLCBase* m_pEnd = nullptr;
};
