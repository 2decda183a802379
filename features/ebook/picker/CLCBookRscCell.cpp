#include "features/ebook/picker/CLCBookRscCell.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "features/ebook/picker/CBookRscActionIcon.h"
#include "features/ebook/picker/CBookRscSelectLayer.h"
#include "features/ebook/rsc/CBookKPRscGroup.h"
#include "features/ebook/rsc/CBookRscBase.h"
#include "features/ebook/rsc/CRscCountMsg.h"
#include "features/ebook/rsc/CRscDownloadHistroyMng.h"
#include "runtime/vqFileKinds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr float kGap = 20;
const ccColor3B kTileColour{236, 236, 236};
const ccColor3B kTextColour{33, 33, 33};
const ccColor3B kCountColour{128, 128, 128};

float Font(float points) {
    return points * GetScreenStateServices().GetFontScale();
}

CCLabelTTF* Label(const std::string& text, float size, ccColor3B colour, float room) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), "宋体", size);
    if (!label)
        return nullptr;
    label->setColor(colour);
    if (label->getContentSize().width > room && room > 0)
        label->setScale(room / label->getContentSize().width);
    return label;
}

CCSprite* Icon(const char* path, float height) {
    CCSprite* icon = CCSprite::create(path);
    if (!icon || icon->getContentSize().height <= 0)
        return nullptr;
    icon->setScale(height / icon->getContentSize().height);
    return icon;
}

}  // namespace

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
    const int columns = static_cast<int>(width / (8 * Font(35)));
    return std::clamp(columns, 2, 3);
}

bool CLCBookRscCell::InitWithResources(const std::vector<CBookRscBase*>& resources, bool wideItems,
                                       bool selectionList, float width) {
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
    auto* picker = static_cast<CBookRscSelectLayer*>(GetGlobalParam(CBookRscSelectLayer::kParamName));
    return picker && picker->IsSelected(rsc->GetPath()) ? CBookRscActionIcon::kSelected
                                                        : CBookRscActionIcon::kNotSelected;
}

CCNode* CLCBookRscCell::MakeItem(CBookRscBase* rsc, float width) const {
    const float height = m_bWideItems ? 0.5f * width : 0.8f * width;
    const float nameHeight = 1.6f * Font(24);
    CCLayerColor* item = CCLayerColor::create(ccc4(255, 255, 255, 255), width, height + nameHeight);
    if (!item)
        return nullptr;
    const ccColor3B ground = rsc->highlighted ? rsc->highlightColour : kTileColour;
    if (CCLayerColor* tile = CCLayerColor::create(ccc4(ground.r, ground.g, ground.b, 255), width, height)) {
        tile->setPosition(ccp(0, nameHeight));
        item->addChild(tile);
    }
    std::string iconPath;
    GetDocIconPath(&iconPath, rsc->GetPath(), false);
    if (CCSprite* icon = CCSprite::create(iconPath.c_str()); icon && icon->getContentSize().height > 0) {
        icon->setScale(0.5f * height / icon->getContentSize().height);
        icon->setPosition(ccp(width / 2, nameHeight + height / 2));
        item->addChild(icon);
    }
    if (CCLabelTTF* name = Label(rsc->GetShownName(), Font(24), kTextColour, width - 8)) {
        name->setPosition(ccp(width / 2, nameHeight / 2));
        item->addChild(name);
    }
    if (CCNode* bar = MakeButtonBar(rsc, width, nameHeight)) {
        bar->setPosition(ccp(0, nameHeight));
        item->addChild(bar, 1, kButtonBarTag);
    }
    item->setUserData(rsc);
    return item;
}

// Along the tile's foot: the favourite mark, the platform's counts and, at the right, the download mark
// (the open mark once this computer has the file).
CCNode* CLCBookRscCell::MakeButtonBar(CBookRscBase* rsc, float width, float height) const {
    CCNode* bar = CCNode::create();
    if (!bar)
        return nullptr;
    bar->setContentSize(CCSize(width, height));
    const char* path = rsc->GetPath() ? rsc->GetPath() : "";
    auto* picker = static_cast<CBookRscSelectLayer*>(GetGlobalParam(CBookRscSelectLayer::kParamName));
    const bool favourite = picker && picker->IsFavourite(path);
    const bool downloaded = !rsc->HasFile() || CRscDownloadHistroyMng::Get().Find(path);
    const float icon = 0.8f * height;
    float x = 4;
    if (CCSprite* mark = Icon(favourite ? "images/ico/favorite2.png" : "images/ico/favorite1.png", icon)) {
        mark->setPosition(ccp(x + icon / 2, height / 2));
        bar->addChild(mark, 0, kFavouriteButton);
        x += icon + 4;
    }
    PlaceCounts(bar, CountsOf(rsc, downloaded), x, width - x - icon - 8);
    if (CCSprite* mark =
            Icon(downloaded ? "ui/teachtool/ico/open1.png" : "ui/teachtool/ico/download1.png", icon)) {
        mark->setPosition(ccp(width - 4 - icon / 2, height / 2));
        bar->addChild(mark, 0, kDownloadButton);
    }
    return bar;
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
    return (m_fWidth - Overhang() - static_cast<float>(columns - 1) * kGap) / static_cast<float>(columns);
}

