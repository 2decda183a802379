/*
 * Keeps cells and group headers as records that pair a node with its check box, and turns touches
 * on them into events. The records live in two retained arrays, so a hidden node or box survives
 * while it has no parent. Adding or removing cells does not arrange them: the caller calls Layout
 * afterwards. A touch is recorded in ccTouchBegan, watched for a long press in visit and resolved
 * in ccTouchEnded, which passes taps to EndTap.
 */
#include "ui/widgets/views/CGridView.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCTouch.h"
#include "engine/core/ui/CheckBox.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqUiClock.h"
#include "ui/layers/vqTouchState.h"

#include <cmath>
#include <cstdint>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

constexpr int kWheelKind = 1;
constexpr int64_t kLongPressMs = 500;
// A strict check area reaches this far around the cell's node.
constexpr float kStrictCheckMargin = 20;

int (*g_compareGridNodes)(CCNode*, CCNode*) = nullptr;

// Neither the index nor the type is checked: callers stay below count(), and both arrays hold only
// cell records.
CGridViewCellInfo* InfoAt(CCArray* array, unsigned int index) {
    return static_cast<CGridViewCellInfo*>(array->objectAtIndex(index));
}

}  // namespace

CGridViewCellInfo* CGridViewCellInfo::create() {
    auto* info = new CGridViewCellInfo();
    info->autorelease();
    return info;
}

CGridViewCellInfo::~CGridViewCellInfo() {
    SetNode(nullptr);
    SetCheckBox(nullptr);
}

void CGridViewCellInfo::SetNode(CCNode* node) {
    // The new node is retained before the old one is released. In the other order, setting the
    // same node again could destroy it in between.
    if (node)
        node->retain();
    if (m_pNode)
        m_pNode->release();
    m_pNode = node;
}

void CGridViewCellInfo::SetCheckBox(ui::CheckBox* box) {
    if (box)
        box->retain();
    if (m_pCheckBox)
        m_pCheckBox->release();
    m_pCheckBox = box;
}

// Shown means having a parent, not being visible: ShowCell hides a cell by taking its node out of
// the tree.
bool CGridViewCellInfo::IsShown() const {
    return m_pNode && m_pNode->getParent();
}

// The point must be in the coordinates of the node's parent. A 40 x 40 node at (100, 50) with
// anchor 0 and scale 1.5 covers x from 100 to 160 and y from 50 to 110. Rotation is not
// considered.
bool CGridViewCellInfo::HitTest(const CCPoint& point) {
    if (!m_pNode)
        return false;
    const CCSize size(m_pNode->getContentSize().width * m_pNode->getScaleX(),
                      m_pNode->getContentSize().height * m_pNode->getScaleY());
    const CCPoint& anchor = m_pNode->getAnchorPoint();
    const CCPoint origin = m_pNode->getPosition() - CCPoint(anchor.x * size.width, anchor.y * size.height);
    return CCRect(origin.x, origin.y, size.width, size.height).containsPoint(point);
}

