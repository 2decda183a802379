#include "ui/widgets/controls/CLCClickList.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"

#include <algorithm>

using namespace cocos2d;

namespace {

CCSize ScaledSize(CCNode* node) {
    return CCSize(node->getContentSize().width * node->getScaleX(),
                  node->getContentSize().height * node->getScaleY());
}

void* IndexData(int index) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(index));
}

int IndexOf(CCNode* node) {
    return static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData()));
}

}  // namespace

CLCClickList::CLCClickList() {
    typeCode = kTypeCode;
    fontSize = iconHeight = 35 * designScale;
    itemGap = gap;
}

CLCClickList::~CLCClickList() {
    Forget(m_items);
    Forget(m_savedItems);
}

void CLCClickList::Forget(std::vector<std::unique_ptr<CClickListItem>>& items) {
    for (const auto& item : items) {
        ForgetDynamicText(&item->title);
        ForgetDynamicText(&item->text);
    }
    items.clear();
}

bool CLCClickList::Init(float size, float width) {
    highlightColor = {64, 64, 255};
    normalColor = captionColor;
    if (size > 0)
        fontSize = size;
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    return true;
}

void CLCClickList::SetText(std::string* field, const char* text) {
    ForgetDynamicText(field);
    *field = GetRscString(text);
    BindDynamicText(field);
}

CClickListItem* CLCClickList::Insert(int index, const char* title, const char* text, int clickable,
                                     void* data) {
    auto item = std::make_unique<CClickListItem>();
    item->clickable = clickable;
    item->userData = data;
    CClickListItem* row = item.get();
    m_items.insert(m_items.begin() + index, std::move(item));
    SetText(&row->title, title);
    SetText(&row->text, text);
    return row;
}

bool CLCClickList::AddItem(const char* title, const char* text, int clickable, void* data) {
    Insert(GetItemCount(), title, text, clickable, data);
    return true;
}

bool CLCClickList::InsertItem(int index, const char* text, void* data) {
    if (index < 0)
        return false;
    Insert(std::min(index, GetItemCount()), nullptr, text, 1, data);
    return true;
}

CClickListItem* CLCClickList::GetItem(int index) const {
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

bool CLCClickList::SetItemText(int index, const char* text) {
    CClickListItem* item = GetItem(index);
    if (!item)
        return false;
    SetText(&item->text, text);
    return true;
}

bool CLCClickList::SetItemIcon(int index, const char* path, bool iconFirst) {
    CClickListItem* item = GetItem(index);
    if (!item)
        return false;
    item->textIcon = path ? path : "";
    item->textIconFirst = iconFirst;
    return true;
}

bool CLCClickList::SetItemData(int index, void* data) {
    CClickListItem* item = GetItem(index);
    if (!item)
        return false;
    item->userData = data;
    return true;
}

void* CLCClickList::GetItemData(int index) const {
    CClickListItem* item = GetItem(index);
    return item ? item->userData : nullptr;
}

const char* CLCClickList::GetItemText(int index) const {
    CClickListItem* item = GetItem(index);
    return item ? item->text.c_str() : nullptr;
}

const char* CLCClickList::GetItemIcon(int index) const {
    CClickListItem* item = GetItem(index);
    return item ? item->textIcon.c_str() : nullptr;
}

bool CLCClickList::SetItemBackground(const char* image, const CCRect& capInsets) {
    rowBackground = image ? image : "";
    rowBackgroundInsets = capInsets;
    return true;
}

void CLCClickList::SetCollapsed(bool collapse) {
    if (collapse == collapsed)
        return;
    collapsed = collapse;
    if (collapse) {
        m_savedItems = std::move(m_items);
        m_items.clear();
        Insert(0, nullptr, "@common_clicktoshow", 1, nullptr);
    } else {
        Forget(m_items);
        m_items = std::move(m_savedItems);
        m_savedItems.clear();
    }
    Build();
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
}

void CLCClickList::OnRowTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    if (collapsed) {
        SetCollapsed(false);
        return;
    }
    const int index = IndexOf(node);
    if (!OnRowClicked(index))
        event.Fire(kEventRowTapped, IndexData(index), node);
}

