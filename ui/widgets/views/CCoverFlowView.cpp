/*
 * Lays item nodes out in a row of equal cells and keeps one of them centred. CellCount and
 * StoredItem decide which item a cell shows; tableCellAtIndex puts the node into the cell and also
 * into its user data, where visit and ScrollToIndex find it. Drags, touches, wheel steps and
 * reloads all end in ScrollToIndex, which moves the container and fires the centred event.
 * InitWithSizes has to run before the view is used.
 */
#include "ui/widgets/views/CCoverFlowView.h"

#include "engine/core/CCArray.h"
#include "runtime/CPlatformInterface.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

constexpr int kWheelKind = 4;
constexpr int kEndlessCells = 1000;
constexpr float kCentringSeconds = 0.3f;

// One delegate for every carousel: only the touched cell matters.
class CCoverFlowDelegate : public CCTableViewDelegate {
public:
    void tableCellTouched(CCTableView* table, CCTableViewCell* cell) override {
        if (auto* view = dynamic_cast<CCoverFlowView*>(table))
            view->OnCellTouched(cell);
    }
};

CCoverFlowDelegate& SharedDelegate() {
    static CCoverFlowDelegate delegate;
    return delegate;
}

}  // namespace

CCoverFlowView* CCoverFlowView::create() {
    auto* view = new CCoverFlowView();
    view->m_pItems = CCArray::create();
    // The array arrives autoreleased; this reference keeps it until the destructor.
    view->m_pItems->retain();
    view->autorelease();
    return view;
}

CCoverFlowView::~CCoverFlowView() {
    GetPlatformInterface().UnregisterWheelScrollView(this);
    if (m_pItems)
        m_pItems->release();
}

bool CCoverFlowView::InitWithSizes(CCSize viewSize, CCSize fullSize, CCSize smallSize) {
    m_fullSize = fullSize;
    m_smallSize = smallSize;
    // A view 900 wide gets slots of 300. This is set before reloadData, which asks for the cell
    // size.
    m_slotSize = CCSize(viewSize.width / 3, viewSize.height);
    if (!initWithViewSize(viewSize, nullptr))
        return false;
    setDelegate(&SharedDelegate());
    setDirection(kCCScrollViewDirectionHorizontal);
    setDataSource(this);
    setVerticalFillOrder(kCCTableViewFillTopDown);
    reloadData();
    GetPlatformInterface().RegisterWheelScrollView(this, kWheelKind);
    return true;
}

void CCoverFlowView::AddItem(CCNode* item) {
    if (item)
        m_pItems->addObject(item);
}

void CCoverFlowView::ReloadItems() {
    reloadData();
    ScrollToIndex(StartIndex(), false);
}

// One or two items get an empty cell at either end, 3 or 4 cells in all, so that each item can
// reach the middle with nothing beside it.
int CCoverFlowView::CellCount() const {
    const int n = static_cast<int>(m_pItems->count());
    if (n == 0)
        return 0;
    if (n == 1)
        return 3;
    if (n == 2)
        return 4;
    return std::max(n, kEndlessCells);
}

CCNode* CCoverFlowView::StoredItem(int index) const {
    const int n = static_cast<int>(m_pItems->count());
    if (index < 0 || index >= CellCount())
        return nullptr;
    // With two items, cells 1 and 2 hold items 0 and 1, and cells 0 and 3 are empty. In the
    // endless row of five items, cell 499 shows item 499 % 5 = 4.
    if (n <= 2) {
        const int item = index - 1;
        return item >= 0 && item < n ? static_cast<CCNode*>(m_pItems->objectAtIndex(item)) : nullptr;
    }
    return static_cast<CCNode*>(m_pItems->objectAtIndex(static_cast<unsigned int>(index % n)));
}

CCNode* CCoverFlowView::ItemForCell(int index) {
    CCNode* item = StoredItem(index);
    // The listener gets the address of the local pointer, so what it stores there is what the cell
    // shows; null leaves the cell empty.
    Fire(kEventFillCell, &item, this);
    return item;
}

int CCoverFlowView::StartIndex() {
    const int n = static_cast<int>(m_pItems->count());
    if (n == 0)
        return 0;
    if (n <= 2)
        return 1;
    const int count = CellCount();
    if (!m_pCurrentItem)
        return count / 2 - 1;
    // Searches down from the middle to leave room for turning both ways: with five items and item
    // 2 current, cells 499 and 498 fail and 497 is taken.
    for (int i = count / 2 - 1; i >= 0; --i) {
        if (StoredItem(i) == m_pCurrentItem)
            return i;
    }
    // Reached by an item whose cells all lie in the upper half, such as item 600 of 800.
    for (int i = count / 2; i < count; ++i) {
        if (StoredItem(i) == m_pCurrentItem)
            return i;
    }
    return count / 2 - 1;
}

