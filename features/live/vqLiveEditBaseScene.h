#pragma once

#include "features/live/vqLiveEditBaseShared.h"

#include <cstdint>
#include <string>
#include <vector>

class CLCBase;
class CLCBeginEndTime;
class CLCCheckButton;
class CLCEdit;
class CLCVideo;

namespace cocos2d {
class CCScene;
}

namespace vqLiveVideoV2 {

class vqLiveData;
class vqLiveItemInfo;
struct vqLiveBaseForm;

// The basic information of one lesson: cover, name, prices, start and duration, teacher name and
// picture, receiver range, grades, subject, replay offer and its prices, the audience roles. The kind
// decides the rows; the record is written on "Button_complete" only when every check passes, and "return"
// leaves it as it was. The record is not owned: the new-lesson screen keeps it alive. The grade and
// subject pickers ask the editor as their delegate; the hub gives their texts.
class vqLiveEditBaseScene : public vqLiveEditBaseOver<vqLiveData, vqLiveItemInfo> {
public:
    static constexpr const char* kLayout = "ui/NewLiveV2/basic_course_information.json";

    vqLiveEditBaseScene(vqLiveData* hub, vqLiveItemInfo* item);
    static cocos2d::CCScene* scene(vqLiveData* hub, vqLiveItemInfo* item);

    bool init() override;
    bool onCompleteClicked(int id, void* sender, void* data, void* userData) override;
    CLCBeginEndTime* timeRange() const { return m_pTimeRange; }
    // A recording picked on this computer: shown in the list, it gives its length and its address.
    void OnReturnVideoFile(const char* path) override;
    bool onVideoEvent(int id, void* sender, void* data, void* userData);
    CLCVideo* video() const { return m_pVideo; }

private:
    bool locked() const override;
    bool isMeeting() const override;
    CLCEdit* adoptPrice(const char* name, int32_t value, int limit, bool lock);
    void initPrices();
    void initTime();
    void initTeacher();
    void initReplay();
    void initRecording();
    void readForm(vqLiveBaseForm* form) const;
    void flashStart();
    void onOwnRowTapped(CLCBase* row) override;
    bool onReplaySwitchClicked(int id, void* sender, void* data, void* userData);
    bool onRecordSwitchClicked(int id, void* sender, void* data, void* userData);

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
    CLCCheckButton* m_pRecordSwitch = nullptr;
    CLCBase* m_pRecordAddressRow = nullptr;
    CLCEdit* m_pRecordAddressEdit = nullptr;
    CLCBase* m_pRecordPick = nullptr;  // picks a video of this computer
    CLCVideo* m_pVideo = nullptr;      // a row once a video was picked
    // The picked recording's resource name and file.
    std::string m_pickedVideo;
    std::string m_pickedVideoFile;
};

}  // namespace vqLiveVideoV2
