#pragma once

#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CClassMgrClassInfo;
class CClassMgrGradeInfo;
class CClassMgrSchoolInfo;
class CLCBase;
class CLCListView;

// The classes of one grade of the school as a school manager sees them: name, numbers of pupils,
// teachers and parents, the user's own head-teacher classes first with their badge. Every return asks the
// school's classes again, so renamed, new and dissolved classes show as they now are.
class vqClassMgrClassListScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/adminban.json";

    static vqClassMgrClassListScene* create();
    // A new scene with the screen of the grade (retained with its school); null when it cannot be made.
    static cocos2d::CCScene* scene(CClassMgrGradeInfo* grade);
    ~vqClassMgrClassListScene() override;

    bool init() override;
    void onEnter() override;

    // The rows shown, in order.
    const std::vector<CLCBase*>& GetRows() const { return m_rows; }
    CClassMgrGradeInfo* GetGrade() const { return m_pGrade; }

private:
    vqClassMgrClassListScene() = default;
    void SetGrade(CClassMgrGradeInfo* grade);
    void fillList();
    CLCBase* createClassRow(CClassMgrClassInfo* classInfo);
    void onClassesReloaded(int status, int userValue);
    bool onClassRowClicked(int id, void* p1, void* p2, void* userData);
    bool onBackClicked(int id, void* p1, void* p2, void* userData);

    CClassMgrGradeInfo* m_pGrade = nullptr;    // retained
    CClassMgrSchoolInfo* m_pSchool = nullptr;  // retained
    int m_nGradeCode = 0;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;  // retained
    bool m_bReloading = false;
    std::vector<CLCBase*> m_rows;
};
