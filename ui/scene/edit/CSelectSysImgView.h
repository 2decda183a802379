#pragma once

#include "ui/scene/edit/vqStoredListPage.h"

class CLCVoiceImage;
class CSelectSysImg;

// One category page of the system pictures: the pictures two by two in rows, each in a frame that shows
// only while it is the chosen one. A tap on a picture asks the picker to choose it, a long press opens the
// editor's menu.
class CSelectSysImgView : public vqStoredListPage {
public:
    static constexpr int kFrameColorR = 254, kFrameColorG = 101, kFrameColorB = 83;

    static CSelectSysImgView* create();

    bool InitPage(const cocos2d::CCSize& size, vqJson* category, CSelectSysImg* picker);
    bool OnItemEvent(int event, void* control, void* node, void* userData);

    // The picture control of a frame.
    static CLCVoiceImage* ImageOf(cocos2d::CCNode* frame);

protected:
    cocos2d::CCNode* MakeItem(vqJson* item) override;
    void WriteItem(cocos2d::CCNode* item, vqJson* out) override;
    // The frames two by two.
    void LayOutItems() override;
    std::vector<Action> EditActions() const override;
    std::unique_ptr<vqJson>& Clipboard() const override;
    const char* DeleteQuestion() const override { return "@msg_selectsysimg_del"; }
    const char* CutQuestion() const override { return "@msg_selectsysimg_clip"; }
    int EditKind() const override;
    int ItemType() const override { return EditKind(); }
    void PrepareEdit(CCommonEditParamInfo* record, bool existing) override;

private:
    cocos2d::CCNode* FrameOf(void* image) const;

    CSelectSysImg* m_pPicker = nullptr;  // the screen holding the page
};
