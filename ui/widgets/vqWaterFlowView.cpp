#include "ui/widgets/vqWaterFlowView.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCTouch.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

constexpr unsigned int kMaxColumns = 8;

}  // namespace

vqWaterFlowView* vqWaterFlowView::create(vqWaterFlowViewDataSource* source, const CCSize& viewSize,
                                         float columnWidth) {
    vqWaterFlowView* view = new vqWaterFlowView();
    if (!view->initWithSource(source, viewSize, columnWidth)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

vqWaterFlowView::~vqWaterFlowView() {
    // The delegate is not told: its owner may be half destroyed by now.
    for (Cell& cell : m_cells) {
        if (cell.node)
            cell.node->release();
    }
    if (m_pFooter)
        m_pFooter->release();
}

bool vqWaterFlowView::initWithSource(vqWaterFlowViewDataSource* source, const CCSize& viewSize,
                                     float columnWidth) {
    if (!source || columnWidth <= 0 || !CCScrollView::initWithViewSize(viewSize))
        return false;
    m_pSource = source;
    m_fColumnWidth = columnWidth;
    // As many columns as fit, at most kMaxColumns, edge to edge with the rest shared between them; a view
    // narrower than a column has none and places nothing.
    m_nColumns =
        static_cast<unsigned int>(std::min(viewSize.width / columnWidth, static_cast<float>(kMaxColumns)));
    m_fGap =
        m_nColumns > 1 ? (viewSize.width - m_nColumns * columnWidth) / static_cast<float>(m_nColumns - 1) : 0;
    m_columnBottoms.assign(m_nColumns, 0.0f);
    m_columnCounts.assign(m_nColumns, 0);
    setDirection(kCCScrollViewDirectionVertical);
    setDelegate(this);
    resizeContainer();
    setContentOffset(ccp(0, topOffsetY()));
    return true;
}

float vqWaterFlowView::contentHeight() const {
    float bottom =
        m_columnBottoms.empty() ? 0 : *std::max_element(m_columnBottoms.begin(), m_columnBottoms.end());
    if (m_pFooter)
        bottom += m_pFooter->getContentSize().height;
    return bottom;
}

float vqWaterFlowView::shortestColumnBottom() const {
    if (m_columnBottoms.empty())
        return std::numeric_limits<float>::infinity();
    return *std::min_element(m_columnBottoms.begin(), m_columnBottoms.end());
}

float vqWaterFlowView::topOffsetY() {
    return getViewSize().height - getContainer()->getContentSize().height;
}

void vqWaterFlowView::resizeContainer() {
    const float oldHeight = getContainer()->getContentSize().height;
    const float height = std::max(contentHeight(), getViewSize().height);
    if (height != oldHeight) {
        getContainer()->setContentSize(CCSize(getViewSize().width, height));
        // The content hangs from its top: what is shown stays where it is.
        const CCPoint offset = getContentOffset();
        const float bottomOffset = topOffsetY();
        // The view's own move: whoever resized lays the cells out next.
        m_bResizing = true;
        setContentOffset(
            ccp(offset.x, std::max(std::min(offset.y - (height - oldHeight), 0.0f), bottomOffset)));
        m_bResizing = false;
        for (size_t i : m_live)
            positionNode(i);
    }
    // Under the cells also when the content still fits the view and the container keeps its height.
    if (m_pFooter)
        m_pFooter->setPosition(ccp(0, height - contentHeight()));
}

void vqWaterFlowView::placeFrom(size_t first) {
    m_columnBottoms.assign(m_nColumns, 0.0f);
    if (m_columnBottoms.empty())
        return;
    m_columnCounts.assign(m_nColumns, 0);
    for (size_t i = 0; i < m_cells.size(); ++i) {
        Cell& cell = m_cells[i];
        if (i >= first) {
            const auto shortest = std::min_element(m_columnBottoms.begin(), m_columnBottoms.end());
            cell.column = static_cast<unsigned int>(shortest - m_columnBottoms.begin());
            cell.top = *shortest;
        }
        cell.row = m_columnCounts[cell.column]++;
        m_columnBottoms[cell.column] = std::max(m_columnBottoms[cell.column], cell.top + cell.height);
        if (cell.node) {
            cell.node->setColumn(static_cast<int>(cell.column));
            cell.node->setRow(static_cast<int>(cell.row));
        }
    }
}

void vqWaterFlowView::positionNode(size_t index) {
    Cell& cell = m_cells[index];
    if (!cell.node)
        return;
    const float height = getContainer()->getContentSize().height;
    cell.node->setPosition(ccp(cell.column * (m_fColumnWidth + m_fGap), height - cell.top - cell.height));
}

void vqWaterFlowView::showNode(size_t index, bool show) {
    Cell& cell = m_cells[index];
    if (show == (cell.node != nullptr))
        return;
    if (!show) {
        cell.node->removeFromParentAndCleanup(true);
        if (m_pDelegate)
            m_pDelegate->cellWillRecycle(this, cell.node);
        cell.node->release();
        cell.node = nullptr;
        return;
    }
    cell.node = m_pSource->cellAtIndex(this, static_cast<unsigned int>(index));
    if (!cell.node)
        return;
    cell.node->retain();
    cell.node->setIndex(static_cast<int>(index));
    cell.node->setColumn(static_cast<int>(cell.column));
    cell.node->setRow(static_cast<int>(cell.row));
    cell.node->setAnchorPoint(CCPointZero);
    getContainer()->addChild(cell.node);
    positionNode(index);
}

void vqWaterFlowView::appendCell(unsigned int index) {
    const auto shortest = std::min_element(m_columnBottoms.begin(), m_columnBottoms.end());
    Cell cell;
    cell.column = static_cast<unsigned int>(shortest - m_columnBottoms.begin());
    cell.row = m_columnCounts[cell.column]++;
    cell.top = *shortest;
    m_cells.push_back(cell);
    showNode(index, true);
    Cell& placed = m_cells.back();
    // Never below 0 (nor NaN), so the columns' tops stay in order.
    placed.height = placed.node ? std::max(0.0f, placed.node->getContentSize().height) : 0;
    m_fTallest = std::max(m_fTallest, placed.height);
    if (placed.node)
        m_live.push_back(index);
    *shortest += placed.height;
    positionNode(index);
}

void vqWaterFlowView::layoutCells() {
    if (!m_pSource)
        return;
    if (m_bLayingOut) {
        // A data source that scrolls the view while it makes a cell.
        CCLog("vqWaterFlowView::_updateViewCells error : _updateViewCells is runing!!!");
        return;
    }
    m_bLayingOut = true;
    const float viewHeight = getViewSize().height;
    const unsigned int count = m_pSource->numberOfCells(this);
    // Place cells in index order while the shortest column ends within sight. The container grows once for
    // all of them: growing keeps the view's distance from the content's top.
    const float visibleBottom = getContainer()->getContentSize().height + getContentOffset().y;
    const size_t placedBefore = m_cells.size();
    while (m_cells.size() < count && shortestColumnBottom() <= visibleBottom)
        appendCell(static_cast<unsigned int>(m_cells.size()));
    if (m_cells.size() != placedBefore)
        resizeContainer();
    const float height = getContainer()->getContentSize().height;
    const float keepTop = height - viewHeight + getContentOffset().y;
    const float keepBottom = keepTop + viewHeight;
    // Each cell goes under the shortest column, so the tops grow with the index: the cells to keep lie
    // between two searches, and only those and the ones kept before are visited.
    auto topAbove = [](const Cell& cell, float y) { return cell.top < y; };
    const size_t first = static_cast<size_t>(
        std::lower_bound(m_cells.begin(), m_cells.end(), keepTop - m_fTallest, topAbove) - m_cells.begin());
    auto topNotBelow = [](float y, const Cell& cell) { return y < cell.top; };
    const size_t last = static_cast<size_t>(
        std::upper_bound(m_cells.begin() + first, m_cells.end(), keepBottom, topNotBelow) - m_cells.begin());
    std::vector<size_t>& kept = m_keptScratch;
    kept.clear();
    for (size_t i : m_live) {
        if (i < first || i >= last)
            showNode(i, false);
    }
    for (size_t i = first; i < last; ++i) {
        const Cell& cell = m_cells[i];
        const bool keep = cell.top + cell.height >= keepTop;
        showNode(i, keep);
        if (keep && m_cells[i].node)
            kept.push_back(i);
    }
    m_live.swap(kept);
    m_bLayingOut = false;
}

void vqWaterFlowView::removeAllCells() {
    endCellTouch();
    for (size_t i = 0; i < m_cells.size(); ++i)
        showNode(i, false);
    m_cells.clear();
    m_live.clear();
    m_fTallest = 0;
    m_columnBottoms.assign(m_nColumns, 0.0f);
    m_columnCounts.assign(m_nColumns, 0);
}

void vqWaterFlowView::reloadData() {
    removeAllCells();
    resizeContainer();
    setContentOffset(ccp(0, topOffsetY()));
    layoutCells();
}

void vqWaterFlowView::deleteIndex(unsigned int index) {
    if (index >= m_cells.size())
        return;
    // A finger held on a card must not end as a tap on the card that moves under it.
    endCellTouch();
    showNode(index, false);
    m_cells.erase(m_cells.begin() + index);
    // The later cells stand for the next index now; their nodes are made again.
    for (size_t i = index; i < m_cells.size(); ++i)
        showNode(i, false);
    forgetLiveFrom(index);
    placeFrom(index);
    resizeContainer();
    layoutCells();
}

void vqWaterFlowView::removeLastIndex(unsigned int index) {
    if (!m_cells.empty() && index == m_cells.size() - 1) {
        endCellTouch();
        showNode(index, false);
        m_cells.pop_back();
        forgetLiveFrom(index);
        placeFrom(m_cells.size());
    }
    resizeContainer();
    layoutCells();
}

void vqWaterFlowView::setFooterNode(CCNode* footer) {
    if (m_pFooter == footer)
        return;
    if (m_pFooter) {
        m_pFooter->removeFromParentAndCleanup(true);
        m_pFooter->release();
    }
    m_pFooter = footer;
    if (m_pFooter) {
        m_pFooter->retain();
        m_pFooter->setAnchorPoint(CCPointZero);
        getContainer()->addChild(m_pFooter);
        m_pFooter->setPosition(ccp(0, getContainer()->getContentSize().height - contentHeight()));
    }
    resizeContainer();
    layoutCells();
}

void vqWaterFlowView::updateCellHeight(unsigned int index) {
    if (index < m_cells.size() && m_cells[index].node)
        setCellHeight(index, m_cells[index].node->getContentSize().height);
}

void vqWaterFlowView::updateCellAtIndex(unsigned int index) {
    if (index >= m_cells.size())
        return;
    endCellTouch();
    if (m_cells[index].node) {
        showNode(index, false);
        showNode(index, true);
        CCWaterFlowViewCell* node = m_cells[index].node;
        if (!node)
            m_live.erase(std::remove(m_live.begin(), m_live.end(), static_cast<size_t>(index)), m_live.end());
        setCellHeight(index, node ? node->getContentSize().height : 0);
        return;
    }
    // Out of sight: the new cell only tells its height; it is made again when it comes into view.
    CCWaterFlowViewCell* node = m_pSource->cellAtIndex(this, index);
    setCellHeight(index, node ? node->getContentSize().height : 0);
}

void vqWaterFlowView::growCellAtIndex(unsigned int index, float delta) {
    if (index < m_cells.size())
        setCellHeight(index, m_cells[index].height + delta);
}

void vqWaterFlowView::setCellHeight(unsigned int index, float height) {
    if (index >= m_cells.size())
        return;
    endCellTouch();
    m_cells[index].height = std::max(0.0f, height);
    m_fTallest = std::max(m_fTallest, m_cells[index].height);
    placeFrom(index + 1);
    resizeContainer();
    for (size_t i : m_live)
        positionNode(i);
    layoutCells();
}

void vqWaterFlowView::forgetLiveFrom(size_t index) {
    m_live.erase(std::remove_if(m_live.begin(), m_live.end(), [index](size_t i) { return i >= index; }),
                 m_live.end());
}

CCWaterFlowViewCell* vqWaterFlowView::cellAtIndex(unsigned int index) const {
    return index < m_cells.size() ? m_cells[index].node : nullptr;
}

unsigned int vqWaterFlowView::liveCellCount() const {
    return static_cast<unsigned int>(m_live.size());
}

void vqWaterFlowView::scrollViewDidScroll(CCScrollView*) {
    if (!m_bResizing)
        layoutCells();
}

int vqWaterFlowView::cellAt(const CCPoint& point) const {
    for (size_t i : m_live) {
        CCNode* node = m_cells[i].node;
        if (node && node->boundingBox().containsPoint(point))
            return static_cast<int>(i);
    }
    return -1;
}

void vqWaterFlowView::endCellTouch() {
    const int touched = m_nTouchedCell;
    m_nTouchedCell = -1;
    CCWaterFlowViewCell* node =
        touched >= 0 && static_cast<size_t>(touched) < m_cells.size() ? m_cells[touched].node : nullptr;
    if (node && m_pDelegate)
        m_pDelegate->cellUnhighlight(this, node);
}

bool vqWaterFlowView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    // A second finger ends the first one's tap.
    const bool second = m_nTouchedCell >= 0;
    if (second)
        endCellTouch();
    if (!isVisible() || !CCScrollView::ccTouchBegan(touch, event))
        return false;
    if (second)
        return true;
    m_nTouchedCell = cellAt(getContainer()->convertTouchToNodeSpace(touch));
    if (m_nTouchedCell >= 0 && m_pDelegate)
        m_pDelegate->cellHighlight(this, m_cells[m_nTouchedCell].node);
    return true;
}

void vqWaterFlowView::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    CCScrollView::ccTouchMoved(touch, event);
    if (isTouchMoved())
        endCellTouch();
}

void vqWaterFlowView::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    endCellTouch();
    CCScrollView::ccTouchCancelled(touch, event);
}

void vqWaterFlowView::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    const int touched = m_nTouchedCell;
    const bool tapped = touched >= 0 && !isTouchMoved() && !m_bTouchMovedAll &&
                        cellAt(getContainer()->convertTouchToNodeSpace(touch)) == touched;
    CCWaterFlowViewCell* cell = tapped ? m_cells[touched].node : nullptr;
    if (cell)
        cell->retain();
    endCellTouch();
    CCScrollView::ccTouchEnded(touch, event);
    if (cell) {
        if (m_pDelegate)
            m_pDelegate->cellTouched(this, cell);
        cell->release();
    }
}
