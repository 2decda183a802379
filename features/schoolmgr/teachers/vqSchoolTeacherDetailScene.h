#pragma once

#include "engine/core/CCRetained.h"
#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCEdit;
class CLCListView;
class CLCText;
class vqClassMgrTeacherClasses;
class vqHttpResponse;
class vqSchoolMgrSmsGate;
class vqSchoolMgrTeacherInfo;
class vqSchoolMngData;
class vqSchoolTeacherMgrInfo;
class vqUserInfo;

// One teacher of the school: the picture, name, login name and profile completeness, the school role and
// the classes taught. A manager changes the name, login name and role and resets the password after an SMS
// verification of the own account (asked inside the page, kept for the period the platform grants), and
// removes the teacher from the school; the user's own page leads to leaving the school. What changed goes
// into the list's hand-over record.
class vqSchoolTeacherDetailScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewSchoolManager/xq.json";
    enum EditMode { kEditName = 0, kEditLogin = 1, kResetPassword = 2 };
    static constexpr int kRoleCount = 6;
    static constexpr int kSectionCount = 12;

    // The record and the teacher are held by the opening list while this page shows.
    static vqSchoolTeacherDetailScene* create(vqSchoolMngData* mngData, vqUserInfo* teacher, int mode,
                                              int schoolZoneId);
    static cocos2d::CCScene* scene(vqSchoolMngData* mngData, vqUserInfo* teacher, int mode, int schoolZoneId);
    ~vqSchoolTeacherDetailScene() override;

    bool init() override;
    void onEnter() override;
    void cleanup() override;

    bool onEditClicked(int id, void* p1, void* p2, void* userData);
    bool onDialogConfirm(int id, void* p1, void* p2, void* userData);
    bool onDialogCancel(int id, void* p1, void* p2, void* userData);
    void onEditReply(int status, vqHttpResponse* response, void* userData);
    void onRoleRowClicked(cocos2d::CCNode* node, int phase);
    void onRoleChosen(cocos2d::CCNode* node, int phase);
    void onRoleReply(int status, void* userData);
    void ensureVerified();
    void render();

    CLCListView* GetList() const { return listView; }
    CLCBase* GetEditPopup() const { return editPopup; }
    CLCBase* GetPasswordPopup() const { return passwordPopup; }
    CLCBase* GetRoleList() const { return roleList; }
    CLCBase* GetRoleRow() const { return roleRow; }
    vqSchoolMgrSmsGate* GetGate() const { return smsPopup.get(); }
    CLCBase* Section(int index) const { return sections[index]; }
    // The role list's choice of that index (0 to 5).
    CLCBase* RoleChoice(int index) const;

private:
    vqSchoolTeacherDetailScene(vqSchoolMngData* mngData, vqUserInfo* teacher, int mode, int schoolZoneId);
    bool TakeSections(CLCBase* root);
    bool BuildRoleList(CLCBase* root);
    void BindDialogs(CLCBase* root);
    void BindSections();
    void RequestCompleteness();
    void onCompletenessLoaded(int status, void* userData);
    void RequestClasses();
    void ShowRole();
    void PlaceEditButtons();
    void ShowPending();
    void ClosePending();
    void OpenGate();
    void SendEdit();
    bool AcceptName(const std::string& text);
    void ApplyEdit();
    void TellCodeRefused();
    void OpenExitPage(int kind);
    bool onListEvent(int id, void* p1, void* p2, void* userData);
    bool onChatTapped(int id, void* p1, void* p2, void* userData);
    bool onRemoveTapped(int id, void* p1, void* p2, void* userData);
    bool onLeaveTapped(int id, void* p1, void* p2, void* userData);
    bool onAddClassesTapped(int id, void* p1, void* p2, void* userData);
    void onClassTapped(cocos2d::CCNode* node, int phase);
    void onBackgroundTapped(cocos2d::CCNode* node, int phase);
    bool Manages() const;

    vqSchoolMgrTeacherInfo* teacherInfo = nullptr;     // retained
    vqSchoolTeacherMgrInfo* detailRequests = nullptr;  // retained
    vqSchoolMngData* mngData;                          // not owned
    vqUserInfo* teacher;                               // not owned
    CLCListView* listView = nullptr;
    CLCBase* sections[kSectionCount] = {};  // retained
    CLCBase* roleList = nullptr;            // retained
    CLCText* roleChoiceLabels[kRoleCount] = {};
    CLCBase* roleRow = nullptr;
    CLCText* roleLabel = nullptr;
    CLCText* nameLabel = nullptr;
    CLCText* loginLabel = nullptr;
    CLCBase* editNameButton = nullptr;
    CLCBase* editLoginButton = nullptr;
    CLCBase* editPopup = nullptr;
    CLCBase* passwordPopup = nullptr;
    // The dialog waiting for the verification; null for the role list.
    CLCBase* pendingPopup = nullptr;
    int pendingMode = kEditName;
    cocos2d::CCRetained<vqSchoolMgrSmsGate> smsPopup;
    cocos2d::CCRetained<vqClassMgrTeacherClasses> classes;
    cocos2d::CCRetained<cocos2d::CCObject> m_replyToken;
    cocos2d::ccColor3B normalColour = {51, 51, 51};
    cocos2d::ccColor3B highlightColour = {54, 153, 220};
    std::string m_strSent;  // the text the pending edit sent
    float editButtonGap = 0;
    int schoolZoneId = 0;
    int mode = 0;
    int pendingRefresh = 0;
    // A change is on its way: confirms and the role list send nothing more.
    bool m_bChangePending = false;
    bool m_bRoleListOpenAtTouch = false;
    int m_nWaiting = 0;
};
