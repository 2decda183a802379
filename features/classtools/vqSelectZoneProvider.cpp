/*
 * Makes the zone selection layers and opens the range selector for callers that know only the
 * service interface. ShowGroupSelector turns its request into a GroupSelectorRange and goes
 * through ShowRangeSelector, with a GroupsAnswer between selector and caller. That relay turns the
 * range answer back into the two lists the caller expects.
 */
#include "features/classtools/vqSelectZoneProvider.h"

#include "features/classtools/CGroupSelectorOpt.h"
#include "features/classtools/CGroupSelectorView.h"
#include "features/classtools/CSelectZone.h"
#include "features/classtools/CSelectZoneUser.h"

using namespace cocos2d;

namespace {

// Hands the selector's range to a caller that takes the groups and users alone: the schools and other
// zones are its groups, in that order. Holds the caller until the selector goes.
class GroupsAnswer : public CCObject {
public:
    static GroupsAnswer* create(CCObject* target, SEL_vqGroupsChosen answer) {
        auto* relay = new GroupsAnswer(target, answer);
        relay->autorelease();
        return relay;
    }
    ~GroupsAnswer() override { target_->release(); }

    // Schools come first, then zones: schools {7} and zones {12, 15} reach the caller as {7, 12,
    // 15}. The range's areas are not passed on.
    void OnRange(const GroupSelectorRange& range, void*) {
        std::vector<int> groups = range.schoolIds;
        groups.insert(groups.end(), range.zoneIds.begin(), range.zoneIds.end());
        (target_->*answer_)(groups, range.userIds);
    }

private:
    GroupsAnswer(CCObject* target, SEL_vqGroupsChosen answer) : target_(target), answer_(answer) {
        // Paired with the release in the destructor, so the caller still exists when an answer
        // arrives through the relay.
        target_->retain();
    }

    CCObject* target_;
    SEL_vqGroupsChosen answer_;
};

}  // namespace

CCLayer* vqSelectZoneProvider::CreateSelectZone() {
    return CSelectZone::create();
}

bool vqSelectZoneProvider::ShowGroupSelector(const vqGroupSelectorRequest& request, CCObject* target,
                                             SEL_vqGroupsChosen answer) {
    if (!target || !answer)
        return false;
    // Slots 0 and 1 of the selection hold areas and schools; groups and users have named slots.
    // They preset what the selector shows as chosen.
    GroupSelectorRange current;
    current.areaIds = request.selection[0];
    current.schoolIds = request.selection[1];
    current.zoneIds = request.selection[vqGroupSelectorRequest::kGroups];
    current.userIds = request.selection[vqGroupSelectorRequest::kUsers];
    GroupsAnswer* relay = GroupsAnswer::create(target, answer);
    return ShowRangeSelector(current, request.range, request.flag != 0, relay,
                             (SEL_vqRangeChosen)(&GroupsAnswer::OnRange), request.appId);
}

bool vqSelectZoneProvider::ShowRangeSelector(const GroupSelectorRange& current, int mask, bool withUsers,
                                             CCObject* target, SEL_vqRangeChosen answer, int appId) {
    CGroupSelectorView* view = CGroupSelectorView::create();
    // False when the view could not be made or the selector was not shown; no answer is to be
    // expected then.
    return view && CGroupSelectorOpt::Show(view, current, mask, withUsers, target, answer, appId);
}

std::string vqSelectZoneProvider::DescribeRangeSelection(const GroupSelectorRange& range, const char* separator) {
    return CGroupSelectorOpt::DescribeSelection(range, separator);
}

int vqSelectZoneProvider::GetRangeMask(int appId) {
    return CGroupSelectorOpt::GetRangeMask(appId);
}

CCLayer* vqSelectZoneProvider::CreateSelectZoneUser() {
    return CSelectZoneUser::create();
}
