#pragma once

#include "base/vqJson.h"
#include "features/scores/stats/vqRankVisibility.h"
#include "ui/scene/CEasyScene.h"

#include <memory>
#include <string>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqScoreQueryTarget;

// One exam of one pupil for him, his parents and his teachers: the exam card, the teacher's comment, the
// rank trend over the target's period (only for viewers who may see ranks) and every subject with its
// figures and a bar chart.
class vqStudentStatisticScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ScoreQuery/grcjxq.json";
    static constexpr int kCommentChars = 100;
    enum Order {
        kCard = 10,
        kComment = 15,
        kCommentSpacer = 16,
        kTrend = 20,
        kRanks1 = 30,
        kRanks2 = 35,
        kSubjects = 40
    };

    static vqStudentStatisticScene* create(int studentId, int examId);
    static cocos2d::CCScene* scene(int studentId, int examId);
    ~vqStudentStatisticScene() override;
    bool init() override;
    void onEnter() override;

    // The exam entry of the opener's list, copied: the card shows it at once.
    void SetSummary(vqJson* entry);
    vqJson* summary() const { return m_summary.get(); }
    vqJson* examInfo() const { return m_examInfo.get(); }
    vqJson* rankSummary() const { return m_rankSummary.get(); }
    CLCListView* listView() const { return m_listView; }
    CLCBase* section(Order order) const;
    CLCListView* subjectList() const { return m_subjectList; }
    const vqRankVisibility::Trend& trend() const { return m_trend; }

    vqScoreQueryTarget* target = nullptr;

private:
    vqStudentStatisticScene(int studentId, int examId) : m_studentId(studentId), m_examId(examId) {}
    bool BuildLayout();
    void RequestExamInfo();
    void OnExamInfoReply(int status, vqHttpResponse* response, void* userData);
    void ShowExamInfo();
    void ShowComment();
    void ShowRankTrendPanel();
    void RequestRankSummary();
    void OnRankSummaryReply(int status, vqHttpResponse* response, void* userData);
    void DrawRankTrend();
    void ShowSubjects();
    CLCBase* CreateSubjectRow(vqJson* subject);
    void DrawBars(CLCBase* row, vqJson* subject);
    void OnSubjectRowTouched(cocos2d::CCNode* node, int phase);
    bool OnButtonEvent(int id, void* p1, void* p2, void* userData);
    vqRankVisibility::Viewer Viewer() const;

    int m_studentId = 0;
    int m_examId = 0;
    bool m_entered = false;
    int m_trendRequest = 0;
    CLCListView* m_listView = nullptr;
    CLCBase* m_examCard = nullptr;
    CLCBase* m_commentPanel = nullptr;
    CLCBase* m_trendPanel = nullptr;
    CLCBase* m_rankSection1 = nullptr;
    CLCBase* m_rankSection2 = nullptr;
    CLCBase* m_subjectPanel = nullptr;
    CLCBase* m_spacerTemplate = nullptr;
    CLCBase* m_subjectRowTemplate = nullptr;
    CLCBase* m_subjectRowTemplateNoRank = nullptr;
    CLCListView* m_subjectList = nullptr;
    std::unique_ptr<vqJson> m_summary;
    std::unique_ptr<vqJson> m_examInfo;
    std::unique_ptr<vqJson> m_rankSummary = std::make_unique<vqJson>();
    vqRankVisibility::Trend m_trend;
};
