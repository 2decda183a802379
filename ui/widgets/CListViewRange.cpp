/*
 * Finds which rows of a list the view shows, places them, and loads or hides their nodes. Rows are
 * placed in order, each from the one before it; m_nMeasured says how many have been laid out, and
 * the rows shown are m_nFirstVisible up to, not including, m_nLastVisible. A pass computes that
 * range, sizes the content, shows the range and hides rows that left it. Vertical lists may hold
 * rows with guessed lengths, built once they come into view. Vertically hidden rows queue in
 * m_unload for a timed release. The scrolling methods lay rows out as far as needed before they
 * set an offset.
 */
#include "ui/widgets/CListView.h"

#include "engine/core/CCTextureCache.h"
#include "ui/common/vqUiClock.h"
#include "ui/layers/vqLayerColor.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace cocos2d;

namespace {

// Rows far down or up are brought to within this share of the view from its edge.
constexpr float kKeepInViewLow = 0.1f;
constexpr float kKeepInViewHigh = 0.9f;

}  // namespace

// Length along the scrolling axis with the margin on both sides, but without spacing: height 40
// and margin 5 give 50.
float CListView::RowExtent(const CListViewCellInfo* cell) const {
    const CCSize& size = cell->GetSize();
    return (IsVertical() ? size.height : size.width) + 2 * margin;
}

void CListView::MeasureRow(CListViewCellInfo* cell, RowSizing sizing) {
    if (cell->IsSizeGuessed() && sizing == RowSizing::KeepGuesses)
        return;
    // Read before EnsureSize, so that only a row loaded by this very call is queued for release.
    const bool wasLoaded = cell->IsLoaded();
    cell->EnsureSize();
    // A node made only to learn the row's size goes with the next release pass unless the row shows.
    if (!wasLoaded && cell->GetNode() && !IsReadyNodeRow(cell) && !measureAll)
        QueueUnload(cell);
}

// Row index - 1 must already be in place. A vertical row's position is its bottom edge, counted
// down from 0 at the top of the content; a horizontal row's is its left edge.
void CListView::LayoutRow(int index, RowSizing sizing) {
    CListViewCellInfo* cell = m_layout.At(index);
    MeasureRow(cell, sizing);
    if (IsVertical()) {
        // The first row's spacing cancels out. With topMargin 10, spacing 4 and extents 50 and 30,
        // row 0 gets -6 - 54 = -60, so its top is at -10, and row 1 gets -60 - 34 = -94.
        const float previous = index == 0 ? spacing - topMargin : m_layout.At(index - 1)->position.y;
        cell->position = CCPoint(0, previous - (spacing + RowExtent(cell)));
        return;
    }
    if (index == 0) {
        cell->position = CCPoint(leftMargin, 0);
        return;
    }
    // Positions are left edges here, so the step is the extent of the row before, not of this one.
    const CListViewCellInfo* before = m_layout.At(index - 1);
    cell->position = CCPoint(before->position.x + spacing + RowExtent(before), 0);
}

// Lays out from up to, not including, to, cut to the rows there are. The order must be ascending,
// as each row builds on the one before.
void CListView::LayoutRange(int from, int to, RowSizing sizing) {
    for (int i = std::max(from, 0); i < std::min(to, GetLayoutCount()); ++i)
        LayoutRow(i, sizing);
}

// Builds guessed rows from index on and lays out to the end. Does nothing if the whole list is
// laid out and no guess is left from index on.
void CListView::MeasureAllFrom(int index) {
    const int count = GetLayoutCount();
    bool guessed = false;
    for (int i = std::max(index, 0); i < count && !guessed; ++i)
        guessed = m_layout.At(i)->IsSizeGuessed();
    if (m_nMeasured >= count && !guessed)
        return;
    LayoutRange(index, count, RowSizing::Build);
    m_nMeasured = count;
    UpdateContentSize(IsVertical(), 0);
}

