#pragma once

#include "ui/scene/edit/vqStoredListPage.h"

class CLCVoiceImage;
class CSelectSysImg;
class vqJson;

// One category page of the system pictures: the pictures two by two in rows, each in a frame that shows
// only while it is the chosen one. A tap on a picture asks the picker to choose it.
class CSelectSysImgView : public vqStoredListPage {
public:
    static constexpr int kFrameColorR = 254, kFrameColorG = 101, kFrameColorB = 83;

    static CSelectSysImgView* create();
    ~CSelectSysImgView() override;

    bool InitPage(const cocos2d::CCSize& size, vqJson* category, CSelectSysImg* picker);
    // Lays the frames out two by two.
    void RelayoutFrames();
    bool OnItemEvent(int event, void* control, void* node, void* userData);

    cocos2d::CCArray* GetFrames() const { return m_frames; }
    // The picture control of a frame.
    static CLCVoiceImage* ImageOf(cocos2d::CCNode* frame);

protected:
    bool AddItem(int index, vqJson* item) override;
    void OnItemsAdded() override { RelayoutFrames(); }

private:
    cocos2d::CCArray* m_frames = nullptr;  // retained, in list order
    CSelectSysImg* m_pPicker = nullptr;    // the screen holding the page
};
