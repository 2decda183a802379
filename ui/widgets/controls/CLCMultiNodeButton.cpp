/*
 * Lays out a list of nodes in a row or a grid and reports taps and long presses by index. The Add
 * methods end in InsertNode, which retains the node and keeps its value at the same index of a
 * second list. BuildContent measures the items, gets spacing, columns and rows from Measure, then
 * places the items and adds their touch nodes. Clear detaches the items but keeps them for the
 * next build, while RemoveItems gives them up. While collapsed is set, a link stands in for the
 * items until OnExpandTouch builds them.
 */
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CStdButtonNode.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr const char* kBackArrow = "ui/CommonScene/back1.png";
constexpr const char* kFrame = "images/btn/frame1.png";
const ccColor3B kLinkColour = {64, 64, 255};

// Content size leaves out a node's own scale, so the layout measures items through this.
CCSize ScaledSize(CCNode* node) {
    return CCSize(node->getContentSize().width * node->getScaleX(),
                  node->getContentSize().height * node->getScaleY());
}

}  // namespace

CLCMultiNodeButton::CLCMultiNodeButton() {
    typeCode = kTypeCode;
    rowGap = gap;
}

// Gives back the reference that InsertNode took on each item.
CLCMultiNodeButton::~CLCMultiNodeButton() {
    for (CCNode* item : m_items)
        item->release();
}

bool CLCMultiNodeButton::AddNode(CCNode* node, int value) {
    return InsertNode(GetItemCount(), node, value);
}

// An index equal to the count appends. Both lists change together, so m_values[i] belongs to
// m_items[i]; a refused call changes neither.
bool CLCMultiNodeButton::InsertNode(int index, CCNode* node, int value) {
    if (!node || index < 0 || index > GetItemCount())
        return false;
    const CCSize size = node->getContentSize();
    // Each axis is stretched by itself to itemSize; a node with an empty side keeps its scale,
    // which avoids a division by zero.
    if (scaleToSize && size.width > 0 && size.height > 0)
        node->setScale(itemSize.width / size.width, itemSize.height / size.height);
    node->retain();
    m_items.insert(m_items.begin() + index, node);
    m_values.insert(m_values.begin() + index, value);
    return true;
}

bool CLCMultiNodeButton::AddBackArrow(int value, const ccColor3B& colour, float scale) {
    if (scale < 0.1f)
        scale = designScale;
    CCSprite* arrow = CCSprite::create(kBackArrow);
    if (!arrow)
        return false;
    edgeMargins = false;
    arrow->setColor(colour);
    arrow->setScale(scale);
    InsertNode(0, arrow, value);
    // The spacer balances the arrow, so the items between them stay centred in an evenly spread
    // row. It is last at the time of the call: items added afterwards land behind it.
    CCLayer* spacer = CCLayer::create();
    spacer->setContentSize(ScaledSize(arrow));
    return AddNode(spacer, -1);
}

bool CLCMultiNodeButton::AddStdButton(const char* title, const ccColor3B& textColour, int width, int style,
                                      int value) {
    return AddNode(MakeStdButtonNode(width, title, textColour, style, designScale), value);
}

bool CLCMultiNodeButton::AddImage(const char* path, int value) {
    CCSprite* sprite = path ? CCSprite::create(path) : nullptr;
    if (!sprite)
        return false;
    sprite->setScale(designScale);
    return AddNode(sprite, value);
}

bool CLCMultiNodeButton::AddFrameText(const char* text, const ccColor3B& colour, float fontSize, int value,
                                      float heightFactor) {
    CCLabelTTF* label =
        CCLabelTTF::create(GetRscString(text), kControlFont, fontSize, false, false, kControlFontWeight);
    auto* frame = extension::CCScale9Sprite::create(kFrame);
    if (!label || !frame)
        return false;
    label->setColor(colour);
    // One font size of margin on each side: a text 100 wide at size 30 with heightFactor 2 gets a
    // frame of 160 by 60.
    const CCSize size(label->getContentSize().width + 2 * fontSize, fontSize * heightFactor);
    frame->setPreferredSize(size);
    label->setPosition(ccp(size.width / 2, size.height / 2));
    frame->addChild(label);
    return AddNode(frame, value);
}

