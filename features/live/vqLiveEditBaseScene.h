#pragma once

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

class vqLiveItemInfo;
struct vqLiveBaseForm;

// The basic information of one lesson: name, prices, start and duration, teacher name, replay offer
// and its prices, the audience roles. The kind decides the rows; the record is written on
// "Button_complete" only when every check passes, and "return" leaves it as it was. The record is not
// owned: the new-lesson screen keeps it alive.
class vqLiveEditBaseScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewLiveV2/basic_course_information.json";
    static constexpr int kFlashTag = 7301;

    explicit vqLiveEditBaseScene(vqLiveItemInfo* item) : m_pItem(item) {}
    ~vqLiveEditBaseScene() override;
    static cocos2d::CCScene* scene(vqLiveItemInfo* item);

    bool init() override;
    void onEnter() override;
    bool onCompleteClicked(int id, void* sender, void* data, void* userData);
    CLCBeginEndTime* timeRange() const { return m_pTimeRange; }

private:
    struct Row {
        CLCBase* control;  // retained
        bool shown;
    };
    bool locked() const;
    CLCBase* adopt(CLCListView* list, const char* name, bool shown = true);
    CLCEdit* editOf(CLCBase* row, bool lock);
    CLCEdit* adoptPrice(CLCListView* list, const char* name, int32_t value, int limit, bool lock);
    void initHeader(CLCListView* list);
    void initPrices(CLCListView* list);
    void initTime(CLCListView* list);
    void initTeacher(CLCListView* list);
    void initReplay(CLCListView* list);
    void initRoles(CLCListView* list);
    void refreshList();
    void readForm(vqLiveBaseForm* form) const;
    void flashStart();
    void rememberTeacher();
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    bool onPriceChanged(int id, void* sender, void* data, void* userData);
    bool onReplaySwitchClicked(int id, void* sender, void* data, void* userData);
    bool onRoleBoxClicked(int id, void* sender, void* data, void* userData);

    vqLiveItemInfo* m_pItem;
    CLCListView* m_pList = nullptr;
    std::vector<Row> m_rows;
    std::vector<CLCBase*> m_replayRows;
    CLCEdit* m_pNameEdit = nullptr;
    CLCEdit* m_pPriceEdit = nullptr;
    CLCEdit* m_pPriceOneEdit = nullptr;
    CLCEdit* m_pTeacherNameEdit = nullptr;
    CLCEdit* m_pReplayPriceEdit = nullptr;
    CLCEdit* m_pReplayPriceOneEdit = nullptr;
    CLCEdit* m_pHoursEdit = nullptr;
    CLCEdit* m_pMinutesEdit = nullptr;
    CLCBeginEndTime* m_pTimeRange = nullptr;
    CLCCheckButton* m_pReplaySwitch = nullptr;
    CLCCheckButton* m_roleBoxes[3] = {};  // roles 1, 2, 3
};

}  // namespace vqLiveVideoV2
