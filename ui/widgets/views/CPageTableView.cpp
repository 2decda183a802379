#include "ui/widgets/views/CPageTableView.h"

#include "engine/core/CCTouch.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqNodeGeometry.h"
#include "ui/common/vqUiClock.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

constexpr int kWheelKind = 2;
constexpr int64_t kDoubleTapMs = 300;
constexpr int64_t kSwipeMs = 300;
constexpr float kSwipeDistance = 10;
constexpr int64_t kAfterZoomMs = 200;
constexpr float kMaxPageZoom = 3;

}  // namespace

CPageTableView::~CPageTableView() {
    GetPlatformInterface().UnregisterWheelScrollView(this);
}

bool CPageTableView::InitWithViewSize(CCSize size) {
    if (!initWithViewSize(size, nullptr))
        return false;
    setDataSource(this);
    setDirection(kCCScrollViewDirectionHorizontal);
    setVerticalFillOrder(kCCTableViewFillTopDown);
    m_nCurrentPage = 0;
    reloadData();
    GetPlatformInterface().RegisterWheelScrollView(this, kWheelKind);
    return true;
}

void CPageTableView::relocateContainer(bool animated) {
    CCTableView::relocateContainer(animated);
    SnapToPage();
}

bool CPageTableView::NextPage() {
    return ScrollToPage(m_nCurrentPage + 1, true);
}

bool CPageTableView::PreviousPage() {
    return ScrollToPage(m_nCurrentPage - 1, true);
}

void CPageTableView::TurnByWheel(bool forward) {
    if (forward)
        NextPage();
    else
        PreviousPage();
}

void* CPageTableView::PageItem(CCNode*, int page) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(page));
}

CCNode* CPageTableView::PageNodeAt(int page) {
    if (page < 0)
        return nullptr;
    CCTableViewCell* cell = cellAtIndex(static_cast<unsigned int>(page));
    return cell ? static_cast<CCNode*>(cell->getUserData()) : nullptr;
}

float CPageTableView::PageStart(int page) {
    return _offsetFromIndex(static_cast<unsigned int>(page)).x;
}

bool CPageTableView::ScrollToPage(int page, bool animated) {
    if (page < 0 || page >= NumberOfPages())
        return false;
    StopBounce();
    if (CCNode* node = PageNodeAt(m_nCurrentPage); node && PageZoom(node) != 1.0f)
        SetPageZoom(node, 1.0f);
    m_nCurrentPage = page;
    Fire(kEventPageChanged, PageItem(PageNodeAt(page), page), reinterpret_cast<void*>(static_cast<intptr_t>(page)));
    setContentOffset(CCPoint(-PageStart(page), 0), animated);
    return true;
}

void CPageTableView::ScrollOffsetTo(float x) {
    StopBounce();
    setContentOffset(CCPoint(x, 0), true);
}

void CPageTableView::SnapToPage() {
    const int pages = NumberOfPages();
    if (pages <= 0)
        return;
    const float width = getViewSize().width;
    const float x = -getContentOffset().x;
    CCNode* node = PageNodeAt(m_nCurrentPage);
    if (!node) {
        const int at = static_cast<int>(_indexFromOffset(CCPoint(x, 0)));
        ScrollToPage(std::clamp(at, 0, pages - 1), false);
        return;
    }
    if (m_nCurrentPage > 0 && x - PageStart(m_nCurrentPage - 1) < width / 2) {
        ScrollToPage(m_nCurrentPage - 1, true);
        return;
    }
    if (m_nCurrentPage < pages - 1 && PageStart(m_nCurrentPage + 1) - x < width / 2) {
        ScrollToPage(m_nCurrentPage + 1, true);
        return;
    }
    const float start = PageStart(m_nCurrentPage);
    const float end = start + PageZoom(node) * width;
    if (x < start)
        ScrollOffsetTo(-start);
    else if (x + width > end)
        ScrollOffsetTo(-(end - width));
}

bool CPageTableView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    const CCPoint point = touch->getLocation();
    const int64_t now = UiSteadyMs();
    if (m_nLastTouchTime != 0 && now - m_nLastTouchTime < kDoubleTapMs && !m_bMoved &&
        !IsDragDistance(point, m_startPoint)) {
        m_nLastTouchTime = 0;
        Fire(kEventDoubleTap, nullptr, nullptr);
        return false;
    }
    m_bMoved = false;
    m_startPoint = point;
    m_nLastTouchTime = now;
    if (!CCTableView::ccTouchBegan(touch, event))
        return false;
    ++m_nTouches;
    return true;
}

