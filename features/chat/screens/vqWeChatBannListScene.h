#pragma once

#include "features/chat/screens/vqSearchResultTouchDelegate.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"
#include "ui/widgets/vqSlidingRows.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqWeChatBannaUseInfo;

// The members of the current group chat who are muted now, under letter headers by their name's
// initials, with an index bar of those letters. A row shows the time left; slid to the left it uncovers
// the button that lifts the mute at once. A tap on a row, the add button and a found member open the
// mute screen.
class vqWeChatBannListScene : public CEasyScene,
                              public vqSearchResultTouchDelegate,
                              public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/WeChat/banned_list.json";
    static constexpr cocos2d::ccColor3B kRowTint{237, 46, 122};

    CREATE_FUNC(vqWeChatBannListScene);
    static cocos2d::CCScene* scene();
    ~vqWeChatBannListScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // A found or tapped member: opens the mute screen with that member chosen.
    void onSearchResultPicked(uint32_t id, bool isGroup) override;

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

    // The time a row shows for a mute ending at until (seconds; -1 without end).
    static std::string TimeLeftText(int64_t until, int64_t now);

    CLCListView* list() const { return m_pList; }
    CLCBase* indexBar() const { return m_pBar; }
    // The index bar's letters, top to bottom.
    const std::string& indexLetters() const { return m_strLetters; }
    // The muted member whose row lies open; 0 when none.
    int openRow() const { return m_rows.openKey(); }
    // The row of that member; null when it is not loaded.
    CLCBase* rowOf(int userId) const;

private:
    vqWeChatBannListScene();
    void rebuild();
    void AddIndexLetter(char letter);
    CLCBase* letterImage(char letter) const;
    CLCBase* createHeader(char letter) const;
    CLCBase* CreateMemberRow(const vqWeChatBannaUseInfo& muted) const;
    bool OnListTouch(int id, void* p1, void* p2, void* userData);
    bool OnAddTouched(int id, void* p1, void* p2, void* userData);
    bool OnSearchTouched(int id, void* p1, void* p2, void* userData);
    bool OnBack(int id, void* p1, void* p2, void* userData);
    void OnIndexBarTouch(cocos2d::CCNode* node, int phase);
    void selectIndexAt(cocos2d::CCPoint world);
    void unmute(int userId);
    void openMuteScreen(int userId);
    float entryHeight() const;

    CLCListView* m_pList = nullptr;
    CLCBase* m_pHeader = nullptr;  // retained
    CLCBase* m_pRow = nullptr;     // retained
    CLCBase* m_pSpare = nullptr;   // retained
    CLCBase* m_pBar = nullptr;
    std::string m_strLetterFolder;
    std::string m_strLetters;
    std::vector<CLCBase*> m_entries;
    vqSlidingRows m_rows;
    bool m_bUnmutePressed = false;
};
