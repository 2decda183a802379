#pragma once

#include "ui/scene/edit/vqStoredListPicker.h"

class CSelectSysImgView;

// The system pictures the platform keeps under "SysImg_List", one page per category: a tap chooses a
// picture and OK hands its reference and size to the screen that opened the picker, once the picture has
// been downloaded.
class CSelectSysImg : public vqStoredListPicker {
public:
    static constexpr const char* kListKey = "SysImg_List";
    static constexpr const char* kTabKey = "sysimg_default_view";

    CREATE_FUNC(CSelectSysImg);
    ~CSelectSysImg() override;
    static cocos2d::CCScene* scene();

    bool init() override;
    cocos2d::CCNode* CreatePage(int index, int type, vqJson* param) override;

    // The frame becomes the chosen one, or, when it already is, nothing is chosen.
    void ToggleImage(cocos2d::CCNode* frame);
    cocos2d::CCNode* GetSelectedFrame() const { return m_pSelected; }

protected:
    const char* ListKey() const override { return kListKey; }
    const char* PageKey() const override { return kTabKey; }
    const char* TitleKey() const override { return "@common_selectsysimg_title"; }
    void OnHeaderId(int id) override;
    void ForgetPages() override { m_pSelected = nullptr; }
    void ForgetItem(cocos2d::CCNode* item) override {
        if (item == m_pSelected)
            m_pSelected = nullptr;
    }
    std::vector<const char*> FileKeys() const override { return {"image"}; }

private:
    bool ChooseSelected();

    CEasyScene* m_pCaller = nullptr;         // retained: the screen the picture goes to
    cocos2d::CCNode* m_pSelected = nullptr;  // a frame on a page
};
