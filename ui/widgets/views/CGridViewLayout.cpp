// The placing of a grid's cells: the even layout (Layout) and the justified one (LayoutJustified), each
// vertical, horizontal or grouped under headers.
#include "ui/widgets/views/CGridView.h"

#include "engine/core/CCArray.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

CGridViewCellInfo* InfoAt(CCArray* array, unsigned int index) {
    return static_cast<CGridViewCellInfo*>(array->objectAtIndex(index));
}

// Rounds up: 7 cells in rows of 3 give (7 + 2) / 3 = 3 rows, and 0 cells give 0. A divisor of 0 or
// less gives 0 instead of dividing.
int CeilDiv(int n, int d) {
    return d > 0 ? (n + d - 1) / d : 0;
}

// Calls place(node, k) for the k-th shown cell (of the group, or of all when group is -2).
template <class Place>
void ForShownCells(CCArray* cells, int group, Place place) {
    int k = 0;
    for (unsigned int i = 0; i < cells->count(); ++i) {
        CGridViewCellInfo* info = InfoAt(cells, i);
        // k moves on for shown cells of the wanted group only, so a hidden cell leaves no hole and
        // each group counts from 0.
        if (info->IsShown() && (group == -2 || info->m_nGroup == group))
            place(info->m_pNode, k++);
    }
}

}  // namespace

int CGridView::ShownCount() {
    int n = 0;
    ForShownCells(m_pCells, -2, [&](CCNode*, int) { ++n; });
    return n;
}

int CGridView::ShownCountInGroup(int group) {
    int n = 0;
    ForShownCells(m_pCells, group, [&](CCNode*, int) { ++n; });
    return n;
}

// The offset places the container's lower edge, so content that grows must move down by as much
// for its top to stay put. In a view 400 high, content growing from 1000 to 1200 at offset -600
// goes to -800, still at its top. The clamp keeps the view inside the content. The old size and
// offset are read first, because setContentSize replaces the size they belong to.
void CGridView::SetContentKeepingTop(const CCSize& size) {
    const float oldHeight = getContentSize().height;
    const float oldY = getContentOffset().y;
    setContentSize(size);
    const float lowest = -(size.height - getViewSize().height);
    const float y = std::min(0.0f, std::clamp(oldY - (size.height - oldHeight), std::min(lowest, 0.0f), 0.0f));
    setContentOffset(CCPoint(0, y), false);
}

// Content 1000 high in a view of 400 gets the offset -600. It reads the content size, so that must
// be set before.
void CGridView::ShowTop() {
    setContentOffset(CCPoint(0, std::min(0.0f, getViewSize().height - getContentSize().height)), false);
}

void CGridView::ScrollToTop() {
    if (getContentSize().height >= getViewSize().height)
        ShowTop();
}

void CGridView::ScrollToBottom() {
    setContentOffset(CCPointZero, false);
}

void CGridView::Layout() {
    // The cells may all move, so CullCells must not go on from the old band.
    m_bBandStale = true;
    // Grouping wins over the direction: a grouped grid runs downwards even when m_nDirection is
    // horizontal.
    if (m_bGrouped)
        LayoutGrouped();
    else if (m_nDirection == kDirectionVertical)
        LayoutVertical();
    else
        LayoutHorizontal();
    UpdateCheckBoxes();
}

void CGridView::LayoutJustified() {
    m_bBandStale = true;
    if (m_bGrouped)
        JustifyGrouped();
    else if (m_nDirection == kDirectionVertical)
        JustifyVertical();
    else
        JustifyHorizontal();
    UpdateCheckBoxes();
}

void CGridView::LayoutVertical() {
    const CCSize view = getViewSize();
    const float w = m_cellSize.width, h = m_cellSize.height, gx = m_fHorizontalGap, gy = m_fVerticalGap;
    const int n = ShownCount();
    // One gap is taken off for the left edge, then each column counts with the gap to its right: a
    // view 320 wide with cells of 100 and a gap of 5 holds 315 / 105 = 3 columns. At least one
    // column is kept, as k is divided by the number.
    const int columns = std::max(1, static_cast<int>((view.width - gx) / (w + gx)));
    const int rows = CeilDiv(n, columns);
    // Measured over the columns that fit, not the cells there are, so a lone row of 2 cells in 3
    // columns starts where a full row would.
    const float blockWidth = (w + gx) * columns - gx;
    const float blockHeight = (h + gy) * rows - gy;
    float mx = gx;
    float my = gy;
    // Centring is used only where it leaves a margin no smaller than the gap. With m_bCentreRows
    // alone, a single row stays at the left.
    if (m_bCentreContent || (m_bCentreRows && rows > 1)) {
        if (view.width > blockWidth && (view.width - blockWidth) / 2 >= gx)
            mx = (view.width - blockWidth) / 2;
    }
    if (m_bCentreContent && view.height > blockHeight && (view.height - blockHeight) / 2 >= gy)
        my = (view.height - blockHeight) / 2;
    const float height = std::max(view.height, 2 * my + blockHeight);
    ForShownCells(m_pCells, -2, [&](CCNode* node, int k) {
        // y grows upwards, so rows are subtracted from the height, and the last h leads to the
        // cell's lower edge. With 3 columns, k = 4 is column 1 of row 1.
        node->setPosition(CCPoint((w + gx) * (k % columns) + mx, height - my - (gy + h) * (k / columns) - h));
    });
    SetContentKeepingTop(CCSize(view.width, height));
}

