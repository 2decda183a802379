#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayerColor.h"

#include <vector>

class CLCBase;
class CLCButton;

// The plain form of an item's handler: (target->*callback)(the item's button, 2).
typedef void (cocos2d::CCObject::*SEL_BottomPopupItem)(cocos2d::CCObject* button, int phase);
#define bottompopupitem_selector(_SELECTOR) (SEL_BottomPopupItem)(&_SELECTOR)

// The action sheet at the bottom of a screen: item buttons stacked upwards from the first, a cancel
// button, and a mask that keeps every touch from the screen beneath. A tap on an item closes the sheet,
// then calls the item's handler. The caller adds the sheet to its scene after adding the items.
class vqBottomPopupLayer : public CTouchLayerColor {
public:
    static constexpr const char* kLayout = "ui/controls/choose/chose.json";
    static constexpr int kButtonTouchPriority = -220;
    static constexpr int kMaskTouchPriority = -200;

    // Null when the layout cannot be read.
    static vqBottomPopupLayer* create();
    ~vqBottomPopupLayer() override;
    bool init() override;

    // The tap calls (target->*handler)(2001, button, nullptr, tag). "@key" texts are looked up.
    CLCButton* addItem(const char* text, cocos2d::CCObject* target, SEL_EventHandler handler, int tag);
    CLCButton* addItemWithSelector(const char* text, cocos2d::CCObject* target, SEL_BottomPopupItem callback);

    CLCBase* GetBackgroundPanel() const { return m_pBackground; }
    CLCButton* GetCancelButton() const { return m_pCancel; }
    std::vector<CLCButton*> GetItemButtons() const;

    bool OnItemEvent(int id, void* p1, void* p2, void* userData);
    bool OnCancelEvent(int id, void* p1, void* p2, void* userData);

private:
    struct Entry {
        CLCButton* button = nullptr;
        cocos2d::CCObject* target = nullptr;
        SEL_BottomPopupItem callback = nullptr;
        SEL_EventHandler handler = nullptr;
    };

    vqBottomPopupLayer() = default;
    CLCButton* AddEntry(const char* text, const Entry& entry, int tag);
    // A clone of the button template, taking its touches ahead of the mask; null when it cannot be made.
    CLCButton* MakeButton();

    CLCBase* m_pTree = nullptr;        // child
    CLCBase* m_pBackground = nullptr;  // in the tree
    CLCButton* m_pTemplate = nullptr;  // retained, out of the tree
    CLCButton* m_pCancel = nullptr;    // in the tree
    cocos2d::CCNode* m_pButtonParent = nullptr;
    float m_fNextY = 0;
    std::vector<Entry> m_entries;
};
