/*
 * Offers a school's teachers who are not yet in a given class. setClass() names the class and the
 * school and has to come before load(), which requests the two lists side by side. Both replies
 * end in onListLoaded(), and nothing is listed until both lists are there, because the class's
 * teachers are taken out of the school's.
 */
#include "features/schoolmgr/public/vqSchoolMgrTeacherPicker.h"

#include "engine/core/ccMacros.h"
#include "features/classmgr/public/vqClassMgrClassTeachers.h"
#include "features/schoolmgr/picker/vqTeacherPickerNodes.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherInfo.h"
#include "ui/scene/vqPickerScene.h"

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

// Clears the flag that the class request's callback checks, since that request is not cancelled
// here.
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
        // The callback holds its own share of the flag, so it can still read it after the picker
        // is gone and then leaves the members alone.
        std::shared_ptr<bool> alive = m_alive;
        classTeachers->Request([this, alive](bool) {
            if (*alive)
                onListLoaded(0, nullptr);
        });
    }
    return true;
}

bool vqSchoolMgrTeacherPicker::Loaded() const {
    // Without setClass() this stays false and the picker stays empty.
    return schoolInfo->teachersLoaded() && classTeachers && classTeachers->IsLoaded();
}

void vqSchoolMgrTeacherPicker::onListLoaded(int, void*) {
    if (schoolInfo->teachersLoaded())
        schoolInfo->sortTeachers();
    // The first of the two replies fails at Loaded(), the second refreshes the scene. If the scene
    // opens only after both, loadItems() lists the teachers directly.
    if (pickerScene && !refreshed && Loaded()) {
        refreshed = true;
        pickerScene->OnItemsLoaded(0, 0);
    }
}

bool vqSchoolMgrTeacherPicker::hasChildren(vqPickerScene*, int level, int) {
    return level == 0;
}

bool vqSchoolMgrTeacherPicker::InClass(int userId) const {
    // Relies on the caller having checked Loaded(), as classTeachers may be null before that.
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
        if (!InClass(teacher->userId))
            vqTeacherPickerNodes::AddPersonNode(out, level, teacher, teacher->userId == currentTeacherId);
    }
}

bool vqSchoolMgrTeacherPicker::validateSelection(vqPickerScene*, const std::vector<int>& ids) {
    return vqTeacherPickerNodes::RefuseEmpty(ids);
}

void vqSchoolMgrTeacherPicker::onSelected(vqPickerScene*, const std::vector<int>& ids) {
    // Forgotten before the report, so a reply still to come does not reach a scene that is done.
    pickerScene = nullptr;
    vqTeacherPickerNodes::Report(*this, ids);
}

void vqSchoolMgrTeacherPicker::ForgetNotifier(vqPickerNotifier* notifier) {
    if (notifier == pickerScene)
        pickerScene = nullptr;
}
