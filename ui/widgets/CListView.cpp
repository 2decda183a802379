#include "ui/widgets/CListView.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDevice.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/core/Renderer.h"
#include "ui/common/vqScreenScales.h"
#include "ui/common/vqUiClock.h"
#include "ui/layers/CWaitMsg.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace cocos2d;
using cocos2d::extension::CCScrollView;

namespace {

constexpr float kSpinnerSecondsPerTurn = 3.0f;
constexpr float kSpinnerWidth = 40;
constexpr float kSpinnerGap = 50;
constexpr float kPagingCheckInterval = 0.1f;

void* IntParam(intptr_t value)
{
    return reinterpret_cast<void*>(value);
}

}  // namespace

void vqScrollView::setContentOffset(CCPoint offset, bool animated)
{
    CCScrollView::setContentOffset(offset, animated);
}

void ScrollViewBack(vqScrollView* view, float fraction)
{
    const CCSize viewSize = view->getViewSize();
    CCPoint offset = view->getContentOffset();
    if (view->getDirection() == extension::kCCScrollViewDirectionVertical) {
        const float top = viewSize.height - view->getContentSize().height;
        offset.y = std::min(0.0f, std::max(top, offset.y - fraction * viewSize.height));
    } else {
        offset.x = std::min(0.0f, offset.x + fraction * viewSize.width);
    }
    view->setContentOffset(offset, true);
}

void ScrollViewForward(vqScrollView* view, float fraction)
{
    const CCSize viewSize = view->getViewSize();
    CCPoint offset = view->getContentOffset();
    if (view->getDirection() == extension::kCCScrollViewDirectionVertical) {
        offset.y = std::min(0.0f, offset.y + fraction * viewSize.height);
    } else {
        const float end = viewSize.width - view->getContentSize().width;
        offset.x = std::max(end, offset.x - fraction * viewSize.width);
    }
    view->setContentOffset(offset, true);
}

CListView::CListView()
    : m_fDesignScale(GetScreenScales().GetDesignScale())
{
    spacing = std::max(1.0f, std::trunc(2 * m_fDesignScale));
}

