#pragma once

#include "engine/core/CCRetained.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <array>
#include <map>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCCheckButton;
class CLCListView;
class CLCText;
class vqClassMgrTeacherClasses;
class vqMemberFriendFlow;
class vqSchoolInfo;
class vqSchoolMgrTeacherInfo;
class vqUserInfo;

// The teachers of one school for a bureau manager, filtered by level: the leadership (0), a middle role (1,
// whose filter is hidden) or the ordinary teachers (2). A row shows the teacher's name and the classes that
// fit its width, and offers chat or the person page for a friendship.
class vqBureauSchoolTeacherLevelMngScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/BureauManager/faculty.json";
    static constexpr int kLevels = 3;

    // The level of the role bits; -1 for a teacher listed under no filter.
    static int LevelOf(unsigned roleBits);

    static vqBureauSchoolTeacherLevelMngScene* create(int schoolZoneId);
    static cocos2d::CCScene* scene(int schoolZoneId);
    ~vqBureauSchoolTeacherLevelMngScene() override;

    // The school shown, held by the page.
    void setSchool(vqSchoolInfo* school);

    bool init() override;
    void onEnter() override;
    void cleanup() override;

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

    void onTeacherList(int status, void* userData);
    // Shows one level, as its box's tap does; the level shown already changes nothing.
    void chooseLevel(int level);

    int GetLevel() const { return m_nLevel; }
    const std::vector<cocos2d::CCRetained<vqUserInfo>>& Rows() const { return m_rows; }
    vqSchoolMgrTeacherInfo* GetTeacherInfo() const { return m_pTeachers.get(); }
    vqMemberFriendFlow* GetFriendFlow() const { return m_pFriendFlow.get(); }
    CLCListView* GetList() const { return m_pList; }
    CLCCheckButton* GetLevelBox(int level) const { return m_boxes[static_cast<size_t>(level)]; }

private:
    explicit vqBureauSchoolTeacherLevelMngScene(int schoolZoneId);
    bool TakeTemplates(CLCBase* root);
    void BindLevelBoxes(CLCBase* root);
    void RebuildRows();
    void ShowClasses(CLCBase* button, vqUserInfo* teacher);
    // The head-teacher badge behind a class label the teacher heads.
    void AddHeadBadge(CLCBase* button, CLCBase* label);
    void RequestClasses(vqUserInfo* teacher);
    void onClassesLoaded(int teacherId);
    bool onLevelBox(int event, void* sender, void* unused, void* userData);
    bool onChatTapped(int event, void* sender, void* unused, void* userData);
    void onAddFriendTouched(cocos2d::CCNode* node, int phase);

    int m_nSchool;
    int m_nLevel = 0;
    cocos2d::CCRetained<vqSchoolInfo> m_pSchool;
    cocos2d::CCRetained<vqSchoolMgrTeacherInfo> m_pTeachers;
    // Stands for the page in the class requests, so that no reply keeps it alive.
    cocos2d::CCRetained<cocos2d::CCObject> m_pReplyToken;
    cocos2d::CCRetained<vqMemberFriendFlow> m_pFriendFlow;
    std::map<int, cocos2d::CCRetained<vqClassMgrTeacherClasses>> m_classes;
    cocos2d::CCRetained<CLCBase> m_pRowTemplate;
    cocos2d::CCRetained<CLCBase> m_pClassTemplate;
    cocos2d::CCRetained<CLCBase> m_pBadgeTemplate;
    // Where the badge sits from the top right corner of its class label.
    cocos2d::CCPoint m_badgeOffset;
    float m_fClassGap = 0;
    float m_fWidthLimit = 0;
    std::array<CLCCheckButton*, kLevels> m_boxes{};
    CLCListView* m_pList = nullptr;
    CLCText* m_pTitle = nullptr;
    std::vector<cocos2d::CCRetained<vqUserInfo>> m_rows;
};
