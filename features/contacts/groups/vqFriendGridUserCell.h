#pragma once

#include "features/contacts/groups/vqFriendGroupInfoScene.h"
#include "ui/widgets/views/CDynaGridCell.h"
#include "ui/widgets/views/CGridView.h"

#include <string>

class CGroupUserInfo;

// One cell of a zone page's member grid: a member's avatar and display name, or the add or the remove
// cell. Its nodes exist only while it is in view.
class vqFriendGroupInfoScene::vqFriendGridUserCell : public CDynaGridCell {
public:
    enum Kind { kMember = 0, kAdd = 1, kRemove = 2 };

    static vqFriendGridUserCell* create();
    // Without a member the cell keeps user id 0 and an empty name (the add and remove cells).
    bool setCellData(vqFriendGroupInfoScene* page, const cocos2d::CCSize& size, CGroupUserInfo* member,
                     int kind);
    bool CreateContent() override;
    void ReleaseContent() override;
    // An add or remove cell answers only for its picture, a member cell for its whole box.
    bool HitTest(const cocos2d::CCPoint& point);

    int UserId() const { return m_nUserId; }
    int Kind() const { return m_nKind; }
    const std::string& Name() const { return m_strName; }
    bool IsTouched() const { return m_bTouched; }

private:
    vqFriendGridUserCell() = default;

    int m_nUserId = 0;
    std::string m_strName;
    int m_nKind = kMember;
    vqFriendGroupInfoScene* m_pPage = nullptr;
    CLCBase* m_pContent = nullptr;
    bool m_bTouched = false;
};

// The grid's record of a cell, whose hit test asks the cell.
class vqFriendGroupInfoScene::vqFriendGridViewCellInfo : public CGridViewCellInfo {
public:
    static vqFriendGridViewCellInfo* create();
    bool HitTest(const cocos2d::CCPoint& point) override;
};

class vqFriendGroupInfoScene::vqFriendGridView : public CGridView {
public:
    static vqFriendGridView* create();
    CGridViewCellInfo* NewCellInfo() override { return vqFriendGridViewCellInfo::create(); }
};