// Builds rows from the last one upwards until they fill the view, then gives the rows above their
// average length, so that reaching the end need not build the whole list.
void CListView::GuessRowsAboveTheEnd() {
    float covered = 0;
    int i = GetLayoutCount() - 1;
    for (; i >= 0 && covered < m_tViewSize.height; --i) {
        CListViewCellInfo* cell = m_layout.At(i);
        MeasureRow(cell, RowSizing::Build);
        covered += spacing + RowExtent(cell);
    }
    // The loop stops with i on the first row not built. No row is built when the view has no
    // height, and the division below must not run then.
    const int shown = GetLayoutCount() - 1 - i;
    if (i < 0 || shown == 0)
        return;
    // Takes spacing and margins off again, since RowExtent adds them later. Three rows covering
    // 330 with spacing 10 and margin 5 give 110 - 10 - 10 = 90.
    const float guess = std::max(0.0f, covered / shown - spacing - 2 * margin);
    for (; i >= 0; --i)
        m_layout.At(i)->GuessLength(guess);
}

// Returns true if it built a row. Lengths have then changed, so the caller must compute the range
// again, which may bring further guessed rows into view.
bool CListView::BuildGuessedRowsInView() {
    const int from = std::max(m_nFirstVisible, 0);
    const int to = std::min(m_nLastVisible, GetLayoutCount());
    // Rows guessed at the top of the view came into it from above (the view moves up): the built row
    // below them is the one to keep in place. Otherwise the top of the view stays as it is.
    const bool guessedAtTop = from < to && m_layout.At(from)->IsSizeGuessed();
    int firstBuilt = -1;
    bool anchored = false;  // a row built before shows below a guessed one
    float growthAbove = 0;
    for (int i = from; i < to; ++i) {
        CListViewCellInfo* cell = m_layout.At(i);
        if (!cell->IsSizeGuessed()) {
            anchored = anchored || firstBuilt >= 0;
            continue;
        }
        const float guessed = RowExtent(cell);
        MeasureRow(cell, RowSizing::Build);
        if (firstBuilt < 0)
            firstBuilt = i;
        // Only growth above the anchor row counts. If two rows guessed at 40 come out at 60 and 50
        // above a built row, that row is laid out 30 lower and the container is moved by 30 to
        // make up for it.
        if (!anchored)
            growthAbove += RowExtent(cell) - guessed;
    }
    if (firstBuilt < 0)
        return false;
    // Rows already laid out below the first built one depend on its length, so they are placed
    // again too, not just those in view.
    LayoutRange(firstBuilt, std::max(m_nMeasured, to));
    UpdateContentSize(true, 0);
    // Rows are placed from the top: the rows below the ones that grew moved down with them.
    if (guessedAtTop && anchored && growthAbove != 0)
        MoveContainerBy(growthAbove);
    return true;
}

// Builds the guessed rows within about one view length on either side of index. Returns the lowest
// index built, or -1; it places nothing, so the caller must lay out from there.
int CListView::BuildGuessedRowsNear(int index) {
    const float reach = IsVertical() ? m_tViewSize.height : m_tViewSize.width;
    int firstBuilt = -1;
    float covered = 0;
    for (int i = index; i >= 0 && covered < reach; --i) {
        CListViewCellInfo* cell = m_layout.At(i);
        if (cell->IsSizeGuessed()) {
            MeasureRow(cell, RowSizing::Build);
            firstBuilt = i;
        }
        covered += spacing + RowExtent(cell);
    }
    covered = 0;
    for (int i = index + 1; i < GetLayoutCount() && covered < reach; ++i) {
        CListViewCellInfo* cell = m_layout.At(i);
        if (cell->IsSizeGuessed()) {
            MeasureRow(cell, RowSizing::Build);
            // The upward walk found any lower index already, so this one counts only if that walk
            // built nothing.
            firstBuilt = firstBuilt < 0 ? i : firstBuilt;
        }
        covered += spacing + RowExtent(cell);
    }
    return firstBuilt;
}

// Gives the row at index a final position, and the rows after it as far as beyond reaches, so that
// an offset can be worked out from them.
void CListView::MeasureThrough(int index, float beyond) {
    // Layout restarts at the last row shown or at the first not laid out, whichever comes first.
    // With m_nLastVisible 12 and m_nMeasured 40 it starts at 11; a target before that is placed
    // again only if a row near it was built.
    const int from = std::max(0, std::min(m_nLastVisible - 1, std::max(m_nMeasured, 0)));
    // Rows after one that was built move with it.
    if (const int built = BuildGuessedRowsNear(index); built >= 0)
        LayoutRange(std::min(built, from), std::max(m_nMeasured, index + 1));
    int end = index + 1;
    if (index >= from)
        LayoutRange(from, end);
    // Rows after the target that the view will show once it is there.
    const float targetEnd = FarEdge(m_layout.At(index));
    // Compares the last placed row with the target, so one row may reach past the distance. With
    // beyond 0 the loop does not run, and rows laid out earlier keep their places.
    for (; end < GetLayoutCount() && std::fabs(FarEdge(m_layout.At(end - 1)) - targetEnd) < beyond; ++end) {
        if (end >= m_nMeasured)
            LayoutRow(end);
    }
    m_nMeasured = std::max(m_nMeasured, end);
    UpdateContentSize(IsVertical(), 0);
}

