#pragma once

#include "engine/core/CCObject.h"
#include "ui/scene/vqPickerDelegate.h"

#include <string>
#include <vector>

class CClassGroupInfo;
class CClassMgrClassInfo;
class CClassMgrGradeInfo;
class CClassMgrSchoolInfo;
class vqClassMgrPickerRequest;
namespace cocos2d {
class CCArray;
}

// Pupils offered to the picker screen: those of one class to add to a group (all but its members) or to
// take out of it (only its members), or those of the school's other classes, by grade and class, to move
// into a class. The choice is sent from here, and the picker screen pops once the platform took it; a
// refusal leaves the screen open with the choice intact.
class vqClassMgrStudentPicker : public cocos2d::CCObject, public vqPickerDelegate {
public:
    enum class Change { Add, Remove, IntoClass };
    static constexpr size_t kMaxMoved = 100;

    static vqClassMgrStudentPicker* create();
    ~vqClassMgrStudentPicker() override;

    // Keeps both records; the group's member ids say whom to leave out or to offer.
    void SetGroupMembers(CClassMgrClassInfo* classInfo, CClassGroupInfo* group, Change change);
    // Pupils of the school's other classes are moved into this one (kept).
    void SetTargetClass(CClassMgrClassInfo* classInfo);
    // Forgets the screen and the handed-out nodes; moving pupils, it asks for the school's classes.
    void start();

    bool isSingleSelect() override { return false; }
    bool hasChildren(vqPickerScene* scene, int level, int id) override;
    void loadItems(vqPickerScene* scene, int level, int id, cocos2d::CCArray* out) override;
    bool validateSelection(vqPickerScene* scene, const std::vector<int>& ids) override;
    void onSelected(vqPickerScene* scene, const std::vector<int>& ids) override;
    void ForgetNotifier(vqPickerNotifier* notifier) override;

private:
    // A grade, class or pupil node handed out while moving pupils; its node id is its place + 1.
    struct Item {
        CClassMgrGradeInfo* grade = nullptr;  // not owned: the school record keeps them
        CClassMgrClassInfo* classInfo = nullptr;
        int pupilId = 0;
        std::string pupilName;
    };

    vqClassMgrStudentPicker();
    bool Offered(int pupilId) const;
    void onPupilsLoaded(int status, int userValue);
    void onChangeSent(int status, int userValue);
    bool IsTarget(const CClassMgrClassInfo* classInfo) const;
    const Item* ItemOf(int nodeId) const;
    int AddItem(const Item& item);
    void LoadGrades(cocos2d::CCArray* out);
    void LoadClasses(const Item& grade, cocos2d::CCArray* out);
    void LoadPupils(int nodeId, const Item& item, cocos2d::CCArray* out);
    void onSchoolClassesLoaded(int status, int userValue);
    void AskForPupils(CClassMgrClassInfo* classInfo, int nodeId);
    void onMovedPupilsLoaded(int status, int nodeId);
    // The classes whose pupils a chosen node brings along.
    std::vector<CClassMgrClassInfo*> ClassesOf(const Item& item) const;
    void CollectMoved();
    void AskToMove(const std::vector<int>& pupils, const std::vector<std::string>& names);
    void OnMoveAnswered(int eventId, int buttonId, void* box, void* sender);

    CClassMgrClassInfo* m_pClass = nullptr;  // retained
    CClassGroupInfo* m_pGroup = nullptr;     // retained
    Change m_change = Change::Add;
    vqPickerScene* m_pScreen = nullptr;  // until it reports the choice or goes
    bool m_bAskedPupils = false;
    CClassMgrSchoolInfo* m_pSchool = nullptr;    // retained
    vqClassMgrPickerRequest* m_pMove = nullptr;  // retained
    std::vector<Item> m_items;
    std::vector<int> m_chosen;
    std::vector<int> m_moving;                        // the pupils the confirmation asks about
    std::vector<CClassMgrClassInfo*> m_askedClasses;  // the school record keeps them
};
