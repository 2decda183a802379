#pragma once

#include "engine/core/CCObject.h"
#include "ui/scene/vqPickerDelegate.h"

#include <vector>

class CClassMgrClassInfo;
class CClassMgrSchoolInfo;
class vqClassMgrPickerRequest;

// The school's teachers who do not teach in the class yet, offered to the picker screen to add to the
// class. The choice is sent from here; the picker screen pops once the platform took it.
class vqClassMgrTeacherPicker : public cocos2d::CCObject, public vqPickerDelegate {
public:
    static constexpr int kMaxTeachers = 20;

    static vqClassMgrTeacherPicker* create();
    ~vqClassMgrTeacherPicker() override;

    // Keeps the class and asks for the school's and the class's teachers.
    void start(CClassMgrClassInfo* classInfo);

    bool isSingleSelect() override { return false; }
    bool hasChildren(vqPickerScene* scene, int level, int id) override;
    void loadItems(vqPickerScene* scene, int level, int id, cocos2d::CCArray* out) override;
    bool validateSelection(vqPickerScene* scene, const std::vector<int>& ids) override;
    void onSelected(vqPickerScene* scene, const std::vector<int>& ids) override;
    void ForgetNotifier(vqPickerNotifier* notifier) override;

private:
    vqClassMgrTeacherPicker();
    bool Loaded() const;
    bool InClass(int teacherId) const;
    void onListLoaded(int status, int userValue);

    CClassMgrSchoolInfo* m_pSchool = nullptr;  // retained
    CClassMgrClassInfo* m_pClass = nullptr;    // retained
    vqClassMgrPickerRequest* m_pRequest = nullptr;  // retained
    vqPickerScene* m_pScreen = nullptr;        // until it reports the choice or goes
    bool m_bTold = false;
};
