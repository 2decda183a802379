#pragma once

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayer.h"
#include "runtime/vqGlobalParams.h"
#include "testing/ScopedService.h"
#include "ui/widgets/base/vqClassToolServices.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vqtest {

// Stands in for the class tools' selectors: each records the process-wide parameters it was made from, as
// the real ones read them, and the test answers through the lists they point at.
class RecordingClassTools : public vqClassToolServices {
public:
    struct ZoneSelector {
        int type;
        std::vector<int>* list;
        int* disableFlags;
        int* range;
        void* area;
        std::vector<int>* secondList;
    };
    struct UserSelector {
        std::vector<int> classes;
        std::vector<int>* users;
    };

    cocos2d::CCLayer* CreateSelectZone() override {
        zoneSelectors.push_back({static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("selectzonetype"))),
                                 static_cast<std::vector<int>*>(GetGlobalParam("selectzonelist")),
                                 static_cast<int*>(GetGlobalParam("disableflags")),
                                 static_cast<int*>(GetGlobalParam("zonerange")), GetGlobalParam("areainfo"),
                                 static_cast<std::vector<int>*>(GetGlobalParam("selectzonelist1"))});
        return refuse ? nullptr : cocos2d::CCLayer::create();
    }
    cocos2d::CCLayer* CreateSelectZoneUser() override {
        auto* classes = static_cast<std::vector<int>*>(GetGlobalParam("grouplist"));
        userSelectors.push_back({classes ? *classes : std::vector<int>(),
                                 static_cast<std::vector<int>*>(GetGlobalParam("userlist"))});
        return refuse ? nullptr : cocos2d::CCLayer::create();
    }
    bool ShowGroupSelector(const vqGroupSelectorRequest& request, cocos2d::CCObject* target,
                           SEL_vqGroupsChosen answer) override {
        groupSelectors.push_back(request);
        groupTarget = target;
        groupAnswer = answer;
        return !refuse;
    }
    bool ShowRangeSelector(const GroupSelectorRange& current, int mask, bool withUsers,
                           cocos2d::CCObject* target, SEL_vqRangeChosen answer, int appId) override {
        rangeSelectors.push_back({current, mask, withUsers, appId});
        rangeTarget = target;
        rangeAnswer = answer;
        return !refuse;
    }
    // Names each id as its kind letter and the number: "a1;s4;z2;u9;".
    std::string DescribeRangeSelection(const GroupSelectorRange& range, const char* separator) override {
        std::string text;
        const std::pair<char, const std::vector<int>*> lists[] = {
            {'a', &range.areaIds}, {'s', &range.schoolIds}, {'z', &range.zoneIds}, {'u', &range.userIds}};
        for (const auto& [letter, ids] : lists)
            for (int id : *ids)
                text += letter + std::to_string(id) + separator;
        return text;
    }
    int GetRangeMask(int /*appId*/) override { return rangeMask; }
    // The receiver-range selector's confirmation of the last one shown.
    void ChooseRange(const GroupSelectorRange& range) { (rangeTarget->*rangeAnswer)(range, nullptr); }
    // The receiver-range selector's answer to the last one shown.
    void ChooseGroups(const std::vector<int>& groups, const std::vector<int>& users) {
        (groupTarget->*groupAnswer)(groups, users);
    }
    // The zone selector's answer: the ids go into its list and its scene leaves.
    void ChooseZones(const std::vector<int>& ids) {
        *zoneSelectors.back().list = ids;
        cocos2d::CCDirector::sharedDirector()->popScene();
    }
    // The user selector's confirmation, as the real one does it.
    void ConfirmUsers(const std::vector<int>& ids) {
        std::vector<int>* users = userSelectors.back().users;
        users->clear();
        users->insert(users->end(), ids.begin(), ids.end());
        cocos2d::CCDirector::sharedDirector()->popScene();
        SetGlobalParam("FlushUserList", GlobalParamInt(1));
    }

    std::vector<ZoneSelector> zoneSelectors;
    std::vector<UserSelector> userSelectors;
    std::vector<vqGroupSelectorRequest> groupSelectors;
    struct RangeSelector {
        GroupSelectorRange current;
        int mask;
        bool withUsers;
        int appId;
    };
    std::vector<RangeSelector> rangeSelectors;
    cocos2d::CCObject* rangeTarget = nullptr;
    SEL_vqRangeChosen rangeAnswer = nullptr;
    cocos2d::CCObject* groupTarget = nullptr;
    SEL_vqGroupsChosen groupAnswer = nullptr;
    bool refuse = false;
    int rangeMask = 3;

private:
    ScopedService<vqClassToolServices> registration_{this};
};

}  // namespace vqtest
