#include "ui/widgets/CListView.h"

#include "engine/core/CCTextureCache.h"
#include "engine/core/CCTouch.h"
#include "engine/core/Renderer.h"
#include "runtime/CPlatformInterface.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/vqListViewCellDelegate.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// The list being sorted and the node order its caller gave; sorting runs on the UI thread only.
CListView* g_sortingList = nullptr;
int (*g_compareNodes)(CCNode**, CCNode**) = nullptr;

constexpr int kWheelPriority = 1;

void* IntParam(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

bool CListView::IsReadyNodeRow(const CListViewCellInfo* cell) {
    return cell->GetData() && cell->GetData()->GetKind() == vqListViewCellNodeData::kNode;
}

CListView* CListView::create() {
    auto* list = new CListView();
    if (list->init()) {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

CListView::CListView() = default;

CListView::~CListView() {
    GetPlatformInterface().UnregisterWheelScrollView(this);
    m_pOwner = nullptr;
    m_pDelegate = nullptr;
    for (CListViewCellInfo* cell : m_cells)
        cell->release();
    m_cells.clear();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

bool CListView::init() {
    if (!vqScrollView::init())
        return false;
    m_fDesignScale = GetAppServices().GetDesignScale();
    spacing = std::max(1.0f, std::floor(2 * m_fDesignScale));
    return true;
}

bool CListView::InitWithViewSize(CCSize viewSize, int direction, float rowSpacing) {
    setViewSize(viewSize);
    setContentSize(viewSize);
    m_nDirection = direction == kDirectionVertical ? kDirectionVertical : kDirectionHorizontal;
    setDirection(IsVertical() ? kCCScrollViewDirectionVertical : kCCScrollViewDirectionHorizontal);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(CCPointZero);
    setTouchEnabled(true);
    setTouchMode(kCCTouchesOneByOne);
    if (rowSpacing >= 0)
        spacing = rowSpacing;
    GetPlatformInterface().RegisterWheelScrollView(this, kWheelPriority);
    m_lastUnloadSeconds = 0;
    return true;
}

bool CListView::NotifyOwnerTap(CCNode* node) {
    return m_pOwner && m_pOwner->Fire(kOwnerTap, node, m_pOwner);
}

bool CListView::NotifyOwnerTouch(CCNode* node, CCTouch* touch, int phase) {
    if (!m_pOwner || phase < 0 || phase > 2)
        return false;
    return m_pOwner->Fire(kOwnerTouchBegan + phase, node, touch);
}

void CListView::NotifyRangeChanged() {
    if (m_pOwner)
        m_pOwner->Fire(kOwnerRangeChanged, this, IntParam(m_nFirstVisible));
}

CListViewCellInfo* CListView::GetCellAt(int index) const {
    return index >= 0 && index < GetCellCount() ? m_cells[index] : nullptr;
}

CListViewCellInfo* CListView::GetLayoutCell(int index) const {
    return index >= 0 && index < GetLayoutCount() ? m_layout[index] : nullptr;
}

int CListView::LayoutIndexOf(const CListViewCellInfo* cell) const {
    const auto it = std::find(m_layout.begin(), m_layout.end(), cell);
    return it == m_layout.end() ? -1 : static_cast<int>(it - m_layout.begin());
}

int CListView::LayoutIndexOfData(vqListViewCellNodeData* data) const {
    return data ? LayoutIndexOf(CellOfData(data)) : -1;
}

int CListView::LayoutIndexOfNode(CCNode* node) const {
    return node ? LayoutIndexOf(CellOfNode(node)) : -1;
}

CListViewCellInfo* CListView::CellOfData(vqListViewCellNodeData* data) const {
    const int index = const_cast<CListView*>(this)->GetCellDataIndex(data);
    return index < 0 ? nullptr : m_cells[index];
}

CListViewCellInfo* CListView::CellOfNode(CCNode* node) const {
    if (!node)
        return nullptr;
    for (CListViewCellInfo* cell : m_cells) {
        if (cell->GetData()->GetNode() == node)
            return cell;
    }
    return nullptr;
}

bool CListView::AddCell(vqListViewCellNodeData* data, int group) {
    return AddCellAt(-1, data, group);
}

bool CListView::InsertCell(int index, vqListViewCellNodeData* data, int group) {
    return AddCellAt(index, data, group);
}

bool CListView::AddNode(CCNode* node, int group) {
    if (!node)
        return false;
    node->setAnchorPoint(CCPointZero);
    return AddCell(vqListViewCellNodeData::createWithNode(node), group);
}

bool CListView::AddCellAt(int index, vqListViewCellNodeData* data, int group) {
    CListViewCellInfo* cell = CListViewCellInfo::create();
    if (!cell || !cell->Init(this, data, group))
        return false;
    addChild(cell);
    cell->retain();
    if (index < 0 || index >= GetCellCount()) {
        m_cells.push_back(cell);
        m_layout.push_back(cell);
        return true;
    }
    m_cells.insert(m_cells.begin() + index, cell);
    const int layoutIndex = std::min(index, GetLayoutCount());
    m_layout.insert(m_layout.begin() + layoutIndex, cell);
    // The rows in view keep their indexes pointing at the same rows.
    if (layoutIndex < m_nLastVisible)
        ++m_nLastVisible;
    if (layoutIndex < m_nFirstVisible)
        ++m_nFirstVisible;
    return true;
}

bool CListView::RemoveCell(vqListViewCellNodeData* data) {
    CListViewCellInfo* cell = CellOfData(data);
    if (!cell)
        return false;
    RemoveCellInfo(cell);
    return true;
}

bool CListView::RemoveNode(CCNode* node) {
    CListViewCellInfo* cell = CellOfNode(node);
    if (!cell)
        return false;
    RemoveCellInfo(cell);
    return true;
}

bool CListView::RemoveNodesByUserData(void* userData) {
    std::vector<CListViewCellInfo*> matches;
    for (CListViewCellInfo* cell : m_cells) {
        CCNode* node = cell->GetData()->GetNode();
        if (node && node->getUserData() == userData)
            matches.push_back(cell);
    }
    for (CListViewCellInfo* cell : matches)
        RemoveCellInfo(cell);
    return !matches.empty();
}

void CListView::RemoveCellInfo(CListViewCellInfo* cell) {
    const int layoutIndex = LayoutIndexOf(cell);
    if (layoutIndex >= 0) {
        m_layout.erase(m_layout.begin() + layoutIndex);
        if (layoutIndex < m_nLastVisible)
            --m_nLastVisible;
        if (layoutIndex < m_nFirstVisible)
            --m_nFirstVisible;
        // The measured rows are a prefix of the layout list; it shrinks with it.
        if (layoutIndex < m_nMeasured)
            --m_nMeasured;
    }
    Dequeue(cell);
    cell->Detach();
    if (m_pPressedCell == cell)
        m_pPressedCell = nullptr;
    m_cells.erase(std::find(m_cells.begin(), m_cells.end(), cell));
    cell->release();
}

bool CListView::RemoveAllCells() {
    // Front to back: the container finds each cell near the start of its children.
    for (CListViewCellInfo* cell : m_cells) {
        cell->waitingForRelease = false;
        cell->Detach();
        cell->release();
    }
    m_cells.clear();
    m_layout.clear();
    m_unload.clear();
    m_pPressedCell = nullptr;
    m_nFirstVisible = 0;
    m_nLastVisible = 0;
    m_nMeasured = 0;
    return true;
}

CCNode* CListView::GetNodeAt(int index) {
    CListViewCellInfo* cell = GetCellAt(index);
    return cell ? cell->GetNode() : nullptr;
}

int CListView::GetNodeIndex(const void* node) {
    if (!node)
        return -1;
    for (int i = 0; i < GetCellCount(); ++i) {
        if (m_cells[i]->GetNode() == node)
            return i;
    }
    return -1;
}

int CListView::GetCellDataIndex(const void* data) {
    if (!data)
        return -1;
    for (int i = 0; i < GetCellCount(); ++i) {
        if (m_cells[i]->GetData() == data)
            return i;
    }
    return -1;
}

int CListView::CompareCells(const void* a, const void* b) {
    CListViewCellInfo* cellA = *static_cast<CListViewCellInfo* const*>(a);
    CListViewCellInfo* cellB = *static_cast<CListViewCellInfo* const*>(b);
    vqListViewCellNodeData* dataA = cellA->GetData();
    vqListViewCellNodeData* dataB = cellB->GetData();
    if (g_compareNodes && IsReadyNodeRow(cellA) && IsReadyNodeRow(cellB))
        return g_compareNodes(dataA->GetNodeRef(), dataB->GetNodeRef());
    if (vqListViewCellDelegate* delegate = g_sortingList ? g_sortingList->GetDelegate() : nullptr)
        return delegate->CompareCellData(dataA, dataB);
    return dataA->Compare(dataB);
}

void CListView::SortCells(int (*compareNodes)(CCNode** a, CCNode** b)) {
    g_compareNodes = compareNodes;
    g_sortingList = this;
    if (!m_cells.empty())
        qsort(m_cells.data(), m_cells.size(), sizeof(CListViewCellInfo*), &CListView::CompareCells);
    g_sortingList = nullptr;
    Reload();
}

void CListView::Reload() {
    if (!reloadEnabled || m_bReloading)
        return;
    m_bReloading = true;
    m_bClampPositioning = true;
    for (int i = std::max(m_nFirstVisible, 0); i < std::min(m_nLastVisible, GetLayoutCount()); ++i)
        HideCell(m_layout[i]);
    m_layout.clear();
    m_nMeasured = -1;
    m_nFirstVisible = -1;
    m_nLastVisible = -1;
    for (CListViewCellInfo* cell : m_cells) {
        if (cell->isVisible() && cell->GetData()->IsVisible())
            m_layout.push_back(cell);
    }
    Fire(kBeforeReload, this, nullptr);
    if (measureAll && m_nMeasured < GetLayoutCount()) {
        LayoutRange(0, GetLayoutCount());
        m_nMeasured = GetLayoutCount();
        UpdateContentSize(IsVertical(), 0);
    }
    UpdateVisible();
    Fire(kAfterReload, this, nullptr);
    m_bReloading = false;
    m_bClampPositioning = false;
}

void CListView::ReloadKeepPosition() {
    m_bKeepPosition = true;
    Reload();
    m_bKeepPosition = false;
}

void CListView::LoadCellOf(vqListViewCellNodeData* data) {
    if (CListViewCellInfo* cell = CellOfData(data))
        cell->LoadNode();
}

void CListView::LoadCellAt(int index) {
    if (CListViewCellInfo* cell = GetCellAt(index))
        cell->LoadNode();
}

void CListView::UnloadCellOf(vqListViewCellNodeData* data) {
    CListViewCellInfo* cell = CellOfData(data);
    if (!cell)
        return;
    const int index = LayoutIndexOf(cell);
    if (index >= 0 && index >= m_nFirstVisible && index < m_nLastVisible)
        return;
    Dequeue(cell);
    cell->UnloadNode();
}

void CListView::UnloadCellAt(int index) {
    if (CListViewCellInfo* cell = GetCellAt(index))
        UnloadCellOf(cell->GetData());
}

CListViewCellInfo* CListView::CellAtPoint(CCPoint location) {
    const CCPoint point = convertToNodeSpace(location) - getContentOffset();
    for (int i = std::max(m_nFirstVisible, 0); i < std::min(m_nLastVisible, GetLayoutCount()); ++i) {
        CListViewCellInfo* cell = m_layout[i];
        if (!cell->getParent())
            continue;
        const CCSize& size = cell->getContentSize();
        const CCRect box(cell->getPosition().x, cell->getPosition().y, size.width * cell->getScaleX(),
                         size.height * cell->getScaleY());
        if (box.containsPoint(point))
            return cell;
    }
    return nullptr;
}

CListViewCellInfo* CListView::CellAtTouch(CCTouch* touch) {
    return touch ? CellAtPoint(touch->getLocation()) : nullptr;
}

void CListView::setContentSize(const CCSize& size) {
    vqScrollView::setContentSize(size);
}

CCPoint CListView::minContainerOffset() {
    const CCSize& content = m_pContainer->getContentSize();
    return CCPoint(std::min(0.0f, m_tViewSize.width - content.width * m_pContainer->getScaleX()),
                   std::min(0.0f, m_tViewSize.height - content.height * m_pContainer->getScaleY()));
}

CCPoint CListView::maxContainerOffset() {
    return CCPointZero;
}

void CListView::setContentOffset(CCPoint offset, bool animated) {
    vqScrollView::setContentOffset(offset, animated);
}

void CListView::onScrollViewDidAction(int action) {
    vqScrollView::onScrollViewDidAction(action);
    if (action == kActionMoved && !m_bUpdating) {
        m_bUpdating = true;
        UpdateVisible();
        CheckShowNext(0);
        m_bUpdating = false;
    } else if (action == kActionSettled) {
        const bool clamp = m_bClampPositioning;
        const bool updating = m_bUpdating;
        m_bClampPositioning = true;
        m_bUpdating = true;
        UpdateVisible();
        CheckShowNext(0);
        m_bClampPositioning = clamp;
        m_bUpdating = updating;
    }
    Fire(kScrollAction, this, IntParam(action));
}

void CListView::visit() {
    if (isVisible()) {
        engine::Renderer* renderer = engine::Renderer::active();
        if (renderer) {
            renderer->pushMatrix();
            transform();
        }
        beforeDraw();
        if (renderer)
            draw();
        VisitRows();
        sortAllChildren();
        if (CCArray* children = getChildren()) {
            for (unsigned int i = 0; i < children->count(); ++i) {
                auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
                if (child != m_pContainer)
                    child->visit();
            }
        }
        afterDraw();
        if (renderer)
            renderer->popMatrix();
    }
    // Nodes are released only while the list is visited, so lists on screens below the top one keep theirs.
    UnloadPending();
}

void CListView::VisitRows() {
    engine::Renderer* renderer = engine::Renderer::active();
    if (renderer) {
        renderer->pushMatrix();
        m_pContainer->transform();
    }
    const CCPoint a = m_pContainer->convertToNodeSpace(convertToWorldSpace(CCPointZero));
    const CCPoint b =
        m_pContainer->convertToNodeSpace(convertToWorldSpace(CCPoint(m_tViewSize.width, m_tViewSize.height)));
    const CCRect screen(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    for (int i = std::max(m_nFirstVisible, 0); i < std::min(m_nLastVisible, GetLayoutCount()); ++i) {
        CListViewCellInfo* cell = m_layout[i];
        if (cell->boundingBox().intersectsRect(screen))
            cell->visit();
    }
    if (m_pTopSpinner && m_pTopSpinner->isVisible())
        m_pTopSpinner->visit();
    if (m_pBottomSpinner && m_pBottomSpinner->isVisible())
        m_pBottomSpinner->visit();
    if (renderer)
        renderer->popMatrix();
}