void CPageTableView::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    if (!m_bMoved && IsDragDistance(touch->getLocation(), m_startPoint))
        m_bMoved = true;
    CCTableView::ccTouchMoved(touch, event);
}

void CPageTableView::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    const int touches = m_nTouches;
    m_nTouches = std::max(0, m_nTouches - 1);
    const bool dragged = isTouchMoved() || CCScrollView::m_bTouchMovedAll;
    CCTableView::ccTouchEnded(touch, event);
    EndTouch(dragged, touch->getLocation(), touches);
}

void CPageTableView::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    m_nTouches = std::max(0, m_nTouches - 1);
    CCTableView::ccTouchCancelled(touch, event);
}

void CPageTableView::EndTouch(bool dragged, const CCPoint& end, int touches) {
    const int64_t now = UiSteadyMs();
    CCNode* node = PageNodeAt(m_nCurrentPage);
    if (dragged) {
        if (!node)
            return;
        const float dx = end.x - m_startPoint.x;
        if (now - m_nLastTouchTime < kSwipeMs && (dx > kSwipeDistance || dx < -kSwipeDistance)) {
            const bool turned = dx > 0 ? PreviousPage() : NextPage();
            if (turned)
                return;
        }
        SnapToPage();
        return;
    }
    if (touches > 1 || now - m_nLastZoomTime < kAfterZoomMs)
        return;
    if (!node || PageZoom(node) == 1.0f)
        Fire(kEventTap, nullptr, nullptr);
    else
        ScrollToPage(m_nCurrentPage, false);
}

void CPageTableView::OnZoomDid(CCNode* page, float* delta) {
    m_nLastZoomTime = UiSteadyMs();
    const float width = getViewSize().width;
    const float zoom = std::max(1.0f, PageZoom(page));
    SetPageSize(page, CCSize(width * zoom, getViewSize().height));
    updateCellPositions();
    updateContentSize();
    const float start = PageStart(m_nCurrentPage);
    const float pageWidth = width * zoom;
    CCPoint offset = getContentOffset();
    if (*delta < 0) {
        offset.x += *delta;
        if (width - offset.x > start + pageWidth)
            offset.x = -start;
    } else if (*delta > 0 && pageWidth > width) {
        offset.x += *delta;
        if (start > -offset.x)
            offset.x = -start;
    }
    *delta = 0;
    setContentOffset(offset, false);
}

CCSize CPageTableView::tableCellSizeForIndex(CCTableView*, unsigned int idx) {
    CCTableViewCell* cell = cellAtIndex(idx);
    auto* node = cell ? static_cast<CCNode*>(cell->getUserData()) : nullptr;
    return node ? PageSize(node) : getViewSize();
}

CCTableViewCell* CPageTableView::tableCellAtIndex(CCTableView*, unsigned int idx) {
    CCTableViewCell* cell = dequeueCell();
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
        cell = CCTableViewCell::create();
    cell->setUserData(nullptr);
    CCNode* node = CreatePageNode(static_cast<int>(idx));
    if (node) {
        node->setAnchorPoint(CCPointZero);
        node->setPosition(CCPointZero);
        cell->setUserData(node);
        cell->addChild(node);
        cell->setContentSize(PageSize(node));
    }
    return cell;
}

unsigned int CPageTableView::numberOfCellsInTableView(CCTableView*) {
    return static_cast<unsigned int>(std::max(0, NumberOfPages()));
}

CImageCell* CImageCell::create(CPageTableView* pager, CCSize size) {
    auto* cell = new CImageCell();
    if (!cell->initWithViewSize(size, nullptr)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    cell->m_pPager = pager;
    cell->setMinScale(1.0f);
    cell->setMaxScale(kMaxPageZoom);
    cell->setDelegate(cell);
    return cell;
}

void CImageCell::scrollViewDidZoom(CCScrollView*) {
    float delta = 0;
    if (m_pPager)
        m_pPager->OnZoomDid(this, &delta);
}
