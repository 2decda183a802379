#pragma once

#include "engine/core/CCRetained.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCListView;
class CLCText;
class vqSchoolInfo;
class vqSchoolMgrInfo;

// The schools of a centre relation, each with its member count. Mode 1 lists the branch schools of a centre
// school, each opening its display; a centre without branches gives way to the centre-school management page.
// Mode 0 is a branch school's view: its centre school first, with the badge after its name, then the centre's
// other branch schools, with no row action. UI thread only.
class vqSchoolLowLevelShowScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/NewSchoolManager/xjfx.json";
    enum Mode { kCentreOfBranch = 0, kBranchesOfCentre = 1 };

    static vqSchoolLowLevelShowScene* create(int mode);
    // The page over the opener's request object (a new one for null) for the school `schoolZoneId` names (in
    // mode 0, 0 finds the centre from the user's own school); null when the page cannot be made.
    static cocos2d::CCScene* scene(vqSchoolMgrInfo* requests, int schoolZoneId, int mode);
    ~vqSchoolLowLevelShowScene() override;

    bool init() override;
    void onEnter() override;
    void cleanup() override;
    void keyBackClicked() override;

    bool onBack(int event, void* sender, void* unused, void* userData);
    void onSchoolInfoReply(int status, void* userData);
    void load();
    void onCentreSchoolReply(int status, void* userData);
    void rebuild(int status, void* userData);
    cocos2d::CCNode* rowNode(vqSchoolInfo* school);
    bool onRowTouched(int event, void* sender, void* unused, void* userData);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

    // Set by the centre-school choice: back returns to the school manager's home.
    bool backToHome = false;
    // Not owned; handed on to the pages opened from here.
    bool* changedFlag = nullptr;

    int Mode() const { return mode; }
    int SchoolId() const { return schoolId; }
    vqSchoolMgrInfo* MgrInfo() const { return mgrInfo.get(); }
    const cocos2d::CCRetainedList<vqSchoolInfo>& Rows() const { return m_rows; }
    CLCListView* List() const { return list; }
    float CountGap() const { return countGap; }

private:
    explicit vqSchoolLowLevelShowScene(int mode);
    bool SetUpHeader(CLCBase* header);

    int mode;
    int schoolId = 0;
    cocos2d::CCRetained<vqSchoolMgrInfo> mgrInfo;
    CLCListView* list = nullptr;
    cocos2d::CCRetained<CLCBase> rowTemplate;
    cocos2d::CCRetained<vqSchoolInfo> centreSchool;
    float badgeGap = 0;
    float countGap = 0;
    // Held: a later reply on the shared request object replaces its records.
    cocos2d::CCRetainedList<vqSchoolInfo> m_rows;
};