void CGridView::LayoutHorizontal() {
    const CCSize view = getViewSize();
    const float w = m_cellSize.width, h = m_cellSize.height, gx = m_fHorizontalGap, gy = m_fVerticalGap;
    const int n = ShownCount();
    // One gap per row is counted, so the last row may touch the lower edge: with cells of 100 and
    // a gap of 5, 315 / 105 gives 3 rows, the last at 315 - 5 - 210 - 100 = 0.
    const int rows = std::max(1, static_cast<int>(view.height / (gy + h)));
    const int columns = CeilDiv(n, rows);
    const float blockWidth = columns * (gx + w) - gx;
    const float blockHeight = rows * (gy + h) - gy;
    float mx = gx;
    float my = gy;
    if (m_bCentreContent) {
        if (view.width > blockWidth)
            mx = (view.width - blockWidth) / 2;
        if (view.height > blockHeight)
            my = (view.height - blockHeight) / 2;
    }
    const CCSize content(std::max(view.width, 2 * mx + blockWidth), view.height);
    ForShownCells(m_pCells, -2, [&](CCNode* node, int k) {
        node->setPosition(CCPoint((w + gx) * (k / rows) + mx, content.height - my - (gy + h) * (k % rows) - h));
    });
    setContentSize(content);
    setContentOffset(CCPointZero, false);
}

void CGridView::LayoutGrouped() {
    const CCSize view = getViewSize();
    const float w = m_cellSize.width, h = m_cellSize.height, gx = m_fHorizontalGap, gy = m_fVerticalGap;
    const int columns = std::max(1, static_cast<int>(view.width / (w + gx)));
    // The total must match what the placing loop takes from y. With a gap of 5, a header of 30 and
    // 4 cells 100 high in 3 columns it is 5 + 5 + 30 + 2 * 105 + 5 = 255, the first 5 being the
    // shift above the first group.
    float total = gy;
    for (unsigned int j = 0; j < m_pHeaders->count(); ++j) {
        const float headerHeight = InfoAt(m_pHeaders, j)->m_pNode->getContentSize().height;
        total += gy + headerHeight + CeilDiv(ShownCountInGroup(static_cast<int>(j)), columns) * (h + gy) + gy;
    }
    float shift = std::trunc(gy);
    if (m_bCentreContent && view.height > total)
        shift = std::max(shift, (view.height - total) / 2);
    const float rowWidth = (w + gx) * columns + gx;
    const float left = std::max(0.0f, (view.width - rowWidth) / 2);
    // The column count leaves out the gap at the left edge, so a row can be wider than the view:
    // 315 / 105 gives 3 columns but a row of 320, and the content takes that width.
    const CCSize content(std::max(view.width, rowWidth), std::max(view.height, total));
    setContentSize(content);
    ShowTop();
    // With left 10, a gap of 5 and a margin of 30 the header stands at 15 + 45 = 60. A negative
    // margin cancels the inset and puts it at x = 0.
    const float indent = m_fHeaderTapMargin >= 0 ? m_fHeaderTapMargin + left + gx : -(left + gx);
    float y = content.height - shift;
    for (unsigned int j = 0; j < m_pHeaders->count(); ++j) {
        CCNode* header = InfoAt(m_pHeaders, j)->m_pNode;
        y -= gy + header->getContentSize().height;
        header->setPosition(CCPoint(left + gx + indent, y));
        if (!header->getParent())
            addChild(header);
        ForShownCells(m_pCells, static_cast<int>(j), [&](CCNode* node, int k) {
            // y runs on through all groups: a new row lowers it before its first cell is placed,
            // so after a group it is the last row's lower edge.
            if (k % columns == 0)
                y -= h + gy;
            node->setPosition(CCPoint(left + gx + (w + gx) * (k % columns), y));
        });
        y -= gy;
    }
}

