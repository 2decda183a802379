/*
 * Keeps rows in two lists: m_cells holds every row with its hidden flag, and m_layout holds the
 * rows that Reload found to be shown. The first and last visible indexes and the measured count
 * refer to m_layout, with the last index exclusive, so adding or removing a row has to adjust
 * them. Reload rebuilds the layout and the visible range, and scrolling updates that range.
 * Drawing and hit tests walk just the range. A map from node to row serves lookups by node and
 * must lose its entry before the row is released.
 */
#include "ui/widgets/CListView.h"

#include "engine/core/CCTextureCache.h"
#include "engine/core/CCTouch.h"
#include "engine/core/Renderer.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/vqLayerColor.h"
#include "ui/widgets/vqListCellControl.h"
#include "ui/widgets/vqListViewCellDelegate.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// The list being sorted and the node order its caller gave; sorting runs on the UI thread only.
CListView* g_sortingList = nullptr;
// qsort hands no context to its comparison, so SortCells leaves the list and the node order here
// for CompareCells.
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
    // The rows are copied out before the lists are cleared, since these pointers are needed to
    // give up the list's references. By the time a row is released, no list or map of this view
    // still names it.
    std::vector<CListViewCellInfo*> cells = m_cells.Rows();
    m_cells.Clear();
    m_layout.Clear();
    m_unload.Clear();
    m_rowOfNode.clear();
    for (CListViewCellInfo* cell : cells)
        cell->release();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

bool CListView::init() {
    if (!vqScrollView::init())
        return false;
    m_fDesignScale = GetScreenStateServices().GetDesignScale();
    // Whole units, and at least 1: scale 1.5 gives 3, while scale 0.4 gives 0.8, which is cut to 0
    // and raised to 1.
    spacing = std::max(1.0f, std::floor(2 * m_fDesignScale));
    return true;
}

// Every direction other than vertical is taken as horizontal. A negative row spacing keeps the
// default from init; 0 is a real value and puts the rows edge to edge.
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
    // Phases 0 to 2 are added to the first touch event, so the owner's three touch events must
    // keep consecutive values.
    return m_pOwner->Fire(kOwnerTouchBegan + phase, node, touch);
}

void CListView::NotifyRangeChanged() {
    if (m_pOwner)
        m_pOwner->Fire(kOwnerRangeChanged, this, IntParam(m_nFirstVisible));
}

CListViewCellInfo* CListView::GetCellAt(int index) const {
    return m_cells.At(index);
}

CListViewCellInfo* CListView::GetLayoutCell(int index) const {
    return m_layout.At(index);
}

int CListView::LayoutIndexOf(const CListViewCellInfo* cell) const {
    return m_layout.IndexOf(cell);
}

int CListView::LayoutIndexOfData(vqListViewCellNodeData* data) {
    return data ? LayoutIndexOf(CellOfData(data)) : -1;
}

int CListView::LayoutIndexOfNode(CCNode* node) const {
    return node ? LayoutIndexOf(CellOfNode(node)) : -1;
}

CListViewCellInfo* CListView::CellOfData(vqListViewCellNodeData* data) {
    if (!data)
        return nullptr;
    // A row's data points back at its cell; a data kept by two rows (or lists) points at the latest.
    CListViewCellInfo* cell = data->GetCellInfo();
    // The cell named by the data may belong to another list, so membership is tested before
    // anything is read from it. If this quick way fails, the rows are searched one by one.
    if (cell && m_cells.Contains(cell) && cell->GetData() == data)
        return cell;
    for (CListViewCellInfo* row : m_cells.Rows()) {
        if (row->GetData() == data)
            return row;
    }
    return nullptr;
}

CListViewCellInfo* CListView::CellOfNode(CCNode* node) const {
    if (!node)
        return nullptr;
    const auto it = m_rowOfNode.find(node);
    // An entry counts only while its row still holds that node; a row that has changed its node is
    // not found by the old one.
    if (it == m_rowOfNode.end() || it->second->GetData()->GetNode() != node)
        return nullptr;
    return it->second;
}

