#pragma once

#include "base/vqJson.h"
#include "features/scores/stats/vqRankVisibility.h"
#include "ui/scene/CEasyScene.h"

#include <memory>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqScoreQueryTarget;

// One subject of one exam for one pupil: its score or level with the ranks and class and grade figures, the
// pupil's rank trend in this subject and a ring of the classmates he beat (both only with the ranks).
class vqStudentSubjectScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ScoreQuery/kmcj.json";
    enum Order { kCard = 10, kTrend = 20, kRanks = 30, kRing = 40 };

    // The subject is copied: the screen below may let its record go.
    static vqStudentSubjectScene* create(int studentId, int examId, vqJson* subject);
    static cocos2d::CCScene* scene(int studentId, int examId, vqJson* subject);
    ~vqStudentSubjectScene() override;
    bool init() override;
    void onEnter() override;

    CLCListView* listView() const { return m_listView; }
    CLCBase* section(Order order) const;
    const vqRankVisibility::Trend& trend() const { return m_trend; }
    // The value and total of the beaten ring, or -1 without one.
    int ringValue() const { return m_ringValue; }

    vqScoreQueryTarget* target = nullptr;

private:
    vqStudentSubjectScene(int studentId, int examId, vqJson* subject);
    bool BuildLayout();
    void ShowSubjectInfo();
    void ShowRankTrendPanel();
    void RequestRankSummary();
    void OnRankSummaryReply(int status, vqHttpResponse* response, void* userData);
    void DrawRankTrend();
    void ShowBeatenRing();
    bool OnButtonEvent(int id, void* p1, void* p2, void* userData);
    vqRankVisibility::Viewer Viewer() const;
    bool RanksVisible() const;

    int m_studentId = 0;
    int m_examId = 0;
    int m_subjectId = 0;
    bool m_entered = false;
    int m_trendRequest = 0;
    int m_ringValue = -1;
    std::unique_ptr<vqJson> m_subject;
    std::unique_ptr<vqJson> m_rankSummary = std::make_unique<vqJson>();
    vqRankVisibility::Trend m_trend;
    CLCListView* m_listView = nullptr;
    CLCBase* m_examCard = nullptr;
    CLCBase* m_trendPanel = nullptr;
    CLCBase* m_rankSection = nullptr;
    CLCBase* m_ringPanel = nullptr;
    CLCBase* m_spacerTemplate = nullptr;
};
