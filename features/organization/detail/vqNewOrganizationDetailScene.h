#pragma once

#include "features/organization/vqOrgChangedFlag.h"
#include "runtime/vqSessionInfoServices.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class COrganizationMemberInfo;
class vqHttpResponse;
class vqNewOrganizationMngData;

// One department of the school's tree: its name (renamed in a pop-up), its chat group's storage, files,
// chat and deletion, its members as avatars, its administrator, parent and sub-departments. Only full
// management edits; the others see every row read-only.
class vqNewOrganizationDetailScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Organization/bumen.json";
    static constexpr const char* kPopupLayout = "ui/Organization/tanchu.json";

    static vqNewOrganizationDetailScene* create();
    static cocos2d::CCScene* scene(int departId);
    ~vqNewOrganizationDetailScene() override;

    bool init() override;
    void onEnter() override;

    // The rows shown, in order (the panels' names).
    std::vector<std::string> GetShownPanels() const;
    CLCBase* GetPanel(const char* name) const;
    CLCBase* GetPopup() const { return m_pPopup; }
    // The avatars placed in the members row.
    size_t GetAvatarCount() const { return m_avatars.size(); }
    bool IsPlaceholderShown() const { return m_pPlaceholderShown != nullptr; }

    int departId = 0;
    vqSessionDepartment department;
    std::vector<COrganizationMemberInfo*> members;  // retained
    std::vector<int> memberIds;
    int adminId = 0;
    vqOrgChangedFlag membersChanged = MakeChangedFlag();
    vqOrgChangedFlag parentChanged = MakeChangedFlag();
    vqOrgChangedFlag childrenChanged = MakeChangedFlag();
    vqOrgChangedFlag openerChanged;
    float avatarGap = 0;
    vqNewOrganizationMngData* dataService = nullptr;  // retained once made

    void OnMembersReply(int status, vqHttpResponse* response, void* userData);
    void OnRenameReply(int status, vqHttpResponse* response, void* userData);
    void OnDeleteReply(int status, vqHttpResponse* response, void* userData);
    void onDeleteAnswer(int eventId, int buttonId, void* box, void* sender);
    void onDeleteSmsVerified(int code, int userValue);
    void onDeletedAnswer(int eventId, int buttonId, void* box, void* sender);

private:
    vqNewOrganizationDetailScene() = default;
    bool takePanels();
    bool preparePopup();
    bool lookUp();
    void buildPage();
    void addPanel(const char* name);
    void fillName();
    void fillAdministrator();
    void fillParent();
    void fillSubDepartments();
    void requestMembers();
    void placeAvatars();
    void clearMembers();
    bool groupShown() const;
    void sendDelete();

    bool onBack(int id, void* p1, void* p2, void* userData);
    bool onRename(int id, void* p1, void* p2, void* userData);
    bool onPopupButton(int id, void* p1, void* p2, void* userData);
    bool onMembers(int id, void* p1, void* p2, void* userData);
    bool onAdministrator(int id, void* p1, void* p2, void* userData);
    bool onParent(int id, void* p1, void* p2, void* userData);
    bool onSubDepartments(int id, void* p1, void* p2, void* userData);
    bool onGroupAction(int id, void* p1, void* p2, void* userData);

    CLCBase* m_pRoot = nullptr;
    CLCListView* m_pList = nullptr;
    std::vector<std::pair<std::string, CLCBase*>> m_panels;  // retained, in page order
    CLCBase* m_pAvatarTemplate = nullptr;                    // retained
    CLCBase* m_pPlaceholder = nullptr;                       // retained
    CLCBase* m_pPopup = nullptr;                             // retained
    std::vector<CLCBase*> m_avatars;
    CLCBase* m_pPlaceholderShown = nullptr;
    // The members as the last good reply gave them; until then the selections read them first.
    bool m_bMembersKnown = false;
    // One repeat of the deletion for each SMS confirmation asked for.
    bool m_bDeleteAwaitsSms = false;
};