void CLCClickList::OnBadgeTouch(CCNode* badge, int phase) {
    if (phase == kTouchNodeTapped)
        event.Fire(kEventBadgeTapped, badge->getUserData(), this);
}

CCNode* CLCClickList::CreateItemNode(const std::string& text, const std::string& icon, bool iconFirst,
                                     const ccColor3B& colour, float* rowHeight) {
    CCLabelTTF* label = nullptr;
    if (!text.empty()) {
        label = CCLabelTTF::create(text.c_str(), kControlFont, fontSize, false, false, kControlFontWeight);
        if (label) {
            label->setColor(colour);
            label->ignoreAnchorPointForPosition(false);
            label->setAnchorPoint(CCPointZero);
            if (*rowHeight == 0)
                *rowHeight = label->getContentSize().height;
        }
    }
    CCSprite* sprite = nullptr;
    if (!icon.empty()) {
        // Icons are never lower than the text.
        iconHeight = std::max(iconHeight, fontSize);
        *rowHeight = std::max(*rowHeight, iconHeight);
        sprite = CCSprite::create(icon.c_str());
        if (sprite && sprite->getContentSize().height > 0) {
            sprite->ignoreAnchorPointForPosition(false);
            sprite->setAnchorPoint(CCPointZero);
            sprite->setScale(*rowHeight / sprite->getContentSize().height);
        } else {
            sprite = nullptr;
        }
    }
    if (!label || !sprite)
        return label ? static_cast<CCNode*>(label) : sprite;
    const float space = 10 * designScale;
    const CCSize labelSize = label->getContentSize();
    const CCSize iconSize = ScaledSize(sprite);
    CCLayer* part = CCLayer::create();
    part->setContentSize(CCSize(labelSize.width + iconSize.width + space, *rowHeight));
    sprite->setPosition(ccp(iconFirst ? 0 : labelSize.width + space, (*rowHeight - iconSize.height) / 2));
    label->setPosition(ccp(iconFirst ? iconSize.width + space : 0, (*rowHeight - labelSize.height) / 2));
    part->addChild(sprite);
    part->addChild(label);
    return part;
}

CCNode* CLCClickList::PutOnBox(CCNode* part) {
    const CCSize size = ScaledSize(part);
    float padV = 0.4f * size.height;
    float padH = padV;
    if (rowBackgroundPadding >= 0.1f) {
        padV = rowBackgroundPadding;
        padH = 2 * rowBackgroundPadding;
    }
    const CCSize boxSize(size.width + 2 * padH, size.height + 2 * padV);
    CCLayer* box = CCLayer::create();
    box->setContentSize(boxSize);
    part->ignoreAnchorPointForPosition(false);
    part->setAnchorPoint(CCPointZero);
    part->setPosition(ccp(padH, padV));
    box->addChild(part);
    if (auto* frame =
            extension::CCScale9Sprite::create(rowBackground.c_str(), CCRectZero, rowBackgroundInsets)) {
        frame->setPreferredSize(boxSize);
        frame->setPosition(ccp(boxSize.width / 2, boxSize.height / 2));
        if (tintRowBackground)
            frame->setColor(rowBackgroundColor);
        box->addChild(frame, -1);
    }
    return box;
}

void CLCClickList::AddBadge(CCNode* part, int index) {
    CCSprite* badge = CCSprite::create(badgeImage.c_str());
    if (!badge || badge->getContentSize().width <= 0)
        return;
    const CCSize size = ScaledSize(part);
    badge->setScale(size.width / 3 / badge->getContentSize().width);
    const float inset = size.width / 18;
    badge->setPosition(ccp(size.width - inset, size.height - inset));
    badge->setUserData(IndexData(index));
    part->addChild(badge);
    AddTouchNode(badge, this, touchnode_selector(CLCClickList::OnBadgeTouch), false);
}

