/*
 * Fills the cells of the member grid on demand and decides what a touch hits. setCellData stores
 * plain values and the page pointer; CreateContent then clones the page's template for the cell's
 * kind, and ReleaseContent drops that clone again. setCellData has to come first, because the
 * template comes from the page and the centring from the cell's size. Touches arrive through the
 * grid's cell record, which passes them on to the cell.
 */
#include "features/contacts/groups/vqFriendGridUserCell.h"

#include "app/public/CGroupUserInfo.h"
#include "features/contacts/vqCellHit.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

using Cell = vqFriendGroupInfoScene::vqFriendGridUserCell;

Cell* Cell::create() {
    auto* cell = new vqFriendGridUserCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool Cell::setCellData(vqFriendGroupInfoScene* page, const CCSize& size, CGroupUserInfo* member, int kind) {
    setContentSize(size);
    m_nUserId = member ? member->m_nUserId : 0;
    m_strName = member ? member->GetDisplayName() : std::string();
    m_nKind = kind;
    m_pPage = page;
    return true;
}

bool Cell::CreateContent() {
    // Dropping the old content first keeps a repeated call from stacking two pictures in one cell.
    ReleaseContent();
    CLCBase* copy = m_pPage ? CLCBase::Clone(m_pPage->GridTemplate(m_nKind)) : nullptr;
    if (!copy)
        return false;
    copy->setVisible(true);
    copy->setAnchorPoint(CCPointZero);
    // Centred by its lower-left corner: a copy 60 wide in a cell 80 wide starts at x = 10.
    copy->setPosition(CCPoint((getContentSize().width - copy->getContentSize().width) / 2,
                              (getContentSize().height - copy->getContentSize().height) / 2));
    if (m_nKind == kMember) {
        if (auto* avatar = dynamic_cast<CLCImage*>(copy->FindByName("_userImage")))
            avatar->SetUserLogo(m_nUserId, false);
        if (auto* name = dynamic_cast<CLCText*>(copy->FindByName("_UserNickName"))) {
            name->SetOverflowEllipsis(true, "..");
            name->SetText(m_strName.c_str());
        }
    }
    m_pContent = copy;
    addChild(copy);
    copy->Build();
    return true;
}

void Cell::ReleaseContent() {
    removeAllChildrenWithCleanup(true);
    m_pContent = nullptr;
}

bool Cell::HitTest(const CCPoint& point) {
    if (m_nKind == kMember) {
        m_bTouched = vqNodeBoxContains(this, CCPointZero, point);
    } else {
        // The picture's position is relative to the cell, so the cell's own lower-left corner is
        // worked out for the test: at x = 100, 80 wide, unscaled, with anchor 0.5, it is 60.
        const CCPoint cellOrigin =
            getPosition() - CCPoint(getAnchorPoint().x * getContentSize().width * getScaleX(),
                                    getAnchorPoint().y * getContentSize().height * getScaleY());
        m_bTouched = m_pContent && vqNodeBoxContains(m_pContent, cellOrigin, point);
    }
    return m_bTouched;
}

vqFriendGroupInfoScene::vqFriendGridViewCellInfo* vqFriendGroupInfoScene::vqFriendGridViewCellInfo::create() {
    auto* info = new vqFriendGridViewCellInfo();
    info->autorelease();
    return info;
}

bool vqFriendGroupInfoScene::vqFriendGridViewCellInfo::HitTest(const CCPoint& point) {
    auto* cell = dynamic_cast<Cell*>(m_pNode);
    return cell && cell->HitTest(point);
}

vqFriendGroupInfoScene::vqFriendGridView* vqFriendGroupInfoScene::vqFriendGridView::create() {
    auto* grid = new vqFriendGridView();
    if (!grid->init()) {
        delete grid;
        return nullptr;
    }
    grid->autorelease();
    return grid;
}
