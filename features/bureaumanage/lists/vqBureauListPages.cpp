#include "features/bureaumanage/lists/vqBureauListPages.h"

#include "engine/core/CCScene.h"
#include "features/bureaumanage/lists/vqBureauAuthDetailScene.h"
#include "features/bureaumanage/lists/vqBureauSchoolListShowScene.h"
#include "features/bureaumanage/lists/vqBureauSchoolTeacherLevelMngScene.h"
#include "features/bureaumanage/lists/vqChildBureauShowViewScene.h"
#include "features/bureaumanage/staff/vqBureauTeacherMngScene.h"
#include "features/schoolmgr/public/vqAuthInfo.h"
#include "features/schoolmgr/public/vqSchoolDepartmentInfo.h"
#include "features/schoolmgr/public/vqSchoolInfo.h"

using namespace cocos2d;

CCScene* vqBureauListPages::AuthDetail(vqSchoolMgrInfo* requests, vqAuthInfo* app) {
    return vqBureauAuthDetailScene::scene(requests, 0, app);
}

CCScene* vqBureauListPages::ChildBureau(vqSchoolDepartmentInfo* bureau) {
    if (!bureau)
        return nullptr;
    // A bureau of a county has no child bureaus.
    CCScene* scene = vqChildBureauShowViewScene::scene(vqChildBureauShowViewScene::kChildBureau, bureau->county == 0);
    if (auto* view = scene ? dynamic_cast<vqChildBureauShowViewScene*>(scene->getUserObject()) : nullptr)
        view->setChildBureau(bureau);
    return scene;
}

CCScene* vqBureauListPages::ChildBureauStaff(vqSchoolDepartmentInfo* bureau) {
    if (!bureau)
        return nullptr;
    CCScene* scene = vqBureauTeacherMngScene::scene(vqBureauTeacherMngScene::kChildBureau, bureau->id);
    if (auto* staff = scene ? dynamic_cast<vqBureauTeacherMngScene*>(scene->getUserObject()) : nullptr)
        staff->setChildBureau(bureau);
    return scene;
}

CCScene* vqBureauListPages::StageSchools(vqSchoolMgrInfo* requests, int areaId, int stage) {
    return vqBureauSchoolListShowScene::scene(requests, areaId, stage);
}

CCScene* vqBureauListPages::School(vqSchoolInfo* school) {
    if (!school)
        return nullptr;
    CCScene* scene = vqChildBureauShowViewScene::scene(vqChildBureauShowViewScene::kSchool, false);
    if (auto* view = scene ? dynamic_cast<vqChildBureauShowViewScene*>(scene->getUserObject()) : nullptr)
        view->setSchool(school);
    return scene;
}

CCScene* vqBureauListPages::SchoolTeachers(vqSchoolInfo* school) {
    if (!school)
        return nullptr;
    CCScene* scene = vqBureauSchoolTeacherLevelMngScene::scene(school->zoneId);
    if (auto* page = scene ? dynamic_cast<vqBureauSchoolTeacherLevelMngScene*>(scene->getUserObject()) : nullptr)
        page->setSchool(school);
    return scene;
}
