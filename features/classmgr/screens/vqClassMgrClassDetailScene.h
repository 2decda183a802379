#pragma once

#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <string>

class CClassMgrClassInfo;
class CClassMgrSchoolInfo;
class CLCBase;
class CLCCheckButton;
class CLCEdit;
class vqHttpParams;
class vqHttpResponse;

// The page of one class: its name and number, pupil and teacher counts, the head teacher's card and the
// rows to members, groups, sign-in statistics, the class-display board and the QR code. By the user's
// rights it renames the class, switches its admit mode and lets a teacher leave.
class vqClassMgrClassDetailScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/details.json";
    static constexpr int kBoardAppId = 1234;

    static vqClassMgrClassDetailScene* create();
    // Pushes the page of the class (retained by it); false when it cannot be made.
    static bool Open(CClassMgrClassInfo* classInfo);
    ~vqClassMgrClassDetailScene() override;

    void SetClass(CClassMgrClassInfo* classInfo);
    CClassMgrClassInfo* GetClass() const { return m_pClass; }
    bool init() override;
    // The back key leaves as the back button does.
    void keyBackClicked() override;
    void onEnter() override;

    void refreshCounts();
    void refreshRows();
    // Reads the class's teachers again, then its group count, and shows the new counts.
    void ReloadTeachers();
    // The head teacher's card; null until built.
    CLCBase* GetCard() const { return m_pCard; }
    CLCBase* GetBoardRow() const { return m_pBoardRow; }
    const std::string& GetHeadTeacherPhone() const { return m_strPhone; }

private:
    enum RowKind { kPupilRows = 1, kStatisticsRow = 2, kTeacherRows = 3, kGroupsRow = 4 };

    vqClassMgrClassDetailScene();
    bool bindWidgets();
    void BindPanel(CLCBase* panel, const char* confirm, SEL_EventHandler confirmHandler);
    void StackRows();
    void BuildCard();
    void ApplyVisibility();
    // Form posts of this screen: on the API client with the counted waiting indicator.
    bool PostForm(const char* path, vqHttpParams& params, SEL_HttpResponse handler);
    void requestHeadTeacherPhone();
    void onTeachersLoaded(int status, int userValue);
    void onSquadCount(int status, int userValue);

    bool onBackClicked(int id, void* p1, void* p2, void* userData);
    bool onMemberRowClicked(int id, void* p1, void* p2, void* userData);
    bool onQrCodeClicked(int id, void* p1, void* p2, void* userData);
    bool onBoardRowClicked(int id, void* p1, void* p2, void* userData);
    bool onRenameClicked(int id, void* p1, void* p2, void* userData);
    bool onRenameConfirmed(int id, void* p1, void* p2, void* userData);
    bool onPanelCancel(int id, void* p1, void* p2, void* userData);
    bool onAdmitModeTouched(int id, void* p1, void* p2, void* userData);
    bool onLeaveClicked(int id, void* p1, void* p2, void* userData);
    bool onDissolveClicked(int id, void* p1, void* p2, void* userData);
    bool onTransferClicked(int id, void* p1, void* p2, void* userData);
    bool onChatClicked(int id, void* p1, void* p2, void* userData);
    void onLeaveConfirmed(int eventId, int buttonId, void* box, void* sender);

    void onHeadTeacherProfile(int status, vqHttpResponse* response, void* userData);
    void onBoardOwnership(int status, vqHttpResponse* response, void* userData);
    void onRenamed(int status, vqHttpResponse* response, void* userData);
    void onAdmitModeSet(int status, vqHttpResponse* response, void* userData);
    void onLeft(int status, vqHttpResponse* response, void* userData);

    CLCBase* Named(const char* name) const;
    void SetShown(const char* name, bool shown);

    CClassMgrClassInfo* m_pClass = nullptr;    // retained
    CClassMgrSchoolInfo* m_pSchool = nullptr;  // retained
    CLCBase* m_pView = nullptr;
    CLCBase* m_pCardTemplate = nullptr;
    CLCBase* m_pCard = nullptr;  // a child of the view
    CLCBase* m_pBoardRow = nullptr;
    CLCBase* m_pRenamePanel = nullptr;
    CLCEdit* m_pRenameEdit = nullptr;
    CLCCheckButton* m_pAdmit = nullptr;
    int m_nCardOwner = 0;
    bool m_bCardBuilt = false;
    std::string m_strPhone;
    float m_fRowHeight = 0;
};
