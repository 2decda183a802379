#pragma once

#include "features/live/vqLiveSubInfo.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCBeginEndTime;
class CLCCheckButton;
class CLCEdit;
class CLCListView;

namespace cocos2d {
class CCScene;
}

namespace vqLiveVideoV2 {

class vqLiveEditSeriesListScene;

// One sub-lesson of a series: title, start, duration, whether the live lesson and its replay are free,
// and a recorded lesson's address. Works on a copy and writes the target entry of the series list only
// when every check passes; a started sub-lesson keeps its title and times. The recorded address is typed:
// no control of this screen picks a video.
class vqLiveEditSerieScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewLiveV2/basic_course_information.json";

    vqLiveEditSerieScene(vqLiveEditSeriesListScene* list, SubLiveInfo* target);
    ~vqLiveEditSerieScene() override;
    static cocos2d::CCScene* scene(vqLiveEditSeriesListScene* list, SubLiveInfo* target);

    bool init() override;
    bool onCompleteClicked(int id, void* sender, void* data, void* userData);
    CLCBeginEndTime* timeRange() const { return m_pTimeRange; }
    CLCEdit* titleEdit() const { return m_pTitleEdit; }

private:
    bool canChangeTimes() const;
    CLCBase* take(CLCListView* list, const char* name);
    void initTitle(CLCListView* list);
    void initTime(CLCListView* list);
    void initCharges(CLCListView* list);
    void initRecord(CLCBase* checkRow, CLCBase* addressRow);
    void refreshList();
    bool onRecordToggled(int id, void* sender, void* data, void* userData);
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    // The back key leaves as "return" does.
    void keyBackClicked() override;

    vqLiveEditSeriesListScene* m_pSeries;  // the screen below, alive while this one is
    SubLiveInfo* m_pTarget;
    SubLiveInfo m_sub;
    CLCListView* m_pList = nullptr;
    std::vector<CLCBase*> m_rows;  // retained, in order
    CLCEdit* m_pTitleEdit = nullptr;
    CLCBeginEndTime* m_pTimeRange = nullptr;
    CLCEdit* m_pHoursEdit = nullptr;
    CLCEdit* m_pMinutesEdit = nullptr;
    CLCCheckButton* m_pFreeLive = nullptr;
    CLCCheckButton* m_pFreeReplay = nullptr;
    CLCCheckButton* m_pRecordBox = nullptr;
    CLCBase* m_pAddressRow = nullptr;  // one of m_rows
    CLCEdit* m_pAddressEdit = nullptr;
};

}  // namespace vqLiveVideoV2
