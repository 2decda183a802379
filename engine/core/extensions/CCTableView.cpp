/*
 * Shows a long list with cells for just the rows in view. updateCellPositions() turns row sizes
 * into running distances, and updateContentSize() gives the container their total length. As the
 * table is the scroll view's delegate, each reported move reaches scrollViewDidScroll(), which
 * recycles rows that left and asks the data source for those that came in. Recycled cells wait in
 * m_pCellsFreed for dequeueCell(). m_cellsUsed and m_indices describe the same shown rows and must
 * change together.
 */
#include "engine/core/extensions/CCTableView.h"

#include "engine/core/CCTouch.h"

#include <algorithm>

namespace cocos2d::extension {

CCTableView* CCTableView::create(CCTableViewDataSource* dataSource, CCSize size) {
    return create(dataSource, size, nullptr);
}

CCTableView* CCTableView::create(CCTableViewDataSource* dataSource, CCSize size, CCNode* container) {
    auto* table = new CCTableView();
    table->setDataSource(dataSource);
    if (!table->initWithViewSize(size, container)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    // Positions come first, since the content size is read from their last entry. Sizing can set
    // the starting offset, and that move lays out the first rows.
    table->updateCellPositions();
    table->updateContentSize();
    return table;
}

CCTableView::CCTableView() = default;

CCTableView::~CCTableView() {
    // Drops the references taken in addCell() for cells still shown.
    for (CCTableViewCell* cell : m_cellsUsed)
        cell->release();
    CC_SAFE_RELEASE(m_pCellsFreed);
}

bool CCTableView::initWithViewSize(CCSize size, CCNode* container) {
    if (!CCScrollView::initWithViewSize(size, container))
        return false;
    m_pCellsFreed = CCArray::create();
    // The array from create() is autoreleased; this reference keeps it until the destructor.
    m_pCellsFreed->retain();
    // The table takes the scroll view's delegate slot itself and passes events on to
    // m_pTableViewDelegate.
    CCScrollView::setDelegate(this);
    m_eDirection = kCCScrollViewDirectionVertical;
    return true;
}

void CCTableView::setVerticalFillOrder(CCTableViewVerticalFillOrder order) {
    if (m_eVordering == order)
        return;
    m_eVordering = order;
    // The beginning of the content moved to the other end: show it again.
    m_bLaidOut = false;
    // With no cells shown there is nothing to rebuild; the new order takes effect at the next
    // layout.
    if (!m_cellsUsed.empty())
        reloadData();
}

void CCTableView::setDirection(CCScrollViewDirection direction) {
    if (direction == m_eDirection)
        return;
    // Cells are not laid out again here; row distances still follow the old axis until the data is
    // reloaded.
    CCScrollView::setDirection(direction);
    // The content starts over at its beginning along the new axis.
    m_bLaidOut = false;
}

// Rows of 40, 60 and 50 give 0, 40, 100, 150: row i lies between entries i and i + 1, and the last
// entry is the total. Without rows a single 0 remains, which is why other methods test for fewer
// than two entries.
void CCTableView::updateCellPositions() {
    const unsigned int count = m_pDataSource ? m_pDataSource->numberOfCellsInTableView(this) : 0;
    m_vCellsPositions.assign(count + 1, 0);
    float distance = 0;
    for (unsigned int i = 0; i < count; ++i) {
        m_vCellsPositions[i] = distance;
        const CCSize size = m_pDataSource->tableCellSizeForIndex(this, i);
        // Negative sizes count as zero, which keeps the list ascending for the binary search in
        // indexAtDistance().
        distance += std::max(0.0f, isVertical() ? size.height : size.width);
    }
    m_vCellsPositions[count] = distance;
}

void CCTableView::updateContentSize() {
    const float length = m_vCellsPositions.empty() ? 0 : m_vCellsPositions.back();
    setContentSize(isVertical() ? CCSize(m_tViewSize.width, length) : CCSize(length, m_tViewSize.height));
    // The offset is set only on the first layout or after a change of order or direction;
    // otherwise a reload keeps the scroll position.
    if (!m_bLaidOut) {
        m_bLaidOut = true;
        // Show the beginning: the first row at the top (filling top down) or at the left.
        const bool top = isVertical() && m_eVordering == kCCTableViewFillTopDown;
        CCScrollView::setContentOffset(top ? CCPoint(0, minContainerOffset().y) : CCPointZero);
    }
}

// The row's lower left corner in the container. With rows of 40, 60 and 50 filled top down, row 0
// is at y 150 - 40 = 110 and row 2 at 0. An index past the end is taken as the last row.
CCPoint CCTableView::_offsetFromIndex(unsigned int index) {
    if (m_vCellsPositions.size() < 2)
        return CCPointZero;
    index = std::min<unsigned int>(index, static_cast<unsigned int>(m_vCellsPositions.size() - 2));
    if (!isVertical())
        return CCPoint(m_vCellsPositions[index], 0);
    if (m_eVordering == kCCTableViewFillBottomUp)
        return CCPoint(0, m_vCellsPositions[index]);
    return CCPoint(0, m_pContainer->getContentSize().height - m_vCellsPositions[index + 1]);
}

CCRect CCTableView::rowRect(unsigned int idx) {
    if (idx + 1 >= m_vCellsPositions.size())
        return CCRectZero;
    const float length = m_vCellsPositions[idx + 1] - m_vCellsPositions[idx];
    const CCPoint origin = _offsetFromIndex(idx);
    return isVertical() ? CCRect(origin.x, origin.y, m_tViewSize.width, length)
                        : CCRect(origin.x, origin.y, length, m_tViewSize.height);
}

// Finds the last row that starts at or before the distance. For starts 0, 40 and 100, distance 40
// gives row 1. Distances before the first row give row 0 and those past the end give the last row,
// so a result does not prove the point lies on a row.
unsigned int CCTableView::indexAtDistance(float distance) const {
    if (m_vCellsPositions.size() < 2)
        return CC_INVALID_INDEX;
    const auto last = m_vCellsPositions.end() - 1;
    const auto it = std::upper_bound(m_vCellsPositions.begin(), last, distance);
    const auto index = std::max<std::ptrdiff_t>(0, (it - m_vCellsPositions.begin()) - 1);
    return static_cast<unsigned int>(std::min<std::ptrdiff_t>(index, last - m_vCellsPositions.begin() - 1));
}

unsigned int CCTableView::_indexFromOffset(CCPoint offset) {
    if (!isVertical())
        return indexAtDistance(offset.x);
    if (m_eVordering == kCCTableViewFillBottomUp)
        return indexAtDistance(offset.y);
    // Top down, distance is measured from the content's top: with height 150, y 130 is distance
    // 20.
    return indexAtDistance(m_pContainer->getContentSize().height - offset.y);
}

CCTableViewCell* CCTableView::cellAtIndex(unsigned int idx) {
    for (CCTableViewCell* cell : m_cellsUsed) {
        if (cell->getIdx() == idx)
            return cell;
    }
    return nullptr;
}

CCTableViewCell* CCTableView::dequeueCell() {
    if (m_pCellsFreed->count() == 0)
        return nullptr;
    auto* cell = static_cast<CCTableViewCell*>(m_pCellsFreed->objectAtIndex(0));
    // Alive until the caller has put it back into the table.
    cell->retain();
    cell->autorelease();
    m_pCellsFreed->removeObjectAtIndex(0);
    return cell;
}

void CCTableView::placeCell(CCTableViewCell* cell, unsigned int idx) {
    cell->setAnchorPoint(CCPointZero);
    cell->setPosition(_offsetFromIndex(idx));
    cell->setIdx(idx);
}

void CCTableView::addCell(CCTableViewCell* cell, unsigned int idx) {
    placeCell(cell, idx);
    // A cell that was set aside is still a child of the container and must not be added twice.
    if (cell->getParent() != m_pContainer)
        m_pContainer->addChild(cell);
    cell->setVisible(true);
    // Paired with the release in recycleCell() or the destructor.
    cell->retain();
    m_cellsUsed.push_back(cell);
    m_indices.insert(idx);
}

// The cell must be in m_cellsUsed, as erasing a failed find is undefined. The delegate is told
// first, while the cell is still in place with its index.
void CCTableView::recycleCell(CCTableViewCell* cell) {
    if (m_pTableViewDelegate)
        m_pTableViewDelegate->tableCellWillRecycle(this, cell);
    if (cell == m_pTouchedCell)
        m_pTouchedCell = nullptr;
    // The freed array takes its reference before the table's own is released at the end.
    m_pCellsFreed->addObject(cell);
    m_cellsUsed.erase(std::find(m_cellsUsed.begin(), m_cellsUsed.end(), cell));
    // Reads the index before reset() gets a chance to change it.
    m_indices.erase(cell->getIdx());
    cell->reset();
    if (m_bKeepFreedInTree && cell->getParent() == m_pContainer)
        SetAside(cell);
    else if (cell->getParent() == m_pContainer)
        m_pContainer->removeChild(cell, true);
    cell->release();
}

void CCTableView::SetAside(CCTableViewCell* cell) {
    // As if taken out: hidden and without timers, but its place in the container kept.
    cell->setVisible(false);
    cell->cleanup();
}

void CCTableView::updateCellAtIndex(unsigned int idx) {
    if (!m_pDataSource || idx == CC_INVALID_INDEX || idx + 1 >= m_vCellsPositions.size())
        return;
    if (CCTableViewCell* old = cellAtIndex(idx))
        recycleCell(old);
    CCTableViewCell* cell = m_pDataSource->tableCellAtIndex(this, idx);
    // If the data source returns null, the row stays empty and is asked for again at the next
    // layout.
    if (cell)
        addCell(cell, idx);
}

void CCTableView::reloadData() {
    // recycleCell() removes the cell from m_cellsUsed, so the loop ends.
    while (!m_cellsUsed.empty())
        recycleCell(m_cellsUsed.back());
    updateCellPositions();
    updateContentSize();
    // Needed when the offset did not change, because then nothing above has laid out the rows.
    scrollViewDidScroll(this);
}

void CCTableView::forceUpdateCellInfo(unsigned int idx) {
    updateCellPositions();
    updateContentSize();
    // One new size can move other rows: top down, growing the last of 40, 60 and 50 to 70 raises
    // row 0 from y 110 to 130.
    for (CCTableViewCell* cell : m_cellsUsed)
        placeCell(cell, cell->getIdx());
    updateCellAtIndex(idx);
    // Fills gaps left by the new sizes and recycles the updated row if it is out of view.
    scrollViewDidScroll(this);
}

void CCTableView::refreshData() {
    if (!m_pDataSource)
        return;
    // Iterates over a copy, since the data source may change m_cellsUsed during the refresh.
    const std::vector<CCTableViewCell*> shown = m_cellsUsed;
    for (CCTableViewCell* cell : shown)
        m_pDataSource->tableCellRefresh(this, cell);
}

void CCTableView::scrollViewDidScroll(CCScrollView*) {
    // A data source that scrolls the table from inside tableCellAtIndex must not lay out twice.
    if (m_bInLayout || !m_pDataSource)
        return;
    m_bInLayout = true;
    if (m_vCellsPositions.size() >= 2) {
        const auto count = static_cast<unsigned int>(m_vCellsPositions.size() - 1);
        const float scale = getZoomScale() > 0 ? getZoomScale() : 1;
        // The offset is the container's position, so its negative, divided by the scale, is the
        // content point at the view's lower left corner.
        const CCPoint lowerLeft = -getContentOffset() / scale;
        const CCPoint upperRight = lowerLeft + CCPoint(m_tViewSize.width, m_tViewSize.height) / scale;
        unsigned int first = _indexFromOffset(
            isVertical() && m_eVordering == kCCTableViewFillTopDown ? upperRight : lowerLeft);
        unsigned int last = _indexFromOffset(
            isVertical() && m_eVordering == kCCTableViewFillTopDown ? lowerLeft : upperRight);
        // A row that only touches the far edge is not in view.
        const float far = isVertical() ? (m_eVordering == kCCTableViewFillTopDown
                                              ? m_pContainer->getContentSize().height - lowerLeft.y
                                              : upperRight.y)
                                       : upperRight.x;
        // With rows of 40, 60 and 50 and a view 100 high at the top, the far edge is at 100, where
        // row 2 starts, so last drops from 2 to 1. The first test keeps at least one row.
        if (last > first && m_vCellsPositions[last] >= far)
            --last;

        // A copy, because recycleCell() erases from m_cellsUsed. Recycling comes before adding so
        // that the new rows can reuse these cells.
        const std::vector<CCTableViewCell*> shown = m_cellsUsed;
        for (CCTableViewCell* cell : shown) {
            if (cell->getIdx() < first || cell->getIdx() > last)
                recycleCell(cell);
        }
        for (unsigned int i = first; i <= last && i < count; ++i) {
            if (!m_indices.count(i))
                updateCellAtIndex(i);
        }
    }
    m_bInLayout = false;
    if (m_pTableViewDelegate)
        m_pTableViewDelegate->scrollViewDidScroll(this);
}

void CCTableView::scrollViewDidZoom(CCScrollView*) {
    if (m_pTableViewDelegate)
        m_pTableViewDelegate->scrollViewDidZoom(this);
}

bool CCTableView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    if (!isVisible() || !CCScrollView::ccTouchBegan(touch, event))
        return false;
    m_tCellTouchPoint = m_pContainer->convertTouchToNodeSpace(touch);
    unhighlightTouchedCell();
    const unsigned int idx = _indexFromOffset(m_tCellTouchPoint);
    CCTableViewCell* cell = idx == CC_INVALID_INDEX ? nullptr : cellAtIndex(idx);
    // The index is clamped to existing rows, so a touch in the empty space past the last row would
    // otherwise pick that row.
    m_pTouchedCell = cell && rowRect(idx).containsPoint(m_tCellTouchPoint) ? cell : nullptr;
    if (m_pTouchedCell && m_pTableViewDelegate)
        m_pTableViewDelegate->tableCellHighlight(this, m_pTouchedCell);
    return true;
}

void CCTableView::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    CCScrollView::ccTouchMoved(touch, event);
    // The shared flag also drops the highlight when another scroll view, such as one around this
    // table, takes the touch as a drag.
    if (isTouchMoved() || m_bTouchMovedAll)
        unhighlightTouchedCell();
}

void CCTableView::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    CCTableViewCell* cell = m_pTouchedCell;
    // The drag flags are read before the base class ends the touch and clears them.
    if (cell && !isTouchMoved() && !m_bTouchMovedAll) {
        const bool stillOnCell =
            rowRect(cell->getIdx()).containsPoint(m_pContainer->convertTouchToNodeSpace(touch));
        unhighlightTouchedCell();
        // A tap counts only if the finger is still on the row, and the delegate gets the
        // unhighlight before the touch.
        if (stillOnCell && m_pTableViewDelegate)
            m_pTableViewDelegate->tableCellTouched(this, cell);
    }
    m_pTouchedCell = nullptr;
    CCScrollView::ccTouchEnded(touch, event);
}

void CCTableView::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    unhighlightTouchedCell();
    CCScrollView::ccTouchCancelled(touch, event);
}

void CCTableView::unhighlightTouchedCell() {
    CCTableViewCell* cell = m_pTouchedCell;
    // Cleared before the callback, so a nested call cannot report the same cell twice.
    m_pTouchedCell = nullptr;
    if (cell && m_pTableViewDelegate)
        m_pTableViewDelegate->tableCellUnhighlight(this, cell);
}

}  // namespace cocos2d::extension