CGridView* CGridView::create() {
    auto* grid = new CGridView();
    if (!grid->init()) {
        delete grid;
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

// Here rather than in create, so that grids of derived classes hold their cell lists too.
bool CGridView::init() {
    if (!vqScrollView::init())
        return false;
    // The check keeps a second init from replacing the arrays and leaking the cells already in
    // them.
    if (!m_pCells) {
        m_pCells = CCArray::create();
        m_pCells->retain();
        m_pHeaders = CCArray::create();
        m_pHeaders->retain();
    }
    m_fCheckBoxScale = GetScreenStateServices().GetDesignScales().y * 50 / 96;
    return true;
}

CGridView::~CGridView() {
    // Unregisters only what InitView registered. Releasing the arrays below lets go of the
    // records, and these in turn release their nodes and boxes.
    if (m_bWheelRegistered)
        GetPlatformInterface().UnregisterWheelScrollView(this);
    if (m_pCells)
        m_pCells->release();
    if (m_pHeaders)
        m_pHeaders->release();
}

bool CGridView::Init(CCSize viewSize, int direction, CCSize cellSize, float horizontalGap, float verticalGap) {
    m_cellSize = cellSize;
    m_fHorizontalGap = horizontalGap;
    m_fVerticalGap = verticalGap;
    return InitView(viewSize, direction);
}

bool CGridView::InitView(CCSize viewSize, int direction) {
    // Radio mode must be chosen before this call: the picture names are fixed here, and MakeInfo
    // loads them into each box it creates.
    m_strCheckImage = m_bRadioMode ? "images/checkbox/rnormal.png" : "images/checkbox/lnormal.png";
    m_strCheckedImage = m_bRadioMode ? "images/checkbox/rpress.png" : "images/checkbox/lpress.png";
    setViewSize(viewSize);
    // The content starts as large as the view, so that the first layout opens at the top.
    setContentSize(viewSize);
    // Any value other than horizontal is taken as vertical.
    m_nDirection = direction == kDirectionHorizontal ? kDirectionHorizontal : kDirectionVertical;
    setDirection(m_nDirection == kDirectionHorizontal ? kCCScrollViewDirectionHorizontal
                                                      : kCCScrollViewDirectionVertical);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(CCPointZero);
    setTouchEnabled(true);
    setTouchMode(kCCTouchesOneByOne);
    // The flag prevents a second registration when the grid is initialised again.
    if (m_bScrollDrag && !m_bWheelRegistered) {
        GetPlatformInterface().RegisterWheelScrollView(this, kWheelKind);
        m_bWheelRegistered = true;
    }
    return true;
}

// Switching off also stops ccTouchMoved from passing moves to the base. Switching on only sets the
// flag, since the registration is made in InitView.
void CGridView::enableScrollDarg(bool enable) {
    m_bScrollDrag = enable;
    if (!enable && m_bWheelRegistered) {
        GetPlatformInterface().UnregisterWheelScrollView(this);
        m_bWheelRegistered = false;
    }
}

CGridViewCellInfo* CGridView::NewCellInfo() {
    return CGridViewCellInfo::create();
}

// Each record gets a check box even while boxes are switched off, so they can be turned on later
// without rebuilding the cells. The box is not attached here; PlaceBox does that.
CGridViewCellInfo* CGridView::MakeInfo(CCNode* node, int group) {
    CGridViewCellInfo* info = NewCellInfo();
    ui::CheckBox* box = ui::CheckBox::create();
    if (!info || !box)
        return nullptr;
    box->setTouchEnabled(true);
    box->loadTextures(m_strCheckImage.c_str(), nullptr, m_strCheckedImage.c_str(), nullptr, nullptr);
    // The box is as large as its pictures.
    box->ignoreContentAdaptWithSize(true);
    box->setAnchorPoint(CCPointZero);
    box->setScale(m_fCheckBoxScale);
    // With the anchor at zero the node's position is its lower left corner, which PlaceBox relies
    // on when it lines up the box.
    node->setAnchorPoint(CCPointZero);
    info->SetNode(node);
    info->SetCheckBox(box);
    info->m_nGroup = group;
    return info;
}

// A header's place in the list is its group number, so headers must be added in group order: the
// cells of group 0 belong to the first header. The node is only recorded here, and
// ShowGroupHeaders attaches it.
bool CGridView::AddGroupHeader(CCNode* node) {
    CGridViewCellInfo* info = node ? MakeInfo(node, -1) : nullptr;
    if (!info)
        return false;
    m_pHeaders->addObject(info);
    return true;
}

// The group is the index of a header, and -1 fits none. The node ends up held twice, by its record
// and as a child of the view.
bool CGridView::AddCell(CCNode* node, int group) {
    CGridViewCellInfo* info = node ? MakeInfo(node, group) : nullptr;
    if (!info)
        return false;
    m_pCells->addObject(info);
    addChild(node);
    m_bBandStale = true;
    return true;
}

// Detaches a cell but leaves its record in the array, which the caller must then remove. Culling
// is undone first, so a node that its owner keeps for later use does not stay culled.
void CGridView::DropCell(CGridViewCellInfo* info) {
    m_bBandStale = true;
    SetCellCulled(info, false);
    if (info->m_pNode)
        info->m_pNode->removeFromParentAndCleanup(true);
    if (info->m_pCheckBox) {
        info->m_pCheckBox->setSelectedState(false);
        info->m_pCheckBox->removeFromParentAndCleanup(true);
    }
    // The touched cell is a plain pointer that visit follows on later frames, so it must not
    // outlive the record.
    if (m_pTouchedCell == info)
        m_pTouchedCell = nullptr;
}

bool CGridView::RemoveCell(CCNode* node) {
    // A null node ends the loop at once and gives false. The remaining cells keep their positions
    // until the next Layout.
    for (unsigned int i = 0; node && i < m_pCells->count(); ++i) {
        CGridViewCellInfo* info = InfoAt(m_pCells, i);
        if (info->m_pNode != node)
            continue;
        DropCell(info);
        m_pCells->removeObjectAtIndex(i);
        const int index = static_cast<int>(i);
        // The choice follows its cell: removed, it is gone; a cell before it moves it down by one.
        if (m_nSelectedIndex == index)
            m_nSelectedIndex = -1;
        else if (m_nSelectedIndex > index)
            --m_nSelectedIndex;
        return true;
    }
    return false;
}

// Headers are kept. All cells are detached while their records are still alive, and only then is
// the array emptied.
bool CGridView::RemoveAllCells() {
    for (unsigned int i = 0; i < m_pCells->count(); ++i)
        DropCell(InfoAt(m_pCells, i));
    m_pCells->removeAllObjects();
    m_nSelectedIndex = -1;
    return true;
}

// An index outside the list gives null, including the -1 that stands for no selection.
CGridViewCellInfo* CGridView::CellAt(int index) {
    if (index < 0 || index >= static_cast<int>(m_pCells->count()))
        return nullptr;
    return InfoAt(m_pCells, static_cast<unsigned int>(index));
}

bool CGridView::IsChecked(int index) {
    CGridViewCellInfo* info = CellAt(index);
    return info && info->m_pCheckBox && info->m_pCheckBox->getSelectedState();
}

void CGridView::ShowGroupHeaders(bool show) {
    m_bGrouped = show;
    m_bBandStale = true;
    for (unsigned int i = 0; i < m_pHeaders->count(); ++i) {
        CCNode* node = InfoAt(m_pHeaders, i)->m_pNode;
        // The parent checks make repeated calls harmless, as cocos2d does not accept a child that
        // already has a parent.
        if (show && !node->getParent())
            addChild(node);
        else if (!show && node->getParent())
            node->removeFromParentAndCleanup(true);
    }
}

// A hidden cell keeps its record and index, so the indexes of the others do not shift. It loses
// its tick, however, and comes back unticked.
bool CGridView::ShowCell(int index, bool show) {
    CGridViewCellInfo* info = CellAt(index);
    if (!info)
        return false;
    m_bBandStale = true;
    SetCellCulled(info, false);
    if (show) {
        if (!info->m_pNode->getParent())
            addChild(info->m_pNode);
        if (m_bShowCheckBoxes && !info->m_pCheckBox->getParent())
            addChild(info->m_pCheckBox);
    } else {
        info->m_pNode->removeFromParentAndCleanup(true);
        info->m_pCheckBox->setSelectedState(false);
        info->m_pCheckBox->removeFromParentAndCleanup(true);
    }
    return true;
}

bool CGridView::ShowCellByNode(CCNode* node, bool show) {
    for (unsigned int i = 0; i < m_pCells->count(); ++i) {
        if (InfoAt(m_pCells, i)->m_pNode == node)
            return ShowCell(static_cast<int>(i), show);
    }
    return false;
}

// A hidden cell cannot be chosen, and the boxes of hidden cells are left alone because ShowCell
// has already cleared them. No event is fired here; ToggleCell fires its own after this returns.
bool CGridView::SelectOnly(int index) {
    CGridViewCellInfo* chosen = CellAt(index);
    if (!chosen || !chosen->IsShown())
        return false;
    chosen->m_pCheckBox->setSelectedState(true);
    m_nSelectedIndex = index;
    for (unsigned int i = 0; i < m_pCells->count(); ++i) {
        CGridViewCellInfo* info = InfoAt(m_pCells, i);
        if (info != chosen && info->IsShown())
            info->m_pCheckBox->setSelectedState(false);
    }
    Layout();
    return true;
}

void CGridView::ShowCheckBoxes(bool show) {
    m_bShowCheckBoxes = show;
    UpdateCheckBoxes();
}

void CGridView::PlaceBox(CGridViewCellInfo* info) {
    CCNode* node = info->m_pNode;
    ui::CheckBox* box = info->m_pCheckBox;
    const float nodeHeight = node->getContentSize().height * node->getScaleY();
    const float boxHeight = box->getContentSize().height * m_fCheckBoxScale;
    float y = node->getPositionY() + m_checkBoxOffset.y;
    // Alignment 0 puts the box at the top, 1 in the middle and any other value at the bottom. For
    // a node 100 high and a box 20 high after scaling, that adds 80, 40 or 0 to y.
    if (m_nCheckBoxAlign == 0)
        y += nodeHeight - boxHeight;
    else if (m_nCheckBoxAlign == 1)
        y += (nodeHeight - boxHeight) / 2;
    box->setPosition(CCPoint(node->getPositionX() + m_checkBoxOffset.x, y));
    // Order 1 draws the box above the cells, which are added with the default order 0.
    if (!box->getParent())
        addChild(box, 1);
}

void CGridView::UpdateCheckBoxes() {
    for (CCArray* array : {m_pHeaders, m_pCells}) {
        for (unsigned int i = 0; i < array->count(); ++i) {
            CGridViewCellInfo* info = InfoAt(array, i);
            // A box follows its node: it is attached only while boxes are on and the node is
            // shown, and for a header only in grouped mode. A detached box keeps its tick, as the
            // record still holds it.
            const bool wanted = m_bShowCheckBoxes && info->IsShown() && (array == m_pCells || m_bGrouped);
            if (wanted)
                PlaceBox(info);
            else if (info->m_pCheckBox->getParent())
                info->m_pCheckBox->removeFromParentAndCleanup(true);
        }
    }
}

// Null for either indicator switches off that pull, since both the placing and the check in
// ccTouchEnded skip it.
void CGridView::SetPullIndicators(CCNode* top, CCNode* bottom) {
    m_pTopIndicator = top;
    m_pBottomIndicator = bottom;
    PlacePullIndicators();
}

void CGridView::setContentSize(const CCSize& size) {
    vqScrollView::setContentSize(size);
    m_bBandStale = true;
    // The indicators sit relative to the content's edges, so they have to move whenever its size
    // changes.
    PlacePullIndicators();
}

void CGridView::PlacePullIndicators() {
    // At design scale 1 the lift is 50. With content 1000 high and indicators 40 high, the top one
    // is centred at 1070 and reaches 1090, while the bottom one is centred at -30 and reaches down
    // to -50.
    const float lift = 50 * GetScreenStateServices().GetDesignScales().y;
    const CCSize& content = getContentSize();
    if (m_pTopIndicator) {
        const float half = m_pTopIndicator->getContentSize().height * m_pTopIndicator->getScaleY() / 2;
        m_pTopIndicator->setPosition(CCPoint(content.width / 2, content.height + lift + half));
    }
    if (m_pBottomIndicator) {
        const float half = m_pBottomIndicator->getContentSize().height * m_pBottomIndicator->getScaleY() / 2;
        m_pBottomIndicator->setPosition(CCPoint(content.width / 2, -lift + half));
    }
}

CGridViewCellInfo* CGridView::CellAtTouch(CCTouch* touch) {
    // Subtracting the offset turns a point in the view into one in the scrolled content, where the
    // cells are placed. With an offset of -600, a touch at y = 100 lies at y = 700. If cells
    // overlap, the first in the list wins.
    const CCPoint point = convertTouchToNodeSpace(touch) - getContentOffset();
    for (unsigned int i = 0; i < m_pCells->count(); ++i) {
        CGridViewCellInfo* info = InfoAt(m_pCells, i);
        if (info->IsShown() && info->HitTest(point))
            return info;
    }
    return nullptr;
}

CGridViewCellInfo* CGridView::HeaderAtTouch(CCTouch* touch) {
    if (!m_bGrouped)
        return nullptr;
    const float margin = m_bShowCheckBoxes ? std::max(0.0f, m_fHeaderTapMargin) : 0.0f;
    for (unsigned int i = 0; i < m_pHeaders->count(); ++i) {
        CGridViewCellInfo* info = InfoAt(m_pHeaders, i);
        if (!info->IsShown())
            continue;
        const CCPoint local = info->m_pNode->convertTouchToNodeSpace(touch);
        const CCSize& size = info->m_pNode->getContentSize();
        // The margin widens the area to the left only: with a margin of 40 and a width of 300 it
        // spans -40 to 300. It applies only while check boxes are on.
        if (CCRect(-margin, 0, size.width + margin, size.height).containsPoint(local))
            return info;
    }
    return nullptr;
}

bool CGridView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    if (!vqScrollView::ccTouchBegan(touch, event)) {
        if (!IsBackgroundTapSilenced())
            Fire(kEventTouchOutside, nullptr, nullptr);
        return false;
    }
    m_bMoved = false;
    m_touchStart = convertTouchToNodeSpace(touch);
    m_pTouchedCell = CellAtTouch(touch);
    m_bLongPressFired = false;
    m_bTapAllowed = true;
    m_nTouchStartTime = UiSteadyMs();
    return true;
}

void CGridView::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    // Once set, the flag stays for the whole touch, so returning to the starting point does not
    // make it a tap again. It is also set when scrolling by drag is off.
    if (!m_bMoved && PassedMoveThreshold(m_touchStart, convertTouchToNodeSpace(touch)))
        m_bMoved = true;
    if (m_bScrollDrag)
        vqScrollView::ccTouchMoved(touch, event);
}