bool CCoverFlowView::ScrollToIndex(int index, bool animated) {
    // The first and last cells are refused: centred, they would have no cell on one side.
    if (index < 1 || index >= CellCount() - 1)
        return false;
    StopBounce();
    // In a view of 900 with slots of 300, a cell starting at 1500 needs the offset 300 - 1500 =
    // -1200.
    const float x = (getViewSize().width - m_slotSize.width) / 2 - _offsetFromIndex(static_cast<unsigned int>(index)).x;
    if (animated)
        setContentOffsetInDuration(CCPoint(x, 0), kCentringSeconds);
    else
        setContentOffset(CCPoint(x, 0), false);
    // Fired as the movement starts, not when it ends, and only if the table already has a cell for
    // the index.
    if (CCTableViewCell* cell = cellAtIndex(static_cast<unsigned int>(index)))
        Fire(kEventCentred, cell->getUserData(), this);
    return true;
}

// The offset turns negative as the row moves left: at -1200 in a view of 900 the middle is 450 +
// 1200 = 1650.
float CCoverFlowView::MiddleX() {
    return getViewSize().width / 2 - getContentOffset().x;
}

int CCoverFlowView::CentreIndex() {
    return static_cast<int>(_indexFromOffset(CCPoint(MiddleX(), getViewSize().height / 2)));
}

void CCoverFlowView::relocateContainer(bool animated) {
    CCTableView::relocateContainer(animated);
    getContainer()->stopAllActions();
    int index = CentreIndex();
    // An empty end cell gives way to its neighbour: cell 0 to 1, and with two items cell 3 to 2.
    // With no items ScrollToIndex refuses either result.
    if (!StoredItem(index))
        index = index == 0 ? 1 : index - 1;
    ScrollToIndex(index, true);
}

void CCoverFlowView::OnCellTouched(CCTableViewCell* cell) {
    if (!cell)
        return;
    const float x = _offsetFromIndex(cell->getIdx()).x + m_slotSize.width / 2;
    ScrollToIndex(static_cast<int>(_indexFromOffset(CCPoint(x, getViewSize().height / 2))), true);
}

bool CCoverFlowView::PreviousItem() {
    const int centre = CentreIndex();
    return centre >= 2 && ScrollToIndex(centre - 1, true);
}

bool CCoverFlowView::NextItem() {
    const int centre = CentreIndex();
    return centre < CellCount() - 1 && ScrollToIndex(centre + 1, true);
}

void CCoverFlowView::TurnByWheel(bool forward) {
    if (forward)
        NextItem();
    else
        PreviousItem();
}

void CCoverFlowView::visit() {
    const float middle = MiddleX();
    const float slot = m_slotSize.width;
    // Runs over a copy, so a listener that changes the table's used cells does not upset the loop.
    for (CCTableViewCell* cell : std::vector<CCTableViewCell*>(m_cellsUsed)) {
        auto* node = cell ? static_cast<CCNode*>(cell->getUserData()) : nullptr;
        if (!node || slot <= 0 || m_fullSize.width <= 0)
            continue;
        const float distance = std::fabs(middle - (cell->getPositionX() + node->getPositionX()));
        float closeness = std::max(0.0f, (slot - distance) / slot);
        // With slots of 300, a full width of 200 and a small width of 100, a node 150 from the
        // middle has closeness 0.5 and scale (50 + 100) / 200 = 0.75.
        const float scale =
            (closeness * (m_fullSize.width - m_smallSize.width) + m_smallSize.width) / m_fullSize.width;
        node->setScale(scale);
        Fire(kEventScaled, node, &closeness);
        // Set again so that a scale the listener gave the node does not last.
        node->setScale(scale);
    }
    CCTableView::visit();
}

CCSize CCoverFlowView::tableCellSizeForIndex(CCTableView*, unsigned int) {
    return m_slotSize;
}

CCTableViewCell* CCoverFlowView::tableCellAtIndex(CCTableView*, unsigned int idx) {
    CCTableViewCell* cell = dequeueCell();
    if (cell)
        cell->removeAllChildrenWithCleanup(false);
    else
        cell = CCTableViewCell::create();
    // A reused cell must not keep pointing at its former node when its new place is empty.
    cell->setUserData(nullptr);
    if (CCNode* node = ItemForCell(static_cast<int>(idx))) {
        // A node sits in one cell only: the endless carousel shows an item in many cells in turn.
        node->removeFromParentAndCleanup(false);
        node->setAnchorPoint(CCPoint(0.5f, 0.5f));
        node->setPosition(CCPoint(m_slotSize.width / 2, m_slotSize.height / 2));
        cell->setUserData(node);
        cell->addChild(node);
    }
    return cell;
}

unsigned int CCoverFlowView::numberOfCellsInTableView(CCTableView*) {
    return static_cast<unsigned int>(CellCount());
}
