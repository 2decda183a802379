#pragma once

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class vqAuthInfo;
class vqSchoolDepartmentInfo;
class vqSchoolInfo;
class vqSchoolMgrInfo;

// The pages the bureau's lists and views open, each in a new scene; null where the page cannot be made.
struct vqBureauListPages {
    // The administrators of one app of the bureau, changed through the opener's request object.
    static cocos2d::CCScene* AuthDetail(vqSchoolMgrInfo* requests, vqAuthInfo* app);
    // A child bureau's view; its own child bureaus are listed above county level.
    static cocos2d::CCScene* ChildBureau(vqSchoolDepartmentInfo* bureau);
    // The staff of a child bureau.
    static cocos2d::CCScene* ChildBureauStaff(vqSchoolDepartmentInfo* bureau);
    // The schools of the area that teach the stage, read through the opener's request object.
    static cocos2d::CCScene* StageSchools(vqSchoolMgrInfo* requests, int areaId, int stage);
    // A school of the area: its view.
    static cocos2d::CCScene* School(vqSchoolInfo* school);
    // The teachers of a school by level.
    static cocos2d::CCScene* SchoolTeachers(vqSchoolInfo* school);
};
