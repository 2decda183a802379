/*
 * Lays out resources as a grid in two separate steps. Layout() only adds up row heights and sets
 * the cell's size; BuildItems() makes the tiles and icons later, on the first visible visit() or
 * when GetIcons(), GetItems() or ResourceAt() asks for them. Both steps measure with ItemWidth(),
 * ItemHeight() and Overhang(), so a change to the geometry of one must be made in the other too.
 * Each tile carries its resource as user data, which the hit test and the count refresh read back.
 */
#include "features/ebook/picker/CLCBookRscCell.h"

#include "features/ebook/picker/CBookRscActionIcon.h"
#include "features/ebook/picker/CBookRscSelectLayer.h"
#include "features/ebook/rsc/CBookKPRscGroup.h"
#include "features/ebook/rsc/CBookRscBase.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr float kGap = 20;

float Font(float points) {
    return points * GetScreenStateServices().GetFontScale();
}

}  // namespace

// The location is converted into the node's own space, so the node's position and scale need no
// handling here, and the edges count as inside. A null node covers nothing, which lets
// ResourceAt() pass on the result of getChildByTag() unchecked. Only the node's own visible flag
// is tested, not its parents'.
bool vqNodeCovers(CCNode* node, const CCPoint& location) {
    if (!node || !node->isVisible())
        return false;
    const CCPoint local = node->convertToNodeSpace(location);
    const CCSize size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

CLCBookRscCell* CLCBookRscCell::create() {
    auto* cell = new CLCBookRscCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

CLCBookRscCell::~CLCBookRscCell() {
    for (CBookRscBase* rsc : m_resources)
        rsc->release();
}

int CLCBookRscCell::ColumnsFor(float width) {
    // At a font scale of 1 a column needs 8 * 35 = 280: a width of 900 gives 3 columns, 700 gives
    // 2, and 1200 would give 4 but is clamped to 3.
    const int columns = static_cast<int>(width / (8 * Font(35)));
    return std::clamp(columns, 2, 3);
}

bool CLCBookRscCell::InitWithResources(const std::vector<CBookRscBase*>& resources, bool wideItems,
                                       bool selectionList, float width) {
    // Refused before anything is retained, so a failed call leaves the cell as it was.
    if (width <= 0)
        return false;
    for (CBookRscBase* rsc : resources) {
        rsc->retain();
        m_resources.push_back(rsc);
    }
    m_bWideItems = wideItems;
    m_bSelectionList = selectionList;
    m_fWidth = width;
    return Layout();
}

int CLCBookRscCell::IconStateOf(CBookRscBase* rsc) const {
    if (m_bSelectionList)
        return CBookRscActionIcon::kRemove;
    // The picker is looked up at each call; when none is registered, the tick shows as not
    // selected.
    auto* picker = static_cast<CBookRscSelectLayer*>(GetGlobalParam(CBookRscSelectLayer::kParamName));
    return picker && picker->IsSelected(rsc->GetPath()) ? CBookRscActionIcon::kSelected
                                                        : CBookRscActionIcon::kNotSelected;
}

CCNode* CLCBookRscCell::MakeItem(CBookRscBase* rsc, float width) const {
    CCNode* item = m_bWideItems ? rsc->CreateListCell(0, width) : rsc->CreateDocCell(0, width, true);
    if (item)
        item->setUserData(rsc);
    return item;
}

float CLCBookRscCell::ItemHeight(CBookRscBase* rsc, float width) const {
    return m_bWideItems ? rsc->ListCellHeight(width) : CBookRscBase::MediaCellHeight(width);
}

namespace {

// The icons overhang their tiles' top right corners: room above the first row and right of the last
// column.
float Overhang() {
    return 0.4f * 1.8f * Font(35);
}

}  // namespace

float CLCBookRscCell::ItemWidth() const {
    const int columns = ColumnsFor(m_fWidth);
    // For a width of 900 at font scale 1: three columns, an overhang of 25.2 and two gaps of 20
    // leave 834.8, about 278 for each tile.
    return (m_fWidth - Overhang() - static_cast<float>(columns - 1) * kGap) / static_cast<float>(columns);
}

// A tile's info bar is made again with the counts as they are now.
void CLCBookRscCell::UpdateCounts() {
    m_bCountsStale = false;
    for (CCNode* item : m_items) {
        auto* rsc = static_cast<CBookRscBase*>(item->getUserData());
        CCNode* bar = item->getChildByTag(kButtonBarTag);
        if (!rsc || !bar)
            continue;
        const CCSize size = bar->getContentSize();
        CCNode* fresh = rsc->CreateInfoBar(size.height, size.width, size.height);
        if (!fresh)
            continue;
        // The new bar takes over the old one's position and tag, so that ResourceAt() and the next
        // refresh find it. If no new bar could be made, the old one stays.
        fresh->setPosition(bar->getPosition());
        bar->removeFromParent();
        item->addChild(fresh, 1, kButtonBarTag);
    }
}

bool CLCBookRscCell::Layout() {
    removeAllChildren();
    m_items.clear();
    m_icons.clear();
    m_bBuilt = false;
    // Each row is as high as its highest item: the size is known before any tile is made.
    const float itemWidth = ItemWidth();
    const size_t columns = static_cast<size_t>(ColumnsFor(m_fWidth));
    float height = Overhang();
    // Five resources in three columns make two rows: the overhang, the highest of the first three,
    // a gap of 20 and the higher of the last two.
    for (size_t first = 0; first < m_resources.size(); first += columns) {
        float row = 0;
        for (size_t i = first; i < std::min(m_resources.size(), first + columns); ++i)
            row = std::max(row, ItemHeight(m_resources[i], itemWidth));
        height += row + (first > 0 ? kGap : 0);
    }
    setContentSize(CCSize(m_fWidth, height));
    return true;
}

void CLCBookRscCell::visit() {
    if (isVisible()) {
        // Building comes first: it clears the stale flag, so tiles just made don't have their bars
        // made a second time.
        EnsureBuilt();
        if (m_bCountsStale)
            UpdateCounts();
    }
    CCLayer::visit();
}

void CLCBookRscCell::EnsureBuilt() {
    if (!m_bBuilt)
        BuildItems();
}

const std::vector<CBookRscActionIcon*>& CLCBookRscCell::GetIcons() {
    EnsureBuilt();
    return m_icons;
}

const std::vector<CCNode*>& CLCBookRscCell::GetItems() {
    EnsureBuilt();
    return m_items;
}

void CLCBookRscCell::BuildItems() {
    removeAllChildren();
    m_items.clear();
    m_icons.clear();
    m_bBuilt = true;
    m_bCountsStale = false;
    const float overhang = Overhang();
    const float itemWidth = ItemWidth();
    const float height = getContentSize().height;
    const size_t columns = static_cast<size_t>(ColumnsFor(m_fWidth));
    float rowTop = 0;
    float rowHeight = 0;
    for (size_t i = 0; i < m_resources.size(); ++i) {
        CBookRscBase* rsc = m_resources[i];
        // rowTop is the distance from the top of the first row down to the current one, so it
        // grows by the finished row's height and one gap.
        if (i % columns == 0 && i > 0) {
            rowTop += rowHeight + kGap;
            rowHeight = 0;
        }
        // Counted even when the tile can't be made below, because Layout() has already reserved
        // this height. The tile's column then stays empty.
        rowHeight = std::max(rowHeight, ItemHeight(rsc, itemWidth));
        CCNode* item = MakeItem(rsc, itemWidth);
        if (!item)
            continue;
        const float x = static_cast<float>(i % columns) * (itemWidth + kGap);
        // The y axis points up: subtracting the tile's own height aligns the tops of the tiles in
        // a row, whatever their heights.
        item->setPosition(ccp(x, height - overhang - rowTop - item->getContentSize().height));
        addChild(item);
        m_items.push_back(item);
        CBookRscActionIcon* icon = CBookRscActionIcon::create();
        if (!icon)
            continue;
        icon->SetState(IconStateOf(rsc));
        icon->SetResource(rsc);
        const CCSize size = icon->getContentSize();
        const CCPoint corner =
            item->getPosition() + ccp(item->getContentSize().width, item->getContentSize().height);
        // Going back 0.6 of the icon's size from the tile's corner leaves 0.4 of it outside, the
        // share that Overhang() reserves.
        icon->setPosition(corner - ccp(0.6f * size.width, 0.6f * size.height));
        addChild(icon, 1);
        m_icons.push_back(icon);
    }
}

CBookRscBase* CLCBookRscCell::ResourceAt(const CCPoint& location, Part* part) {
    EnsureBuilt();
    // Icons are tested before tiles because they are drawn above them and reach beyond their own
    // tile's edge.
    for (CBookRscActionIcon* icon : m_icons) {
        if (vqNodeCovers(icon, location)) {
            *part = kActionIcon;
            return icon->GetResource();
        }
    }
    for (CCNode* item : m_items) {
        if (!vqNodeCovers(item, location))
            continue;
        CCNode* bar = item->getChildByTag(kButtonBarTag);
        if (bar && vqNodeCovers(bar->getChildByTag(kFavouriteButton), location))
            *part = kFavouriteButton;
        else if (bar && vqNodeCovers(bar->getChildByTag(kDownloadButton), location))
            *part = kDownloadButton;
        else
            *part = kTile;
        return static_cast<CBookRscBase*>(item->getUserData());
    }
    *part = kTile;
    // The part is set on a miss as well, so a caller has to test the returned pointer and not the
    // part.
    return nullptr;
}