// The edge where the next row's spacing starts: already the position in a vertical list, a whole
// extent further in a horizontal one.
float CListView::FarEdge(const CListViewCellInfo* cell) const {
    const CCPoint& position = cell->position;
    return IsVertical() ? position.y : position.x + RowExtent(cell);
}

// Fits the content to the rows laid out so far. Returns true only when a vertical list was resized
// and its container moved, after which a range computed earlier may no longer hold.
bool CListView::UpdateContentSize(bool vertical, float extra) {
    const CCSize content = getContentSize();
    if (m_nMeasured <= 0) {
        setContentSize(m_tViewSize);
        if (!(content == m_tViewSize)) {
            PlaceTopSpinner();
            PlaceBottomSpinner();
        }
        return false;
    }
    const bool allMeasured = m_nMeasured >= GetLayoutCount();
    const CListViewCellInfo* last = m_layout.At(m_nMeasured - 1);
    if (!vertical) {
        float needed = last->position.x + RowExtent(last);
        // Half a view of room beyond the last row laid out lets the user scroll on to the rows not
        // yet reached.
        if (!allMeasured)
            needed += m_tViewSize.width * 0.5f;
        if (std::fabs(content.width - needed) > 1) {
            setContentSize(CCSize(std::max(m_tViewSize.width, needed), m_tViewSize.height));
            PlaceTopSpinner();
            PlaceBottomSpinner();
        }
        return false;
    }
    // The last row's bottom edge, negated, is the height used: a last row at -940 in a view of 400
    // gives 940, or 1140 while rows remain to be laid out.
    float needed = -last->position.y;
    if (!allMeasured)
        needed += m_tViewSize.height * 0.5f;
    // Changes of up to 1 are ignored. An extra above 0 gets through even when the height stays the
    // same, because the container has to move by it.
    if (!(std::fabs(content.height - needed) > 1 || m_tViewSize.height > content.height || extra > 0))
        return false;
    // A row shows at offset + content height + its y. When the height grows from 500 to 620, the
    // offset must drop by 120 to leave that sum unchanged.
    const float height = std::max(needed, m_tViewSize.height);
    setContentSize(CCSize(m_tViewSize.width, height));
    // The rows are placed from the top of the content: move the container so they stay put.
    MoveContainerBy(content.height - height + std::max(extra, 0.0f));
    PlaceTopSpinner();
    PlaceBottomSpinner();
    return true;
}

// Sets the container's position itself, as it runs in the middle of an update pass; FeedEnd, in
// contrast, relies on setContentOffset to update the rows.
void CListView::MoveContainerBy(float dy) {
    const CCPoint before = getContentOffset();
    CCPoint offset = before;
    offset.y += dy;
    if (m_bClampPositioning)
        offset = ClampOffset(offset);
    m_pContainer->setPosition(offset);
    // An animated move (page keys, a bounce) aims at rows, not at a container position: it follows.
    if (m_animation.active) {
        // Both ends shift by the distance really moved, not by dy: if clamping cuts 30 to 12, the
        // animation shifts by 12.
        m_animation.fromOffset = m_animation.fromOffset + (offset - before);
        m_animation.toOffset = m_animation.toOffset + (offset - before);
    }
}

void CListView::UpdateVisible() {
    if (IsVertical())
        UpdateVisibleY();
    else
        UpdateVisibleX();
    ScheduleShowNextCheck();
}

// Turns the view's edges into row coordinates. With view 400, content 1000 and offset -500 the top
// is 400 + 500 - 1000 = -100 and the bottom -500. The first row must be found before the last,
// whose search starts from it.
void CListView::ComputeRangeY() {
    const float contentHeight = getContentSize().height;
    const float viewTop = m_tViewSize.height - getContentOffset().y - contentHeight;
    m_nFirstVisible = FindFirstVisibleY(viewTop);
    m_nLastVisible = FindLastVisibleY(viewTop - m_tViewSize.height);
    // Grows with the range and is cut to the row count, which may have shrunk since the last pass.
    m_nMeasured = std::min(std::max(m_nMeasured, m_nLastVisible), GetLayoutCount());
}

