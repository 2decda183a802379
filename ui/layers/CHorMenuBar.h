#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/CCLayerRectangle.h"
#include "ui/layers/CTouchLayerColor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
namespace extension {
class CCScrollView;
}
}  // namespace cocos2d
class CHorMenuBar;
class CReminderNode;
class CReminderObject;

// One tab of a horizontal menu bar: a text or a pair of pictures, optionally with an unread dot.
class CHorMenuItem : public CCLayerRectangle {
public:
    static CHorMenuItem* create();
    ~CHorMenuItem() override;

    bool InitWithText(CHorMenuBar* bar, const char* text, int id, void* data);
    bool InitWithImages(CHorMenuBar* bar, cocos2d::CCSprite* normal, cocos2d::CCSprite* selected, int id);
    // Shows the tab selected or not, sizes it and places its dot; selecting resets its counter.
    void SetSelected(bool selected);
    // The counter whose unread count the tab shows (retained); null for none. The parent program's tabs
    // show only a named counter.
    void SetReminderObject(CReminderObject* counter);
    // The user's counter of the app's item named by the key, which the tab shows before an attached one;
    // app id 0 for none.
    void SetReminderNotice(int appId, const std::string& key);

    int GetId() const { return id; }
    void* GetData() const { return data; }
    const std::string& GetText() const { return text; }
    cocos2d::CCLabelTTF* GetLabel() const { return label; }
    CReminderNode* GetReminderDot() const { return dot; }

private:
    void DropImages();
    void PlaceReminderDot();
    // The named counter when the tab has one (made when create is set), else the attached one.
    CReminderObject* Counter(bool create) const;

    CHorMenuBar* bar = nullptr;
    std::string text;
    int id = 0;
    void* data = nullptr;
    CReminderObject* reminder = nullptr;  // retained
    int reminderAppId = 0;
    std::string reminderKey;
    cocos2d::CCLabelTTF* label = nullptr;
    cocos2d::CCSprite* normalImage = nullptr;    // retained
    cocos2d::CCSprite* selectedImage = nullptr;  // retained
    CReminderNode* dot = nullptr;
};

// What a menu bar is made with.
struct CHorMenuBarInit {
    cocos2d::CCSize size;
    float fontSize = 0;
    bool packed = false;
};

// A horizontal, scrollable row of tabs. A tap fires 1000 with the tab; the owner selects it.
class CHorMenuBar : public CTouchLayerColor, public CVQEvent {
public:
    static constexpr int kTapEvent = 1000;

    static CHorMenuBar* create();
    bool init() override;
    ~CHorMenuBar() override;

    virtual bool InitWithSize(const CHorMenuBarInit& init);
    bool AddItem(const char* text, int id, void* data);
    // A tab of two pictures; false in the parent program, whose tabs are captions only.
    bool AddImageItem(cocos2d::CCSprite* normal, cocos2d::CCSprite* selected, int id);
    void RemoveAllItems();
    // 0 for an object that is no tab.
    int GetItemIndex(const void* item) const;
    CHorMenuItem* GetItem(int index) const;
    int GetItemCount() const { return static_cast<int>(items.size()); }
    void SelectItem(int index);
    void SelectItemById(int id);
    int GetCurrentIndex() const { return currentIndex; }
    // Sizes and places every tab; call after adding tabs or changing the bar.
    void Layout();
    void OnItemTouch(cocos2d::CCNode* item, int phase);

    cocos2d::extension::CCScrollView* GetScrollView() const { return scrollView; }

    bool packed = false;
    float sideSpace = 20;
    cocos2d::ccColor3B normalTextColour{128, 128, 128};
    cocos2d::ccColor3B normalBackColour{255, 255, 255};
    uint8_t normalBackOpacity = 0;
    cocos2d::ccColor3B selectedTextColour{255, 0, 0};
    cocos2d::ccColor3B selectedBackColour{236, 236, 236};
    uint8_t selectedBackOpacity = 255;
    float fontSize = 0;
    float heightFactor = 0;

private:
    bool AddTab(CHorMenuItem* item);

    std::vector<CHorMenuItem*> items;  // retained
    int currentIndex = 0;
    cocos2d::extension::CCScrollView* scrollView = nullptr;
};