void CGridView::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    // Read before the base ends the touch and resets its own moved flag.
    const bool dragged = m_bMoved || isTouchMoved() || CCScrollView::m_bTouchMovedAll;
    vqScrollView::ccTouchEnded(touch, event);
    const float offsetY = getContentOffset().y;
    if (m_pTopIndicator) {
        const float top = m_pTopIndicator->getPositionY() +
                          m_pTopIndicator->getContentSize().height * m_pTopIndicator->getScaleY() / 2;
        // Fires once the indicator's upper edge has come into view. With that edge at 1090 and a
        // view height of 800, the offset must be -290 or lower.
        if (top <= getViewSize().height - offsetY)
            Fire(kEventTopPulled, nullptr, nullptr);
    }
    if (m_pBottomIndicator) {
        const float bottom = m_pBottomIndicator->getPositionY() -
                             m_pBottomIndicator->getContentSize().height * m_pBottomIndicator->getScaleY() / 2;
        // The mirrored case for the lower edge: at -50 the offset must be 50 or more.
        if (offsetY >= -bottom)
            Fire(kEventBottomPulled, nullptr, nullptr);
    }
    m_pTouchedCell = nullptr;
    if (!dragged)
        EndTap(touch);
}

void CGridView::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    m_pTouchedCell = nullptr;
    vqScrollView::ccTouchCancelled(touch, event);
}

