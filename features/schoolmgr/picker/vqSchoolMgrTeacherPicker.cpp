#include "features/schoolmgr/public/vqSchoolMgrTeacherPicker.h"

#include "engine/core/CCArray.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/public/vqClassMgrClassTeachers.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"

#include <string>

vqSchoolMgrTeacherPicker* vqSchoolMgrTeacherPicker::create() {
    vqSchoolMgrTeacherInfo* school = vqSchoolMgrTeacherInfo::create();
    if (!school)
        return nullptr;
    auto* picker = new vqSchoolMgrTeacherPicker();
    picker->schoolInfo = school;
    school->retain();
    picker->autorelease();
    return picker;
}

vqSchoolMgrTeacherPicker::~vqSchoolMgrTeacherPicker() {
    *m_alive = false;
    if (schoolInfo) {
        schoolInfo->cancelRequests();
        schoolInfo->release();
    }
    CC_SAFE_RELEASE(classTeachers);
}

void vqSchoolMgrTeacherPicker::setClass(int classId, int schoolZoneId) {
    CC_SAFE_RELEASE(classTeachers);
    classTeachers = vqClassMgrClassTeachers::create(classId);
    CC_SAFE_RETAIN(classTeachers);
    schoolInfo->zoneId = schoolZoneId;
}

bool vqSchoolMgrTeacherPicker::load() {
    pickerScene = nullptr;
    refreshed = false;
    schoolInfo->requestTeacherList(this, (SEL_CallbackInfo)(&vqSchoolMgrTeacherPicker::onListLoaded));
    if (classTeachers) {
        std::shared_ptr<bool> alive = m_alive;
        classTeachers->Request([this, alive](bool) {
            if (*alive)
                onListLoaded(0, nullptr);
        });
    }
    return true;
}

bool vqSchoolMgrTeacherPicker::Loaded() const {
    return schoolInfo->teachersLoaded() && classTeachers && classTeachers->IsLoaded();
}

void vqSchoolMgrTeacherPicker::onListLoaded(int, void*) {
    if (schoolInfo->teachersLoaded())
        schoolInfo->sortTeachers();
    if (pickerScene && !refreshed && Loaded()) {
        refreshed = true;
        pickerScene->OnItemsLoaded(0, 0);
    }
}

bool vqSchoolMgrTeacherPicker::hasChildren(vqPickerScene*, int level, int) {
    return level == 0;
}

bool vqSchoolMgrTeacherPicker::InClass(int userId) const {
    for (const vqClassTeacher& teacher : classTeachers->Teachers()) {
        if (teacher.userId == userId)
            return true;
    }
    return false;
}

void vqSchoolMgrTeacherPicker::loadItems(vqPickerScene* scene, int level, int, cocos2d::CCArray* out) {
    pickerScene = scene;
    if (!Loaded())
        return;
    for (vqUserInfo* teacher : schoolInfo->teachers()) {
        if (InClass(teacher->userId))
            continue;
        const std::string image = "id://" + std::to_string(static_cast<unsigned>(teacher->userId));
        const int flags = vqPickerObject::kPicture | (teacher->userId == currentTeacherId ? vqPickerObject::kSelected : 0);
        vqPickerNode* node =
            vqPickerNode::CreateNodeWithImage(level + 1, teacher->userId, teacher->name.c_str(), image.c_str(), flags);
        if (!node)
            continue;
        node->SetSubtitle(teacher->loginName.c_str());
        out->addObject(node);
    }
}

bool vqSchoolMgrTeacherPicker::validateSelection(vqPickerScene*, const std::vector<int>& ids) {
    if (!ids.empty())
        return true;
    GetDialogServices().ShowMessageBox("@class_mgr_error_teacher_no_select", {{"@btntxt_ok", vqAnswers::kOk}});
    return false;
}

void vqSchoolMgrTeacherPicker::onSelected(vqPickerScene*, const std::vector<int>& ids) {
    pickerScene = nullptr;
    Fire(kChosen, const_cast<std::vector<int>*>(&ids), nullptr);
}

void vqSchoolMgrTeacherPicker::ForgetNotifier(vqPickerNotifier* notifier) {
    if (notifier == pickerScene)
        pickerScene = nullptr;
}
