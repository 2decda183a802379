#pragma once

#include "features/live/legacy/vqLegacyLiveChannelBoxes.h"
#include "features/live/vqLiveEditBaseShared.h"

class CLCCheckButton;
class CLCEdit;
class vqLiveData;
class vqLiveItemInfo;
class vqLiveStartChooser;

namespace cocos2d {
class CCScene;
}

// The first design's basic information of a lesson: cover, name, start, teacher name and picture, price,
// receiver range, grades, subject, the audience roles and the reading-club channel with its tags (a
// meeting keeps the cover, name, start and range). The start is picked in a calendar and a time picker and
// written at once, so "return" keeps it; everything else is written on "Button_complete" only when the
// price and the channel's tag pass. Nothing here is locked. The record is not owned.
class vqLiveEditBaseScene : public vqLiveEditBaseOver<vqLiveData, vqLiveItemInfo> {
public:
    static constexpr const char* kLayout = "ui/NewLive/basic_course_information.json";

    static cocos2d::CCScene* scene(vqLiveData* hub, vqLiveItemInfo* item);
    ~vqLiveEditBaseScene() override;

    bool init() override;
    bool onCompleteClicked(int id, void* sender, void* data, void* userData) override;
    // Opens the start's calendar over the editor.
    void onTimeTapped();
    vqLiveStartChooser* startChooser() const { return m_pStart; }
    CLCEdit* nameEdit() const { return m_pNameEdit; }

private:
    vqLiveEditBaseScene(vqLiveData* hub, vqLiveItemInfo* item);
    bool isMeeting() const override;
    void onOwnRowTapped(CLCBase* row) override;
    void onEnter() override;
    void showRecord();
    void replaceNameField();
    void initTime();
    void initChannel();
    void showStart();

    CLCEdit* m_pNameEdit = nullptr;
    float m_nameFontSize = 0;
    CLCBase* m_pTimeRow = nullptr;
    CLCEdit* m_pTimeEdit = nullptr;
    CLCEdit* m_pTeacherNameEdit = nullptr;
    CLCEdit* m_pPriceEdit = nullptr;
    vqLegacyLiveChannelBoxes m_channel;
    bool m_hasChannel = false;
    vqLiveStartChooser* m_pStart = nullptr;  // retained
};