// Looks the cell up again instead of using the one from the start of the touch, as the pull events
// fired just before may have changed the cells. A cell comes before a header and a header before
// the background. A tap on an ignored cell fires nothing, not even the background event.
void CGridView::EndTap(CCTouch* touch) {
    CGridViewCellInfo* cell = CellAtTouch(touch);
    if (cell && !IsCellTapIgnored(cell->m_pNode)) {
        if (m_bShowCheckBoxes)
            ToggleCell(cell, touch);
        else if (m_bTapAllowed)
            Fire(kEventCellTapped, cell->m_pNode, touch);
        return;
    }
    if (!cell && m_bShowCheckBoxes) {
        if (CGridViewCellInfo* header = HeaderAtTouch(touch)) {
            ToggleHeader(header, touch);
            return;
        }
    }
    if (!cell && !IsBackgroundTapSilenced())
        Fire(kEventBackgroundTap, nullptr, nullptr);
}

void CGridView::ToggleCell(CGridViewCellInfo* cell, CCTouch* touch) {
    if (m_bStrictCheckArea) {
        const CCPoint point = convertTouchToNodeSpace(touch) - getContentOffset();
        const CCRect box = cell->m_pNode->boundingBox();
        if (!CCRect(box.origin.x - kStrictCheckMargin, box.origin.y - kStrictCheckMargin,
                    box.size.width + 2 * kStrictCheckMargin, box.size.height + 2 * kStrictCheckMargin)
                 .containsPoint(point))
            return;
    }
    const bool state = !cell->m_pCheckBox->getSelectedState();
    cell->m_pCheckBox->setSelectedState(state);
    // A single selection exists only in radio mode, where SelectOnly sets the index again. Tapping
    // the ticked cell there unticks it and leaves no selection.
    m_nSelectedIndex = -1;
    if (m_bRadioMode && state)
        SelectOnly(static_cast<int>(m_pCells->indexOfObject(cell)));
    // The state travels in the pointer itself, 1 for ticked and null for unticked, so the receiver
    // must read it as a number and not follow it.
    Fire(kEventCheckChanged, reinterpret_cast<void*>(static_cast<intptr_t>(state)), touch);
}

