#pragma once

#include "engine/core/extensions/CCScrollView.h"
#include "ui/widgets/CCWaterFlowViewCell.h"

#include <vector>

class vqWaterFlowView;

// What a water-flow view shows: a count and a new cell for an index, made when it comes into view. A cell's
// content size is its size; its width should be the column width.
class vqWaterFlowViewDataSource {
public:
    virtual ~vqWaterFlowViewDataSource() = default;
    virtual CCWaterFlowViewCell* cellAtIndex(vqWaterFlowView* view, unsigned int index) = 0;
    virtual unsigned int numberOfCells(vqWaterFlowView* view) = 0;
};

// What happens to the cells under the user's finger and to cells that leave: a cell touched is highlighted
// until the touch ends, moves into a scroll or is cancelled; a tap ends on the cell it began on.
class vqWaterFlowViewDelegate {
public:
    virtual ~vqWaterFlowViewDelegate() = default;
    // A completed tap on the cell (the touch began and ended on it without a drag).
    virtual void cellTouched(vqWaterFlowView* view, CCWaterFlowViewCell* cell) = 0;
    virtual void cellHighlight(vqWaterFlowView*, CCWaterFlowViewCell* /*cell*/) {}
    virtual void cellUnhighlight(vqWaterFlowView*, CCWaterFlowViewCell* /*cell*/) {}
    // The cell has left the view and is let go of next.
    virtual void cellWillRecycle(vqWaterFlowView*, CCWaterFlowViewCell* /*cell*/) {}
};

// A vertical staggered list of cells of one width and any height: each cell goes under the shortest column
// in index order, a footer node under all. Cells are placed only as far as the view has been scrolled, and
// only the cells in view exist: they are made as they come into view and let go of as they leave it, so a
// list of any length costs its visible cells. UI thread only.
class vqWaterFlowView : public cocos2d::extension::CCScrollView,
                        public cocos2d::extension::CCScrollViewDelegate {
public:
    static vqWaterFlowView* create(vqWaterFlowViewDataSource* source, const cocos2d::CCSize& viewSize,
                                   float columnWidth);
    ~vqWaterFlowView() override;

    // Null for none; not retained.
    void setFlowDelegate(vqWaterFlowViewDelegate* delegate) { m_pDelegate = delegate; }
    // Drops every cell, goes back to the top and fills the view again.
    void reloadData();
    // Drops every cell and place without moving or filling the view.
    void removeAllCells();
    // The cell of the index leaves and the later ones move up.
    void deleteIndex(unsigned int index);
    // Drops the placed cell of that index when it is the last placed one (a cell standing for more to
    // come), then places whatever the data source now has beyond it.
    void removeLastIndex(unsigned int index);
    void dropTrailingCell(unsigned int index) { removeLastIndex(index); }
    // The node under the cells (retained); null for none.
    void setFooterNode(cocos2d::CCNode* footer);
    cocos2d::CCNode* getFooterNode() const { return m_pFooter; }
    // The index's cell is that high now (or that much higher); the cells after it move. A height never
    // goes below 0, so the columns' tops stay in order.
    void setCellHeight(unsigned int index, float height);
    void growCellAtIndex(unsigned int index, float delta);
    // Reads the height of the index's cell node again.
    void updateCellHeight(unsigned int index);
    // Asks the data source for the index's cell again and takes its height.
    void updateCellAtIndex(unsigned int index);
    // Places and shows what the current offset needs.
    void layoutCells();

    unsigned int getColumnCount() const { return m_nColumns; }
    // True while the grid lays its cells out: a change of a cell's height waits until it is done.
    bool isLayingOut() const { return m_bLayingOut || m_bResizing; }
    // The cell of an index while it is in view; null when it is not.
    CCWaterFlowViewCell* cellAtIndex(unsigned int index) const;
    // How many cells exist now, and how many have a place.
    unsigned int liveCellCount() const;
    unsigned int placedCellCount() const { return static_cast<unsigned int>(m_cells.size()); }
    // The offset that shows the top of the content (the lowest it takes).
    float topOffsetY();

    void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) override;
    void scrollViewDidZoom(cocos2d::extension::CCScrollView*) override {}
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    struct Cell {
        float height = 0;
        float top = 0;  // distance from the top of the content
        unsigned int column = 0;
        unsigned int row = 0;                // place among its column's cells
        CCWaterFlowViewCell* node = nullptr;  // retained while in view
    };

    bool initWithSource(vqWaterFlowViewDataSource* source, const cocos2d::CCSize& viewSize,
                        float columnWidth);
    void placeFrom(size_t first);
    void appendCell(unsigned int index);
    float contentHeight() const;
    float shortestColumnBottom() const;
    void resizeContainer();
    void showNode(size_t index, bool show);
    void positionNode(size_t index);
    int cellAt(const cocos2d::CCPoint& point) const;
    // Drops the indices from this one on from the live list (their nodes are gone).
    void forgetLiveFrom(size_t index);
    // The touched cell loses its highlight and will give no tap.
    void endCellTouch();

    vqWaterFlowViewDataSource* m_pSource = nullptr;
    vqWaterFlowViewDelegate* m_pDelegate = nullptr;
    float m_fColumnWidth = 0;
    float m_fGap = 0;
    unsigned int m_nColumns = 1;
    std::vector<Cell> m_cells;
    std::vector<float> m_columnBottoms;
    std::vector<unsigned int> m_columnCounts;
    // The indices whose nodes are made, and the tallest cell placed.
    std::vector<size_t> m_live;
    // The next layout's live list, kept so a frame's layout allocates nothing.
    std::vector<size_t> m_keptScratch;
    float m_fTallest = 0;
    cocos2d::CCNode* m_pFooter = nullptr;
    int m_nTouchedCell = -1;
    bool m_bLayingOut = false;
    bool m_bResizing = false;
};