int CListView::FindFirstVisibleY(float viewTop) {
    // The first row whose bottom edge lies below the top of the view.
    const int count = GetLayoutCount();
    // No earlier range to start from, so the search begins at the first row.
    if (m_nFirstVisible <= 0) {
        for (int i = 0; i < count; ++i) {
            LayoutRow(i);
            if (m_layout.At(i)->position.y < viewTop)
                return i;
        }
        return 0;
    }
    const int start = std::min(m_nFirstVisible, count - 1);
    // The old first row now lies wholly above the view: go down, placing rows on the way. If none
    // reaches into the view, count is returned and the range is empty.
    if (m_layout.At(start)->position.y >= viewTop) {
        for (int i = start + 1; i < count; ++i) {
            LayoutRow(i);
            if (m_layout.At(i)->position.y < viewTop)
                return i;
        }
        return count;
    }
    // Rows above the old first one were placed on an earlier pass and are only compared. The
    // search ends at the first row wholly above the view; the one after it is the answer.
    for (int i = start - 1; i >= 0; --i) {
        if (m_layout.At(i)->position.y >= viewTop)
            return i + 1;
    }
    return 0;
}

// Rows are placed as the search meets them, so a pass lays out no further than the bottom of the
// view.
int CListView::FindLastVisibleY(float viewBottom) {
    // One past the first row that reaches the bottom of the view.
    const int count = GetLayoutCount();
    for (int i = std::max(m_nFirstVisible, 0); i < count; ++i) {
        LayoutRow(i);
        if (m_layout.At(i)->position.y <= viewBottom)
            return i + 1;
    }
    return count;
}

void CListView::UpdateVisibleY() {
    m_bNextPending = false;
    // Only the first UpdateContentSize call gets this twentieth of the view, 20 for a view of 400;
    // passing it again would move the rows twice.
    const float extra = m_bKeepPosition ? m_tViewSize.height / 20 : 0;
    if (m_layout.Empty()) {
        setContentSize(m_tViewSize);
        return;
    }
    // Kept because ComputeRangeY overwrites both, and HideOldRange needs them to find the rows
    // that left.
    const int oldFirst = m_nFirstVisible;
    const int oldLast = m_nLastVisible;
    ComputeRangeY();
    // The container has moved, so other rows may be in view now.
    if (UpdateContentSize(true, extra)) {
        ComputeRangeY();
        UpdateContentSize(true, 0);
    }
    // Each pass builds at least one guessed row, so this ends.
    while (BuildGuessedRowsInView()) {
        ComputeRangeY();
        UpdateContentSize(true, 0);
    }
    float height = getContentSize().height;
    if (centreWhenShort && m_tViewSize.height > height)
        height += (m_tViewSize.height - height) / 2;
    for (int i = m_nFirstVisible; i < m_nLastVisible; ++i) {
        CListViewCellInfo* cell = m_layout.At(i);
        ShowCell(cell);
        cell->GetLayer()->setOpacity(rowOpacity);
        cell->GetLayer()->setColor(rowColor);
        cell->Layout(m_tViewSize.width, margin, height, alignment);
    }
    HideOldRange(oldFirst, oldLast, false);
    NotifyRangeChanged();
}

// Rows run from x = 0, so the content width plays no part: offset -250 in a view of 300 shows 250
// to 550.
void CListView::ComputeRangeX() {
    const float viewLeft = -getContentOffset().x;
    m_nFirstVisible = FindFirstVisibleX(viewLeft);
    m_nLastVisible = FindLastVisibleX(viewLeft + m_tViewSize.width);
    m_nMeasured = std::min(std::max(m_nMeasured, m_nLastVisible), GetLayoutCount());
}