void CLCClickList::PlaceRow(const PlacedRow& row, float x, float y, float rowHeight) const {
    if (row.title) {
        row.title->setPosition(ccp(x, y + (rowHeight - ScaledSize(row.title).height) / 2));
        x += ScaledSize(row.title).width + (row.text ? 10 * designScale : 0);
    }
    if (row.text)
        row.text->setPosition(ccp(x, y + (rowHeight - ScaledSize(row.text).height) / 2));
}

void CLCClickList::Justify(std::vector<PlacedRow>& rows, bool wrapped, float width, float rowHeight,
                           float* y) {
    const float slots = static_cast<float>(rows.size() + 1);
    const float spacing = (width - totalWidth) / slots;
    if (wrapped) {
        // Back on one line only when every slot keeps at least half a line gap.
        if (spacing < gap / 2)
            return;
        *y = -rowHeight;
        lineCount = 1;
    }
    float x = spacing;
    for (const PlacedRow& row : rows) {
        PlaceRow(row, x, *y, rowHeight);
        x += row.width + spacing;
    }
}

bool CLCClickList::BuildContent() {
    CCLayer* container = CCLayer::create();
    const float width = std::max(0.0f, contentWidth);
    const float titleSpace = 10 * designScale;
    float x = 0, y = 0, rowHeight = 0;
    totalWidth = 0;
    lineCount = 1;
    bool wrapped = false;
    std::vector<PlacedRow> rows;
    for (int i = 0; i < GetItemCount(); ++i) {
        CClickListItem* item = m_items[static_cast<size_t>(i)].get();
        PlacedRow row;
        row.title =
            CreateItemNode(item->title, item->titleIcon, item->titleIconFirst, captionColor, &rowHeight);
        row.text = CreateItemNode(item->text, item->textIcon, item->textIconFirst,
                                  item->clickable ? highlightColor : normalColor, &rowHeight);
        if (!row.title && !row.text)
            continue;
        if (row.text && !rowBackground.empty())
            row.text = PutOnBox(row.text);
        row.width = (row.title ? ScaledSize(row.title).width + (row.text ? titleSpace : 0) : 0) +
                    (row.text ? ScaledSize(row.text).width : 0);
        totalWidth += row.width;
        if (y == 0)
            y = -rowHeight;
        if (x > 0 && x + row.width >= width) {
            y -= gap + rowHeight + (rowBackground.empty() ? 0 : 0.25f * gap);
            ++lineCount;
            x = 0;
            wrapped = true;
        }
        for (CCNode* part : {row.title, row.text}) {
            if (!part)
                continue;
            part->ignoreAnchorPointForPosition(false);
            part->setAnchorPoint(CCPointZero);
            container->addChild(part);
        }
        PlaceRow(row, x, y, rowHeight);
        item->node = row.text;
        if (row.text && item->clickable) {
            row.text->setUserData(IndexData(i));
            AddTouchNode(row.text, this, touchnode_selector(CLCClickList::OnRowTouch), false);
            if (!badgeImage.empty())
                AddBadge(row.text, i);
        }
        x += row.width + itemGap;
        rows.push_back(row);
    }
    if (justify && !rows.empty())
        Justify(rows, wrapped, width, rowHeight, &y);
    const float height = -y;
    container->setContentSize(CCSize(width, height));
    CCArray* children = container->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        child->setPosition(child->getPosition() + ccp(0, height));
    }
    addChild(container);
    contentNode = container;
    return true;
}

void CLCClickList::Clear() {
    CLCBase::Clear();
    for (const auto& item : m_items)
        item->node = nullptr;
}

void CLCClickList::ResetBeforeInit() {
    removeAllChildrenWithCleanup(true);
    RemoveAllTouchNodes();
    Forget(m_items);
    Forget(m_savedItems);
}
