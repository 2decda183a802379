#pragma once

#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CClassMgrClassInfo;
class CClassMgrSchoolInfo;
class CClassMgrTeacherInfo;
class CLCBase;
class CLCListView;
class CURI;
class vqClassMgrJoinFlow;
struct vqAppEntry;

// The class-management home of app 1121: the signed-in teacher's classes (those the teacher heads first),
// then the school's grades for users who may manage them, the count of waiting join requests and the
// creation of a class. Every entry reloads counts and classes.
class vqClassMgrScene : public CEasyScene {
public:
    static constexpr int kAppId = 1121;
    static constexpr const char* kLayout = "ui/ClassMgr/class.json";

    static vqClassMgrScene* create();
    ~vqClassMgrScene() override;
    // The screen the app's link asks for ("audit", "newclass", "classgroup", else the home) in a new
    // scene; null when the user may not open it.
    static cocos2d::CCScene* sceneFromApp(CURI* params);
    static cocos2d::CCScene* sceneForEntry(const vqAppEntry& entry);

    // Pops the screens above the nearest class-management home; with none on the stack, down to the bottom
    // scene.
    static void ReturnToHome();

    bool init() override;

    // The back key leaves as the back button does.

    void keyBackClicked() override;
    void onEnter() override;
    // Every scanned text belongs to the joining: none is opened elsewhere.
    bool OnScanResult(int requestId, const char* text) override;

    // The rows shown, in order.
    const std::vector<CLCBase*>& GetRows() const { return m_rows; }
    CClassMgrTeacherInfo* GetTeacher() const { return m_pTeacher; }
    CClassMgrSchoolInfo* GetSchool() const { return m_pSchool; }

private:
    vqClassMgrScene();
    bool TakeTemplates();
    void ShowNoSchool();
    void OnApplyStat(int status, int userValue);
    void OnMyClasses(int status, int userValue);
    void OnSchoolClasses(int status, int userValue);
    void RebuildList();
    void AddRow(CLCBase* row);
    CLCBase* MakeClassRow(CClassMgrClassInfo* classInfo);
    CLCBase* MakeGradeRow(int gradeIndex);
    void ShowApplyCount(int count);

    using CEasyScene::OnBackClicked;
    bool OnBackClicked(int id, void* p1, void* p2, void* userData);
    bool OnAuditClicked(int id, void* p1, void* p2, void* userData);
    bool OnAddClicked(int id, void* p1, void* p2, void* userData);
    bool OnClassClicked(int id, void* p1, void* p2, void* userData);
    bool OnGradeClicked(int id, void* p1, void* p2, void* userData);
    void OnNoRightsAnswered(int eventId, int buttonId, void* box, void* sender);
    void OnNoSchoolAnswered(int eventId, int buttonId, void* box, void* sender);

    CClassMgrTeacherInfo* m_pTeacher = nullptr;  // retained
    CClassMgrSchoolInfo* m_pSchool = nullptr;    // retained
    vqClassMgrJoinFlow* m_pJoin = nullptr;       // retained
    CLCListView* m_pList = nullptr;
    CLCBase* m_pBadge = nullptr;
    CLCBase* m_pEmpty = nullptr;
    // Templates taken out of the list, retained.
    CLCBase* m_pReminder = nullptr;
    CLCBase* m_pClassTemplate = nullptr;
    CLCBase* m_pMineHeader = nullptr;
    CLCBase* m_pSchoolHeader = nullptr;
    CLCBase* m_pGradeTemplate = nullptr;
    bool m_bReminderShown = false;
    std::vector<CLCBase*> m_rows;
};