// Works like FindFirstVisibleY. A row that ends exactly at the view's left edge counts as out of
// view.
int CListView::FindFirstVisibleX(float viewLeft) {
    // The first row whose right edge lies right of the view's left edge.
    const int count = GetLayoutCount();
    auto rightEdge = [this](int i) { return m_layout.At(i)->position.x + RowExtent(m_layout.At(i)); };
    if (m_nFirstVisible <= 0) {
        for (int i = 0; i < count; ++i) {
            LayoutRow(i);
            if (rightEdge(i) > viewLeft)
                return i;
        }
        return 0;
    }
    const int start = std::min(m_nFirstVisible, count - 1);
    if (rightEdge(start) <= viewLeft) {
        for (int i = start + 1; i < count; ++i) {
            LayoutRow(i);
            if (rightEdge(i) > viewLeft)
                return i;
        }
        return count;
    }
    for (int i = start - 1; i >= 0; --i) {
        if (rightEdge(i) <= viewLeft)
            return i + 1;
    }
    return 0;
}

int CListView::FindLastVisibleX(float viewRight) {
    const int count = GetLayoutCount();
    for (int i = std::max(m_nFirstVisible, 0); i < count; ++i) {
        LayoutRow(i);
        if (m_layout.At(i)->position.x + RowExtent(m_layout.At(i)) >= viewRight)
            return i + 1;
    }
    return count;
}

// One range computation is enough here: resizing the content does not move rows that are placed
// from the left.
void CListView::UpdateVisibleX() {
    m_bNextPending = false;
    if (m_layout.Empty()) {
        setContentSize(m_tViewSize);
        return;
    }
    const int oldFirst = m_nFirstVisible;
    const int oldLast = m_nLastVisible;
    ComputeRangeX();
    UpdateContentSize(false, 0);
    const float contentWidth = getContentSize().width;
    const float shift =
        centreWhenShort && contentWidth < m_tViewSize.width ? (m_tViewSize.width - contentWidth) / 2 : 0;
    for (int i = m_nFirstVisible; i < m_nLastVisible; ++i) {
        CListViewCellInfo* cell = m_layout.At(i);
        ShowCell(cell);
        // The shift goes only into the placing; cell->position stays without it, as the range
        // search compares plain layout positions.
        cell->PlaceAt(cell->position + CCPoint(shift, 0));
    }
    HideOldRange(oldFirst, oldLast, true);
    NotifyRangeChanged();
}

// Handles rows of the old range that are not in the new one, so the new range must be set first.
// The old end is cut to the current row count.
void CListView::HideOldRange(int oldFirst, int oldLast, bool unloadAtOnce) {
    for (int i = std::max(oldFirst, 0); i < std::min(oldLast, GetLayoutCount()); ++i) {
        if (i >= m_nFirstVisible && i < m_nLastVisible)
            continue;
        CListViewCellInfo* cell = m_layout.At(i);
        if (unloadAtOnce) {
            cell->Park();
            // Taken off the queue, since its node goes now and the release pass has nothing left
            // to do for it.
            Dequeue(cell);
            cell->UnloadNode();
        } else {
            HideCell(cell);
        }
        ++m_nHiddenCount;
    }
}

// Leaving the queue comes first: a row still waiting there would lose its node in the next release
// pass while it shows.
void CListView::ShowCell(CListViewCellInfo* cell) {
    Dequeue(cell);
    cell->LoadNode();
    vqLayerColor* layer = cell->EnsureLayer();
    if (!layer->getParent())
        addChild(layer);
}

// The node stays until the release pass, so a row that scrolls back before then only leaves the
// queue. With measureAll set, hidden rows are not queued.
void CListView::HideCell(CListViewCellInfo* cell) {
    cell->Park();
    if (!measureAll && (IsReadyNodeRow(cell) || cell->GetNode()))
        QueueUnload(cell);
}

void CListView::QueueUnload(CListViewCellInfo* cell) {
    if (m_unload.Contains(cell))
        return;
    // The first row in starts the timer and later ones share it, so this test must come before
    // Append.
    if (m_unload.Empty())
        ScheduleReleasePass();
    m_unload.Append(cell);
}

void CListView::ScheduleReleasePass() {
    // Only a visit runs the pass, and an idle run loop sleeps until its next timer: one wakes it then.
    const int64_t dueMs = m_lastUnloadSeconds ? (m_lastUnloadSeconds + kUnloadIntervalSeconds) * 1000 : 0;
    // A last pass of 0 makes it due at once. With a last pass at second 100, an interval of 5 and
    // the clock at 102500 ms, the wait is 2500 ms.
    const int64_t waitMs = std::max<int64_t>(0, dueMs - UiNowMs());
    scheduleOnce(schedule_selector(CListView::OnReleasePassDue), static_cast<float>(waitMs) / 1000);
}

