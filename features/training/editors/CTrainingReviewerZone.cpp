/*
 * Works out the area, school and class that go with a review: first from the cached session data,
 * then, where queryZone is not 0, from the full zone record given to TakeFullInfo. WriteTo puts
 * the result into a request body.
 */
#include "features/training/editors/CTrainingReviewerZone.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"

namespace {

constexpr int kPupil = 1;
constexpr int kTeacher = 2;
constexpr int kRelModeChild = 201;
constexpr int kClassForm = 201;
constexpr int kParentsForm = 302;

}  // namespace

void CTrainingReviewerZone::GatherFromSession() {
    // Province leaves -1 here, so Gathered() holds even when no user is signed in.
    province = city = county = school = classId = queryZone = 0;
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user)
        return;
    vqSessionDataServices& data = GetSessionDataServices();
    const int type = user->m_nUserType;
    // For these user types the school record gives the school directly, and queryZone stays 0.
    // Without such a record they go on to the children below.
    if (type != kPupil && type != kTeacher) {
        if (const CSchoolInfo* own = data.GetSchoolRecord()) {
            school = own->m_nZoneId;
            if (const CAreaInfo* area = data.GetAreaByLevels(own->m_nProvince, own->m_nCity, own->m_nCounty)) {
                province = area->GetProvinceId();
                city = area->GetCityId();
                county = area->GetCountyId();
            }
            return;
        }
    }
    // The first child with a class decides. The school stays 0 unless the zone found under that
    // class has kParentsForm.
    for (const CFriendUserInfo* child : data.GetFriendList())
        if (child && child->m_nRelMode == kRelModeChild && child->m_nClassId != 0) {
            classId = child->m_nClassId;
            const CGroupInfo* parents = data.FindSubZoneByParent(classId);
            school = parents && parents->m_nModeForm == kParentsForm ? parents->m_nSchoolId : 0;
            break;
        }
    // A pupil's own class replaces whatever a child entry gave.
    if (type == kPupil)
        for (const CGroupInfo* zone : data.GetZoneList())
            if (zone && zone->m_nModeForm == kClassForm) {
                classId = zone->m_nZoneId;
                school = zone->m_nParentZoneId;
                break;
            }
    // This path finds no area, so the school's full record has to be asked for.
    queryZone = school;
}

// Replaces school and area together but leaves classId as gathered.
void CTrainingReviewerZone::TakeFullInfo(vqJson* data) {
    queryZone = 0;
    auto* zone = new CGroupInfo();
    zone->autorelease();
    if (data)
        zone->ParseJson(data, 0);
    school = zone->m_nZoneId;
    province = school != 0 ? zone->m_nProvince : 0;
    city = school != 0 ? zone->m_nCity : 0;
    county = school != 0 ? zone->m_nCounty : 0;
}

void CTrainingReviewerZone::WriteTo(vqJson* body) const {
    const struct {
        const char* key;
        int value;
    } members[] = {{"province", province}, {"city", city}, {"county", county}, {"school", school}, {"class", classId}};
    // Testing for above 0 also leaves out the -1 of a province not gathered yet. School 12 and
    // class 34 with no area write just those two keys.
    for (const auto& member : members)
        if (member.value > 0)
            body->setInt(member.key, member.value);
}
