#pragma once

#include "engine/core/CCRetained.h"
#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class CLCBase;
class vqSchoolInfo;
class vqSchoolMgrInfo;

// The entry to the centre and branch relation: the centre-school and the branch-school choice, each opening
// the page that fits the school's present state (`centreMode`: 0 neither, 1 a centre and its branches, 2 a
// branch and its centre school). A user without a management right is told so and sent back to the school
// manager's home. UI thread only.
class vqCentralSchoolMngScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewSchoolManager/zxx1.json";
    enum Choice { kCentreChoice = 1, kBranchChoice = 2 };

    static vqCentralSchoolMngScene* create();
    static cocos2d::CCScene* scene();
    ~vqCentralSchoolMngScene() override;

    bool init() override;
    void onEnter() override;

    bool onChoice(int id, void* p1, void* p2, void* userData);
    void onNoRightConfirmed(int eventId, int buttonId, void* box, void* sender);
    void onOwnSchoolInfo(int status, void* userData);
    void onCentreInfo(int status, void* userData);

    int centreMode = 0;
    // Not owned; handed to the pages this one opens.
    bool* changedFlag = nullptr;

private:
    vqCentralSchoolMngScene() = default;
    void OpenChoice(int mode);
    bool OpenBranches();
    bool RequestCentre();

    vqSchoolMgrInfo* mgrInfo = nullptr;  // retained
    CLCBase* hintLabel = nullptr;
    bool m_entered = false;
    // The centre's look-up is on its way: further taps send nothing.
    bool m_centreAsked = false;
    cocos2d::CCRetained<vqSchoolInfo> m_centre;
};
