#pragma once

#include "ui/scene/edit/vqStoredListPicker.h"

class CLCBGMusic;

// The background music the platform keeps under "BGMusic_List", one page per category: a tap plays or
// stops a music, OK gives the chosen one to the music control published as "BGMusic" when the picker
// was made, and "@common_bgm_local" takes an MP3 of this computer instead.
class CSelectBGMusic : public vqStoredListPicker {
public:
    static constexpr const char* kListKey = "BGMusic_List";
    static constexpr const char* kTabKey = "bgmusic_default_view";
    static constexpr int kLocal = 8;

    CREATE_FUNC(CSelectBGMusic);
    ~CSelectBGMusic() override;
    static cocos2d::CCScene* scene();

    bool init() override;
    void onExit() override;
    cocos2d::CCNode* CreatePage(int index, int type, vqJson* param) override;
    void OnReturnDocument(const char* resource, const char* fileName) override;

    // Plays the music, or stops it when it is the one chosen; a single music plays at a time.
    void ToggleMusic(CLCBGMusic* music);
    CLCBGMusic* GetSelected() const { return m_pSelected; }
    CLCBGMusic* GetTarget() const { return m_pTarget; }

protected:
    const char* ListKey() const override { return kListKey; }
    const char* PageKey() const override { return kTabKey; }
    const char* TitleKey() const override { return "@common_selectbgmusic_title"; }
    void AddHeaderButtons(CLCMultiNodeButton* header) override;
    void OnHeaderId(int id) override;
    void ForgetPages() override;
    void ForgetItem(cocos2d::CCNode* item) override;
    std::vector<const char*> FileKeys() const override { return {"rsc", "image"}; }

private:
    void Choose(vqJson* music);

    CLCBGMusic* m_pTarget = nullptr;    // retained: the control the music goes to
    CLCBGMusic* m_pSelected = nullptr;  // on a page
};