int CLCMultiNodeButton::GetItemValue(int index) const {
    return index >= 0 && index < GetItemCount() ? m_values[static_cast<size_t>(index)] : 0;
}

int CLCMultiNodeButton::GetSelectedValue() const {
    return GetItemValue(selectedIndex);
}

CCNode* CLCMultiNodeButton::GetItem(int index) const {
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)] : nullptr;
}

float CLCMultiNodeButton::GetItemsWidth() const {
    float total = 0;
    for (CCNode* item : m_items)
        total += ScaledSize(item).width;
    return total;
}

void CLCMultiNodeButton::ShrinkToFit(float width) {
    const int count = GetItemCount();
    const int gaps = edgeMargins ? count + 1 : count - 1;
    // Three items 150 wide in a width of 400, with gap 20 and edge margins, have 4 gaps and so a
    // room of 320 for their 450; each scale is multiplied by 320 / 450, about 0.71.
    const float room = width - static_cast<float>(std::max(gaps, 0)) * (itemSpacing < 1 ? gap : itemSpacing);
    const float total = GetItemsWidth();
    if (total <= room || total <= 0 || room <= 0)
        return;
    for (CCNode* item : m_items)
        item->setScale(item->getScale() * room / total);
}

void CLCMultiNodeButton::OnNodeTouch(CCNode* item, int phase) {
    if (phase != kTouchNodeTapped && phase != kTouchNodeLongPress)
        return;
    // BuildContent wrote this index into the item. It is stored before the event fires, so
    // GetSelectedValue already answers for this item in a listener.
    selectedIndex = static_cast<int>(reinterpret_cast<intptr_t>(item->getUserData()));
    event.Fire(phase == kTouchNodeTapped ? kEventTapped : kEventLongPressed, this,
               reinterpret_cast<void*>(static_cast<intptr_t>(selectedIndex)));
}

void CLCMultiNodeButton::OnExpandTouch(CCNode*, int phase) {
    if (phase != kTouchNodeTapped || !collapsed)
        return;
    // Cleared before Build so that BuildContent lays out the items instead of the link; the owner
    // list is then laid out again because the height may have changed.
    collapsed = false;
    Build();
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
}

void CLCMultiNodeButton::BuildCollapsedLink(CCNode* container, float width) {
    CCLabelTTF* link = CCLabelTTF::create(GetRscString("@common_clicktoshow"), kControlFont, captionFontSize);
    if (!link)
        return;
    link->setColor(kLinkColour);
    const CCSize size = link->getContentSize();
    container->setContentSize(CCSize(width, size.height));
    link->setPosition(ccp(size.width / 2, size.height / 2));
    container->addChild(link);
    AddTouchNode(link, this, touchnode_selector(CLCMultiNodeButton::OnExpandTouch), false);
}

CLCMultiNodeButton::Grid CLCMultiNodeButton::Measure(float width, float total, float maxW) const {
    const int count = GetItemCount();
    const int gaps = edgeMargins ? count + 1 : count - 1;
    Grid grid;
    if (itemSpacing < 1) {
        // A lone item without edge margins has no gap to share and gets 0. With a positive gap
        // that counts as too tight, so it passes through the grid branch, still as one row.
        grid.spacing = gaps > 0 ? (width - total) / static_cast<float>(gaps) : 0;
        if (gap / 2.5f > grid.spacing) {
            grid.spacing = gap;
            grid.wrapped = true;
        }
    } else {
        grid.spacing = itemSpacing;
        grid.wrapped = width < static_cast<float>(gaps) * grid.spacing + total;
    }
    if (!grid.wrapped)
        return grid;
    // Four items 100 wide in a width of 300 with spacing 20 need a grid. With edge margins (300 -
    // 20) / 120 gives 2 columns and a spacing of 100 / 3 = 33.3; without them (300 + 20) / 120
    // also gives 2, and the spacing is 100. A fixed itemSpacing thus decides the columns, but the
    // leftover width is shared out anew.
    const float cell = grid.spacing + maxW;
    int columns = 1;
    if (cell > 0)
        columns = static_cast<int>((edgeMargins ? width - grid.spacing : width + grid.spacing) / cell);
    columns = std::max(1, columns);
    if (edgeMargins)
        grid.spacing = (width - static_cast<float>(columns) * maxW) / static_cast<float>(columns + 1);
    else
        grid.spacing =
            columns > 1 ? (width - static_cast<float>(columns) * maxW) / static_cast<float>(columns - 1) : 0;
    grid.columns = columns;
    grid.rows = (count + columns - 1) / columns;
    return grid;
}

