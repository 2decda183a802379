#pragma once

#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CClassMgrClassInfo;
class CClassMgrSchoolInfo;
class CLCBase;
class CLCListView;
class vqClassMgrJoinFlow;

// The creation of a class in a grade of the teacher's school: the grades are listed; unfolding one shows
// its classes (to ask to join one instead) and the button that creates the next class of the grade.
// Every entry reads the school anew, so a class made or joined meanwhile shows.
class vqClassMgrClassUpdateScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/founders.json";
    static constexpr int kSmsCheckRequired = 414000;

    static vqClassMgrClassUpdateScene* create();
    static cocos2d::CCScene* scene();
    ~vqClassMgrClassUpdateScene() override;

    bool init() override;
    void onEnter() override;

    // The rows shown, in order; the unfolded grade's index or -1.
    const std::vector<CLCBase*>& GetRows() const { return m_rows; }
    int GetUnfoldedGrade() const { return m_nUnfolded; }
    CClassMgrSchoolInfo* GetSchool() const { return m_pSchool; }
    // The number the creation dialog proposes for a new class of the grade: one after the numbered
    // classes at the start of the grade's order, 1 when there are none.
    static unsigned ProposedClassNumber(const std::vector<CClassMgrClassInfo*>& classes);

private:
    vqClassMgrClassUpdateScene();
    bool bindWidgets();
    CLCBase* Named(const char* name) const;
    void onSchoolInfoLoaded(int status, int userValue);
    void onClassListLoaded(int status, int userValue);
    void fillGrades();
    CLCBase* createGradeRow(int gradeIndex);
    CLCBase* createUnfoldedClasses(int gradeIndex);
    void addRow(CLCBase* row);
    void scrollToUnfolded();
    bool onGradeClicked(int id, void* p1, void* p2, void* userData);
    bool onExistingClassClicked(int id, void* p1, void* p2, void* userData);
    bool onJoinExistingConfirmed(int id, void* p1, void* p2, void* userData);
    bool onAddClassClicked(int id, void* p1, void* p2, void* userData);
    bool onCreateConfirmed(int id, void* p1, void* p2, void* userData);
    bool onDialogCancel(int id, void* p1, void* p2, void* userData);
    bool onBackClicked(int id, void* p1, void* p2, void* userData);
    void onClassCreated(int status, int userValue);
    void onSmsVerified(int eventId, int userValue);
    void setConfirmBusy(bool busy);

    CClassMgrSchoolInfo* m_pSchool = nullptr;    // retained
    CClassMgrClassInfo* m_pJoinClass = nullptr;  // retained while the join dialog shows it
    vqClassMgrJoinFlow* m_pJoin = nullptr;       // retained
    CLCListView* m_pList = nullptr;
    // Row templates taken out of the list, retained.
    CLCBase* m_pGradeTemplate = nullptr;
    CLCBase* m_pCaptionTemplate = nullptr;
    CLCBase* m_pClassesTemplate = nullptr;
    CLCBase* m_pClassCellTemplate = nullptr;
    CLCBase* m_pCreateCaptionTemplate = nullptr;
    CLCBase* m_pAddTemplate = nullptr;
    CLCBase* m_pCreateDialog = nullptr;
    CLCBase* m_pJoinDialog = nullptr;
    int m_nUnfolded = -1;
    int m_nCreateGrade = 0;
    std::vector<CLCBase*> m_rows;
};
