#pragma once

#include "features/classmgr/screens/vqClassMgrVerifyDialog.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CClassMgrClassInfo;
class CClassMgrStudentInfo;
class CClassMgrTeacherInfo;
class CLCBase;
class CLCButton;
class CLCEdit;
class CLCListView;
class vqHttpResponse;

// The members of one class: its pupils, each with the parents bound to it, or its teachers, in name
// order and filtered by a search text. Users who manage the class act on members from the cells (rename,
// login names, passwords, removal, binding parents, class managers); dangerous actions first ask for the
// operator's SMS code, which stays good for the period the platform grants. Pupil mode exports the
// roster as a CSV file.
class vqClassMgrListScene : public CEasyScene,
                            public vqListViewCellDelegate,
                            public vqClassMgrVerifyListener {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/manage.json";
    static constexpr int kPupilMode = 1;
    static constexpr int kTeacherMode = 3;
    static constexpr int kRowGap = 5;
    static constexpr float kEditLift = 4;

    // The name dialog's actions: rename or change the login name of a pupil, a parent or a teacher.
    enum NameAction {
        kRenamePupil = 1,
        kLoginPupil = 2,
        kRenameParent = 3,
        kLoginParent = 4,
        kRenameTeacher = 5,
        kLoginTeacher = 6
    };

    static vqClassMgrListScene* create();
    // A new scene holding a new screen for the class (retained) in the mode; null when it cannot be made.
    static cocos2d::CCScene* scene(int mode, CClassMgrClassInfo* classInfo);
    ~vqClassMgrListScene() override;

    bool init() override;

    // The back key leaves as the back button does.

    void keyBackClicked() override;
    void onEnter() override;

    void ReloadMembers();

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;
    void OnSmsVerified() override;

    int GetMode() const { return m_nMode; }
    CClassMgrClassInfo* GetClass() const { return m_pClass; }
    CLCListView* GetList() const { return m_pList; }
    // The member dialog shown now, null when none.
    CLCBase* GetCurrentDialog() const { return m_pDialog; }
    vqClassMgrVerifyDialog* GetVerifyDialog() const { return m_pVerify; }
    // The shown members' ids, in list order.
    std::vector<int> ShownMemberIds() const;
    // The error shown instead of the members after a failed list reply; empty otherwise.
    const std::string& GetLoadError() const { return m_strLoadError; }

private:
    // A member-action request, kept so that it can be sent again after an SMS device check.
    struct MemberRequest {
        std::string path;
        std::vector<std::pair<std::string, std::string>> fields;
        bool reloads = true;
        int renamedId = 0;
        std::string newName;
    };

    vqClassMgrListScene();
    void SetUp(int mode, CClassMgrClassInfo* classInfo);
    bool TakeTemplates();
    void SetUpDialogs();
    void RebuildList();
    void ShowLoadError(int status);
    CLCBase* MakePupilCell(CClassMgrStudentInfo* pupil);
    CLCBase* MakeTeacherCell(CClassMgrTeacherInfo* teacher);
    void AddParentRows(CLCBase* background, CClassMgrStudentInfo* pupil);
    void ShowManagerState(CLCBase* cell, bool manager);
    bool CanManage() const;
    std::string NameOf(int userId) const;

    void OnPupilsLoaded(int status, int userValue);
    void OnParentsLoaded(int status, int userValue);
    void OnTeachersLoaded(int status, int userValue);
    using CEasyScene::OnBackClicked;
    bool OnBackClicked(int id, void* p1, void* p2, void* userData);
    bool OnAddClicked(int id, void* p1, void* p2, void* userData);
    bool OnSearchChanged(int id, void* p1, void* p2, void* userData);
    bool OnSearchCleared(int id, void* p1, void* p2, void* userData);
    bool OnExportClicked(int id, void* p1, void* p2, void* userData);
    void OnRosterReply(int status, vqHttpResponse* response, void* userData);
    void SaveRoster(const std::string& text);

    // Member actions (the dialogs, the verification step, the requests and their replies).
    bool OnNameButtonClicked(int id, void* p1, void* p2, void* userData);
    bool OnPasswordClicked(int id, void* p1, void* p2, void* userData);
    bool OnBindClicked(int id, void* p1, void* p2, void* userData);
    bool OnRemoveClicked(int id, void* p1, void* p2, void* userData);
    bool OnChatClicked(int id, void* p1, void* p2, void* userData);
    bool OnParentMoreClicked(int id, void* p1, void* p2, void* userData);
    bool OnParentSheetItem(int id, void* p1, void* p2, void* userData);
    bool OnToggleManagerClicked(int id, void* p1, void* p2, void* userData);
    void OnToggleManagerReply(int status, vqHttpResponse* response, void* userData);
    bool OnRelationChecked(int id, void* p1, void* p2, void* userData);
    bool OnDialogCancelClicked(int id, void* p1, void* p2, void* userData);
    bool OnDialogConfirmClicked(int id, void* p1, void* p2, void* userData);
    void PrepareNameDialog(int memberId, int secondId, int action);
    void PreparePasswordDialog(int memberId, int secondId);
    void OpenDialog(CLCBase* dialog, int memberId, int secondId, bool verifyFirst);
    void ShowVerifyDialog();
    const char* GetVerifyWarning() const;
    void ShowDialog(CLCBase* dialog, bool shown);
    void HideCurrentDialog();
    bool BuildConfirmRequest(MemberRequest* request);
    bool SendMemberRequest(const MemberRequest& request);
    void OnMemberActionReply(int status, vqHttpResponse* response, void* userData);
    void OnSmsVerifiedRetry(int eventId, int userValue);
    CLCBase* Dialog(const char* name) const;

    CClassMgrClassInfo* m_pClass = nullptr;  // retained
    int m_nMode = kPupilMode;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pPupilTemplate = nullptr;    // retained
    CLCBase* m_pTeacherTemplate = nullptr;  // retained
    CLCBase* m_pParentRow = nullptr;        // retained
    CLCEdit* m_pSearch = nullptr;
    float m_fParentRowHeight = 0;
    cocos2d::CCPoint m_parentRowPos;
    float m_fPupilBaseHeight = 0;
    float m_fTeacherHeight = 0;
    std::string m_strSearch;
    std::string m_strLoadError;
    std::map<int, std::string> m_parentLogins;
    std::vector<vqListViewCellNodeData*> m_rows;  // retained

    CLCBase* m_pDialog = nullptr;
    int m_nMemberId = 0;
    int m_nSecondId = 0;
    int m_nAction = 0;
    int m_nSheetParent = 0;
    int m_nSheetPupil = 0;
    vqClassMgrVerifyDialog* m_pVerify = nullptr;  // a child while shown
    MemberRequest m_lastRequest;
};