void CListView::OnReleasePassDue(float) {
    // The frame this timer brings visits the list, and the visit runs the pass.
}

void CListView::Dequeue(CListViewCellInfo* cell) {
    m_unload.Remove(cell);
}

void CListView::UnloadPending() {
    if (m_unload.Empty())
        return;
    const int64_t now = UiNowMs() / 1000;
    // Also waits when the clock went back.
    if (m_lastUnloadSeconds && now - m_lastUnloadSeconds < kUnloadIntervalSeconds) {
        // The rows stay queued, and a new timer makes sure that a later visit comes for them.
        ScheduleReleasePass();
        return;
    }
    m_lastUnloadSeconds = now;
    // The delegate hears of each release and may remove or show rows meanwhile: keep the queued rows
    // alive, and skip those no longer waiting.
    std::vector<CListViewCellInfo*> queued = m_unload.Rows();
    for (CListViewCellInfo* cell : queued)
        cell->retain();
    for (CListViewCellInfo* cell : queued) {
        if (!m_unload.Contains(cell))
            continue;
        // Removed before UnloadNode, so that the delegate finds the row already out of the queue
        // and may queue it anew.
        m_unload.Remove(cell);
        cell->UnloadNode();
        ++m_nHiddenCount;
    }
    for (CListViewCellInfo* cell : queued)
        cell->release();
    // Rows queued by the delegate during the loop may have met a queue that was not empty, and
    // then QueueUnload started no timer.
    if (!m_unload.Empty())
        ScheduleReleasePass();
    // Purging walks the whole texture cache, so it waits until enough rows were hidden or
    // unloaded, and runs after their nodes are let go.
    if (m_nHiddenCount > kHiddenBeforeTexturePurge) {
        m_nHiddenCount = 0;
        CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    }
}

// The index counts in the order of GetCellAt, which can differ from the layout's, so the row is
// looked up again by its data.
void CListView::EnsureIndexVisible(int index) {
    CListViewCellInfo* cell = GetCellAt(index);
    EnsureCellVisible(cell ? cell->GetData() : nullptr);
}

// A row that is not in the layout leaves the view as it is, here and in the similar methods below.
void CListView::EnsureCellVisible(vqListViewCellNodeData* data) {
    const int index = LayoutIndexOfData(data);
    if (index >= 0)
        KeepIndexInView(index);
}

void CListView::EnsureNodeVisible(CCNode* node) {
    const int index = LayoutIndexOfNode(node);
    if (index >= 0)
        KeepIndexInView(index);
}

void CListView::CenterCell(vqListViewCellNodeData* data) {
    const int index = LayoutIndexOfData(data);
    if (index >= 0)
        CenterIndex(index);
}

void CListView::CenterCellNode(CCNode* node) {
    const int index = LayoutIndexOfNode(node);
    if (index >= 0)
        CenterIndex(index);
}

void CListView::ScrollCellToTop(vqListViewCellNodeData* data) {
    const int index = LayoutIndexOfData(data);
    if (index >= 0)
        ScrollIndexToTop(index);
}

void CListView::ScrollNodeToTop(CCNode* node) {
    const int index = LayoutIndexOfNode(node);
    if (index >= 0)
        ScrollIndexToTop(index);
}

// Moves the view only as far as needed. In a view of 400 a row whose bottom edge shows at 40 to
// 360 stays; at 380 it is brought to 360, at 10 to 40, unless clamping stops it earlier.
void CListView::KeepIndexInView(int index) {
    MeasureThrough(index);
    const CCPoint row = m_layout.At(index)->position;
    CCPoint offset = getContentOffset();
    if (IsVertical()) {
        const float contentHeight = getContentSize().height;
        const float bottom = offset.y + contentHeight + row.y;
        if (bottom > kKeepInViewHigh * m_tViewSize.height)
            offset.y = kKeepInViewHigh * m_tViewSize.height - row.y - contentHeight;
        else if (bottom < kKeepInViewLow * m_tViewSize.height)
            offset.y = kKeepInViewLow * m_tViewSize.height - row.y - contentHeight;
    } else {
        const float left = offset.x + row.x;
        if (left > kKeepInViewHigh * m_tViewSize.width)
            offset.x = kKeepInViewHigh * m_tViewSize.width - row.x;
        else if (left < kKeepInViewLow * m_tViewSize.width)
            offset.x = kKeepInViewLow * m_tViewSize.width - row.x;
    }
    SetContainerPositionClamped(offset);
}