// Keeps the node map in step when a row gets, swaps or loses its node. The old entry is erased
// only if it still names this row, because another row may have taken over the same node since.
void CListView::OnRowNodeChanged(CListViewCellInfo* cell, CCNode* before) {
    if (before) {
        const auto it = m_rowOfNode.find(before);
        if (it != m_rowOfNode.end() && it->second == cell)
            m_rowOfNode.erase(it);
    }
    if (CCNode* node = cell->GetNode())
        m_rowOfNode[node] = cell;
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

// A negative index, or one at or past the end, appends. The new row is not positioned here; that
// is left to a later layout pass.
bool CListView::AddCellAt(int index, vqListViewCellNodeData* data, int group) {
    // The list holds a row's only reference: rows made by the thousand skip the autorelease pool.
    auto* cell = new CListViewCellInfo();
    if (!cell->Init(this, data, group)) {
        cell->release();
        return false;
    }
    if (index < 0 || index >= GetCellCount()) {
        m_cells.Append(cell);
        m_layout.Append(cell);
        return true;
    }
    m_cells.Insert(index, cell);
    // The layout list can be shorter than the cell list because it leaves out hidden rows, so the
    // index is limited to its length. Inserting at 3 while rows 5 up to 8 are visible moves that
    // range to 6 up to 9.
    const int layoutIndex = std::min(index, GetLayoutCount());
    m_layout.Insert(layoutIndex, cell);
    // The rows in view keep their indexes pointing at the same rows.
    if (layoutIndex < m_nLastVisible)
        ++m_nLastVisible;
    if (layoutIndex < m_nFirstVisible)
        ++m_nFirstVisible;
    return true;
}

// Returns true only when the flag changes. The row stays in the layout list until the next Reload
// filters it out.
bool CListView::SetCellHidden(vqListViewCellNodeData* data, bool hidden) {
    CListViewCellInfo* cell = CellOfData(data);
    if (!cell || m_cells.Flag(cell) == hidden)
        return false;
    m_cells.SetFlag(cell, hidden);
    return true;
}

bool CListView::IsCellHidden(vqListViewCellNodeData* data) {
    return m_cells.Flag(CellOfData(data));
}

void CListView::HideAllCells() {
    m_cells.SetAllFlags(true);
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
    // The matches are collected first, because RemoveCellInfo takes rows out of the very list this
    // loop walks.
    std::vector<CListViewCellInfo*> matches;
    for (CListViewCellInfo* cell : m_cells.Rows()) {
        CCNode* node = cell->GetData()->GetNode();
        if (node && node->getUserData() == userData)
            matches.push_back(cell);
    }
    for (CListViewCellInfo* cell : matches)
        RemoveCellInfo(cell);
    return !matches.empty();
}

bool CListView::RemoveCellsOfGroup(int group) {
    return RemoveCellsKeyed(group, nullptr);
}

bool CListView::RemoveCellsOfKey(int group, int id) {
    return RemoveCellsKeyed(group, &id);
}

// A null id matches the whole group. Rows without a node at the moment, or whose node is not a
// vqListCellControl, have no key to compare and are kept.
bool CListView::RemoveCellsKeyed(int group, const int* id) {
    std::vector<CListViewCellInfo*> matches;
    for (CListViewCellInfo* cell : m_cells.Rows()) {
        auto* control = dynamic_cast<vqListCellControl*>(cell->GetData()->GetNode());
        int rowGroup = 0;
        int rowId = 0;
        if (control && control->GetListKey(&rowGroup, &rowId) && rowGroup == group && (!id || rowId == *id))
            matches.push_back(cell);
    }
    for (CListViewCellInfo* cell : matches)
        RemoveCellInfo(cell);
    return !matches.empty();
}

// Takes the row out of everything that names it and releases it last, as that may destroy it. With
// rows 5 up to 8 visible, removing layout row 2 moves the range to 4 up to 7, while removing row 6
// leaves 5 up to 7. A row absent from the layout changes no index.
void CListView::RemoveCellInfo(CListViewCellInfo* cell) {
    const int layoutIndex = LayoutIndexOf(cell);
    if (layoutIndex >= 0) {
        m_layout.Remove(cell);
        if (layoutIndex < m_nLastVisible)
            --m_nLastVisible;
        if (layoutIndex < m_nFirstVisible)
            --m_nFirstVisible;
        // The measured rows are a prefix of the layout list; it shrinks with it.
        if (layoutIndex < m_nMeasured)
            --m_nMeasured;
    }
    // The row's node no longer finds the row: removing the node again must not release the row twice.
    if (vqListViewCellNodeData* data = cell->GetData()) {
        const auto it = m_rowOfNode.find(data->GetNode());
        if (it != m_rowOfNode.end() && it->second == cell)
            m_rowOfNode.erase(it);
    }
    Dequeue(cell);
    cell->Detach();
    if (m_pPressedCell == cell)
        m_pPressedCell = nullptr;
    m_cells.Remove(cell);
    cell->release();
}

bool CListView::RemoveAllCells() {
    // The copy keeps the row pointers reachable after the lists are emptied, so that each row can
    // still be detached and released.
    std::vector<CListViewCellInfo*> cells = m_cells.Rows();
    m_cells.Clear();
    m_layout.Clear();
    m_unload.Clear();
    // A node of a removed row must not find it again: a later RemoveNode would read the freed row.
    m_rowOfNode.clear();
    for (CListViewCellInfo* cell : cells) {
        cell->Detach();
        cell->release();
    }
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

// Gives the place among all rows, hidden ones included, so it can differ from LayoutIndexOfNode
// for the same node.
int CListView::GetNodeIndex(const void* node) {
    const auto it = node ? m_rowOfNode.find(static_cast<const CCNode*>(node)) : m_rowOfNode.end();
    return it == m_rowOfNode.end() ? -1 : m_cells.IndexOf(it->second);
}

int CListView::GetCellDataIndex(const void* data) {
    return m_cells.IndexOf(CellOfData(static_cast<vqListViewCellNodeData*>(const_cast<void*>(data))));
}

// The caller's node order applies only if both rows are ready node rows. Otherwise the list's
// delegate decides, and without a delegate the data compare themselves.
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
    // The rows move with their flags; CompareCells reads the row at the start of each entry.
    struct Entry {
        // Must stay the first member: qsort passes the address of an Entry, and CompareCells reads
        // it as the address of a row pointer.
        CListViewCellInfo* cell;
        uint8_t hidden;
    };
    const std::vector<CListViewCellInfo*>& rows = m_cells.Rows();
    const std::vector<uint8_t>& hidden = m_cells.Flags();
    std::vector<Entry> entries;
    entries.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        entries.push_back({rows[i], hidden[i]});
    // Screens that add their rows in order sort thousands of rows whose comparison casts nodes: a pass that
    // finds them in order already saves the sort.
    const auto before = [](const Entry& a, const Entry& b) { return CompareCells(&a, &b) < 0; };
    // Rows that compare equal count as being in order, so a list already sorted keeps their
    // sequence. qsort itself gives no such promise for equal rows.
    if (!std::is_sorted(entries.begin(), entries.end(), before))
        qsort(entries.data(), entries.size(), sizeof(Entry), &CListView::CompareCells);
    std::vector<CListViewCellInfo*> cells;
    std::vector<uint8_t> flags;
    cells.reserve(entries.size());
    flags.reserve(entries.size());
    for (const Entry& entry : entries) {
        cells.push_back(entry.cell);
        flags.push_back(entry.hidden);
    }
    m_cells.Assign(std::move(cells), std::move(flags));
    g_sortingList = nullptr;
    Reload();
}

// The rows lie scattered in memory: among thousands, the cells and the data of the rows not hidden are
// fetched ahead of their turn.
std::vector<CListViewCellInfo*> CListView::RowsNotHidden() {
    const std::vector<CListViewCellInfo*>& rows = m_cells.Rows();
    const std::vector<uint8_t>& hidden = m_cells.Flags();
    std::vector<uint32_t> candidates;
    candidates.reserve(rows.size() - static_cast<size_t>(std::count(hidden.begin(), hidden.end(), 1)));
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!hidden[i])
            candidates.push_back(static_cast<uint32_t>(i));
    }
    // The cell is fetched 16 turns ahead and its data 8 turns ahead: at k = 0 these are candidates
    // 16 and 8. Finding the data means reading the cell, which by then was requested 8 turns
    // earlier.
    constexpr size_t kAhead = 16;
    std::vector<CListViewCellInfo*> shown;
    shown.reserve(candidates.size());
    for (size_t k = 0; k < candidates.size(); ++k) {
        if (k + kAhead < candidates.size())
            __builtin_prefetch(rows[candidates[k + kAhead]]);
        if (k + kAhead / 2 < candidates.size())
            __builtin_prefetch(rows[candidates[k + kAhead / 2]]->GetData());
        CListViewCellInfo* row = rows[candidates[k]];
        // A row must pass two tests to be laid out: its hidden flag in the list is clear, and its
        // data reports itself visible.
        if (row->GetData()->IsVisible())
            shown.push_back(row);
    }
    return shown;
}

