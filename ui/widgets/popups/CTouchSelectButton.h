#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayerColor.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class CLabelSelect;

// One choice of a drop-down button.
class CTouchSelectItemInfo : public cocos2d::CCObject {
public:
    static CTouchSelectItemInfo* create(const char* text, int id, void* userData);
    ~CTouchSelectItemInfo() override;

    std::string text;
    int id = 0;
    void* userData = nullptr;
};

// A drop-down control: the current text and an arrow; a tap opens a label selection of its items, and
// choosing another item than the current one fires 1000 with that item.
class CTouchSelectButton : public CTouchLayerColor, public CVQEvent {
public:
    static constexpr int kChanged = 1000;
    static constexpr const char* kArrow = "images/dropdown.png";

    static CTouchSelectButton* create();
    ~CTouchSelectButton() override;
    // False when the arrow picture is missing.
    bool init() override;
    void onExit() override;
    // The shown text stays centred whenever the button is resized.
    void setContentSize(const cocos2d::CCSize& size) override;

    // "@key" texts come from the resource table; nickname codes show the names.
    bool AddItem(const char* text, int id, void* userData);
    bool SelectIndex(int index);
    // The first item with that id and no user data.
    bool SelectById(int id);
    // 0 while nothing is selected.
    int GetSelectedId() const;
    void* GetSelectedData() const;
    int GetSelectedIndex() const { return currentIndex; }
    // Shows a text without changing the selection.
    void SetText(const char* text);
    int GetItemCount() const { return static_cast<int>(items.size()); }
    CLabelSelect* GetOpenSelect() const { return openSelect; }
    cocos2d::CCLabelTTF* GetLabel() const { return label; }
    cocos2d::CCSprite* GetArrow() const { return arrow; }

    bool enabled = true;

private:
    void OnTap(cocos2d::CCNode* node, int phase);
    bool OnListSelect(int id, void* p1, void* p2, void* userData);
    void DropSelect();
    void CentreText();

    std::vector<CTouchSelectItemInfo*> items;  // retained
    int currentIndex = -1;
    float fontSize = 0;
    cocos2d::CCLayer* inner = nullptr;
    cocos2d::CCLabelTTF* label = nullptr;
    cocos2d::CCSprite* arrow = nullptr;
    CLabelSelect* openSelect = nullptr;  // retained while open
};
