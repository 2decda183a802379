#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"
#include "ui/scene/vqPickerDelegate.h"

#include <memory>
#include <vector>

class vqClassMgrClassTeachers;
class vqSchoolMgrTeacherInfo;

// The picker's source of a class's teacher: two groups, the class's teachers and the school's teachers, the
// class's head teacher in neither; one is chosen and fired on `event` as id 0 with the address of the chosen
// ids' vector. A group opened before its list came fills when the list comes. UI thread only.
class vqSchoolTeacherPicker : public cocos2d::CCObject, public vqPickerDelegate, public CVQEvent {
public:
    static constexpr int kChosen = 0;
    static constexpr int kClassGroup = 1;
    static constexpr int kSchoolGroup = 2;

    static vqSchoolTeacherPicker* create();
    ~vqSchoolTeacherPicker() override;

    void setClass(int classId, int schoolZoneId, int headTeacherId);
    // Asks for both lists.
    bool load();

    bool isSingleSelect() override { return true; }
    bool hasChildren(vqPickerScene* scene, int level, int id) override;
    void loadItems(vqPickerScene* scene, int level, int id, cocos2d::CCArray* out) override;
    bool validateSelection(vqPickerScene* scene, const std::vector<int>& ids) override;
    void onSelected(vqPickerScene* scene, const std::vector<int>& ids) override;
    void ForgetNotifier(vqPickerNotifier* notifier) override;
    void onListLoaded(int status, void* value);

    // The class's head teacher, as the opener knows it.
    int currentTeacherId = 0;

private:
    vqSchoolTeacherPicker() = default;
    void RequestSchoolTeachers();
    void RequestClassTeachers();
    void AddClassTeachers(int level, cocos2d::CCArray* out);
    void AddSchoolTeachers(int level, cocos2d::CCArray* out);

    vqSchoolMgrTeacherInfo* schoolInfo = nullptr;      // retained
    vqClassMgrClassTeachers* classInfo = nullptr;      // retained
    vqPickerScene* pickerScene = nullptr;              // not retained: until it reports or goes
    int headTeacherId = 0;
    bool m_bSchoolPending = false;
    bool m_bClassPending = false;
    // Read by the class list's answer, which may come after this picker went.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
