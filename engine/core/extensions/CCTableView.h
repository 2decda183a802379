#pragma once

#include "engine/core/extensions/CCScrollView.h"
#include "engine/core/extensions/CCTableViewCell.h"

#include <set>
#include <vector>

namespace cocos2d::extension {

class CCTableView;

class CCTableViewDelegate : public CCScrollViewDelegate {
public:
    // A tap on a cell: the touch ended on the cell it began on, and neither this table nor a scroll
    // view around it was dragged.
    virtual void tableCellTouched(CCTableView* table, CCTableViewCell* cell) = 0;
    virtual void tableCellHighlight(CCTableView*, CCTableViewCell*) {}
    virtual void tableCellUnhighlight(CCTableView*, CCTableViewCell*) {}
    // The cell leaves the table and waits for reuse.
    virtual void tableCellWillRecycle(CCTableView*, CCTableViewCell*) {}
    void scrollViewDidScroll(CCScrollView*) override {}
    void scrollViewDidZoom(CCScrollView*) override {}
};

class CCTableViewDataSource {
public:
    virtual ~CCTableViewDataSource() = default;
    virtual CCSize tableCellSizeForIndex(CCTableView* table, unsigned int idx) {
        CC_UNUSED_PARAM(idx);
        return cellSizeForTable(table);
    }
    virtual CCSize cellSizeForTable(CCTableView* table) {
        CC_UNUSED_PARAM(table);
        return CCSizeZero;
    }
    // The cell for the index: a dequeued one filled again, or a new one (autoreleased).
    virtual CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned int idx) = 0;
    virtual unsigned int numberOfCellsInTableView(CCTableView* table) = 0;
    // Brings a shown cell up to date without making it again (CCTableView::refreshData).
    virtual void tableCellRefresh(CCTableView* table, CCTableViewCell* cell) {
        CC_UNUSED_PARAM(table);
        CC_UNUSED_PARAM(cell);
    }
};

enum CCTableViewVerticalFillOrder {
    kCCTableViewFillTopDown,
    kCCTableViewFillBottomUp,
};

// A scroll view showing rows from a data source. Only the rows that are in view exist as cells;
// rows that scroll out are recycled for the ones that come in, so a table of any length costs as
// many nodes as fit in the view.
class CCTableView : public CCScrollView, public CCScrollViewDelegate {
public:
    static CCTableView* create(CCTableViewDataSource* dataSource, CCSize size);
    static CCTableView* create(CCTableViewDataSource* dataSource, CCSize size, CCNode* container);
    CCTableView();
    ~CCTableView() override;
    bool initWithViewSize(CCSize size, CCNode* container = nullptr) override;

    CCTableViewDataSource* getDataSource() { return m_pDataSource; }
    void setDataSource(CCTableViewDataSource* source) { m_pDataSource = source; }
    CCTableViewDelegate* getDelegate() { return m_pTableViewDelegate; }
    void setDelegate(CCTableViewDelegate* delegate) { m_pTableViewDelegate = delegate; }
    void setVerticalFillOrder(CCTableViewVerticalFillOrder order);
    CCTableViewVerticalFillOrder getVerticalFillOrder() const { return m_eVordering; }
    void setDirection(CCScrollViewDirection direction) override;

    // Recycles every cell, reads the row count and sizes again and fills the view; the offset stays.
    void reloadData();
    // Asks the data source for the row's cell again.
    void updateCellAtIndex(unsigned int idx);
    // Reads every row size again (one row may have grown), re-places the shown cells and then
    // updates the row's cell; the offset stays.
    void forceUpdateCellInfo(unsigned int idx);
    // Lets the data source bring every shown cell up to date.
    void refreshData();
    // A recycled cell to fill again, or null.
    CCTableViewCell* dequeueCell();
    // The shown cell of the index, or null.
    CCTableViewCell* cellAtIndex(unsigned int idx);
    // Recycled cells stay in the container, hidden, instead of leaving and entering it again.
    void setKeepsFreedCellsInTree(bool keep) { m_bKeepFreedInTree = keep; }

    // The row at a point of the container (clamped to the rows), CC_INVALID_INDEX without rows.
    unsigned int _indexFromOffset(CCPoint offset);
    // The lower-left corner of the row in the container.
    CCPoint _offsetFromIndex(unsigned int index);
    // Where the last touch began, in the container's space.
    const CCPoint& getTouchPoint() const { return m_tCellTouchPoint; }

    // Lays the cells out for the current offset; the table is its own scroll delegate.
    void scrollViewDidScroll(CCScrollView* view) override;
    void scrollViewDidZoom(CCScrollView* view) override;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

protected:
    // Distance along the scroll axis from the beginning of the content (the top when filling top
    // down) to the start of each row; one more entry for the end.
    void updateCellPositions();
    void updateContentSize();
    void placeCell(CCTableViewCell* cell, unsigned int idx);
    void addCell(CCTableViewCell* cell, unsigned int idx);
    void recycleCell(CCTableViewCell* cell);
    void SetAside(CCTableViewCell* cell);
    // The row's rectangle in the container.
    CCRect rowRect(unsigned int idx);
    // Row at a distance from the beginning of the content, clamped.
    unsigned int indexAtDistance(float distance) const;
    bool isVertical() const { return m_eDirection != kCCScrollViewDirectionHorizontal; }
    void unhighlightTouchedCell();

    CCTableViewDataSource* m_pDataSource = nullptr;
    CCTableViewDelegate* m_pTableViewDelegate = nullptr;
    CCTableViewVerticalFillOrder m_eVordering = kCCTableViewFillBottomUp;
    std::vector<float> m_vCellsPositions;
    std::vector<CCTableViewCell*> m_cellsUsed;  // retained, by index
    CCArray* m_pCellsFreed = nullptr;
    std::set<unsigned int> m_indices;
    CCTableViewCell* m_pTouchedCell = nullptr;
    CCPoint m_tCellTouchPoint;
    bool m_bLaidOut = false;
    bool m_bInLayout = false;
    bool m_bKeepFreedInTree = false;
};

}  // namespace cocos2d::extension
