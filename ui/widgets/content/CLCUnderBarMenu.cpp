/*
 * Builds a row of tappable titles and moves the selection between them. BuildContent makes one
 * title node per item, tags it with that item and spaces the nodes once their total width is
 * known. A tap is traced from the node through its item to an index, reported through events and
 * followed by a full rebuild, which is how the colours and the underline move. Items added later
 * appear at the next build.
 */
#include "ui/widgets/content/CLCUnderBarMenu.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CVQLabelTTF.h"

#include <cstdint>
#include <new>

using namespace cocos2d;

namespace {

// Heights below this count as unset, which avoids comparing a float with exactly zero.
constexpr float kNoHeight = 0.001f;

}  // namespace

// The item comes back autoreleased, so a caller that wants to keep it must retain it, as the
// menu's array does on adding.
CUnderBarMenuItem* CUnderBarMenuItem::create(const char* text, int value) {
    auto* item = new (std::nothrow) CUnderBarMenuItem();
    if (!item)
        return nullptr;
    item->text = GetRscString(text);
    item->value = value;
    item->autorelease();
    return item;
}

CLCUnderBarMenu::CLCUnderBarMenu() : items(CCArray::create()) {
    // The array is created autoreleased; without this reference it would be gone after the current
    // frame. The destructor gives it back.
    items->retain();
    fontSize = 35 * designScale;
    underlineHeight = 4 * designScale;
}

CLCUnderBarMenu::~CLCUnderBarMenu() { CC_SAFE_RELEASE(items); }

bool CLCUnderBarMenu::AddItem(const char* text, int value) {
    if (CUnderBarMenuItem* item = CUnderBarMenuItem::create(text, value))
        items->addObject(item);
    return true;
}

int CLCUnderBarMenu::GetItemCount() const { return static_cast<int>(items->count()); }

CUnderBarMenuItem* CLCUnderBarMenu::GetItem(int index) const {
    return index >= 0 && index < GetItemCount() ? static_cast<CUnderBarMenuItem*>(items->objectAtIndex(index))
                                                : nullptr;
}

// Item order and child order agree only because BuildContent adds nothing but titles to the row.
// Another child placed among them would shift every index after it.
CCNode* CLCUnderBarMenu::GetTitleNode(int index) const {
    CCArray* children = contentNode ? contentNode->getChildren() : nullptr;
    return children && index >= 0 && index < static_cast<int>(children->count())
               ? static_cast<CCNode*>(children->objectAtIndex(index))
               : nullptr;
}

float CLCUnderBarMenu::RowHeight() const { return height < kNoHeight ? 2 * fontSize : height; }

bool CLCUnderBarMenu::BuildContent() {
    const float width = contentWidth;
    const float rowHeight = RowHeight();
    CCLayer* row = CCLayer::create();
    row->setContentSize(CCSize(width, rowHeight));
    addChild(row);
    // Must be set before the placing loop below, which finds the titles through contentNode.
    contentNode = row;
    float titlesWidth = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        CUnderBarMenuItem* item = GetItem(i);
        CVQLabelTTF* label = CVQLabelTTF::create(item->text.c_str(), kControlFont, fontSize, CCSizeZero,
                                                 kCCTextAlignmentCenter, kCCVerticalTextAlignmentTop, false, false,
                                                 kControlFontWeight);
        if (!label)
            return false;
        const bool selected = i == selectedIndex;
        label->setColor(selected ? selectedTextColor : textColor);
        const float labelWidth = label->getContentSize().width;
        CCLayer* title = CCLayer::create();
        title->setContentSize(CCSize(labelWidth, rowHeight));
        label->setPosition(ccp(labelWidth / 2, rowHeight / 2));
        title->addChild(label);
        // The bar keeps the default position, so it lies along the title's bottom edge and is
        // exactly as wide as the text.
        if (selected) {
            const ccColor4B colour = ccc4(underlineColor.r, underlineColor.g, underlineColor.b, 255);
            title->addChild(CCLayerColor::create(colour, labelWidth, underlineHeight));
        }
        // Not retained by the node: the items array keeps the item alive, and OnTitleTouch looks
        // the pointer up there.
        title->setUserData(item);
        row->addChild(title);
        AddTouchNode(title, this, touchnode_selector(CLCUnderBarMenu::OnTitleTouch), false);
        titlesWidth += labelWidth;
    }
    const int count = GetItemCount();
    // Equal spaces go before, between and after the titles. In a width of 600, titles of 100, 140
    // and 120 leave 240 for 4 spaces of 60, so they start at 60, 220 and 420. A single title just
    // starts at the gap.
    const float spacing = count >= 2 ? (width - titlesWidth) / (count + 1) : gap;
    float x = spacing;
    for (int i = 0; i < count; ++i) {
        CCNode* title = GetTitleNode(i);
        title->setPosition(ccp(x, 0));
        x += title->getContentSize().width + spacing;
    }
    return true;
}

void CLCUnderBarMenu::OnTitleTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node)
        return;
    // For an object that is not in the array cocos2d returns its invalid index, which turns
    // negative in the cast and is rejected below.
    const int index = static_cast<int>(items->indexOfObject(static_cast<CCObject*>(node->getUserData())));
    if (index < 0 || index >= GetItemCount() || index == selectedIndex)
        return;
    auto* data = reinterpret_cast<void*>(static_cast<intptr_t>(index));
    event.Fire(kEventTapped, this, data);
    // A handler of the first event may have moved the selection or changed the items, so
    // everything is checked again. If it has already selected this title, the second event is not
    // fired.
    if (index >= 0 && index < GetItemCount() && index != selectedIndex) {
        selectedIndex = index;
        event.Fire(kEventSelected, this, data);
    }
    // Runs even when the handler set the selection itself, so that the row shows it.
    Build();
}
