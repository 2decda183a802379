#pragma once

#include "ui/widgets/views/CDynaGridCell.h"
#include "ui/widgets/views/CGridView.h"

class CLCBase;
class vqFriendLabelInfoScene;

// One cell of a label page's member grid: a member's avatar and name (with a delete badge on its
// top-right corner in delete mode), or the add or the remove cell. Its content is made while visible.
class vqFriendLabelUserCell : public CDynaGridCell {
public:
    enum Kind { kMember = 0, kAdd = 1, kRemove = 2 };
    enum HitPart { kHitNone = 0, kHitCell = 1, kHitBadge = 2 };

    static vqFriendLabelUserCell* create(vqFriendLabelInfoScene* page, cocos2d::CCSize size, int userId,
                                         int kind);

    bool CreateContent() override;
    void ReleaseContent() override;
    // Only member cells have a badge; it is made on the first show.
    void ShowDeleteBadge(bool shown);
    // Which part of the cell a point of the grid's content lies in (also kept as the hit part).
    int HitTest(const cocos2d::CCPoint& point);

    int UserId() const { return m_nUserId; }
    int Kind() const { return m_nKind; }
    int LastHitPart() const { return m_nHitPart; }
    CLCBase* Badge() const { return m_pBadge; }

private:
    vqFriendLabelUserCell() = default;

    vqFriendLabelInfoScene* m_pPage = nullptr;
    int m_nUserId = 0;
    int m_nKind = kMember;
    int m_nHitPart = kHitNone;
    bool m_bBadgeShown = false;
    CLCBase* m_pContent = nullptr;
    CLCBase* m_pBadge = nullptr;
};

// The grid's record of a cell, whose hit test asks the cell (the badge before the cell's rectangle).
class vqFriendLabelGridViewCellInfo : public CGridViewCellInfo {
public:
    static vqFriendLabelGridViewCellInfo* create();
    bool HitTest(const cocos2d::CCPoint& point) override;
};

class vqFriendLabelGridView : public CGridView {
public:
    static vqFriendLabelGridView* create();
    CGridViewCellInfo* NewCellInfo() override { return vqFriendLabelGridViewCellInfo::create(); }
};
