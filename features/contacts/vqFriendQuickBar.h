#pragma once

#include "ui/widgets/base/CLCLayout.h"

class vqFriendListBaseScene;

// The column of letter pictures at the right edge of a contact list: from bottom to top the list's
// heading letters (the last lowest), "#", the star picture when there are star friends and the magnifier.
// Touching or sliding over an entry scrolls the owner's list to it.
class vqFriendQuickBar : public CLCLayout {
public:
    static constexpr int kEntryCount = 29;
    static constexpr int kHashEntry = 26;
    static constexpr int kStarEntry = 27;
    static constexpr int kTopEntry = 28;

    static vqFriendQuickBar* create();
    ~vqFriendQuickBar() override;

    // Builds the bar from the letters the list recorded ("A"-"Z" or "#", list order); always true.
    bool Rebuild(vqFriendListBaseScene* owner, const char* letters, int count);
    void OnBarTouch(cocos2d::CCNode* node, int event);

    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    int EntryCount() const { return m_nCount; }
    CLCBase* Entry(int index) const { return index >= 0 && index < kEntryCount ? m_entries[index] : nullptr; }
    int Selected() const { return m_nSelected; }
    // The entry at a height of the bar (from its bottom), as a touch there selects it; -1 for none.
    int EntryAtHeight(float y) const;

private:
    bool AddEntry(int index, const char* widgetName, float* y, float barWidth);
    void LetListTakeTouches();

    float m_fGap = 0;
    float m_fMargin = 0;
    CLCBase* m_entries[kEntryCount] = {};
    CLCLayout* m_pContainer = nullptr;
    int m_nSelected = -1;
    int m_nCount = 0;
    vqFriendListBaseScene* m_pOwner = nullptr;
    cocos2d::CCPoint m_touchLocation;
};
