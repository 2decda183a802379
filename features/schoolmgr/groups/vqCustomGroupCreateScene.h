#pragma once

#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCEdit;
class CLCListView;
class CLCText;
class vqDepMgrInfo;
class vqDepMgrTeacherPicker;
class vqSchoolMgrInfo;

// The three steps of making a custom group, one page each: its name (step 0), the login names of the people
// to add, typed or picked (step 1), and what the import did (step 2). The group's page opens step 1 for
// its own group. Each change is sent once: while it is on its way its button sends nothing more.
class vqCustomGroupCreateScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/NewSchoolManager/jiaqun1.json";
    enum Step { kNameStep = 0, kMembersStep = 1, kResultStep = 2 };
    static constexpr int kNewGroup = -1;
    static constexpr int kNameCharacters = 12;
    enum Button { kPickFriends = 0, kPickColleagues = 1, kClose = 2 };

    static vqCustomGroupCreateScene* create(int kind, int mode, int groupId);
    // The page with the opener's request object and organisation; null when it cannot be made.
    static cocos2d::CCScene* scene(int kind, int mode, vqSchoolMgrInfo* mgrInfo, int orgId, int groupId);
    ~vqCustomGroupCreateScene() override;

    bool init() override;
    void onEnter() override;

    bool onButton(int id, void* p1, void* p2, void* userData);
    bool onNext(int id, void* p1, void* p2, void* userData);
    void pickPeople(int which);
    bool onPeoplePicked(int id, void* p1, void* p2, void* userData);
    // The login names typed in the members field, as the import reads them.
    void readLoginNames(std::vector<std::string>* out);
    void onGroupCreated(int code, void* userData);
    void onMembersImported(int code, void* userData);
    void showResults();

    // Full-width forms read as ASCII, split at ",", ";", CR, LF and space, empty parts dropped. Parts holding
    // another control character go to `dropped` (when given) instead.
    static std::vector<std::string> ParseLoginNames(const std::string& text,
                                                    std::vector<std::string>* dropped = nullptr);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

    int Mode() const { return mode; }
    int GroupId() const { return groupId; }
    vqDepMgrTeacherPicker* Picker() const { return picker; }
    CLCEdit* NameField() const { return nameField; }
    CLCEdit* MembersField() const { return membersField; }

    // Not owned; set when the opener must read its list again.
    bool* changedFlag = nullptr;
    // The name the group was made with, shown by the last step.
    std::string groupName;

private:
    vqCustomGroupCreateScene(int kind, int mode, int groupId);
    bool FindStepWidgets(CLCBase* root);
    void ShowStep(CLCBase* root);
    void BindStepButtons(CLCBase* root);
    void PushStep(int step);
    void SetChanged();
    void AddDroppedResults();

    CLCListView* resultList = nullptr;
    CLCBase* failedRowTemplate = nullptr;  // retained
    CLCEdit* nameField = nullptr;
    CLCEdit* membersField = nullptr;
    int orgId = 0;
    int groupId = kNewGroup;
    vqSchoolMgrInfo* mgrInfo = nullptr;  // retained: the opener's
    int kind = 0;
    vqDepMgrInfo* newGroup = nullptr;         // retained
    vqDepMgrTeacherPicker* picker = nullptr;  // retained
    std::vector<int> pickerFilter;
    int mode = kNameStep;
    CLCText* importedLabel = nullptr;
    CLCText* refusedLabel = nullptr;
    // The names of the last import the field held but the platform was never asked about.
    std::vector<std::string> m_dropped;
    // The refused results the rows show, in order (owned by mgrInfo's list).
    std::vector<int> m_refusedRows;
    bool m_sending = false;
};
