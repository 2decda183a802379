#pragma once

#include "ui/scene/edit/vqStoredListPage.h"

class CLCBGMusic;
class CSelectBGMusic;
class vqJson;

// One category page of the background music: one music per row with a thin line under each; a tap asks
// the picker to play or stop it.
class CSelectBGMusicView : public vqStoredListPage {
public:
    static CSelectBGMusicView* create();
    ~CSelectBGMusicView() override;

    bool InitPage(const cocos2d::CCSize& size, vqJson* category, CSelectBGMusic* picker);
    bool OnItemEvent(int event, void* control, void* value, void* userData);
    cocos2d::CCArray* GetItems() const { return m_items; }

protected:
    bool AddItem(int index, vqJson* item) override;

private:
    cocos2d::CCArray* m_items = nullptr;  // retained, of CLCBGMusic in list order
    CSelectBGMusic* m_pPicker = nullptr;  // the screen holding the page
};
