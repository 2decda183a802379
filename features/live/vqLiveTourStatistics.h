#pragma once

#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <vector>

class CLCListView;
class CLCTable;
class CLCText;
class vqHttpResponse;

namespace cocos2d {
class CCScene;
}

namespace vqLiveVideoV2 {

class vqLiveData;

// One area below the patrolled zone and its lessons by state.
struct PatrolRow {
    int32_t areaType = 0;
    int32_t areaId = 0;
    int32_t playing = 0;
    int32_t notStarted = 0;
    int32_t ended = 0;
    int32_t total = 0;
};

// The patrol statistics of a supervisor: for one zone, the lessons not started, on air and ended in each
// area below it. A tap on an area's name goes one level down, a tap on a count opens those lessons.
class vqLiveTourStatistics : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewLiveV2/live_home.json";
    static constexpr int kRowsPerPage = 15;
    // Zone kinds: areas 1 to 3 by their record, 4 an organisation.
    static constexpr int kOrganisation = 4;
    // How long the screen waits for the session's areas before it asks anyway.
    static constexpr float kAreaWaitSeconds = 0.5f;
    static constexpr int kAreaWaits = 20;

    // Kind and zone 0 take the user's own patrol zone; leaving that screen ends supervise mode.
    static cocos2d::CCScene* scene(vqLiveData* hub, int mode, int startTab, int areaType, int areaId);
    ~vqLiveTourStatistics() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    bool onTableEvent(int id, void* a, void* b, void* userData);
    void onSummaryReply(int status, vqHttpResponse* response, void* userData);

    int32_t areaId() const { return m_nAreaId; }
    int32_t areaType() const { return m_nAreaType; }
    const std::vector<PatrolRow>& rows() const { return m_rows; }
    CLCTable* table() const { return m_pTable; }

private:
    vqLiveTourStatistics(vqLiveData* hub, int mode, int startTab, int areaType, int areaId);
    bool resolveAreaType();
    void showTitle();
    void waitForArea(float dt);
    void requestSummary();
    void prepareLayout();
    void buildTable();
    void showPage(int page);
    bool onReturnClicked(int id, void* sender, void* data, void* userData);

    int32_t m_nAreaId;
    int32_t m_nAreaType;
    CLCTable* m_pTable = nullptr;
    CLCListView* m_pListView = nullptr;
    std::vector<PatrolRow> m_rows;
    CLCText* m_pTitle = nullptr;
    vqLiveData* m_pHub;
    int m_nMode;
    int m_nStartTab;
    bool m_bUnscoped;
    bool m_bFirstEntry = true;
    int m_nAreaWaits = 0;
};

}  // namespace vqLiveVideoV2
