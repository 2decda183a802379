#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayer.h"

#include <string>
#include <vector>

// A strip of icon buttons on a background of a left cap, repeated middle tiles and a right cap. A tap on
// an item fires 4001 (this, the item's id as an int).
class CHorImageMenu : public CTouchLayer, public CVQEvent {
public:
    enum Event { kEventItemTapped = 4001 };
    static constexpr const char* kLeftCap = "images/multicontent/left.png";
    static constexpr const char* kMiddle = "images/multicontent/mid.png";
    static constexpr const char* kRightCap = "images/multicontent/right.png";

    CREATE_FUNC(CHorImageMenu);

    // False for a null or empty picture.
    bool AddItem(const char* imagePath, int id);
    // The program's own caps; the pictures given are not used. True.
    bool SetDefaultCaps(const char* left, const char* middle, const char* right);
    void Build();
    void OnItemTouch(cocos2d::CCNode* item, int phase);

    std::string leftImage;
    std::string middleImage;
    std::string rightImage;

private:
    struct Item {
        std::string image;
        int id = 0;
    };
    std::vector<Item> items;
};
