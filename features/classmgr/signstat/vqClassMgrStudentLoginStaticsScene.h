#pragma once

#include "engine/core/ccTypes.h"
#include "features/classmgr/signstat/vqSignInDates.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CClassMgrClassInfo;
class CClassStudentLoginInfo;
class CClassStudentLoginMgr;
class CLCBase;
class CLCButton;
class CLCListView;

// How many members signed in during a period and who did or did not: the families of a class (today,
// yesterday, last 7 days) or the teachers of the current school (last 7 or 30 days, with a CSV export).
// The lists show ten rows at a time; a failed request shows the failure and blanks, never the counts of
// another period or an empty list as if nobody had signed in.
class vqClassMgrStudentLoginStaticsScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/denglu.json";
    static constexpr int kPageSize = 10;
    static constexpr int kNeverSignedIn = 3;

    static vqClassMgrStudentLoginStaticsScene* create();
    static cocos2d::CCScene* scene();
    ~vqClassMgrStudentLoginStaticsScene() override;

    void onEnter() override;
    void setTeacherMode();
    void setClassRecord(CClassMgrClassInfo* classInfo);

    CClassStudentLoginMgr* GetManager() const { return m_pManager; }
    const vqSignInDates& GetDates() const { return m_dates; }
    // The member rows in the list now (the summary and sub-tab rows and empty texts left out).
    int GetShownRows() const { return m_nShown; }
    CLCListView* GetList() const { return m_pList; }
    int GetSubTab() const { return m_nSubTab; }

private:
    vqClassMgrStudentLoginStaticsScene();
    bool initScreen();
    void startClassFlavour();
    void startTeacherFlavour();
    void requestSummary();
    void requestList(int kind);
    void onSummary(int status, int userValue);
    void onSignedInList(int status, int userValue);
    void onNotSignedInList(int status, int userValue);
    void showFailure();
    void showBlankSummary();
    void applySubTabColours();
    void resetList();
    void showFirstPage();
    void appendPage();
    void updatePaging();
    void showEmptyText(int subTab);
    CLCBase* makeRow(CClassStudentLoginInfo* record, int subTab);
    // The period's first day (D0 for one day) and last day.
    int periodStart() const;
    int periodEnd() const;
    bool oneDay() const;
    void requestExport();
    void onExportList(int status, int userValue);

    bool onBackClicked(int id, void* p1, void* p2, void* userData);
    bool onPeriodClicked(int id, void* p1, void* p2, void* userData);
    bool onSubTabClicked(int id, void* p1, void* p2, void* userData);
    bool onListEvent(int id, void* p1, void* p2, void* userData);
    bool onNeverSignedInClicked(int id, void* p1, void* p2, void* userData);
    bool onShareClicked(int id, void* p1, void* p2, void* userData);
    bool onExportClicked(int id, void* p1, void* p2, void* userData);

    bool m_bTeacher = false;
    CClassMgrClassInfo* m_pClass = nullptr;       // retained
    CClassStudentLoginMgr* m_pManager = nullptr;  // retained
    vqSignInDates m_dates;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pMemberRow = nullptr;  // retained templates and fixed rows
    CLCBase* m_pSummary = nullptr;
    CLCBase* m_pSubTabs = nullptr;
    CLCBase* m_pEmpty[2] = {};  // "tan2" (not signed in), "tan1" (signed in)
    CLCButton* m_pCurrentTab = nullptr;
    int m_nPeriod = 0;
    int m_nSubTab = 1;
    std::vector<CLCBase*> m_rows[2];  // retained; index 0 not signed in, 1 signed in
    bool m_bRowsMade[2] = {};
    int m_nShown = 0;
    int m_nTotal = 0;
    cocos2d::ccColor3B m_activeColour = {};
    cocos2d::ccColor3B m_inactiveColour = {};
    // Both lists of the period answered: only then the export writes what it states.
    bool m_bListsRead = false;
    bool m_bExporting = false;
    int m_nSummaryAsked = 0;
};