CListView::~CListView()
{
    m_pOwner = nullptr;
    m_pDelegate = nullptr;
    for (CListViewCellInfo* cell : m_cells)
        cell->release();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

bool CListView::InitWithViewSize(CCSize viewSize, int direction, float rowSpacing)
{
    if (!initWithViewSize(viewSize))
        return false;
    // An empty list is as large as its view, so that the first rows appear at the top.
    setContentSize(viewSize);
    m_nDirection = direction;
    setDirection(direction == 1 ? extension::kCCScrollViewDirectionVertical
                                : extension::kCCScrollViewDirectionHorizontal);
    setAnchorPoint(CCPoint(0, 0));
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    if (rowSpacing >= 0)
        spacing = rowSpacing;
    m_lastUnloadSeconds = 0;
    return true;
}

CListViewCellInfo* CListView::GetLayoutCell(int index) const
{
    return index >= 0 && index < static_cast<int>(m_layout.size()) ? m_layout[index] : nullptr;
}

bool CListView::IsWaitingForRelease(const CListViewCellInfo* cell) const
{
    return std::find(m_unload.begin(), m_unload.end(), cell) != m_unload.end();
}

int CListView::LayoutIndexOf(const CListViewCellInfo* cell) const
{
    auto it = std::find(m_layout.begin(), m_layout.end(), cell);
    return it == m_layout.end() ? -1 : static_cast<int>(it - m_layout.begin());
}

CListViewCellInfo* CListView::CellOfData(const vqListViewCellNodeData* data) const
{
    if (!data)
        return nullptr;
    for (CListViewCellInfo* cell : m_cells) {
        if (cell->GetData() == data)
            return cell;
    }
    return nullptr;
}

int CListView::LayoutIndexOfData(const vqListViewCellNodeData* data) const
{
    CListViewCellInfo* cell = CellOfData(data);
    return cell ? LayoutIndexOf(cell) : -1;
}

// Adding and removing rows.

bool CListView::InsertCell(int index, vqListViewCellNodeData* data, int group)
{
    CListViewCellInfo* cell = CListViewCellInfo::create();
    if (!cell || !cell->Init(this, data, group))
        return false;
    addChild(cell);
    cell->retain();
    if (index >= 0 && index < static_cast<int>(m_cells.size())) {
        m_cells.insert(m_cells.begin() + index, cell);
        m_layout.insert(m_layout.begin() + std::min<size_t>(index, m_layout.size()), cell);
    } else {
        m_cells.push_back(cell);
        m_layout.push_back(cell);
    }
    return true;
}

bool CListView::AddCell(vqListViewCellNodeData* data, int group)
{
    return InsertCell(-1, data, group);
}

bool CListView::AddNode(CCNode* node, int group)
{
    if (!node)
        return false;
    node->setAnchorPoint(CCPoint(0, 0));
    return AddCell(vqListViewCellNodeData::createWithNode(node), group);
}

void CListView::RemoveCellAt(size_t arrayIndex)
{
    CListViewCellInfo* cell = m_cells[arrayIndex];
    const int layoutIndex = LayoutIndexOf(cell);
    if (layoutIndex >= 0) {
        m_layout.erase(m_layout.begin() + layoutIndex);
        if (layoutIndex < m_nLastVisible)
            --m_nLastVisible;
        if (layoutIndex < m_nFirstVisible)
            --m_nFirstVisible;
        if (layoutIndex < m_nMeasured)
            --m_nMeasured;
    }
    m_unload.erase(std::remove(m_unload.begin(), m_unload.end(), cell), m_unload.end());
    cell->Detach();
    if (m_pPressedCell == cell)
        m_pPressedCell = nullptr;
    m_cells.erase(m_cells.begin() + static_cast<std::ptrdiff_t>(arrayIndex));
    cell->release();
}

bool CListView::RemoveCell(vqListViewCellNodeData* data)
{
    const int index = GetCellDataIndex(data);
    if (index < 0)
        return false;
    RemoveCellAt(static_cast<size_t>(index));
    return true;
}

bool CListView::RemoveNode(CCNode* node)
{
    if (!node)
        return false;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i]->GetData()->GetNode() == node) {
            RemoveCellAt(i);
            return true;
        }
    }
    return false;
}

bool CListView::RemoveAllCells()
{
    while (!m_cells.empty()) {
        CListViewCellInfo* cell = m_cells.back();
        m_cells.pop_back();
        cell->Detach();
        cell->release();
    }
    m_layout.clear();
    m_unload.clear();
    m_pPressedCell = nullptr;
    m_nFirstVisible = m_nLastVisible = 0;
    m_nMeasured = -1;
    return true;
}

CCNode* CListView::GetNodeAt(int index)
{
    if (index < 0 || index >= static_cast<int>(m_cells.size()))
        return nullptr;
    CListViewCellInfo* cell = m_cells[index];
    return cell->IsLoaded() ? cell->GetNode() : nullptr;
}

int CListView::GetNodeIndex(const void* node)
{
    if (!node)
        return -1;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i]->IsLoaded() && m_cells[i]->GetNode() == node)
            return static_cast<int>(i);
    }
    return -1;
}

int CListView::GetCellDataIndex(const void* data)
{
    if (!data)
        return -1;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i]->GetData() == data)
            return static_cast<int>(i);
    }
    return -1;
}

// Measuring and the content size (vertical).

void CListView::LayoutRangeY(int from, int to)
{
    float y = from <= 0 ? spacing - topMargin : m_layout[from - 1]->position.y;
    for (int i = std::max(from, 0); i < to; ++i) {
        CListViewCellInfo* cell = m_layout[i];
        cell->EnsureSize();
        y -= spacing + cell->GetSize().height + 2 * margin;
        cell->position.y = y;
    }
}

void CListView::EnsureMeasured(int index)
{
    const int measured = std::max(m_nMeasured, 0);
    if (index < measured || index >= static_cast<int>(m_layout.size()))
        return;
    LayoutRangeY(measured, index + 1);
    m_nMeasured = index + 1;
}

void CListView::MeasureAllFrom(int index)
{
    const int count = static_cast<int>(m_layout.size());
    if (m_nMeasured >= count)
        return;
    LayoutRangeY(std::max(index, 0), count);
    m_nMeasured = count;
    UpdateContentSize(0);
}

