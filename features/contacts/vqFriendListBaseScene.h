#pragma once

#include "app/public/vqShellServices.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <string>
#include <vector>

class CLCBase;
class CLCHorImageList;
class vqFriendListView;
class vqFriendObject;
class vqFriendPanelItem;
class vqFriendQuickBar;

// The screen base of the contact list and the user picker: the row templates of its layout, the two
// measured row heights, the friend-notice copy and avatar strip the rows use, the list and the letter
// index bar at its right edge. It makes the list's rows, in the order of their records.
class vqFriendListBaseScene : public CEasyScene, public vqListViewCellDelegate {
public:
    ~vqFriendListBaseScene() override;

    // The layout widget a row of that kind is made from; null for a spacer or a missing template.
    cocos2d::ui::Widget* TemplateOf(int kind) const;
    // The index images "A", "stars" and "enlarge"; null when the layout has none.
    cocos2d::ui::Widget* IndexImage(const char* name) const;
    cocos2d::ui::Widget* TopMenu() const { return m_pTopMenu; }
    CLCBase* TabBar() const { return m_pTabBar; }
    bool IsTabBarHorizontal() const { return m_bTabBarHorizontal; }
    float HeadingHeight() const { return m_fHeadingHeight; }
    float FriendRowHeight() const { return m_fFriendRowHeight; }
    vqFriendListView* List() const { return m_pList; }
    vqFriendQuickBar* QuickBar() const { return m_pQuickBar; }

    const std::vector<vqFriendNotice>& Notices() const { return m_notices; }
    // The avatar strip of the last several-notices row built, and the avatars' gap and size.
    void SetAvatarStrip(CLCHorImageList* strip) { m_pAvatarStrip = strip; }
    CLCHorImageList* AvatarStrip() const { return m_pAvatarStrip; }
    float avatarGap = 0;
    cocos2d::CCSize avatarSize;

    // The letter index bar was used: the next row tap only clears the flag.
    void SetIgnoreNextTap(bool ignore) { m_bIgnoreNextTap = ignore; }
    bool TakeIgnoreNextTap();

    // The kind of the new-friends row; the plain one in the base.
    virtual int NewFriendsKind() const;
    // A friend row was tapped; nothing in the base.
    virtual void OnFriendClicked(vqFriendObject* row);
    // Keeps the list's offset for the return to this screen.
    void SaveScrollOffset();
    // Scrolls the list to entry 0-25 ("A"-"Z"), 26 ("#"), 27 (the star heading) or 28 (the top).
    void JumpToIndex(int index);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;
    float MeasureCell(vqListViewCellNodeData* data, cocos2d::CCNode* node) override;
    // Only a row a refill rebuilds.
    bool CanReleaseCell(vqListViewCellNodeData* data, cocos2d::CCNode*) override;
    static vqFriendObject* RecordOf(vqListViewCellNodeData* data);

protected:
    // Keeps the templates and index images of the loaded layout, hides the templates and measures the two
    // row heights; false when a template a row needs is missing.
    bool KeepTemplates();
    void SetList(vqFriendListView* list);
    void SetQuickBar(vqFriendQuickBar* bar) { m_pQuickBar = bar; }
    void SetTabBar(CLCBase* bar, bool horizontal);

    std::vector<vqFriendNotice> m_notices;
    cocos2d::CCPoint m_savedOffset{-1, -1};

private:
    cocos2d::ui::Widget* m_pTopMenu = nullptr;
    std::vector<std::pair<int, cocos2d::ui::Widget*>> m_templates;
    std::vector<std::pair<std::string, cocos2d::ui::Widget*>> m_indexImages;
    CLCBase* m_pTabBar = nullptr;
    bool m_bTabBarHorizontal = true;
    CLCHorImageList* m_pAvatarStrip = nullptr;
    bool m_bIgnoreNextTap = false;
    float m_fHeadingHeight = -1;
    float m_fFriendRowHeight = -1;
    vqFriendListView* m_pList = nullptr;
    vqFriendQuickBar* m_pQuickBar = nullptr;
};

// The first widget of that name below the root, searched depth first.
cocos2d::ui::Widget* vqFindWidget(cocos2d::ui::Widget* root, const char* name);
