#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>

namespace cocos2d {
class CCLabelTTF;
}
class CShowContentInfo;

// The author header of shown content: logo, name, posting time, the author's area and classes, the
// recommend and red-flower marks, the read count and the interest toggle. A tap fires 1005, a tap on the
// toggle 3001.
class CShowContentUserInfo : public CLCBase {
public:
    static constexpr int kEventInterest = 3001;

    CREATE_FUNC(CShowContentUserInfo);
    ~CShowContentUserInfo() override;

    // A width of 0 keeps the current one. Always true.
    bool SetInfo(CShowContentInfo* record, float width);
    bool BuildContent() override;
    void OnInterestTouch(cocos2d::CCNode* node, int phase);

    // The area's name as the header shows it: its province's for the directly administered ones, else
    // its city's when it has one, else its own; "" for an unknown area.
    static std::string AreaName(int areaId);

private:
    struct Metrics;
    cocos2d::CCLabelTTF* MakeSmallLabel(const char* text, const Metrics& m) const;
    bool AddBadge(cocos2d::CCNode* row, float x, float top, float side);
    float PlaceRightMarks(cocos2d::CCNode* row, float y, const Metrics& m);
    void PlaceLocation(cocos2d::CCNode* row, float x, float y, float room, const Metrics& m);

    CShowContentInfo* m_pRecord = nullptr;  // retained
    // Texts with nickname codes, rewritten by the nickname-text manager as names arrive.
    std::string m_name;
    std::string m_location;
};