bool CListView::UpdateContentSize(float extra)
{
    const CCSize viewSize = getViewSize();
    const int count = static_cast<int>(m_layout.size());
    if (m_nMeasured <= 0) {
        setContentSize(viewSize);
        return false;
    }
    float needed = -m_layout[m_nMeasured - 1]->position.y;
    if (m_nMeasured < count)
        needed += viewSize.height * 0.5f;
    const float oldHeight = getContentSize().height;
    if (!(std::fabs(oldHeight - needed) > 1 || viewSize.height > oldHeight || extra > 0))
        return false;
    const float newHeight = std::max(needed, viewSize.height);
    setContentSize(CCSize(viewSize.width, newHeight));
    // The visible rows stay where they are on screen.
    CCPoint offset = getContentOffset();
    offset.y += oldHeight - newHeight;
    if (extra > 0)
        offset.y += extra;
    if (m_bClampPositioning) {
        const CCPoint low = minContainerOffset();
        const CCPoint high = maxContainerOffset();
        offset.x = std::clamp(offset.x, low.x, high.x);
        offset.y = std::clamp(offset.y, low.y, high.y);
    }
    m_pContainer->setPosition(offset);
    PlaceTopSpinner();
    PlaceBottomSpinner();
    return true;
}

// The visible range (vertical).

float CListView::TopEdgeOfView()
{
    return getViewSize().height - getContentOffset().y - getContentSize().height;
}

int CListView::FindFirstVisibleY(float top)
{
    const int count = static_cast<int>(m_layout.size());
    if (m_nFirstVisible <= 0) {
        for (int i = 0; i < count; ++i) {
            EnsureMeasured(i);
            if (m_layout[i]->position.y - spacing <= top)
                return i;
        }
        return 0;
    }
    const int start = std::min(m_nFirstVisible, count - 1);
    EnsureMeasured(start);
    if (m_layout[start]->position.y > top) {
        for (int i = start + 1; i < count; ++i) {
            EnsureMeasured(i);
            if (m_layout[i]->position.y < top)
                return i;
        }
        return count;
    }
    for (int i = start - 1; i >= 0; --i) {
        if (m_layout[i]->position.y >= top)
            return i + 1;
    }
    return 0;
}

int CListView::FindLastVisibleY(float bottom)
{
    const int count = static_cast<int>(m_layout.size());
    for (int i = std::max(m_nFirstVisible, 0); i < count; ++i) {
        EnsureMeasured(i);
        if (m_layout[i]->position.y <= bottom)
            return i + 1;
    }
    return count;
}

void CListView::ComputeRangeY(float top)
{
    m_nFirstVisible = FindFirstVisibleY(top);
    m_nLastVisible = FindLastVisibleY(top - getViewSize().height);
    m_nMeasured = std::min(std::max(m_nMeasured, m_nLastVisible), static_cast<int>(m_layout.size()));
}

void CListView::UpdateVisibleY()
{
    const CCSize viewSize = getViewSize();
    m_bNextPending = false;
    const float extra = m_bKeepPosition ? viewSize.height / 20 : 0;
    if (m_layout.empty()) {
        setContentSize(viewSize);
        return;
    }
    const int oldFirst = m_nFirstVisible;
    const int oldLast = m_nLastVisible;
    ComputeRangeY(TopEdgeOfView());
    if (UpdateContentSize(extra)) {
        ComputeRangeY(TopEdgeOfView());
        UpdateContentSize(0);
    }
    float height = getContentSize().height;
    if (centreWhenShort && viewSize.height > height)
        height += (viewSize.height - height) / 2;
    for (int i = m_nFirstVisible; i < m_nLastVisible; ++i) {
        CListViewCellInfo* cell = m_layout[i];
        ShowCell(cell);
        cell->setOpacity(rowOpacity);
        cell->setColor(rowColor);
        cell->Layout(viewSize.width, margin, height, alignment);
    }
    const int count = static_cast<int>(m_layout.size());
    for (int i = std::max(oldFirst, 0); i < std::min(oldLast, count); ++i) {
        if (i < m_nFirstVisible || i >= m_nLastVisible) {
            HideCell(m_layout[i]);
            ++m_nHiddenCount;
        }
    }
    if (m_pOwner)
        m_pOwner->Fire(kOwnerRangeChanged, this, IntParam(m_nFirstVisible));
}

