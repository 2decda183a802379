#pragma once

#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CClassMgrApplyInfo;
class CClassMgrTeacherInfo;
class CLCBase;
class CLCListView;

// The join applications addressed to the signed-in teacher in the server's order: who applied, in which
// role, to which class, when and, for a pupil, from which class; waiting ones are approved or rejected
// in place, handled ones show their outcome.
class vqClassMgrAuditListScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/audit.json";

    static vqClassMgrAuditListScene* create();
    static cocos2d::CCScene* scene();
    ~vqClassMgrAuditListScene() override;

    bool init() override;
    void onEnter() override;

    // The rows shown, in order.
    const std::vector<CLCBase*>& GetRows() const { return m_rows; }

private:
    vqClassMgrAuditListScene();
    void requestList();
    void onApplicationsLoaded(int status, int userValue);
    void fillList();
    CLCBase* createApplicationRow(CClassMgrApplyInfo* application);
    void showOutcome(CLCBase* row, int state);
    void setClassName(CLCBase* row, const char* name, int zoneId);
    void refreshClassNames();
    bool onApproveClicked(int id, void* p1, void* p2, void* userData);
    bool onRejectClicked(int id, void* p1, void* p2, void* userData);
    void onApproved(int status, int applyId);
    void onRejected(int status, int applyId);
    void onDecided(int status, int applyId, int state);
    void onZoneNameFetched(int status, cocos2d::CCObject* userData);
    bool onBackClicked(int id, void* p1, void* p2, void* userData);

    CClassMgrTeacherInfo* m_pTeacher = nullptr;  // retained
    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;  // retained
    CLCBase* m_pEmpty = nullptr;
    bool m_bLoaded = false;
    std::vector<CLCBase*> m_rows;
};