bool CLCMultiNodeButton::BuildContent() {
    CCLayer* container = CCLayer::create();
    addChild(container);
    contentNode = container;
    const float width = std::max(0.0f, contentWidth);
    if (collapsed) {
        BuildCollapsedLink(container, width);
        return true;
    }
    float maxW = 0, maxH = 0, total = 0;
    for (CCNode* item : m_items) {
        // An item may still hang in an earlier container, and a node can have one parent at a
        // time. Passing false keeps its actions and schedules.
        item->removeFromParentAndCleanup(false);
        container->addChild(item);
        const CCSize size = ScaledSize(item);
        maxW = std::max(maxW, size.width);
        maxH = std::max(maxH, size.height);
        total += size.width;
    }
    const Grid grid = Measure(width, total, maxW);
    wrapped = grid.wrapped;
    const float height =
        fixedHeight > 0 ? fixedHeight : (rowGap + maxH) * static_cast<float>(grid.rows) - rowGap;
    container->setContentSize(CCSize(width, std::max(0.0f, height)));
    const float startX = edgeMargins ? grid.spacing : 0;
    float x = startX;
    float y = height - maxH;
    const bool oneRow = grid.rows == 1;
    if (oneRow && fixedHeight > 0)
        y = (height - maxH) / 2;
    // Three items 100 wide with spacing 10 take 320 of a width of 400, so the row starts at 40.
    if (oneRow && !edgeMargins && centreRow)
        x = (width - (static_cast<float>(GetItemCount() - 1) * grid.spacing + total)) / 2;
    for (int i = 0; i < GetItemCount(); ++i) {
        CCNode* item = m_items[static_cast<size_t>(i)];
        item->ignoreAnchorPointForPosition(false);
        item->setAnchorPoint(ccp(0.5f, 0.5f));
        const CCSize size = ScaledSize(item);
        const float cell = grid.wrapped ? maxW : size.width;
        // The first item never opens a row, and with one column every later item does.
        const bool full = width + 0.1f < x + cell + (edgeMargins ? grid.spacing : 0);
        // The column test is needed without edge margins: two items 150 wide in a width of 300
        // with gap 20 get one column and spacing 0, yet the second would still fit at x 150. A row
        // that is not wrapped has columns 0 and does not match.
        if (i > 0 && (full || grid.columns == 1)) {
            x = startX;
            y -= rowGap + maxH;
        }
        // Height of the item's centre above the bottom of its row: in a row 60 high, an item 40
        // high gets 30 when centred, 40 at the top and 20 at the bottom.
        float offset = maxH / 2;
        if (verticalAlign == kAlignTop)
            offset = maxH - size.height / 2;
        else if (verticalAlign == kAlignBottom)
            offset = size.height / 2;
        item->setPosition(ccp(x + size.width / 2, y + offset));
        x += grid.spacing + cell;
        item->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        AddTouchNode(item, this, touchnode_selector(CLCMultiNodeButton::OnNodeTouch), false);
    }
    return true;
}

void CLCMultiNodeButton::Clear() {
    RemoveAllTouchNodes();
    // The items stay the control's: only the container that showed them goes.
    for (CCNode* item : m_items)
        item->removeFromParentAndCleanup(false);
    CLCBase::Clear();
}

void CLCMultiNodeButton::RemoveItems() {
    for (CCNode* item : m_items) {
        // Detached while the control's own reference still holds the item; the release may free
        // it, so it comes last.
        item->removeFromParentAndCleanup(true);
        item->release();
    }
    m_items.clear();
    m_values.clear();
}

void CLCMultiNodeButton::ResetBeforeInit() {
    RemoveItems();
    removeAllChildrenWithCleanup(true);
    RemoveAllTouchNodes();
}