void CGridView::JustifyVertical() {
    const CCSize view = getViewSize();
    const float w = m_cellSize.width, h = m_cellSize.height, gx = m_fHorizontalGap, gy = m_fVerticalGap;
    const float ml = m_fLeftMargin, mt = m_fTopMargin;
    const int n = ShownCount();
    // The last column needs no gap after it, so one is added to the width. A view 320 wide with
    // margins of 10, cells of 90 and a gap of 10 holds (300 + 10) / 100 = 3 columns. The gap is
    // the least distance; spacing widens it to (300 - 270) / 2 = 15, so the last column ends at
    // 310, on the right margin.
    const int columns = std::max(1, static_cast<int>((view.width - 2 * ml + gx) / (w + gx)));
    const int rows = CeilDiv(n, columns);
    const float blockHeight = (rows - 1) * gy + rows * h + 2 * mt;
    // One column has no spacing to spread.
    const float spacing = columns > 1 ? (view.width - 2 * ml - columns * w) / (columns - 1) : 0;
    const float shift = m_bCentreContent && view.height > blockHeight ? (view.height - blockHeight) / 2 : 0;
    const float height = std::max(view.height, blockHeight);
    ForShownCells(m_pCells, -2, [&](CCNode* node, int k) {
        node->setPosition(
            CCPoint(ml + (w + spacing) * (k % columns), height - shift - mt - h - (gy + h) * (k / columns)));
    });
    SetContentKeepingTop(CCSize(view.width, height));
}

void CGridView::JustifyHorizontal() {
    const CCSize view = getViewSize();
    const float w = m_cellSize.width, h = m_cellSize.height, gx = m_fHorizontalGap, gy = m_fVerticalGap;
    const float ml = m_fLeftMargin, mt = m_fTopMargin;
    const int n = ShownCount();
    // JustifyVertical turned on its side: the rows spread over the view's height, while the
    // columns keep gx and the content grows in width.
    const int rows = std::max(1, static_cast<int>((view.height - 2 * mt + gy) / (h + gy)));
    const int columns = CeilDiv(n, rows);
    const float blockWidth = (columns - 1) * gx + columns * w + 2 * ml;
    const float spacing = rows > 1 ? (view.height - rows * h - 2 * mt) / (rows - 1) : 0;
    const float shift = m_bCentreContent && view.width > blockWidth ? (view.width - blockWidth) / 2 : 0;
    const CCSize content(std::max(view.width, blockWidth), view.height);
    ForShownCells(m_pCells, -2, [&](CCNode* node, int k) {
        node->setPosition(
            CCPoint(shift + ml + (w + gx) * (k / rows), content.height - mt - h - (h + spacing) * (k % rows)));
    });
    setContentSize(content);
    setContentOffset(CCPointZero, false);
}

void CGridView::JustifyGrouped() {
    const CCSize view = getViewSize();
    const float w = m_cellSize.width, h = m_cellSize.height, gx = m_fHorizontalGap, gy = m_fVerticalGap;
    const float ml = m_fLeftMargin, mt = m_fTopMargin;
    // Unlike in JustifyVertical, the columns keep gx between them, and width left over stays at
    // the right.
    const int columns = std::max(1, static_cast<int>((view.width - 2 * ml + gx) / (w + gx)));
    float total = 0;
    for (unsigned int j = 0; j < m_pHeaders->count(); ++j) {
        const float headerHeight = InfoAt(m_pHeaders, j)->m_pNode->getContentSize().height;
        const int rows = CeilDiv(ShownCountInGroup(static_cast<int>(j)), columns);
        total += 2 * mt + headerHeight + (rows > 0 ? rows * h + (rows - 1) * gy : 0);
    }
    const float shift = m_bCentreContent && view.height > total ? (view.height - total) / 2 : 0;
    const CCSize content(view.width, std::max(view.height, total));
    setContentSize(content);
    ShowTop();
    float y = content.height - shift;
    for (unsigned int j = 0; j < m_pHeaders->count(); ++j) {
        CCNode* header = InfoAt(m_pHeaders, j)->m_pNode;
        y -= header->getContentSize().height;
        header->setPosition(CCPoint(ml, y));
        if (!header->getParent())
            addChild(header);
        y -= mt;
        ForShownCells(m_pCells, static_cast<int>(j), [&](CCNode* node, int k) {
            if (k % columns == 0)
                y -= h + gy;
            node->setPosition(CCPoint(ml + (w + gx) * (k % columns), y));
        });
        y -= mt;
    }
}