// The row's middle is half an extent above its bottom edge. With view 400, content 1000, y -500
// and extent 60 the offset is 200 + 470 - 1000 = -330, which shows the middle at 200.
void CListView::CenterIndex(int index) {
    MeasureThrough(index);
    const CListViewCellInfo* cell = m_layout.At(index);
    const CCPoint row = cell->position;
    CCPoint offset = getContentOffset();
    if (IsVertical())
        offset.y = m_tViewSize.height / 2 - (row.y + RowExtent(cell) / 2) - getContentSize().height;
    else
        offset.x = m_tViewSize.width / 2 - (row.x + RowExtent(cell) / 2);
    SetContainerPositionClamped(offset);
}

void CListView::ScrollIndexToTop(int index) {
    // The content must reach a view below the row, or the row cannot come to the top.
    MeasureThrough(index, IsVertical() ? m_tViewSize.height : m_tViewSize.width);
    const CListViewCellInfo* cell = m_layout.At(index);
    const CCPoint row = cell->position;
    // The vertical target is the row's top edge, m_fTopInset below the top of the view. Capping at
    // 0 keeps the content's bottom from rising above the view's.
    CCPoint offset = getContentOffset();
    if (IsVertical())
        offset.y = std::min(
            0.0f, m_tViewSize.height - m_fTopInset - (RowExtent(cell) + row.y) - getContentSize().height);
    else
        offset.x = -row.x;
    SetContainerPositionClamped(offset);
}

// std::clamp needs low to be no greater than high on both axes.
CCPoint CListView::ClampOffset(CCPoint offset) {
    const CCPoint low = minContainerOffset();
    const CCPoint high = maxContainerOffset();
    return CCPoint(std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y));
}

void CListView::SetContainerPositionClamped(CCPoint position) {
    setContentOffset(ClampOffset(position), false);
}

void CListView::UpdateCellSize(vqListViewCellNodeData* data) {
    const int index = LayoutIndexOfData(data);
    if (index < 0)
        return;
    // A measured length of 0 or less leaves the old size. The size across the scrolling axis is
    // kept, or set to 10 if there is none.
    CListViewCellInfo* cell = m_layout.At(index);
    const float length = cell->GetMeasuredLength();
    if (length <= 0)
        return;
    const CCSize size = cell->GetSize();
    if (IsVertical())
        cell->SetSize(CCSize(size.width > 0 ? size.width : 10, length));
    else
        cell->SetSize(CCSize(length, size.height > 0 ? size.height : 10));
    // Visible rows after this one move with its new size; those further on are placed again when
    // the range search reaches them.
    LayoutRange(index, m_nLastVisible);
}

void CListView::ScrollToBeginning(bool animated) {
    StopBounce();
    // Puts the content's top at the view's top: view 400 and content 1000 give -600.
    if (IsVertical())
        setContentOffset(CCPoint(0, m_tViewSize.height - getContentSize().height), animated);
    else
        setContentOffset(CCPointZero, animated);
}

void CListView::ScrollToEnd(bool animated) {
    if (IsVertical() && !measureAll)
        GuessRowsAboveTheEnd();
    LayoutRange(m_nFirstVisible, GetLayoutCount());
    // Counting every row as laid out keeps UpdateContentSize from adding half a view, so EndOffset
    // leads to the real last row.
    m_nMeasured = GetLayoutCount();
    UpdateContentSize(IsVertical(), 0);
    setContentOffset(EndOffset(), animated);
}

// Vertical content rests on the view's bottom at offset 0; shorter content is held at the top, so
// 300 in a view of 400 gives 100. Horizontal content of 1000 in 400 gives -600.
CCPoint CListView::EndOffset() {
    const CCSize content = getContentSize();
    if (IsVertical())
        return CCPoint(0, m_tViewSize.height > content.height ? m_tViewSize.height - content.height : 0);
    return CCPoint(m_tViewSize.width < content.width ? m_tViewSize.width - content.width : 0, 0);
}

// Allows a difference of 1 for rounding. An empty list counts as showing its end, so FeedEnd
// follows its first rows.
bool CListView::IsShowingEnd() {
    if (m_layout.Empty())
        return true;
    const CCPoint offset = getContentOffset();
    const CCPoint end = EndOffset();
    return IsVertical() ? offset.y >= end.y - 1 : offset.x <= end.x + 1;
}

