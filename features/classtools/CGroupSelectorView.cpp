// The outside of the receiver-range selector: its view and scene, the sections a user may pick from, and
// a selection as a line of names.
#include "features/classtools/CGroupSelectorView.h"

#include "app/public/AreaName.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/actions/CCActionInterval.h"
#include "features/classtools/CGroupSelectorOpt.h"
#include "features/classtools/GroupSelectorTemplates.h"
#include "runtime/vqNameServices.h"
#include "ui/common/vqPopupScene.h"
#include "ui/common/vqSessionUserServices.h"

#include <memory>

using namespace cocos2d;

namespace {

// The opacity the backdrop fades to, about half of the full 255.
constexpr GLubyte kShade = 128;
constexpr ccColor3B kShadeColour = {128, 128, 128};
constexpr int kSchoolZoneForm = 101;

// The user's school zone: the zone of the school record's id, else the first school among the zones.
CGroupInfo* SchoolZone(vqSessionDataServices& session) {
    if (CGroupInfo* zone = session.FindZone(session.GetSchoolZoneId()))
        return zone;
    for (CGroupInfo* zone : session.GetZoneList()) {
        if (zone && zone->m_nModeForm == kSchoolZoneForm)
            return zone;
    }
    return nullptr;
}

// Last step of both Show methods: sizes the view like the main template, stretches it over the
// window, attaches the panel and pushes the popup scene. It reads the main template unchecked, so
// callers must have confirmed HasMainTemplates. On false no scene has been pushed.
bool ShowOn(CGroupSelectorView* view, CGroupSelectorOpt* panel) {
    const CCSize size = GroupSelectorTemplates::Get().main->getContentSize();
    LCScissorLayer::Rect rect;
    rect.origin = CCPointZero;
    rect.size = size;
    rect.color = kShadeColour;
    // Starts fully transparent; the fade below brings the shade in over the same time as the
    // slide.
    rect.opacity = 0;
    if (!view->InitWithRect(rect))
        return false;
    // The design of the window's shape is drawn over the whole window, as the screens draw theirs.
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    // Keeps a zero size from causing a division by zero or shrinking the view to nothing. The axes
    // scale separately: a 960 by 640 design in a 1920 by 1080 window gets 2 and 1.6875.
    if (size.width > 0 && size.height > 0 && window.width > 0 && window.height > 0) {
        // Scaling works around the anchor point, so a corner anchor keeps the lower left corner in
        // place.
        view->setAnchorPoint(CCPointZero);
        view->setScaleX(window.width / size.width);
        view->setScaleY(window.height / size.height);
    }
    view->direction = LCSlideLayer::kFromRight;
    view->speed = LCSlideLayer::kDefaultSpeed;
    view->fixedTime = true;
    view->fixedDuration = CGroupSelectorView::kSlideSeconds;
    const CCSize panelSize = panel->getContentSize();
    view->SetSlideNode(panel, &panelSize);
    // Target and callback are set before SlideIn, so the end of the slide can be reported to the
    // panel.
    view->callbackTarget = panel;
    view->callback = slide_selector(CGroupSelectorOpt::OnSlideFinished);
    view->runAction(CCFadeTo::create(CGroupSelectorView::kSlideSeconds, kShade));
    view->SlideIn();
    CCScene* scene = vqWrapPopup(view, CGroupSelectorView::kZOrder);
    // Lets the panel be reached from its scene. The pointer is not retained.
    scene->setUserData(panel);
    // The screen underneath stays on the director's stack and returns once this scene is popped.
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

}  // namespace

// The unique_ptr deletes the view if init fails. On success the autorelease pool takes over, so a
// caller that keeps the view beyond the current frame must retain it or add it to a parent.
CGroupSelectorView* CGroupSelectorView::create() {
    std::unique_ptr<CGroupSelectorView> view(new CGroupSelectorView());
    if (!view->init())
        return nullptr;
    view->autorelease();
    return view.release();
}

bool CGroupSelectorView::init() {
    // Templates are checked first, so without them the base layer is not even initialised and
    // create returns null.
    return GroupSelectorTemplates::Get().HasMainTemplates() && LCSlideLayer::init();
}

// Loads the caller's current range as the starting selection, before the panel is set up. The sets
// drop duplicates while the lists keep the caller's order and repeats: zone ids 5, 5 give one
// entry in initialZones and two in zoneList.
void CGroupSelectorOpt::Prefill(const GroupSelectorRange& current, bool withUserList) {
    for (std::set<int>* set : {&initialAreas, &initialZones, &initialUsers})
        set->clear();
    areaList.clear();
    zoneList.clear();
    userList.clear();
    for (int id : current.areaIds) {
        initialAreas.insert(id);
        areaList.push_back(id);
    }
    // The caller's schools stay schools in the result, also while their nodes are not loaded.
    for (int id : current.schoolIds) {
        initialZones.insert(id);
        zoneList.push_back(id);
        // Schools share the zone containers and are told apart only by this set. School 7 and zone
        // 5 give the zoneList 7, 5 with just 7 recorded here.
        schoolZoneIds.insert(id);
    }
    for (int id : current.zoneIds) {
        initialZones.insert(id);
        zoneList.push_back(id);
    }
    if (!withUserList)
        return;
    for (int id : current.userIds) {
        initialUsers.insert(id);
        userList.push_back(id);
    }
}

// Everything that can refuse is tested before a panel is made. The selection, the user option and
// the result target are all in place before Setup runs. Prefill takes the user ids even when
// withUsers is false.
bool CGroupSelectorOpt::Show(CGroupSelectorView* view, const GroupSelectorRange& current, int mask, bool withUsers,
                             CCObject* target, SEL_vqRangeChosen callback, int appId) {
    if (!view || !GroupSelectorTemplates::Get().HasMainTemplates())
        return false;
    CGroupSelectorOpt* panel = create();
    if (!panel)
        return false;
    panel->Prefill(current, true);
    panel->withUsers = withUsers;
    panel->SetResultTarget(target, callback);
    panel->Setup(mask, appId);
    return ShowOn(view, panel);
}

// Differs from Show in that the user ids of the current range are dropped and the sections are set
// up by SetupExclusive, without an app id.
bool CGroupSelectorOpt::ShowForCampaign(CGroupSelectorView* view, const GroupSelectorRange& current,
                                        CCObject* target, int mask, SEL_vqRangeChosen callback) {
    if (!view || !GroupSelectorTemplates::Get().HasMainTemplates())
        return false;
    CGroupSelectorOpt* panel = create();
    if (!panel)
        return false;
    panel->Prefill(current, false);
    panel->SetResultTarget(target, callback);
    panel->SetupExclusive(mask);
    return ShowOn(view, panel);
}

// Pops the scene only after a slide out that no outside touch caused. The end of the slide in also
// arrives here and must leave the scene standing.
void CGroupSelectorOpt::OnSlideFinished(LCSlideLayer*, int outsideTouch, int slidOut, int) {
    if (!outsideTouch && slidOut)
        PopOwnScene();
}

// Roles 1 and 2 answer false however many classes they have; for other roles one class is enough.
bool CGroupSelectorOpt::IsClassMemberTeacher() {
    const int role = GetSessionUserServices().GetUserRole();
    if (role == 1 || role == 2)
        return false;
    return GetSessionDataServices().GetClassZoneCount() > 0;
}

// Friends and own groups are always offered. Collected power zones decide first and end the
// search: with zones but no schools, RangeArea is added and RangeSchool is not. The school record
// matters only after that.
int CGroupSelectorOpt::GetRangeMask(int appId) {
    vqSessionDataServices& session = GetSessionDataServices();
    std::vector<int> zones;
    std::vector<int> schools;
    if (session.CollectPowerZones(appId, &zones, &schools))
        return RangeFriends | RangeMyGroups | (zones.empty() ? 0 : RangeArea) | (schools.empty() ? 0 : RangeSchool);
    if (!session.GetSchoolRecord())
        return RangeFriends | RangeMyGroups;
    CGroupInfo* school = SchoolZone(session);
    // A missing school counts as not managing.
    const bool manages = school && school->IsManager(session.HasGlobalLobbyPower());
    // Classes are withheld only from a manager who is not also a class member teacher.
    if (!manages || IsClassMemberTeacher())
        return RangeFriends | RangeMyGroups | RangeMyClasses;
    return RangeFriends | RangeMyGroups;
}

namespace {

// The id's name followed by the separator; a name missing or outdated is fetched for a later call.
void AppendName(std::string& text, int id, bool isGroup, const char* separator) {
    vqNameServices& names = GetNameServices();
    bool stale = false;
    const std::string name = names.GetDisplayName(id, isGroup, false, &stale);
    // An outdated name is still appended below while its replacement is requested. An empty one
    // adds neither text nor separator, and id 0 is never requested.
    if ((stale || name.empty()) && id != 0)
        names.FetchIdInfo(id, isGroup, nullptr, nullptr, nullptr);
    if (!name.empty())
        text += name + separator;
}

}  // namespace

// Lists areas, then schools, zones and users. Each name brings its separator, so the last one
// stays at the end: North and South with ", " give "North, South, ". A null separator joins the
// names directly. Since unknown names are left out while they are fetched, a later call may return
// a longer line.
std::string CGroupSelectorOpt::DescribeSelection(const GroupSelectorRange& range, const char* separator) {
    const char* sep = separator ? separator : "";
    std::string text;
    for (int id : range.areaIds) {
        const std::string name = GetAreaName(id);
        if (!name.empty())
            text += name + sep;
    }
    for (const std::vector<int>* zones : {&range.schoolIds, &range.zoneIds}) {
        for (int id : *zones)
            AppendName(text, id, true, sep);
    }
    for (int id : range.userIds)
        AppendName(text, id, false, sep);
    return text;
}
