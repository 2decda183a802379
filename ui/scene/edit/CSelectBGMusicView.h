#pragma once

#include "ui/scene/edit/vqStoredListPage.h"

class CSelectBGMusic;

// One category page of the background music: one music per row with a thin line under each; a tap asks
// the picker to play or stop it, a long press opens the editor's menu.
class CSelectBGMusicView : public vqStoredListPage {
public:
    static CSelectBGMusicView* create();

    bool InitPage(const cocos2d::CCSize& size, vqJson* category, CSelectBGMusic* picker);
    bool OnItemEvent(int event, void* control, void* value, void* userData);

protected:
    cocos2d::CCNode* MakeItem(vqJson* item) override;
    void WriteItem(cocos2d::CCNode* item, vqJson* out) override;
    void LayOutItems() override;
    std::vector<Action> EditActions() const override;
    std::unique_ptr<vqJson>& Clipboard() const override;
    const char* DeleteQuestion() const override { return "@msg_selectbgmusic_del"; }
    const char* CutQuestion() const override { return "@msg_selectbgmusic_clip"; }
    int EditKind() const override;
    int ItemType() const override;
    void PrepareEdit(CCommonEditParamInfo* record, bool existing) override;

private:
    CSelectBGMusic* m_pPicker = nullptr;  // the screen holding the page
};
