#pragma once

#include "engine/core/CCObject.h"
#include "ui/scene/vqPickerDelegate.h"

#include <vector>

class CClassGroupInfo;
class CClassMgrClassInfo;

// The pupils of one class offered to the picker screen to add to a group (all but its members) or to
// take out of it (only its members). The choice is sent from here, and the picker screen pops once the
// platform took it; a refusal leaves the screen open with the choice intact.
class vqClassMgrStudentPicker : public cocos2d::CCObject, public vqPickerDelegate {
public:
    enum class Change { Add, Remove };

    static vqClassMgrStudentPicker* create();
    ~vqClassMgrStudentPicker() override;

    // Keeps both records; the group's member ids say whom to leave out or to offer.
    void SetGroupMembers(CClassMgrClassInfo* classInfo, CClassGroupInfo* group, Change change);
    void start();

    bool IsSingleSelect() override { return false; }
    bool HasChildren(vqPickerScene* scene, int level, int id) override;
    void LoadItems(vqPickerScene* scene, int level, int id, cocos2d::CCArray* out) override;
    bool ValidateSelection(vqPickerScene* scene, const std::vector<int>& ids) override;
    void OnSelected(vqPickerScene* scene, const std::vector<int>& ids) override;
    void ForgetNotifier(vqPickerNotifier* notifier) override;

private:
    vqClassMgrStudentPicker() = default;
    bool Offered(int pupilId) const;
    void onPupilsLoaded(int status, int userValue);
    void onChangeSent(int status, int userValue);

    CClassMgrClassInfo* m_pClass = nullptr;  // retained
    CClassGroupInfo* m_pGroup = nullptr;     // retained
    Change m_change = Change::Add;
    vqPickerScene* m_pScreen = nullptr;  // until it reports the choice or goes
    bool m_bAskedPupils = false;
};