void CListView::ShowCell(CListViewCellInfo* cell)
{
    m_unload.erase(std::remove(m_unload.begin(), m_unload.end(), cell), m_unload.end());
    cell->LoadNode();
}

void CListView::HideCell(CListViewCellInfo* cell)
{
    cell->Park();
    if (measureAll)
        return;
    const bool readyNode = cell->GetData()->GetKind() == vqListViewCellNodeData::kNode;
    if ((readyNode || cell->IsLoaded()) && std::find(m_unload.begin(), m_unload.end(), cell) == m_unload.end())
        m_unload.push_back(cell);
}

void CListView::UnloadPending()
{
    if (m_unload.empty())
        return;
    const int64_t now = UiNowMs() / 1000;
    // Also waits when the clock went back.
    if (m_lastUnloadSeconds && now - m_lastUnloadSeconds < kUnloadIntervalSeconds)
        return;
    m_lastUnloadSeconds = now;
    std::vector<CListViewCellInfo*> queued;
    queued.swap(m_unload);
    for (CListViewCellInfo* cell : queued) {
        cell->UnloadNode();
        ++m_nHiddenCount;
    }
    if (m_nHiddenCount > kHiddenBeforeTexturePurge) {
        m_nHiddenCount = 0;
        CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    }
}

// Reloading.

void CListView::Reload()
{
    if (!m_bReloadEnabled || m_bReloading)
        return;
    m_bReloading = m_bClampPositioning = true;
    const int count = static_cast<int>(m_layout.size());
    for (int i = std::max(m_nFirstVisible, 0); i < std::min(m_nLastVisible, count); ++i)
        HideCell(m_layout[i]);
    m_layout.clear();
    m_nMeasured = m_nFirstVisible = m_nLastVisible = -1;
    for (CListViewCellInfo* cell : m_cells) {
        if (cell->isVisible() && cell->GetData()->IsVisible())
            m_layout.push_back(cell);
    }
    Fire(kBeforeReload, this, nullptr);
    if (measureAll)
        MeasureAllFrom(0);
    if (IsVertical())
        UpdateVisibleY();
    Fire(kAfterReload, this, nullptr);
    m_bReloading = m_bClampPositioning = false;
}

void CListView::ReloadKeepPosition()
{
    m_bKeepPosition = true;
    Reload();
    m_bKeepPosition = false;
}

void CListView::UpdateCellSize(vqListViewCellNodeData* data)
{
    const int index = LayoutIndexOfData(data);
    if (index < 0)
        return;
    CListViewCellInfo* cell = m_layout[index];
    const float length = cell->GetMeasuredLength();
    if (length <= 0)
        return;
    const CCSize& size = cell->GetSize();
    if (IsVertical())
        cell->SetSize(CCSize(size.width > 0 ? size.width : 10, length));
    else
        cell->SetSize(CCSize(length, size.height > 0 ? size.height : 10));
    if (IsVertical() && index < m_nMeasured)
        LayoutRangeY(index, std::max(m_nLastVisible, index + 1));
}

// Moving the view.

CCPoint CListView::minContainerOffset()
{
    const CCSize viewSize = getViewSize();
    const CCSize& content = m_pContainer->getContentSize();
    return CCPoint(std::min(0.0f, viewSize.width - content.width * m_pContainer->getScaleX()),
                   std::min(0.0f, viewSize.height - content.height * m_pContainer->getScaleY()));
}

CCPoint CListView::maxContainerOffset()
{
    return CCPoint(0, 0);
}

void CListView::setContentSize(const CCSize& size)
{
    vqScrollView::setContentSize(size);
}

void CListView::setContentOffset(CCPoint offset, bool animated)
{
    vqScrollView::setContentOffset(offset, animated);
}

void CListView::SetContainerPositionClamped(CCPoint position)
{
    const CCPoint low = minContainerOffset();
    const CCPoint high = maxContainerOffset();
    position.x = std::clamp(position.x, low.x, high.x);
    position.y = std::clamp(position.y, low.y, high.y);
    setContentOffset(position, false);
}

