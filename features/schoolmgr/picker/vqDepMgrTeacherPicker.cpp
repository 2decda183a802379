/*
 * Feeds a picker scene with one flat list of people: an organisation's members, its colleagues or
 * the user's friends. load() sends the request that fits the source, the reply sorts the people,
 * and loadItems() turns those the id filter lets through into nodes. Reply and scene may come in
 * either order: loadItems() reads whatever is there, and a reply that finds a scene refreshes it
 * once per load().
 */
#include "features/schoolmgr/public/vqDepMgrTeacherPicker.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/ccMacros.h"
#include "features/schoolmgr/picker/vqTeacherPickerNodes.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherInfo.h"
#include "ui/scene/vqPickerScene.h"

#include <algorithm>

namespace {

constexpr int kBureauZoneForm = 103;

bool ByName(vqUserInfo* a, vqUserInfo* b) {
    // Strictly less: equal people give false both ways round, as a sort's ordering requires.
    return a->compare(b) < 0;
}

int OrganisationZone(int kind) {
    vqSessionDataServices& session = GetSessionDataServices();
    return kind == vqSchoolMgrInfo::kBureauKind ? session.FindZoneOfForm(kBureauZoneForm)
                                                : session.GetSchoolZoneId();
}

}  // namespace

vqDepMgrTeacherPicker::vqDepMgrTeacherPicker(int kind, int source, bool fromFriends)
    : kind(kind), source(source), fromFriends(fromFriends) {}

vqDepMgrTeacherPicker* vqDepMgrTeacherPicker::create(int kind, int source, bool fromFriends) {
    auto* picker = new vqDepMgrTeacherPicker(kind, source, fromFriends);
    // Just one helper is made: colleagues work through teacherInfo, members and friends through
    // mgrInfo. With kMembers, fromFriends makes no difference, and load(), People() and
    // SortPeople() have to choose the same way or they would use the helper that was not made.
    const bool colleagues = source != kMembers && !fromFriends;
    cocos2d::CCObject* requests = colleagues
                                      ? static_cast<cocos2d::CCObject*>(vqSchoolMgrTeacherInfo::create())
                                      : static_cast<cocos2d::CCObject*>(vqSchoolMgrInfo::create());
    if (!requests) {
        delete picker;
        return nullptr;
    }
    requests->retain();
    if (colleagues)
        picker->teacherInfo = static_cast<vqSchoolMgrTeacherInfo*>(requests);
    else
        picker->mgrInfo = static_cast<vqSchoolMgrInfo*>(requests);
    picker->autorelease();
    return picker;
}

vqDepMgrTeacherPicker::~vqDepMgrTeacherPicker() {
    if (mgrInfo) {
        // The requests were given this picker as their target, so they are cancelled before it
        // goes.
        mgrInfo->cancelRequests();
        mgrInfo->release();
    }
    if (teacherInfo) {
        teacherInfo->cancelRequests();
        teacherInfo->release();
    }
}

bool vqDepMgrTeacherPicker::load() {
    pickerScene = nullptr;
    // Allows one refresh for the new request; the scene makes itself known again through
    // loadItems().
    refreshed = false;
    const auto answer = (SEL_CallbackInfo)(&vqDepMgrTeacherPicker::onListLoaded);
    if (source == kMembers) {
        mgrInfo->getTeacherList(kind, OrganisationZone(kind), this, answer);
    } else if (source == kColleaguesOrFriends && !fromFriends) {
        teacherInfo->zoneId = OrganisationZone(kind);
        if (kind == vqSchoolMgrInfo::kBureauKind)
            teacherInfo->requestBureauMembers(this, answer);
        else
            teacherInfo->requestTeacherList(this, answer);
    } else if (source == kColleaguesOrFriends) {
        std::vector<int> friends;
        for (const CFriendUserInfo* person : GetSessionDataServices().GetFriendList()) {
            // Null entries and friends of these two relation modes are not asked for.
            if (person && person->m_nRelMode != CFriendUserInfo::kRelModeClass &&
                person->m_nRelMode != CFriendUserInfo::kRelMode1001)
                friends.push_back(person->m_nUserId);
        }
        // People() hands this list out without a loaded check, so people of an earlier load would
        // otherwise show until the reply.
        mgrInfo->members.clear();
        mgrInfo->getUserInfos(friends, this, answer);
    }
    return true;
}

const vqSchoolMgrList<vqUserInfo>* vqDepMgrTeacherPicker::People() const {
    if (source == kMembers)
        return mgrInfo->teachersLoaded ? &mgrInfo->teachers : nullptr;
    if (fromFriends)
        return &mgrInfo->members;
    const bool loaded =
        kind == vqSchoolMgrInfo::kBureauKind ? teacherInfo->membersLoaded() : teacherInfo->teachersLoaded();
    return loaded ? &teacherInfo->teachers() : nullptr;
}

void vqDepMgrTeacherPicker::SortPeople() {
    if (source == kMembers || fromFriends)
        (source == kMembers ? mgrInfo->teachers : mgrInfo->members).sort(ByName);
    else if (People())
        teacherInfo->sortTeachers();
}

void vqDepMgrTeacherPicker::onListLoaded(int, void*) {
    // Once the scene was refreshed, a further reply must not re-sort the list it shows. Without a
    // scene the people are just sorted, and loadItems() finds them later.
    if (pickerScene && refreshed)
        return;
    SortPeople();
    if (pickerScene) {
        refreshed = true;
        pickerScene->OnItemsLoaded(0, 0);
    }
}

bool vqDepMgrTeacherPicker::hasChildren(vqPickerScene*, int level, int) {
    return level == 0;
}

bool vqDepMgrTeacherPicker::Offered(int userId) const {
    const bool listed = std::find(filterIds.begin(), filterIds.end(), userId) != filterIds.end();
    // The same list serves to exclude or to restrict. With filterIds {7} and onlyListed false,
    // person 7 is left out and 8 is offered; with onlyListed true it is the reverse.
    return listed == onlyListed;
}

void vqDepMgrTeacherPicker::loadItems(vqPickerScene* scene, int level, int, cocos2d::CCArray* out) {
    pickerScene = scene;
    // Rebuilt on each call, so it holds the login names of the people offered and nobody else.
    loginNames.clear();
    const vqSchoolMgrList<vqUserInfo>* people = People();
    if (!people)
        return;
    for (vqUserInfo* person : *people) {
        if (!Offered(person->userId))
            continue;
        vqTeacherPickerNodes::AddPersonNode(out, level, person, false);
        loginNames[person->userId] = person->loginName;
    }
}

bool vqDepMgrTeacherPicker::validateSelection(vqPickerScene*, const std::vector<int>& ids) {
    return vqTeacherPickerNodes::RefuseEmpty(ids);
}

void vqDepMgrTeacherPicker::onSelected(vqPickerScene*, const std::vector<int>& ids) {
    // The scene is forgotten first, so a late reply cannot refresh it after the choice was made.
    pickerScene = nullptr;
    vqTeacherPickerNodes::Report(*this, ids);
}

void vqDepMgrTeacherPicker::ForgetNotifier(vqPickerNotifier* notifier) {
    if (notifier == pickerScene)
        pickerScene = nullptr;
}