void CListView::Reload() {
    // The flag stays set until the last event has been fired, so an owner that calls Reload from
    // either reload event gets no nested pass.
    if (!reloadEnabled || m_bReloading)
        return;
    m_bReloading = true;
    m_bClampPositioning = true;
    // The rows the owner asked for have come.
    StopSpinners();
    // The rows on view are hidden through the old range, which has to happen before the indexes
    // are reset and the layout list is replaced.
    for (int i = std::max(m_nFirstVisible, 0); i < std::min(m_nLastVisible, GetLayoutCount()); ++i)
        HideCell(m_layout.At(i));
    // -1 means nothing is measured or visible yet. Loops over the visible range therefore start at
    // max(first, 0), and even an empty list passes the measuring test below.
    m_nMeasured = -1;
    m_nFirstVisible = -1;
    m_nLastVisible = -1;
    m_layout.Assign(RowsNotHidden());
    Fire(kBeforeReload, this, nullptr);
    if (measureAll && m_nMeasured < GetLayoutCount()) {
        LayoutRange(0, GetLayoutCount(), RowSizing::Build);
        m_nMeasured = GetLayoutCount();
        UpdateContentSize(IsVertical(), 0);
    }
    UpdateVisible();
    Fire(kAfterReload, this, nullptr);
    m_bReloading = false;
    m_bClampPositioning = false;
}