void CGridView::ToggleHeader(CGridViewCellInfo* header, CCTouch* touch) {
    const bool state = !header->m_pCheckBox->getSelectedState();
    header->m_pCheckBox->setSelectedState(state);
    if (m_bHeaderTogglesGroup) {
        const int group = static_cast<int>(m_pHeaders->indexOfObject(header));
        for (unsigned int i = 0; i < m_pCells->count(); ++i) {
            CGridViewCellInfo* info = InfoAt(m_pCells, i);
            // Hidden cells of the group keep their state. However many cells change, one event is
            // fired for the whole group.
            if (info->m_nGroup == group && info->IsShown())
                info->m_pCheckBox->setSelectedState(state);
        }
    }
    Fire(kEventCheckChanged, reinterpret_cast<void*>(static_cast<intptr_t>(state)), touch);
}

void CGridView::visit() {
    if (m_pTouchedCell && !m_bLongPressFired && !m_bMoved && !isTouchMoved() &&
        UiSteadyMs() - m_nTouchStartTime > kLongPressMs) {
        m_bLongPressFired = true;
        // A handler that answers true has used up the touch, so lifting the finger no longer
        // counts as a cell tap. The touched cell is not used after this call, because the handler
        // may remove it.
        if (Fire(kEventLongPress, m_pTouchedCell->m_pNode, nullptr))
            m_bTapAllowed = false;
    }
    CullCells();
    vqScrollView::visit();
}

// The comparison is shared by all grids in the process. Null removes it, and all cells then
// compare as equal.
void SetGridNodeComparison(int (*compare)(CCNode* a, CCNode* b)) {
    g_compareGridNodes = compare;
}

// Has the form that the C function qsort expects: the sorted elements are record pointers, so each
// argument is a pointer to such a pointer.
int CompareGridCells(const void* a, const void* b) {
    auto* first = *static_cast<CGridViewCellInfo* const*>(a);
    auto* second = *static_cast<CGridViewCellInfo* const*>(b);
    return g_compareGridNodes ? g_compareGridNodes(first->m_pNode, second->m_pNode) : 0;
}
