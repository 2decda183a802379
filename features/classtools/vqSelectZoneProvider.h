#pragma once

#include "ui/widgets/base/vqClassToolServices.h"

// Registered by the programs: makes the zone selection screen and the zone member selection screen and
// shows the receiver-range selector of the class tools.
class vqSelectZoneProvider : public vqClassToolServices {
public:
    cocos2d::CCLayer* CreateSelectZone() override;
    cocos2d::CCLayer* CreateSelectZoneUser() override;
    bool ShowGroupSelector(const vqGroupSelectorRequest& request, cocos2d::CCObject* target,
                           SEL_vqGroupsChosen answer) override;
    bool ShowRangeSelector(const GroupSelectorRange& current, int mask, bool withUsers, cocos2d::CCObject* target,
                           SEL_vqRangeChosen answer, int appId) override;
    std::string DescribeRangeSelection(const GroupSelectorRange& range, const char* separator) override;
    int GetRangeMask(int appId) override;
};
