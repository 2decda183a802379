/*
 * Makes the cells of a label page's member grid and finds which part of a cell a point lies in.
 * create only stores the page, user id and kind; CreateContent copies a template of the page, and
 * ReleaseContent drops the copy again, so a cell can go through both many times. The badge flag
 * outlives the content, which lets a rebuilt cell show its badge again. A hit test goes from the
 * grid's cell record to the cell, which remembers the part that was hit.
 */
#include "features/contacts/labels/vqFriendLabelUserCell.h"

#include "features/contacts/labels/vqFriendLabelInfoScene.h"
#include "features/contacts/vqCellHit.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr const char* kImageParam = "_userImage_Widget_UserID";
constexpr const char* kNameParam = "_UserNickName_Widget_UserID";

// Returns null when there is no template or no copy can be made. The content keeps its own size
// and is placed by its middle: in a cell of 100 by 120 that is the point (50, 60).
CLCBase* MakeCentred(ui::Widget* widget, const CCSize& cell) {
    CLCBase* content = widget ? CLCBase::CreateFromWidget(CCPointZero, widget) : nullptr;
    if (!content)
        return nullptr;
    content->setVisible(true);
    content->setAnchorPoint(CCPoint(0.5f, 0.5f));
    content->setPosition(CCPoint(cell.width / 2, cell.height / 2));
    return content;
}

}  // namespace

vqFriendLabelUserCell* vqFriendLabelUserCell::create(vqFriendLabelInfoScene* page, CCSize size, int userId,
                                                     int kind) {
    auto* cell = new vqFriendLabelUserCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    cell->m_pPage = page;
    cell->m_nUserId = userId;
    cell->m_nKind = kind;
    cell->setContentSize(size);
    return cell;
}

bool vqFriendLabelUserCell::CreateContent() {
    // Drops earlier content first, so a repeated call does not stack two copies in the cell.
    ReleaseContent();
    if (!m_pPage)
        return false;
    if (m_nKind != kMember) {
        m_pContent = MakeCentred(m_pPage->CellTemplate(m_nKind), getContentSize());
    } else {
        // The user id is passed through global parameters that exist only while the template is
        // copied. They are removed even if the copy fails, so the id does not carry over to
        // widgets made later.
        SetGlobalParam(kImageParam, GlobalParamInt(m_nUserId));
        SetGlobalParam(kNameParam, GlobalParamInt(m_nUserId));
        m_pContent = MakeCentred(m_pPage->CellTemplate(kMember), getContentSize());
        RemoveGlobalParam(kImageParam);
        RemoveGlobalParam(kNameParam);
        // The template's own badge stays hidden. The one shown in delete mode is made by
        // ShowDeleteBadge as a child of the cell.
        if (CLCBase* badge = m_pContent ? m_pContent->FindByName("user_delete") : nullptr)
            badge->setVisible(false);
        if (auto* name =
                m_pContent ? dynamic_cast<CLCText*>(m_pContent->FindByName("_UserNickName")) : nullptr)
            name->SetOverflowEllipsis(true, "..");
    }
    if (!m_pContent)
        return false;
    addChild(m_pContent);
    m_pContent->Build();
    // The release at the start removed the badge too, but the flag kept its state, so the badge is
    // made again here.
    if (m_bBadgeShown)
        ShowDeleteBadge(true);
    return true;
}

void vqFriendLabelUserCell::ReleaseContent() {
    // This removes the badge along with the content, so both pointers must be cleared.
    // m_bBadgeShown is left as it is for the next CreateContent.
    removeAllChildrenWithCleanup(true);
    m_pContent = nullptr;
    m_pBadge = nullptr;
}

// The badge is centred on the cell's top-right corner.
void vqFriendLabelUserCell::ShowDeleteBadge(bool shown) {
    if (m_nKind != kMember)
        return;
    m_bBadgeShown = shown;
    if (!m_pBadge && shown && m_pPage) {
        ui::Widget* widget = m_pPage->BadgeTemplate();
        m_pBadge = widget ? CLCBase::CreateFromWidget(CCPointZero, widget) : nullptr;
        if (!m_pBadge)
            return;
        m_pBadge->setAnchorPoint(CCPointZero);
        // The anchor is the lower-left corner, so half of the scaled size is taken off the cell's
        // size. A badge 40 wide at scale 0.5 measures 20, and in a cell 100 wide it reaches from x
        // 90 to x 110.
        const CCSize badge(m_pBadge->getContentSize().width * m_pBadge->getScaleX(),
                           m_pBadge->getContentSize().height * m_pBadge->getScaleY());
        m_pBadge->setPosition(
            CCPoint(getContentSize().width - badge.width / 2, getContentSize().height - badge.height / 2));
        addChild(m_pBadge, 10);
        m_pBadge->Build();
    }
    if (m_pBadge)
        m_pBadge->setVisible(shown);
}

int vqFriendLabelUserCell::HitTest(const CCPoint& point) {
    m_nHitPart = kHitNone;
    // The cell's lower-left corner in its parent's coordinates, from which its children are
    // measured. A cell at x 150 with anchor 0.5, width 100 and scale 1 starts at x 100.
    const CCPoint cellOrigin =
        getPosition() - CCPoint(getAnchorPoint().x * getContentSize().width * getScaleX(),
                                getAnchorPoint().y * getContentSize().height * getScaleY());
    // An add or remove cell is hit only on its content, not on the empty space around it, and not
    // at all while it has no content.
    if (m_nKind != kMember) {
        if (m_pContent && vqNodeBoxContains(m_pContent, cellOrigin, point))
            m_nHitPart = kHitCell;
        return m_nHitPart;
    }
    // The badge is tested first because it overlaps the cell's corner and half of it sticks out
    // past the edge. A hidden badge takes no hits.
    if (m_pBadge && m_pBadge->isVisible() && vqNodeBoxContains(m_pBadge, cellOrigin, point))
        m_nHitPart = kHitBadge;
    else if (vqNodeBoxContains(this, CCPointZero, point))
        m_nHitPart = kHitCell;
    return m_nHitPart;
}

vqFriendLabelGridViewCellInfo* vqFriendLabelGridViewCellInfo::create() {
    auto* info = new vqFriendLabelGridViewCellInfo();
    info->autorelease();
    return info;
}

bool vqFriendLabelGridViewCellInfo::HitTest(const CCPoint& point) {
    auto* cell = dynamic_cast<vqFriendLabelUserCell*>(m_pNode);
    // The cell also stores the part it found, so LastHitPart can be asked afterwards. A node of
    // another type gets the base class's test.
    return cell ? cell->HitTest(point) != vqFriendLabelUserCell::kHitNone : CGridViewCellInfo::HitTest(point);
}

vqFriendLabelGridView* vqFriendLabelGridView::create() {
    auto* grid = new vqFriendLabelGridView();
    if (!grid->init()) {
        delete grid;
        return nullptr;
    }
    grid->autorelease();
    return grid;
}