void CListView::EnsureIndexVisible(int index)
{
    if (index < 0 || index >= static_cast<int>(m_cells.size()))
        return;
    EnsureCellVisible(m_cells[index]->GetData());
}

void CListView::EnsureCellVisible(vqListViewCellNodeData* data)
{
    const int index = LayoutIndexOfData(data);
    if (index < 0 || !IsVertical())
        return;
    EnsureMeasured(index);
    UpdateContentSize(0);
    const float viewHeight = getViewSize().height;
    const float contentHeight = getContentSize().height;
    const float y = m_layout[index]->position.y;
    CCPoint offset = getContentOffset();
    const float bottom = offset.y + contentHeight + y;
    if (bottom > 0.9f * viewHeight)
        offset.y = 0.9f * viewHeight - y - contentHeight;
    else if (bottom < 0.1f * viewHeight)
        offset.y = 0.1f * viewHeight - y - contentHeight;
    SetContainerPositionClamped(offset);
}

void CListView::ScrollToBeginning(bool animated)
{
    StopBounce();
    const float top = IsVertical() ? getViewSize().height - getContentSize().height : 0;
    setContentOffset(CCPoint(0, top), animated);
}

void CListView::ScrollToEnd(bool animated)
{
    MeasureAllFrom(m_nFirstVisible);
    const CCSize viewSize = getViewSize();
    const CCSize& content = getContentSize();
    if (IsVertical()) {
        const float y = viewSize.height > content.height ? viewSize.height - content.height : 0;
        setContentOffset(CCPoint(0, y), animated);
    } else {
        const float x = viewSize.width < content.width ? viewSize.width - content.width : 0;
        setContentOffset(CCPoint(x, 0), animated);
    }
}

void CListView::onScrollViewDidAction(int action)
{
    vqScrollView::onScrollViewDidAction(action);
    if (action == kActionMoved) {
        if (!m_bUpdating) {
            m_bUpdating = true;
            if (IsVertical())
                UpdateVisibleY();
            CheckShowNext(0);
            m_bUpdating = false;
        }
    } else if (action == kActionSettled) {
        m_bClampPositioning = m_bUpdating = true;
        if (IsVertical())
            UpdateVisibleY();
        CheckShowNext(0);
        m_bClampPositioning = m_bUpdating = false;
    }
    Fire(kScrollAction, this, IntParam(action));
}

// Paging.

CCSprite* CListView::CreateWaitingSpinner()
{
    CCSprite* spinner = ::CreateWaitingSpinner(kSpinnerSecondsPerTurn);
    if (!spinner)
        return nullptr;
    const float width = spinner->getContentSize().width;
    if (width > 0)
        spinner->setScale(kSpinnerWidth * m_fDesignScale / width);
    spinner->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pContainer->addChild(spinner);
    return spinner;
}

void CListView::PlaceTopSpinner()
{
    if (!m_pTopSpinner)
        return;
    const CCSize& content = getContentSize();
    const float gap = kSpinnerGap * m_fDesignScale;
    const float height = m_pTopSpinner->getContentSize().height * m_pTopSpinner->getScaleY();
    const float width = m_pTopSpinner->getContentSize().width * m_pTopSpinner->getScaleX();
    if (IsVertical())
        m_pTopSpinner->setPosition(CCPoint(content.width / 2, content.height + gap + height / 2));
    else
        m_pTopSpinner->setPosition(CCPoint(-gap - width / 2, content.height / 2));
}

void CListView::PlaceBottomSpinner()
{
    if (!m_pBottomSpinner)
        return;
    const CCSize& content = getContentSize();
    const float gap = kSpinnerGap * m_fDesignScale;
    const float width = m_pBottomSpinner->getContentSize().width * m_pBottomSpinner->getScaleX();
    if (IsVertical())
        m_pBottomSpinner->setPosition(CCPoint(content.width / 2, gap));
    else
        m_pBottomSpinner->setPosition(CCPoint(content.width + gap + width / 2, content.height / 2));
}

void CListView::EnableShowPrev(bool on)
{
    setBounceable(on);
    setOverScrollAtStart(on);
    if (on) {
        if (!m_pTopSpinner)
            m_pTopSpinner = CreateWaitingSpinner();
        PlaceTopSpinner();
    } else if (m_pTopSpinner) {
        m_pTopSpinner->removeFromParent();
        m_pTopSpinner = nullptr;
    }
}

