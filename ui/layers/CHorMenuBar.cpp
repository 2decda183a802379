/*
 * Shows a row of caption or picture tabs in a horizontal scroll view and restyles them as the
 * selection moves. The order is InitWithSize, then adding tabs, then Layout, which sizes and
 * positions them all. Tabs read colours, font size and spacing from their bar whenever SetSelected
 * runs, so a changed style shows only after the next such call. SelectItem restyles just the old
 * and new tab and moves none; positions come from Layout alone.
 */
#include "ui/layers/CHorMenuBar.h"

#include "base/vqEdition.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScrollView.h"
#include "runtime/CReminderObject.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqSessionInfoServices.h"
#include "ui/layers/CReminderNode.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;
using cocos2d::extension::CCScrollView;

namespace {

constexpr const char* kFont = "宋体";
constexpr float kSelectedFontFactor = 1.15f;
constexpr float kTabHeightFactor = 1.5f;
constexpr int kBarTouchPriority = -198;

void Centre(CCNode* child, const CCSize& size) {
    child->setAnchorPoint(ccp(0.5f, 0.5f));
    child->setPosition(ccp(size.width / 2, size.height / 2));
}

}  // namespace

// The item is returned autoreleased, so it lasts only if someone retains it, as AddTab does.
CHorMenuItem* CHorMenuItem::create() {
    auto* item = new CHorMenuItem();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

CHorMenuItem::~CHorMenuItem() {
    DropImages();
    CC_SAFE_RELEASE(reminder);
}

void CHorMenuItem::DropImages() {
    // Works through the members' addresses so that both end up null. The item holds its own
    // reference to each picture, on top of the parent's reference to the one being shown.
    for (CCSprite** image : {&normalImage, &selectedImage}) {
        if (*image) {
            (*image)->removeFromParent();
            (*image)->release();
        }
        *image = nullptr;
    }
}

bool CHorMenuItem::InitWithText(CHorMenuBar* owner, const char* newText, int newId, void* newData) {
    DropImages();
    // A plain pointer, not retained; the bar must outlive any call that restyles this item.
    bar = owner;
    text = newText ? newText : "";
    id = newId;
    data = newData;
    reminderAppId = 0;
    // The label is held only by its parent, so removing it may destroy it; the member is
    // overwritten at once.
    if (label)
        label->removeFromParent();
    label = CCLabelTTF::create(text.c_str(), kFont, bar->fontSize);
    if (!label)
        return false;
    addChild(label);
    return true;
}

bool CHorMenuItem::InitWithImages(CHorMenuBar* owner, CCSprite* normal, CCSprite* selected, int newId) {
    // Checked before anything changes, so a refused call leaves the item as it was.
    if (!normal || !selected)
        return false;
    text.clear();
    if (label)
        label->removeFromParent();
    label = nullptr;
    // Retained before the old pictures are dropped, so passing the same sprites again does not
    // destroy them.
    normal->retain();
    selected->retain();
    DropImages();
    bar = owner;
    normalImage = normal;
    selectedImage = selected;
    for (CCSprite* image : {normal, selected}) {
        image->setAnchorPoint(ccp(0.5f, 0.5f));
        image->ignoreAnchorPointForPosition(false);
    }
    id = newId;
    data = nullptr;
    reminderAppId = 0;
    return true;
}

void CHorMenuItem::SetReminderObject(CReminderObject* counter) {
    // Retaining first keeps the counter alive when the same one is set again.
    CC_SAFE_RETAIN(counter);
    CC_SAFE_RELEASE(reminder);
    reminder = counter;
}

void CHorMenuItem::SetReminderNotice(int appId, const std::string& key) {
    reminderAppId = appId;
    reminderKey = key;
}

CReminderObject* CHorMenuItem::Counter(bool create) const {
    if (reminderAppId && !reminderKey.empty())
        return GetSessionInfoServices().GetSubNotice(reminderAppId, reminderKey, create);
    return vqEdition::IsParent() ? nullptr : reminder;
}

void CHorMenuItem::SetSelected(bool selected) {
    // Selecting resets an existing counter but does not make one merely to reset it.
    if (CReminderObject* counter = selected ? Counter(false) : nullptr)
        counter->Reset();
    m_bFilled = true;
    m_nLineWidth = bar->packed ? 1 : 0;
    CCSize size;
    if (label) {
        setOpacity(selected ? bar->selectedBackOpacity : bar->normalBackOpacity);
        setColor(selected ? bar->selectedBackColour : bar->normalBackColour);
        label->setColor(selected ? bar->selectedTextColour : bar->normalTextColour);
        // The parent program's caption keeps the bar's size, and its item the bar's height unless packed.
        const bool parent = vqEdition::IsParent();
        // The font size must be set before the label is measured below. With a bar font of 20, a
        // selected caption gets 23, while the tab height stays 1.5 * 20 = 30 because it uses the
        // bar's size.
        label->setFontSize(selected && !parent ? kSelectedFontFactor * bar->fontSize : bar->fontSize);
        const float height =
            parent && !bar->packed ? bar->getContentSize().height : kTabHeightFactor * bar->fontSize;
        size = CCSize(label->getContentSize().width + 2 * bar->sideSpace, height);
        // Whole-number width: a caption of 50.6 with side space 20 gives 90.6, so 90.
        size.width = std::trunc(size.width);
        setContentSize(size);
        Centre(label, size);
    } else if (normalImage) {
        CCSprite* shown = selected ? selectedImage : normalImage;
        CCSprite* hidden = selected ? normalImage : selectedImage;
        // The item's own reference keeps the hidden picture alive for the next switch.
        if (hidden->getParent() == this)
            hidden->removeFromParent();
        // A node that already has a parent must not be added again.
        if (shown->getParent() != this)
            addChild(shown);
        size = CCSize(std::trunc(shown->getContentSize().width * shown->getScaleX() + 2 * bar->sideSpace),
                      shown->getContentSize().height * shown->getScaleY());
        setContentSize(size);
        Centre(shown, size);
    }
    PlaceReminderDot();
}

void CHorMenuItem::PlaceReminderDot() {
    // Here a missing named counter is created, so that the dot has one to show.
    CReminderObject* counter = Counter(true);
    if (!counter)
        return;
    // One dot per tab: a new size places the same dot again.
    if (dot)
        dot->removeFromParent();
    const float s = 0.8f * GetScreenStateServices().GetDesignScale();
    dot = CReminderNode::CreateOnNode(this, counter, s, false, 24 * s, 24 * s);
}

CHorMenuBar* CHorMenuBar::create() {
    auto* bar = new CHorMenuBar();
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool CHorMenuBar::init() {
    if (!CTouchLayerColor::init())
        return false;
    sideSpace = 20 * GetScreenStateServices().GetDesignScale();
    EnsureTouchPriority(kBarTouchPriority);
    return true;
}

CHorMenuBar::~CHorMenuBar() {
    for (CHorMenuItem* item : items)
        item->release();
}

bool CHorMenuBar::InitWithSize(const CHorMenuBarInit& init) {
    // Must come before the first tab: captions are created with fontSize, and the scroll view
    // starts with this size.
    setContentSize(init.size);
    fontSize = init.fontSize;
    packed = init.packed;
    return true;
}

bool CHorMenuBar::AddItem(const char* text, int id, void* data) {
    CHorMenuItem* item = CHorMenuItem::create();
    // If a step fails, the item joins no list and goes with its autorelease.
    return item && item->InitWithText(this, text, id, data) && AddTab(item);
}

bool CHorMenuBar::AddImageItem(CCSprite* normal, CCSprite* selected, int id) {
    // The parent program's tabs are captions only.
    if (vqEdition::IsParent())
        return false;
    CHorMenuItem* item = CHorMenuItem::create();
    return item && item->InitWithImages(this, normal, selected, id) && AddTab(item);
}

bool CHorMenuBar::AddTab(CHorMenuItem* item) {
    // Created with the first tab and kept from then on, even when all tabs are removed.
    if (!scrollView) {
        scrollView = CCScrollView::create(getContentSize());
        scrollView->setDirection(cocos2d::extension::kCCScrollViewDirectionHorizontal);
        addChild(scrollView);
    }
    // This reference belongs to items; the scroll view takes its own as parent.
    item->retain();
    items.push_back(item);
    scrollView->addChild(item);
    AddTouchNode(item, this, touchnode_selector(CHorMenuBar::OnItemTouch), false);
    return true;
}

void CHorMenuBar::RemoveAllItems() {
    // Touch registrations go first, while the tabs they refer to still exist. currentIndex is
    // kept, so after a refill Layout selects the tab at the old position.
    RemoveAllTouchNodes();
    for (CHorMenuItem* item : items) {
        item->removeFromParent();
        item->release();
    }
    items.clear();
}

int CHorMenuBar::GetItemIndex(const void* item) const {
    auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? 0 : static_cast<int>(found - items.begin());
}

CHorMenuItem* CHorMenuBar::GetItem(int index) const {
    return index >= 0 && index < GetItemCount() ? items[index] : nullptr;
}

void CHorMenuBar::SelectItem(int index) {
    // Selecting the current index does nothing, so on a new bar SelectItem(0) paints nothing;
    // Layout gives the first tab its selected look.
    if (index == currentIndex || index < 0 || index >= GetItemCount())
        return;
    // The index survives RemoveAllItems: the old tab may be gone.
    if (CHorMenuItem* previous = GetItem(currentIndex))
        previous->SetSelected(false);
    currentIndex = index;
    items[index]->SetSelected(true);
}

// The first tab with the id wins; an unknown id leaves the selection alone.
void CHorMenuBar::SelectItemById(int id) {
    for (int i = 0; i < GetItemCount(); ++i) {
        if (items[i]->GetId() == id) {
            SelectItem(i);
            return;
        }
    }
}

void CHorMenuBar::Layout() {
    // This also covers the missing scroll view, which does not exist before the first tab.
    if (items.empty())
        return;
    float total = 0;
    float tallest = 0;
    // The parent program measures its tabs by their content size alone.
    const bool scaled = !vqEdition::IsParent();
    for (int i = 0; i < GetItemCount(); ++i) {
        CHorMenuItem* item = items[i];
        // Must precede the measuring, since SetSelected sets the tab's size. It also resets the
        // current tab's counter.
        item->SetSelected(i == currentIndex);
        total += item->getContentSize().width * (scaled ? item->getScaleX() : 1);
        tallest = std::max(tallest, item->getContentSize().height * (scaled ? item->getScaleY() : 1));
    }
    const float border = static_cast<float>(items[0]->m_nLineWidth);
    // The parent program's bar keeps the height it was made with.
    if (heightFactor > 0 && !vqEdition::IsParent())
        setContentSize(CCSize(getContentSize().width, heightFactor * tallest));
    // Read only now, because the height may just have changed.
    const CCSize size = getContentSize();
    scrollView->setViewSize(size);
    const float y = (size.height - tallest) / 2;
    const int n = GetItemCount();
    float x = 0;
    float gap = 0;
    float contentWidth = size.width;
    if (packed) {
        x = std::trunc((size.width - (total - (n - 1) * border)) / 2);
    } else {
        // Spreads the spare width over n + 1 gaps: a bar of 400 with three tabs totalling 250 gets
        // 37.5 each. If the tabs total 500, the gap at design scale 1 is the minimum 5 and the
        // content becomes 520 wide, so it scrolls.
        gap = std::max((size.width - total) / (n + 1), 5 * GetScreenStateServices().GetDesignScale());
        x = gap;
        contentWidth = (n + 1) * gap + total;
    }
    scrollView->setContentSize(CCSize(contentWidth, size.height));
    scrollView->setPosition(CCPointZero);
    // Each layout returns to the left end without animation.
    scrollView->setContentOffset(CCPointZero, false);
    for (CHorMenuItem* item : items) {
        // With the anchor at the bottom-left corner, all tabs share the lower edge y, chosen to
        // centre the tallest one.
        item->setAnchorPoint(CCPointZero);
        item->setPosition(ccp(x, y));
        x += item->getContentSize().width + gap;
    }
}

void CHorMenuBar::OnItemTouch(CCNode* item, int phase) {
    // Other touch phases are ignored, and the selection is not changed here.
    if (phase == kTouchNodeTapped)
        Fire(kTapEvent, item, nullptr);
}
