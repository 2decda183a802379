#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"
#include "ui/scene/vqPickerDelegate.h"

#include <memory>
#include <vector>

class vqClassMgrClassTeachers;
class vqSchoolMgrTeacherInfo;

// The picker's source of a school's teachers who do not teach a class yet, one of whom is chosen. The
// choice is fired on `event` as id 0 with the address of the chosen ids' vector as first parameter. UI
// thread only.
class vqSchoolMgrTeacherPicker : public cocos2d::CCObject, public vqPickerDelegate, public CVQEvent {
public:
    static constexpr int kChosen = 0;

    static vqSchoolMgrTeacherPicker* create();
    ~vqSchoolMgrTeacherPicker() override;

    // The class whose teachers are left out and the school whose teachers are offered.
    void setClass(int classId, int schoolZoneId);
    // Asks for the school's and the class's teachers; the open picker is refreshed once when both are in.
    bool load();
    bool Start() { return load(); }

    bool isSingleSelect() override { return true; }
    bool hasChildren(vqPickerScene* scene, int level, int id) override;
    void loadItems(vqPickerScene* scene, int level, int id, cocos2d::CCArray* out) override;
    bool validateSelection(vqPickerScene* scene, const std::vector<int>& ids) override;
    void onSelected(vqPickerScene* scene, const std::vector<int>& ids) override;
    void ForgetNotifier(vqPickerNotifier* notifier) override;
    void onListLoaded(int status, void* data);

    // Shown ticked when offered.
    int currentTeacherId = 0;

private:
    vqSchoolMgrTeacherPicker() = default;
    bool Loaded() const;
    bool InClass(int userId) const;

    vqSchoolMgrTeacherInfo* schoolInfo = nullptr;      // retained
    vqClassMgrClassTeachers* classTeachers = nullptr;  // retained
    vqPickerScene* pickerScene = nullptr;              // not retained: until it reports or goes
    bool refreshed = false;
    // Read by the class list's answer, which may come after this picker went.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
