#pragma once

#include "base/vqJson.h"
#include "features/scores/stats/vqRankVisibility.h"
#include "ui/scene/CEasyScene.h"

#include <memory>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class vqHttpResponse;
class vqScoreQueryTarget;
class vqSelector;

// A pupil's class and grade rank over the exams of its own filter bar's choice, one point per exam; every
// change of the filter draws the chart again.
class vqLineChartScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ScoreQuery/zx.json";

    // Works on a clone of the source target, whose subject and exam kind lists it copies once they arrive.
    static vqLineChartScene* create(vqScoreQueryTarget* source);
    static cocos2d::CCScene* scene(vqScoreQueryTarget* source);
    ~vqLineChartScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    vqScoreQueryTarget* target() const { return m_target.get(); }
    vqSelector* filterBar() const { return m_filterBar; }
    vqJson* records() const { return m_records.get(); }
    const vqRankVisibility::Trend& trend() const { return m_trend; }
    bool IsSyncingLists() const { return m_syncing; }

private:
    explicit vqLineChartScene(vqScoreQueryTarget* source);
    bool BuildLayout();
    void SyncTargetLists(float dt);
    void RequestSummary();
    void OnSummaryReply(int status, vqHttpResponse* response, void* userData);
    void DrawChart();
    bool OnSelectorEvent(int id, void* p1, void* p2, void* userData);
    bool OnButtonEvent(int id, void* p1, void* p2, void* userData);

    vqScoreQueryTarget* m_source = nullptr;
    std::unique_ptr<vqScoreQueryTarget> m_target;
    vqSelector* m_filterBar = nullptr;
    CLCBase* m_chartPanel = nullptr;
    std::unique_ptr<vqJson> m_records = std::make_unique<vqJson>();
    vqRankVisibility::Trend m_trend;
    int m_request = 0;
    bool m_entered = false;
    bool m_syncing = false;
};
