/*
 * Stacks pictures made from the owner's index widgets and turns a touch on them into a jump of the
 * owner's list. Rebuild fills the entries, the container and the owner pointer anew for each set
 * of letters; until it has run, the bar is empty. OnBarTouch converts the stored touch position
 * into an entry through EntryAtHeight. While a finger slides on the bar the list's own touch
 * handling is off, so the paths that end a slide turn it on again.
 */
#include "features/contacts/vqFriendQuickBar.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCTouch.h"
#include "engine/core/ui/ImageView.h"
#include "features/contacts/vqFriendListBaseScene.h"
#include "features/contacts/vqFriendListView.h"
#include "features/contacts/vqFriendPanelItem.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr const char* kLetterImageParam = "A_Widget_ImageName";

bool HasStarFriend() {
    for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList()) {
        if (info->m_nStar != 0 || info->m_nRelMode == CFriendUserInfo::kRelModeClass ||
            info->m_nRelMode == 103)
            return true;
    }
    return false;
}

// 'A' to 'Z' give 0 to 25; a lower-case letter or another sign gives -1 and gets no entry.
int EntryIndexOf(char letter) {
    return letter == '#' ? vqFriendQuickBar::kHashEntry
                         : (letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1);
}

}  // namespace

vqFriendQuickBar* vqFriendQuickBar::create() {
    auto* bar = new vqFriendQuickBar();
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    const float scale = GetScreenStateServices().GetDesignScales().y;
    bar->m_fGap = 20 * scale;
    bar->m_fMargin = 10 * scale;
    bar->autorelease();
    return bar;
}

vqFriendQuickBar::~vqFriendQuickBar() {
    RemoveAllTouchNodes();
}

bool vqFriendQuickBar::Rebuild(vqFriendListBaseScene* owner, const char* letters, int count) {
    // A slide that was on when the bar is rebuilt never ends: the list takes touches again.
    LetListTakeTouches();
    RemoveAllTouchNodes();
    removeAllChildren();
    setOpacity(0);
    // removeAllChildren has dropped the entries and the container, so the old pointers to them
    // must not be used any more.
    for (CLCBase*& entry : m_entries)
        entry = nullptr;
    m_pContainer = nullptr;
    m_nSelected = -1;
    m_nCount = 0;
    m_pOwner = owner;
    auto* a = owner ? dynamic_cast<ui::ImageView*>(owner->IndexImage("A")) : nullptr;
    if (!a) {
        setVisible(false);
        return true;
    }
    const float barWidth = m_fMargin * 10 + a->getSize().width;
    m_pContainer = CLCLayout::create();
    m_pContainer->setPosition(CCPointZero);
    m_pContainer->setAnchorPoint(CCPointZero);
    m_pContainer->setColor(ccc3(255, 255, 255));
    m_pContainer->setOpacity(0);
    addChild(m_pContainer);
    AddTouchNode(m_pContainer, this, touchnode_selector(vqFriendQuickBar::OnBarTouch), false);
    float y = m_fGap;
    // Runs backwards because y grows upwards: the last letter lands lowest. A letter that occurs
    // twice is placed once.
    for (int i = count - 1; i >= 0; --i) {
        const int index = EntryIndexOf(letters[i]);
        const std::string picture = vqLetterPicturePath(a->getTextureFileName(), letters[i]);
        if (index < 0 || m_entries[index] || picture.empty())
            continue;
        // Each letter is made from the "A" widget, with this parameter naming its picture; it is
        // removed before the string goes out of scope.
        SetGlobalParam(kLetterImageParam, const_cast<char*>(picture.c_str()));
        AddEntry(index, "A", &y, barWidth);
        RemoveGlobalParam(kLetterImageParam);
    }
    if (HasStarFriend())
        AddEntry(kStarEntry, "stars", &y, barWidth);
    if (m_nCount > 0)
        AddEntry(kTopEntry, "enlarge", &y, barWidth);
    const CCSize size(barWidth, y);
    m_pContainer->setContentSize(size);
    setContentSize(size);
    const CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    setAnchorPoint(CCPointZero);
    // With more than 6 entries the bar is centred: 400 high on a visible height of 1000 puts its
    // bottom at 300. A shorter bar has its bottom at half the height, 500.
    setPosition(visible.width - barWidth, m_nCount > 6 ? (visible.height - y) * 0.5f : visible.height * 0.5f);
    setVisible(m_nCount > 0);
    return true;
}

