#pragma once

#include "engine/core/ccMacros.h"
#include "engine/core/CCLayerColor.h"
#include "features/classtools/public/CScheduleLessonInfo.h"
#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCLabelTTF;
}  // namespace cocos2d

class CClassInfo;
class CGridView;
class CGroupInfo;
class CSwitchNode;
class CTeacherInfo;

// One member of the class page: logo and name, for a teacher also the class led and the courses taught.
class CClassMngViewCell : public cocos2d::CCLayerColor {
public:
    CREATE_FUNC(CClassMngViewCell);
    bool Setup(int userId, const std::string& name, bool teacher, const cocos2d::CCSize& size);

    int GetUserId() const { return m_nUserId; }
    // The name in the system code page, which the grid sorts by.
    const std::string& GetSortKey() const { return m_strSortKey; }
    cocos2d::CCLabelTTF* GetLabel() const { return m_pLabel; }

private:
    int m_nUserId = 0;
    std::string m_strSortKey;
    cocos2d::CCLabelTTF* m_pLabel = nullptr;
};

// The older class page: the teachers, students or parents of one class, chosen by three switches, with
// entries to the class's notices, surveys and timetable. Made from the class record in the global
// parameter "class", which it holds.
class CClassMngView : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/SchoolManager/ClassMngView.json";
    static constexpr const char* kClassParam = "class";
    enum Type { kTeachers = 0, kStudents = 1, kParents = 2, kTypeCount = 3 };
    // Edu-role bits of a class's teachers.
    static constexpr int kTeacherRoles = 0x30;

    CREATE_FUNC(CClassMngView);
    ~CClassMngView() override;

    bool init() override;
    void onEnter() override;
    bool LoadMembers();
    void OnMembersLoaded(int result, int userData);
    bool BuildGrid();
    CGridView* CreateGrid();
    void ShowGrid(CGridView* grid);
    bool OnTypeSwitch(int eventId, void* p1, void* sender, void* userData);
    bool OnGridEvent(int eventId, void* node, void* p2, void* userData);
    void OnNoticeClicked(cocos2d::CCObject* sender, int type);
    void OnResearchClicked(cocos2d::CCObject* sender, int type);
    void OnScheduleClicked(cocos2d::CCObject* sender, int type);

    Type GetType() const { return m_type; }
    CGridView* GetGrid(Type type) const { return m_grids[type]; }
    CSwitchNode* GetSwitch(Type type) const { return m_switches[type]; }

private:
    void OnBack(cocos2d::CCObject* sender, int type);
    CGroupInfo* ZoneOf(Type type);
    void HoldTeacher(CTeacherInfo* teacher);

    CClassInfo* m_pClass = nullptr;       // retained
    CGroupInfo* m_zones[2] = {};          // retained: the class's zone and its parents' zone
    CSwitchNode* m_switches[kTypeCount] = {};
    CGridView* m_grids[kTypeCount] = {};  // retained
    Type m_type = kTeachers;
    bool m_bParentsEnabled = false;
    cocos2d::CCNode* m_pMainParent = nullptr;
    cocos2d::CCPoint m_mainOrigin;
    cocos2d::CCSize m_cellSize;
    CTeacherInfo* m_pHeldTeacher = nullptr;  // retained while the teacher page is open
    // Handed to the timetable page, which copies it while it is made.
    CScheduleParamInfo m_scheduleParam;
};
