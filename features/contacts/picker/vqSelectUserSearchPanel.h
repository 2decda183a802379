#pragma once

#include "engine/core/CCNode.h"

#include <vector>

namespace cocos2d::ui {
class Widget;
}
class CLCBase;
class vqFriendSelectUserScene;

// The picker's search bar: the users chosen so far as a strip of avatars in the order chosen (a tap on one
// takes it out of the choice), then the search field, which gives way to the strip as it grows.
class vqSelectUserSearchPanel : public cocos2d::CCNode {
public:
    // Over the bar's layout widget; null when the widget lacks a part it needs.
    static vqSelectUserSearchPanel* create(vqFriendSelectUserScene* owner, cocos2d::ui::Widget* bar,
                                           int mode);

    // Adds or removes a user (0 is ignored); the rows of that user are marked either way.
    void AddChosen(int userId, bool relayout);
    void RemoveChosen(int userId, bool relayout);
    bool IsChosen(int userId) const;
    const std::vector<int>& Chosen() const { return m_chosen; }
    bool Changed() const { return m_bChanged; }
    void ClearChanged() { m_bChanged = false; }
    // Places the magnifier or the strip and the field, then has the owner show the count.
    void BuildDecorations();

    CLCBase* Bar() const { return m_pBar; }
    CLCBase* Field() const { return m_pField; }
    // The avatar of a chosen user; null when it is not chosen.
    CLCBase* AvatarOf(int userId) const;

private:
    vqSelectUserSearchPanel() = default;
    bool Build(cocos2d::ui::Widget* bar, int mode);
    CLCBase* MakeAvatar(int userId);
    bool OnAvatarTapped(int id, void* p1, void* p2, void* userData);
    bool OnSearchEditEvent(int id, void* p1, void* p2, void* userData);

    vqFriendSelectUserScene* m_pOwner = nullptr;
    cocos2d::ui::Widget* m_pAvatarTemplate = nullptr;
    CLCBase* m_pBar = nullptr;
    CLCBase* m_pMagnifier = nullptr;
    CLCBase* m_pField = nullptr;
    std::vector<int> m_chosen;
    std::vector<CLCBase*> m_avatars;  // children of the bar, in the order of m_chosen
    float m_fAvatarWidth = 0;
    float m_fGap = 0;
    float m_fFieldX = 0;
    float m_fFieldRight = 0;
    bool m_bChanged = false;
};