// A missing widget leaves y and m_nCount as they were, so the column has no hole and the count
// stays equal to the filled entries, on which EntryAtHeight relies.
bool vqFriendQuickBar::AddEntry(int index, const char* widgetName, float* y, float barWidth) {
    ui::Widget* widget = m_pOwner->IndexImage(widgetName);
    CLCBase* entry = widget ? CLCBase::CreateFromWidget(CCPointZero, widget) : nullptr;
    if (!entry)
        return false;
    entry->setVisible(true);
    entry->Build();
    m_entries[index] = entry;
    m_pContainer->addChild(entry);
    entry->setAnchorPoint(CCPointZero);
    entry->setPosition(barWidth - entry->getContentSize().width - 2 * m_fMargin, *y);
    entry->setOpacity(255);
    ++m_nCount;
    *y += m_fGap + entry->getContentSize().height;
    return true;
}

// Treats the bar as m_nCount equal slots and walks the entries from the bottom up. This matches
// the stacked pictures when Rebuild got its letters in rising order with '#' ahead of 'A'.
int vqFriendQuickBar::EntryAtHeight(float y) const {
    const float height = getContentSize().height;
    if (m_nCount <= 0 || y < 0 || y > height)
        return -1;
    // Works in tenths of a slot and rounds up: with 10 entries on a height of 300, y 45 gives d 15
    // and position 2, while y 31 gives d 10 and still position 1. Below y 3, d is 0 and no entry
    // matches.
    const int d = static_cast<int>(y / (height / static_cast<float>(m_nCount)) * 10);
    const int position = d % 10 > 0 ? d / 10 + 1 : d / 10;
    int seen = 0;
    for (int index = 25; index >= 0; --index) {
        if (m_entries[index] && ++seen == position)
            return index;
    }
    for (int index : {kHashEntry, kStarEntry, kTopEntry}) {
        if (m_entries[index] && ++seen == position)
            return index;
    }
    return -1;
}

void vqFriendQuickBar::OnBarTouch(CCNode*, int event) {
    if (event == 1 && m_pOwner && m_pOwner->List())
        m_pOwner->List()->setTouchEnabled(false);
    else if (event == 2 || event == 3)
        LetListTakeTouches();
    if (event < 1 || event > 3 || !m_pOwner)
        return;
    const CCPoint local = convertToNodeSpace(m_touchLocation);
    const CCSize size = getContentSize();
    // Sliding off the bar leaves the selection as it was, whereas a spot on the bar without an
    // entry clears it.
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height)
        return;
    m_pOwner->SetIgnoreNextTap(true);
    m_nSelected = -1;
    const int index = EntryAtHeight(local.y);
    if (index < 0)
        return;
    m_nSelected = index;
    m_pOwner->JumpToIndex(index);
}

void vqFriendQuickBar::LetListTakeTouches() {
    if (m_pOwner && m_pOwner->List())
        m_pOwner->List()->setTouchEnabled(true);
}

void vqFriendQuickBar::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    // Stored before the base class runs, so that an OnBarTouch called from there sees the new
    // position.
    m_touchLocation = touch->getLocation();
    CLCLayout::ccTouchMoved(touch, event);
}

void vqFriendQuickBar::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    m_touchLocation = touch->getLocation();
    CLCLayout::ccTouchEnded(touch, event);
    LetListTakeTouches();
}

void vqFriendQuickBar::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    m_touchLocation = touch->getLocation();
    CLCLayout::ccTouchCancelled(touch, event);
    LetListTakeTouches();
}
