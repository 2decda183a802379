#include "ui/widgets/vqLiftedRow.h"

#include "engine/core/CCTouch.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

using namespace cocos2d;

vqLiftedRow::~vqLiftedRow() {
    PutDown();
}

bool vqLiftedRow::Lift(CLCBase* row, CCNode* screen, int zOrder, CLCListView* list) {
    PutDown();
    m_pCopy = row && screen ? CLCBase::Clone(row) : nullptr;
    if (!m_pCopy)
        return false;
    m_pCopy->retain();
    m_pCopy->setPosition(screen->convertToNodeSpace(row->convertToWorldSpace(CCPointZero)));
    screen->addChild(m_pCopy, zOrder);
    row->setVisible(false);
    m_pList = list;
    m_pCell = list ? list->GetCellAt(list->GetNodeIndex(row)) : nullptr;
    if (m_pCell) {
        m_pCell->retain();
        m_pCell->SetKeepsPlace(true);
    }
    m_bFirstMove = true;
    if (m_pList)
        m_pList->listView->setDirection(extension::kCCScrollViewDirectionNone);
    return true;
}

void vqLiftedRow::Follow(const CCPoint& location, float x) {
    if (!m_pCopy || !m_pCopy->getParent())
        return;
    const CCPoint finger = m_pCopy->getParent()->convertToNodeSpace(location);
    if (m_bFirstMove) {
        m_fOffset = m_pCopy->getPositionY() - finger.y;
        m_bFirstMove = false;
    }
    m_pCopy->setPosition(CCPoint(x, finger.y + m_fOffset));
}

void vqLiftedRow::PutDown() {
    if (!m_pCopy)
        return;
    m_pCopy->removeFromParent();
    CC_SAFE_RELEASE_NULL(m_pCopy);
    if (m_pCell)
        m_pCell->SetKeepsPlace(false);
    CC_SAFE_RELEASE_NULL(m_pCell);
    if (m_pList)
        m_pList->listView->setDirection(extension::kCCScrollViewDirectionVertical);
    m_pList = nullptr;
}

vqLiftedRow::Touch vqLiftedRow::ReadListEvent(int id, void* touch, bool lifted, CCPoint* location) {
    if (id < CListView::kOwnerTap || id > CListView::kOwnerTouchEnded)
        return Touch::NotATouch;
    auto* finger = static_cast<CCTouch*>(touch);
    if (!finger || !lifted || id == CListView::kOwnerTap || id == CListView::kOwnerTouchBegan)
        return Touch::LetBe;
    if (id != CListView::kOwnerTouchMoved)
        return Touch::Ended;
    if (location)
        *location = finger->getLocation();
    return Touch::Moved;
}

bool vqLiftedRow::Covers(CCNode* node, const CCPoint& world) {
    const CCPoint local = node->convertToNodeSpace(world);
    const CCSize& size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height;
}