std::string CLCBookRscCell::CountsOf(CBookRscBase* rsc, bool downloaded) {
    CRscCountInfo* counter = CRscCountMsg::Get()->GetCounter(rsc->GetPath() ? rsc->GetPath() : "");
    std::string counts;
    if (counter && counter->favourites > 0 && rsc->GetKind() != CBookRscBase::kVideo)
        counts = "\u2605" + FormatRscCount(counter->favourites);
    if (counter && counter->downloads > 0 && !downloaded)
        counts += (counts.empty() ? "\u2193" : "  \u2193") + FormatRscCount(counter->downloads);
    return counts;
}

void CLCBookRscCell::PlaceCounts(CCNode* bar, const std::string& counts, float x, float room) {
    CCLabelTTF* label = counts.empty() ? nullptr : Label(counts, Font(20), kCountColour, room);
    if (!label)
        return;
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setPosition(ccp(x, bar->getContentSize().height / 2));
    bar->addChild(label, 0, kCountsTag);
}

void CLCBookRscCell::UpdateCounts() {
    m_bCountsStale = false;
    for (CCNode* item : m_items) {
        auto* rsc = static_cast<CBookRscBase*>(item->getUserData());
        CCNode* bar = item->getChildByTag(kButtonBarTag);
        if (!rsc || !bar)
            continue;
        const char* path = rsc->GetPath() ? rsc->GetPath() : "";
        const std::string counts = CountsOf(rsc, !rsc->HasFile() || CRscDownloadHistroyMng::Get().Find(path));
        auto* shown = static_cast<CCLabelTTF*>(bar->getChildByTag(kCountsTag));
        if (counts == (shown ? shown->getString() : ""))
            continue;
        // Where the counts stand: after the favourite mark, up to the download mark.
        const float icon = 0.8f * bar->getContentSize().height;
        const float x = bar->getChildByTag(kFavouriteButton) ? 8 + icon : 4;
        if (shown)
            shown->removeFromParent();
        PlaceCounts(bar, counts, x, bar->getContentSize().width - x - icon - 8);
    }
}

bool CLCBookRscCell::Layout() {
    removeAllChildren();
    m_items.clear();
    m_icons.clear();
    m_bBuilt = false;
    // Every tile of a cell is as high as its item: the size is known before any tile is made.
    const float itemWidth = ItemWidth();
    const float itemHeight = (m_bWideItems ? 0.5f : 0.8f) * itemWidth + 1.6f * Font(24);
    const int columns = ColumnsFor(m_fWidth);
    const int rows = (static_cast<int>(m_resources.size()) + columns - 1) / columns;
    const float height =
        Overhang() +
        (rows > 0 ? static_cast<float>(rows) * itemHeight + static_cast<float>(rows - 1) * kGap : 0);
    setContentSize(CCSize(m_fWidth, height));
    return true;
}

void CLCBookRscCell::visit() {
    if (isVisible()) {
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
    float x = 0, rowTop = 0;
    for (CBookRscBase* rsc : m_resources) {
        CCNode* item = MakeItem(rsc, itemWidth);
        if (!item)
            continue;
        item->setPosition(ccp(x, height - overhang - rowTop - item->getContentSize().height));
        addChild(item);
        m_items.push_back(item);
        x += itemWidth + kGap;
        if (x >= m_fWidth - overhang - 1) {
            rowTop += item->getContentSize().height + kGap;
            x = 0;
        }
        CBookRscActionIcon* icon = CBookRscActionIcon::create();
        if (!icon)
            continue;
        icon->SetState(IconStateOf(rsc));
        icon->SetResource(rsc);
        const CCSize size = icon->getContentSize();
        const CCPoint corner =
            item->getPosition() + ccp(item->getContentSize().width, item->getContentSize().height);
        icon->setPosition(corner - ccp(0.6f * size.width, 0.6f * size.height));
        addChild(icon, 1);
        m_icons.push_back(icon);
    }
}

CBookRscBase* CLCBookRscCell::ResourceAt(const CCPoint& location, Part* part) {
    EnsureBuilt();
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
    return nullptr;
}