void CListView::EnableShowNext(bool on)
{
    setBounceable(on);
    setOverScrollAtEnd(on);
    if (on) {
        if (!m_pBottomSpinner)
            m_pBottomSpinner = CreateWaitingSpinner();
        PlaceBottomSpinner();
        schedule(schedule_selector(CListView::CheckShowNext), kPagingCheckInterval);
    } else if (m_pBottomSpinner) {
        m_pBottomSpinner->removeFromParent();
        m_pBottomSpinner = nullptr;
        Reload();
    }
}

// Whether the bottom spinner's lower edge has come into the view.
bool CListView::SpinnerBottomInView()
{
    const float height = m_pBottomSpinner->getContentSize().height * m_pBottomSpinner->getScaleY();
    return getContentOffset().y >= -(m_pBottomSpinner->getPositionY() - height / 2);
}

void CListView::CheckShowNext(float)
{
    if (!getParent() || m_cells.empty() || !m_pBottomSpinner)
        return;
    if (getContentSize().height <= getViewSize().height) {
        m_pBottomSpinner->setVisible(false);
        return;
    }
    m_pBottomSpinner->setVisible(true);
    if (SpinnerBottomInView() && !m_bNextPending) {
        m_bNextPending = true;
        Fire(kShowNext, nullptr, nullptr);
        CCLog("ListView 0x%08x call ShowNext", static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)));
    }
}

void CListView::CheckPagingAtTouchEnd()
{
    const unsigned address = static_cast<unsigned>(reinterpret_cast<uintptr_t>(this));
    const CCPoint offset = getContentOffset();
    const CCSize viewSize = getViewSize();
    bool prev = false;
    bool next = false;
    if (IsVertical()) {
        if (m_pTopSpinner) {
            const float height = m_pTopSpinner->getContentSize().height * m_pTopSpinner->getScaleY();
            prev = m_pTopSpinner->getPositionY() + height / 2 <= viewSize.height - offset.y;
        }
        next = m_pBottomSpinner && SpinnerBottomInView();
    } else {
        prev = m_pTopSpinner && std::trunc(m_pTopSpinner->getPositionX() + offset.x) > 0;
        next = m_pBottomSpinner && viewSize.width > std::trunc(m_pBottomSpinner->getPositionX() + offset.x);
    }
    if (prev) {
        CCLog("ListView 0x%08x call ShowPrev", address);
        Fire(kShowPrev, nullptr, nullptr);
    }
    if (next) {
        CCLog("ListView 0x%08x call ShowNext", address);
        Fire(kShowNext, nullptr, nullptr);
    }
}

// Touches.

bool CListView::NotifyOwnerTap(CCNode* node)
{
    return m_pOwner && m_pOwner->Fire(kOwnerTap, node, m_pOwner);
}

bool CListView::NotifyOwnerTouch(CCNode* node, CCTouch* touch, int phase)
{
    if (!m_pOwner || phase < 0 || phase > 2)
        return false;
    return m_pOwner->Fire(kOwnerTouchBegan + phase, node, touch);
}

void CListView::registerWithTouchDispatcher()
{
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), swallowTouches);
}

bool CListView::PassedTapSlop(const CCPoint& from, const CCPoint& to) const
{
    const int dpi = std::max(CCDevice::getDPI(), 1);
    return from.getDistance(to) / static_cast<float>(dpi) >= kTapSlopInch;
}

bool CListView::TouchBeganCheck(CCTouch* touch, CCEvent* event)
{
    const CCPoint location = touch->getLocation();
    m_touchLocation = location;
    const int64_t now = UiNowMs();
    const bool isNew = now - m_lastBeganMs >= kDoubleTapMs || m_bMoved || PassedTapSlop(m_lastBeganLocation, location);
    if (!isNew) {
        Fire(kDoubleTap, nullptr, nullptr);
        return false;
    }
    m_bMoved = false;
    m_lastBeganLocation = location;
    m_lastBeganMs = now;
    if (vqScrollView::ccTouchBegan(touch, event))
        return true;
    if (!IgnoreUnclaimedTouch())
        Fire(kTouchRefused, nullptr, nullptr);
    return false;
}