// A reload would replace the layout list while VisitRows is walking it. During that walk the wish
// is just noted, and visit carries it out right after the rows.
void CListView::Relayout(int) {
    if (m_bVisitingRows) {
        m_bRelayoutPending = true;
        return;
    }
    Reload();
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
    // Rows in the visible range keep their nodes. A row outside the layout has index -1 and may be
    // unloaded.
    if (index >= 0 && index >= m_nFirstVisible && index < m_nLastVisible)
        return;
    // Leaving the unload queue first keeps the row from being handled a second time by the pending
    // pass.
    Dequeue(cell);
    cell->UnloadNode();
}

void CListView::UnloadCellAt(int index) {
    if (CListViewCellInfo* cell = GetCellAt(index))
        UnloadCellOf(cell->GetData());
}

CListViewCellInfo* CListView::CellAtPoint(CCPoint location) {
    // Turns the point into the container's space, where the row layers lie. With the content
    // scrolled to y -300, a point 50 above the list's bottom becomes 350.
    const CCPoint point = convertToNodeSpace(location) - getContentOffset();
    for (int i = std::max(m_nFirstVisible, 0); i < std::min(m_nLastVisible, GetLayoutCount()); ++i) {
        CListViewCellInfo* cell = m_layout.At(i);
        vqLayerColor* layer = cell->GetLayer();
        // A layer without a parent is not on display, so its last position must not catch a touch.
        if (layer && layer->getParent() && layer->boundingBox().containsPoint(point))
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

// The furthest offset at which the content still fills the view: a view 400 high over content 1000
// high at scale 1 gives -600. Content smaller than the view gives 0, the same as the maximum,
// which leaves no room to scroll.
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
    // Updating the rows can move the content and so report another move; the flag stops that from
    // starting a second update inside the first.
    if (action == kActionMoved && !m_bUpdating) {
        m_bUpdating = true;
        UpdateVisible();
        CheckShowNext(0);
        m_bUpdating = false;
    } else if (action == kActionSettled) {
        // Settling updates the rows even inside a running update. Both flags are put back to their
        // former values instead of being cleared, so that an outer update stays guarded.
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

// Draws the rows itself, then the other children, and leaves out the container because VisitRows
// has already covered its rows and spinners. Without an active renderer the rows and children are
// still visited, just without matrix or draw calls. An invisible list skips all this but still
// handles its pending unloads.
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
        m_bVisitingRows = true;
        VisitRows();
        m_bVisitingRows = false;
        if (m_bRelayoutPending) {
            // Cleared before the reload, so that a request made during the next walk over the rows
            // is noted afresh.
            m_bRelayoutPending = false;
            Reload();
        }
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
    // Two opposite corners of the view are taken through world space into the container's space,
    // which accounts for both its offset and its scale. With an offset of (0, -300) and a view of
    // 320 by 400, the rectangle starts at (0, 300) and has the same size. The minimum and the
    // absolute difference keep it valid if the corners change sides.
    const CCPoint a = m_pContainer->convertToNodeSpace(convertToWorldSpace(CCPointZero));
    const CCPoint b =
        m_pContainer->convertToNodeSpace(convertToWorldSpace(CCPoint(m_tViewSize.width, m_tViewSize.height)));
    const CCRect screen(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    for (int i = std::max(m_nFirstVisible, 0); i < std::min(m_nLastVisible, GetLayoutCount()); ++i) {
        vqLayerColor* layer = m_layout.At(i)->GetLayer();
        // The visible range may be wider than what is on screen at this moment, so each layer is
        // also tested against the view's rectangle before it is drawn.
        if (layer && layer->boundingBox().intersectsRect(screen))
            layer->visit();
    }
    if (m_pTopSpinner && m_pTopSpinner->isVisible())
        m_pTopSpinner->visit();
    if (m_pBottomSpinner && m_pBottomSpinner->isVisible())
        m_pBottomSpinner->visit();
    if (renderer)
        renderer->popMatrix();
}
