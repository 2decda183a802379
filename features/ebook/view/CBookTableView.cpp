/*
 * Turns the table's offset into a cell index and back, and brings the strip to rest on whole
 * cells. relocateContainer ends in Snap, which picks a cell and goes through GoToIndex, as do page
 * turns and ShowIndex. GoToIndex fires kEventShown at once, before an animated move has ended.
 * Such a move is an action on the container, while StepMove notifies the table each frame until
 * EndMove stops it.
 */
#include "features/ebook/view/CBookTableView.h"

#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/extensions/CCTableViewCell.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqScreenStateServices.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

constexpr int kWheelPriority = 4;
constexpr float kFlickDistance = 4;

}  // namespace

CBookTableView* CBookTableView::create() {
    auto* view = new CBookTableView();
    view->autorelease();
    return view;
}

CBookTableView::~CBookTableView() {
    GetPlatformInterface().UnregisterWheelScrollView(this);
}

bool CBookTableView::Init(CCSize viewSize, CCSize cellSize, int count) {
    // Sizes and count are stored first, because the table asks for them through the data source
    // while it loads.
    m_cellSize = cellSize;
    m_nCount = std::max(count, 0);
    // Whole cells that fit, at least one: a view 1000 wide shows two cells of 500, and a cell
    // wider than the view still counts as one.
    m_nVisibleCells = cellSize.width > 0 ? std::max(1, static_cast<int>(viewSize.width / cellSize.width)) : 1;
    if (!initWithViewSize(viewSize, nullptr))
        return false;
    setDirection(kCCScrollViewDirectionHorizontal);
    setDataSource(this);
    // Taking a leaving page's cell out and putting it back walked all its nodes on every turn.
    setKeepsFreedCellsInTree(true);
    setVerticalFillOrder(kCCTableViewFillTopDown);
    reloadData();
    GetPlatformInterface().RegisterWheelScrollView(this, kWheelPriority);
    return true;
}

CCSize CBookTableView::tableCellSizeForIndex(CCTableView*, unsigned int) {
    return m_cellSize;
}

unsigned int CBookTableView::numberOfCellsInTableView(CCTableView*) {
    return static_cast<unsigned int>(m_nCount);
}

CCTableViewCell* CBookTableView::tableCellAtIndex(CCTableView*, unsigned int idx) {
    // A cell given back keeps the owner's content, to be shown again for this index.
    CCTableViewCell* cell = dequeueCell();
    if (!cell)
        cell = CCTableViewCell::create();
    Fire(kEventFillCell, cell, reinterpret_cast<void*>(static_cast<intptr_t>(idx)));
    return cell;
}

CCNode* CBookTableView::ContentAt(int index) {
    if (index < 0 || index >= m_nCount)
        return nullptr;
    CCTableViewCell* cell = cellAtIndex(static_cast<unsigned int>(index));
    return cell ? static_cast<CCNode*>(cell->getUserData()) : nullptr;
}

void CBookTableView::relocateContainer(bool animated) {
    CCTableView::relocateContainer(animated);
    // An animation of the base class would pull against the snap, so it is stopped first.
    getContainer()->stopAllActions();
    Snap();
}

int CBookTableView::IndexFromOffset(CCPoint offset) {
    const unsigned int index = _indexFromOffset(offset);
    return index == CC_INVALID_INDEX ? 0 : static_cast<int>(index);
}

int CBookTableView::GetCurrentIndex() {
    // Asks one unit right of the view's left edge, so that an offset exactly on a boundary counts
    // as the cell beginning there: with cells 500 wide and an offset of -500 the point is 501,
    // cell 1.
    return IndexFromOffset(CCPoint(1 - getContentOffset().x, getViewSize().height / 2));
}

bool CBookTableView::IsIndexVisible(int index) {
    const int current = GetCurrentIndex();
    return index >= current && index < current + m_nVisibleCells;
}

int CBookTableView::GoToIndex(int index, bool animated) {
    index = std::clamp(index, 0, std::max(m_nCount - 1, 0));
    // An earlier move is cut short, both its action and its per-frame step, before the new target
    // is set.
    StopBounce();
    getContainer()->stopAllActions();
    unschedule(schedule_selector(CBookTableView::StepMove));
    const CCPoint target(-_offsetFromIndex(static_cast<unsigned int>(index)).x, 0);
    if (animated) {
        m_nTargetIndex = index;
        getContainer()->runAction(CCSequence::create(
            CCMoveTo::create(kMoveSeconds, target),
            CCCallFunc::create(this, callfunc_selector(CBookTableView::EndMove)), nullptr));
        schedule(schedule_selector(CBookTableView::StepMove));
    } else {
        setContentOffset(target, false);
    }
    CCTableViewCell* cell = m_nCount > 0 ? cellAtIndex(static_cast<unsigned int>(index)) : nullptr;
    Fire(kEventShown, cell, reinterpret_cast<void*>(static_cast<intptr_t>(index)));
    return 1;
}

void CBookTableView::StepMove(float) {
    // The container is moved by an action the table does not see; this notice has it load and free
    // cells on the way.
    scrollViewDidScroll(this);
}

void CBookTableView::EndMove() {
    unschedule(schedule_selector(CBookTableView::StepMove));
    scrollViewDidScroll(this);
    m_nTargetIndex = -1;
}

bool CBookTableView::ShowIndex(int index, bool animated) {
    if (IsIndexVisible(index))
        return true;
    // A target to the right ends as the last visible cell: with two cells visible and cell 0
    // current, index 3 becomes 3 + 1 - 2 = 2, showing 2 and 3.
    if (index >= GetCurrentIndex())
        index = index + 1 - m_nVisibleCells;
    GoToIndex(index, animated);
    return true;
}

void CBookTableView::Snap() {
    // The flag keeps a snap set off from within this one, by GoToIndex or an event handler, from
    // running.
    if (m_bSnapping || m_nCount <= 0)
        return;
    m_bSnapping = true;
    // a is the cell at the left edge, b the one nearest to it: with cells 500 wide and an offset
    // of -300, a is 0 and b is 1. A quick flick overrides b in its own direction.
    const int a = GetCurrentIndex();
    int b = IndexFromOffset(CCPoint(m_cellSize.width / 2 - getContentOffset().x, m_cellSize.height / 2));
    const float v = GetScreenStateServices().GetDesignScale() * getScrollDistance().x;
    if (v < 0) {
        if (a == b && v < -kFlickDistance && b < m_nCount - m_nVisibleCells)
            b = b + 1;
    } else if (b == a + 1 && v > kFlickDistance && b > 0) {
        b = a;
    }
    if (a == b && b >= m_nCount - m_nVisibleCells)
        Fire(kEventEnd, nullptr, nullptr);
    else
        GoToIndex(b, true);
    m_bSnapping = false;
}

bool CBookTableView::PagePrev() {
    const int current = GetCurrentIndex();
    if (current < 1)
        return false;
    GoToIndex(current - 1, true);
    return true;
}

bool CBookTableView::PageNext() {
    const int current = GetCurrentIndex();
    if (current < m_nCount - m_nVisibleCells) {
        GoToIndex(current + 1, true);
        return true;
    }
    Fire(kEventEnd, nullptr, nullptr);
    return false;
}

void CBookTableView::TurnByWheel(bool forward) {
    if (forward)
        PageNext();
    else
        PagePrev();
}