// A null node fails before any row is dropped.
bool CListView::AppendNodeAtEnd(CCNode* node, int dropFirst) {
    return node && FeedEnd(node, dropFirst);
}

void CListView::RemoveFirstRows(int count) {
    FeedEnd(nullptr, count);
}

// Adds a row at the end and drops rows from the front without a jump: a view at the end follows
// the new end, any other keeps its first surviving row in place.
bool CListView::FeedEnd(CCNode* node, int dropFirst) {
    const bool atEnd = IsShowingEnd();
    CListViewCellInfo* anchor = atEnd ? nullptr : FirstVisibleAfter(dropFirst);
    // The place on screen must be read before rows come or go, as must allMeasured, which compares
    // with the old row count.
    const float anchorAt = anchor ? OnScreen(anchor) : 0;
    const bool allMeasured = m_nMeasured >= 0 && m_nMeasured >= GetLayoutCount();
    if (node && !AddNode(node))
        return false;
    // A list laid out through its last row grows by the new one; others lay it out as they reach it.
    if (node && allMeasured) {
        LayoutRow(GetLayoutCount() - 1);
        m_nMeasured = GetLayoutCount();
    }
    for (int i = 0; i < dropFirst && !m_cells.Empty(); ++i)
        RemoveCellInfo(m_cells.At(0));
    // While m_bReloading is set, the content size and the view are left alone.
    if (m_bReloading)
        return true;
    if (dropFirst > 0 && !m_layout.Empty() && m_nMeasured > 0)
        ShiftRowsToTheFirst();
    UpdateContentSize(IsVertical(), 0);
    // Moving the view updates the rows in it.
    if (atEnd) {
        setContentOffset(EndOffset(), false);
    } else {
        // Moves by what the anchor lost: shown at 250 before and at 190 now, it needs 60 more.
        CCPoint offset = getContentOffset();
        if (anchor && IsVertical())
            offset.y += anchorAt - OnScreen(anchor);
        else if (anchor)
            offset.x += anchorAt - OnScreen(anchor);
        SetContainerPositionClamped(offset);
    }
    return true;
}

// The visible range counts in layout order but dropped counts in m_cells order, hence the IndexOf.
// Returns null if the whole visible range goes.
CListViewCellInfo* CListView::FirstVisibleAfter(int dropped) {
    for (int i = std::max(m_nFirstVisible, 0); i < std::min(m_nLastVisible, GetLayoutCount()); ++i) {
        CListViewCellInfo* cell = m_layout.At(i);
        if (m_cells.IndexOf(cell) >= dropped)
            return cell;
    }
    return nullptr;
}

// Where the row's bottom edge, or its left edge in a horizontal list, shows in the view.
float CListView::OnScreen(const CListViewCellInfo* cell) {
    const CCPoint offset = getContentOffset();
    return IsVertical() ? offset.y + getContentSize().height + cell->position.y : offset.x + cell->position.x;
}

// Places the new first row at the start and moves the others by the same step, without measuring
// them. With spacing 4 and extents 50, dropping two rows takes the third from -158 to -50, so the
// rest move by 108. Needs at least one row.
void CListView::ShiftRowsToTheFirst() {
    const std::vector<CListViewCellInfo*>& rows = m_layout.Rows();
    const CCPoint before = rows.front()->position;
    LayoutRow(0);
    const CCPoint shift = rows.front()->position - before;
    // Rows past m_nMeasured are not laid out yet and get their places later.
    const size_t measured = std::min(static_cast<size_t>(m_nMeasured), rows.size());
    for (size_t i = 1; i < measured; ++i)
        rows[i]->position = rows[i]->position + shift;
}

// The node may sit at any depth, so its middle goes through world space. Container space counts
// from the container's own origin, so no content height is added, unlike in CenterIndex.
void CListView::CenterOnNode(CCNode* node) {
    if (!node)
        return;
    const CCSize& size = node->getContentSize();
    const CCPoint centre =
        m_pContainer->convertToNodeSpace(node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2)));
    if (IsVertical())
        SetContainerPositionClamped(CCPoint(-centre.x, m_tViewSize.height / 2 - centre.y));
    else
        SetContainerPositionClamped(CCPoint(m_tViewSize.width / 2 - centre.x, -centre.y));
}
