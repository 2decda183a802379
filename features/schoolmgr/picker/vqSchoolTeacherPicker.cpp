/*
 * Feeds a picker scene with two groups, the class and the school, and the teachers under each of
 * them. Both lists come by requests of their own: load() starts them, and loadItems() asks again
 * for a list that has not come. loadItems() also remembers the scene, through which onListLoaded()
 * reloads a group once its reply is in. The head teacher is left out of both groups. A confirmed
 * choice is checked, then fired as an event from this object, and the scene is forgotten.
 */
#include "features/schoolmgr/public/vqSchoolTeacherPicker.h"

#include "engine/core/CCArray.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/public/vqClassMgrClassTeachers.h"
#include "features/schoolmgr/picker/vqTeacherPickerNodes.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherInfo.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"

#include <cstdint>
#include <utility>

vqSchoolTeacherPicker* vqSchoolTeacherPicker::create() {
    vqSchoolMgrTeacherInfo* school = vqSchoolMgrTeacherInfo::create();
    if (!school)
        return nullptr;
    auto* picker = new vqSchoolTeacherPicker();
    picker->schoolInfo = school;
    // Keeps the autoreleased record beyond the current pool; the destructor gives this reference
    // back.
    school->retain();
    picker->autorelease();
    return picker;
}

vqSchoolTeacherPicker::~vqSchoolTeacherPicker() {
    *m_alive = false;
    // The teacher list request names this object as its target, so it is cancelled while the
    // record is still held. The flag cleared above does the same for a class reply, whose callback
    // may outlive the picker.
    schoolInfo->cancelRequests();
    schoolInfo->release();
    CC_SAFE_RELEASE(classInfo);
}

// Belongs before load(), which requests with the class and zone set here. headTeacher is the user
// id both groups leave out.
void vqSchoolTeacherPicker::setClass(int classId, int schoolZoneId, int headTeacher) {
    CC_SAFE_RELEASE(classInfo);
    classInfo = vqClassMgrClassTeachers::create(classId);
    CC_SAFE_RETAIN(classInfo);
    schoolInfo->zoneId = schoolZoneId;
    headTeacherId = headTeacher;
}

// The result tells whether a class is set, not whether a request started; the school's list is
// asked for in either case.
bool vqSchoolTeacherPicker::load() {
    pickerScene = nullptr;
    RequestSchoolTeachers();
    RequestClassTeachers();
    return classInfo != nullptr;
}

// A list on its way is not asked for again: a newer request would leave the earlier reply unread.
void vqSchoolTeacherPicker::RequestSchoolTeachers() {
    if (!m_bSchoolPending)
        m_bSchoolPending =
            schoolInfo->requestTeacherList(this, (SEL_CallbackInfo)(&vqSchoolTeacherPicker::onListLoaded));
}

void vqSchoolTeacherPicker::RequestClassTeachers() {
    if (!classInfo || m_bClassPending)
        return;
    // The callback holds its own reference to the flag, so it can still read it after the picker
    // is gone and then leaves this untouched.
    std::shared_ptr<bool> alive = m_alive;
    m_bClassPending = classInfo->Request([this, alive](bool) {
        if (*alive)
            onListLoaded(0, reinterpret_cast<void*>(static_cast<intptr_t>(kClassGroup)));
    });
}

// A list that came reloads its group (or both when the root was asked for before it).
void vqSchoolTeacherPicker::onListLoaded(int, void* value) {
    (value ? m_bClassPending : m_bSchoolPending) = false;
    // Sorting comes before the reload below, so that the scene builds its rows from the sorted
    // list.
    if (schoolInfo->teachersLoaded())
        schoolInfo->sortTeachers();
    // Without a scene the reply just stays in its record, where the next loadItems() finds it.
    if (!pickerScene)
        return;
    // The class reply carries kClassGroup as its pointer value; a null value stands for the
    // school, so kClassGroup must not be 0.
    const int group = value ? static_cast<int>(reinterpret_cast<intptr_t>(value)) : kSchoolGroup;
    pickerScene->OnItemsLoaded(1, group);
}

// The root (0) and the groups (1) open; the people at level 2 are leaves.
bool vqSchoolTeacherPicker::hasChildren(vqPickerScene*, int level, int) {
    return level == 0 || level == 1;
}

void vqSchoolTeacherPicker::loadItems(vqPickerScene* scene, int level, int id, cocos2d::CCArray* out) {
    // Kept for replies that arrive after this call has returned without people.
    pickerScene = scene;
    if (level == 0) {
        const std::pair<int, const char*> groups[] = {{kClassGroup, "@class_mgr_class"},
                                                      {kSchoolGroup, "@class_mgr_school"}};
        for (const auto& [group, key] : groups) {
            if (vqPickerNode* node = vqPickerNode::CreateNode(1, group, GetRscString(key, ""), 0))
                out->addObject(node);
        }
        return;
    }
    if (id == kClassGroup)
        AddClassTeachers(level, out);
    else if (id == kSchoolGroup)
        AddSchoolTeachers(level, out);
}

// The class's teachers with the login names the school's list knows, so that equal names are told apart.
void vqSchoolTeacherPicker::AddClassTeachers(int level, cocos2d::CCArray* out) {
    // Adds nothing for now: the reply reloads this group through onListLoaded(), which brings
    // control back here with the list loaded.
    if (!classInfo || !classInfo->IsLoaded()) {
        RequestClassTeachers();
        return;
    }
    for (const vqClassTeacher& teacher : classInfo->Teachers()) {
        if (teacher.userId == headTeacherId)
            continue;
        // The class list gives id and name but its login name is looked up in the school's list; a
        // teacher not found there keeps the record's initial login name.
        vqUserInfo* person = vqUserInfo::create(teacher.userId);
        person->name = teacher.name;
        for (vqUserInfo* known : schoolInfo->teachers()) {
            if (known->userId == teacher.userId)
                person->loginName = known->loginName;
        }
        vqTeacherPickerNodes::AddPersonNode(out, level, person, false);
    }
}

void vqSchoolTeacherPicker::AddSchoolTeachers(int level, cocos2d::CCArray* out) {
    if (!schoolInfo->teachersLoaded()) {
        RequestSchoolTeachers();
        return;
    }
    for (vqUserInfo* teacher : schoolInfo->teachers()) {
        if (teacher->userId != headTeacherId)
            vqTeacherPickerNodes::AddPersonNode(out, level, teacher, false);
    }
}

bool vqSchoolTeacherPicker::validateSelection(vqPickerScene*, const std::vector<int>& ids) {
    return vqTeacherPickerNodes::RefuseEmpty(ids);
}

void vqSchoolTeacherPicker::onSelected(vqPickerScene*, const std::vector<int>& ids) {
    // Cleared before the report, so nothing of this object is written after the handlers have run,
    // and a later list reply no longer reaches the scene.
    pickerScene = nullptr;
    vqTeacherPickerNodes::Report(*this, ids);
}

// Clears the pointer when the scene in use goes; any other notifier leaves it alone.
void vqSchoolTeacherPicker::ForgetNotifier(vqPickerNotifier* notifier) {
    if (notifier == pickerScene)
        pickerScene = nullptr;
}