bool CListView::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    m_bIgnoreThisTouch = false;
    if (TouchBeganCheck(touch, event)) {
        m_pPressedCell = CellAtTouch(touch);
        m_bOwnerNotified = m_pPressedCell && NotifyOwnerTouch(m_pPressedCell->GetNode(), touch, 0);
        return true;
    }
    if (!claimAllTouches)
        return false;
    m_bIgnoreThisTouch = true;
    return true;
}

void CListView::ccTouchMoved(CCTouch* touch, CCEvent* event)
{
    if (m_bIgnoreThisTouch)
        return;
    m_touchLocation = touch->getLocation();
    if (PassedTapSlop(m_lastBeganLocation, m_touchLocation))
        m_bMoved = true;
    vqScrollView::ccTouchMoved(touch, event);
    if (m_pPressedCell && m_bOwnerNotified)
        NotifyOwnerTouch(m_pPressedCell->GetNode(), touch, 1);
}

void CListView::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    if (m_bIgnoreThisTouch)
        return;
    m_touchLocation = touch->getLocation();
    const bool moved = isTouchMoved() || CCScrollView::m_bTouchMovedAll;
    vqScrollView::ccTouchEnded(touch, event);
    if (m_pPressedCell) {
        if (m_bOwnerNotified)
            NotifyOwnerTouch(m_pPressedCell->GetNode(), touch, 2);
        m_pPressedCell = nullptr;
    }
    CheckPagingAtTouchEnd();
    if (moved || tapsDisabled)
        return;
    CListViewCellInfo* cell = CellAtTouch(touch);
    if (!cell) {
        if (!IgnoreUnclaimedTouch())
            Fire(kEmptyTapped, nullptr, nullptr);
        return;
    }
    CCNode* node = cell->GetNode();
    if (!node || !cell->IsLoaded() || NotifyOwnerTap(node))
        return;
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getRunningScene() == director->getSceneStackTopScene())
        Fire(kRowTapped, node, &m_touchLocation);
}

void CListView::ccTouchCancelled(CCTouch* touch, CCEvent* event)
{
    if (!m_bIgnoreThisTouch)
        vqScrollView::ccTouchCancelled(touch, event);
}

CListViewCellInfo* CListView::CellAtPoint(CCPoint location)
{
    const CCPoint point = convertToNodeSpace(location) - getContentOffset();
    const int count = static_cast<int>(m_layout.size());
    for (int i = std::max(m_nFirstVisible, 0); i < std::min(m_nLastVisible, count); ++i) {
        CListViewCellInfo* cell = m_layout[i];
        if (!cell->getParent())
            continue;
        const CCSize& size = cell->getContentSize();
        const CCRect rect(cell->getPositionX(), cell->getPositionY(), size.width * cell->getScaleX(),
                          size.height * cell->getScaleY());
        if (rect.containsPoint(point))
            return cell;
    }
    return nullptr;
}

CListViewCellInfo* CListView::CellAtTouch(CCTouch* touch)
{
    return CellAtPoint(touch->getLocation());
}

// Drawing: only the rows in view, the spinners and the list's own children; then the batched release.
void CListView::visit()
{
    if (isVisible()) {
        engine::Renderer* renderer = engine::Renderer::active();
        if (renderer) {
            renderer->pushMatrix();
            transform();
        }
        beforeDraw();
        if (renderer) {
            draw();
            renderer->pushMatrix();
            m_pContainer->transform();
        }
        const int count = static_cast<int>(m_layout.size());
        for (int i = std::max(m_nFirstVisible, 0); i < std::min(m_nLastVisible, count); ++i)
            m_layout[i]->visit();
        for (CCSprite* spinner : {m_pTopSpinner, m_pBottomSpinner}) {
            if (spinner)
                spinner->visit();
        }
        if (renderer)
            renderer->popMatrix();
        if (CCArray* children = getChildren()) {
            for (CCObject* child : *children) {
                if (child != m_pContainer)
                    static_cast<CCNode*>(child)->visit();
            }
        }
        afterDraw();
        if (renderer)
            renderer->popMatrix();
    }
    UnloadPending();
}
