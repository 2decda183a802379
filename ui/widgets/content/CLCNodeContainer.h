#pragma once

#include "ui/widgets/base/CLCBase.h"

namespace cocos2d {
class CCArray;
}

// One node of a node container: where it goes, the gap after it and the id its taps report.
class CNodeContainerInfo : public cocos2d::CCObject {
public:
    static CNodeContainerInfo* create(cocos2d::CCNode* node);
    ~CNodeContainerInfo() override;

    cocos2d::CCNode* node = nullptr;  // retained
    int tapId = 0;                    // 0: not tappable
    int hAlign = 0;                   // 0 left, 1 centre, 2 right
    int vAlign = 0;                   // 0 top, 1 middle, 2 bottom
    float gap = 0;
    bool scaleOnPress = false;
};

// One row of free nodes across the control's width, each aligned left, centred or right and top, middle
// or bottom with a gap after it. Nodes given a tap id report 3001 (this control, the id as an int).
class CLCNodeContainer : public CLCBase {
public:
    static constexpr int kTypeCode = 305;
    enum Event { kEventNodeTapped = 3001 };
    static constexpr const char* kRoundPicture = "images/btn/round.png";

    CREATE_FUNC(CLCNodeContainer);
    CLCNodeContainer();
    ~CLCNodeContainer() override;

    // Null for a null node; a gap below 0.1 becomes the control's left-right border gap.
    cocos2d::CCNode* AddNode(cocos2d::CCNode* node, int tapId, int hAlign, int vAlign, float gap);
    // A label ("@key" looked up) on a nine-slice round picture filled with the colour, left and middle.
    cocos2d::CCNode* AddRoundLabel(cocos2d::ccColor3B fillColor, int tapId, const char* text, float fontSize,
                                   cocos2d::ccColor3B textColor, float gap, float heightFactor);
    cocos2d::CCNode* AddSpriteLabel(const char* picture, int tapId, const char* text, float fontSize,
                                    cocos2d::ccColor3B textColor, float gap, float heightFactor);
    cocos2d::CCNode* AddLabel(const char* text, cocos2d::ccColor3B color, int hAlign, float gap, float fontSize);
    cocos2d::CCNode* AddLabelYaHei(const char* text, cocos2d::ccColor3B color, float gap, float fontSize);
    cocos2d::CCNode* AddSeparator(float height, cocos2d::ccColor3B color, float gap);
    // Removes the first entry whose tap id is 4; false when there is none.
    bool RemoveTapId4();

    void ResetBeforeInit() override;
    bool BuildContent() override;
    void OnNodeTap(cocos2d::CCNode* node, int phase);

    cocos2d::CCArray* GetEntries() const { return entries; }

    int noAdvanceGap = 999999;
    float freeWidth = 0;
    float leftEnd = 0;
    bool scaleOnPress = false;

private:
    cocos2d::CCNode* AddFramedLabel(const char* picture, const cocos2d::ccColor3B* fillColor, int tapId,
                                    const char* text, float fontSize, cocos2d::ccColor3B textColor, float gap,
                                    float heightFactor);
    cocos2d::CCArray* entries = nullptr;  // of CNodeContainerInfo, retained
};
