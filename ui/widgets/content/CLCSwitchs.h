#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCLayerColor;
}

// One choice of a switch group.
class CLCSwitchItemInfo : public cocos2d::CCObject {
public:
    static CLCSwitchItemInfo* create();
    // Lets go of the nickname bindings of its texts.
    ~CLCSwitchItemInfo() override;

    std::string text;
    std::string secondLine;
    std::string icon;
    bool selected = false;
    int value = 0;
    // The item's current node, or null; not retained.
    cocos2d::CCLayerColor* node = nullptr;
};

// A set of choices with check or radio images, laid out one per line or flowing into wrapped rows. In
// multi-select mode each tap toggles an item; in single-select mode a tap selects one and clears the rest.
// A tap fires 2002 first (a handler answering true vetoes the change), then 2001 once the item changed;
// both carry the item's node and record.
class CLCSwitchs : public CLCBase {
public:
    static constexpr int kTypeCode = 70;
    static constexpr const char* kSelectedFrame = "ui/teachtool/select2.png";
    static constexpr const char* kNormalFrame = "ui/teachtool/select1.png";
    enum Event { kEventChanged = 2001, kEventChanging = 2002 };
    struct Frame {
        std::string path;
        cocos2d::CCRect capInsets;
    };

    CREATE_FUNC(CLCSwitchs);
    CLCSwitchs();
    ~CLCSwitchs() override;

    bool BuildContent() override;
    void Clear() override;
    void ResetBeforeInit() override;
    virtual bool InitSwitchs(bool singleSelectMode, float width);

    // "@key" is looked up in "RscStrings"; null gives "".
    bool AddItem(const char* itemText, bool selected, int value);
    void SetTextColor(const cocos2d::ccColor3B& color);
    void SetItemImages(const char* normal, const char* selected);
    void SetSelectedFrame(const cocos2d::CCRect& capInsets);
    void SetNormalFrame(const cocos2d::CCRect& capInsets);
    bool HasSelection() const;
    int GetSelectedIndex() const;
    // 0 for an index outside the items.
    int GetItemValue(int index) const;
    // Fires nothing; in single-select mode every other item is cleared whatever the state given.
    void SetItemSelected(int index, bool selected);
    // As a tap on the item.
    void OnItemChosen(CLCSwitchItemInfo* item, cocos2d::CCNode* node);
    int GetItemCount() const { return static_cast<int>(items.size()); }
    CLCSwitchItemInfo* GetItem(int index) const;
    // Shown at the next build; false for an index outside the items.
    bool RemoveItem(int index);

    float widestExtent = 0;
    bool singleSelect = false;
    bool vertical = false;
    bool checkImageRight = false;
    bool interactive = true;
    bool showCheckImages = true;
    bool boldWhenSelected = false;
    float fontSize = 35;
    cocos2d::ccColor3B textColor{33, 33, 33};
    cocos2d::ccColor3B selectedTextColor{33, 33, 33};
    cocos2d::GLubyte selectedBackgroundOpacity = 0;
    cocos2d::ccColor3B selectedBackgroundColor{0, 0, 0};
    cocos2d::ccColor3B secondLineColor{128, 128, 128};
    float separatorWidth = 2;
    cocos2d::ccColor3B separatorColor{245, 245, 245};
    int rowCount = 0;
    std::string multiNormalImage = "images/checkbox/lnormal.png";
    std::string multiSelectedImage = "images/checkbox/lpress.png";
    std::string singleNormalImage = "images/checkbox/rnormal.png";
    std::string singleSelectedImage = "images/checkbox/rpress.png";
    Frame selectedFrame;
    Frame normalFrame;

private:
    void OnSwitchTouch(cocos2d::CCNode* node, int phase);
    // Makes or refills the item's node for its current state.
    cocos2d::CCLayerColor* BuildItem(CLCSwitchItemInfo* item);
    void RebuildItem(CLCSwitchItemInfo* item);
    void ClearOthers(const CLCSwitchItemInfo* keep);
    float LayOutVertically(cocos2d::CCNode* holder, float totalHeight);
    float LayOutFlowing(cocos2d::CCNode* holder, float widest, float sumWidths);
    void ReleaseItems();

    // Retained.
    std::vector<CLCSwitchItemInfo*> items;
};
