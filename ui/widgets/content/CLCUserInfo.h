#pragma once

#include "ui/widgets/controls/CLCText.h"

// Who made a work and where: the names of up to two zones and of one user on one line, each a label a
// tap reports. The line is built again when a missing name arrives.
class CLCUserInfo : public CLCText {
public:
    // A tap on a name: (this, layoutOrder); the first id's label is never built.
    static constexpr int kEventFirstTapped = 3000;
    static constexpr int kEventZoneTapped = 3001;
    static constexpr int kEventSecondZoneTapped = 3002;
    static constexpr int kEventUserTapped = 3003;
    static constexpr int kNameCount = 4;

    CREATE_FUNC(CLCUserInfo);

    // A width of 0 keeps the layout width.
    virtual bool InitUserInfo(int firstId, int zoneId, int secondZoneId, int userId, bool clickable, float width);
    bool BuildContent() override;
    void OnNameTouch(cocos2d::CCNode* node, int phase);
    void OnNameFetched(int status, cocos2d::CCObject* userData);

    cocos2d::CCLabelTTF* nameLabels[kNameCount] = {};
    int firstId = 0;
    int zoneId = 0;
    int secondZoneId = 0;
    int userId = 0;
    bool clickable = true;

private:
    cocos2d::CCLabelTTF* MakeNameLabel(int id, bool isGroup);
    // Places the label at x, cut with "..." to end before the right margin; null when it is dropped.
    cocos2d::CCLabelTTF* Place(cocos2d::CCLabelTTF* label, float* x, cocos2d::CCNode* row);
};
