#pragma once

#include "runtime/CVQEvent.h"
#include "ui/widgets/CListView.h"

class CLCVoiceImage;
class CSelectSysImg;
class vqJson;

// One category page of the system pictures: the pictures two by two in rows, each in a frame that shows
// only while it is the chosen one. A tap on a picture asks the picker to choose it.
class CSelectSysImgView : public CListView {
public:
    static constexpr int kFrameColorR = 254, kFrameColorG = 101, kFrameColorB = 83;

    static CSelectSysImgView* create();
    ~CSelectSysImgView() override;

    // False for a category without a name; the category is copied.
    bool InitPage(const cocos2d::CCSize& size, vqJson* category, CSelectSysImg* picker);
    void onEnter() override;

    bool AddImage(vqJson* item);
    // Lays the frames out two by two.
    void RelayoutFrames();
    bool OnItemEvent(int event, void* control, void* node, void* userData);

    const std::string& GetName() const { return m_name; }
    cocos2d::CCArray* GetFrames() const { return m_frames; }
    // The picture control of a frame.
    static CLCVoiceImage* ImageOf(cocos2d::CCNode* frame);

private:
    vqJson* m_pCategory = nullptr;        // owned
    std::string m_name;
    cocos2d::CCArray* m_frames = nullptr;  // retained, in list order
    CSelectSysImg* m_pPicker = nullptr;    // the screen holding the page
    bool m_bFilled = false;
};
