#pragma once

#include "features/notices/officialdoc/vqPickerUserInfo.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqJson;

// The document administrator of one institution: its name and picture with a button to chat, and a button
// to set or change it, which offers the institution's members.
class vqOfficialDocManagerScene : public CEasyScene {
public:
    // Leaves as the back button does.
    void keyBackClicked() override;
    static constexpr const char* kLayout = "ui/BureauManager/jwc.json";
    static constexpr const char* kMembersPath = "/platform/institutiongroup/getgroupmemberlist";
    static constexpr const char* kMembersParam = "MemberList";
    static constexpr const char* kManagerParam = "vqOfficialDocManagerScene";

    // entry: an element of the administrator list, {"user_id","type","id"}, read at once.
    static cocos2d::CCScene* scene(vqJson* entry);
    ~vqOfficialDocManagerScene() override;
    void onEnter() override;

    // Chooses a new administrator: the members from the zone's cache, else from the server.
    void ChooseAdmin();
    // The administrator the server accepted; shown on the next entry.
    void SetAdminUserId(int userId) { adminUserId = userId; }
    int GetAdminUserId() const { return adminUserId; }
    int GetInstType() const { return instType; }
    int GetInstId() const { return instId; }
    const std::vector<vqPickerUserInfo>& GetMembers() const { return members; }
    CLCListView* GetList() const { return list; }
    CLCBase* GetActionRow() const { return actionRow; }
    CLCBase* GetAdminRow() const { return adminRow; }
    bool IsReadingMembers() const { return readingMembers; }

private:
    explicit vqOfficialDocManagerScene(vqJson* entry);
    bool init() override;
    bool TakeRows();
    void Rebuild();
    void FillAdminRow();
    void OnMembersReply(int status, vqHttpResponse* response, void* userData);
    void OpenUserSelect();
    bool OnChooseClicked(int id, void* p1, void* p2, void* userData);
    bool OnChatClicked(int id, void* p1, void* p2, void* userData);
    bool OnBackButton(int id, void* p1, void* p2, void* userData);

    int adminUserId = 0;
    int instType = 0;
    int instId = 0;
    std::vector<vqPickerUserInfo> members;
    CLCListView* list = nullptr;
    CLCBase* actionRow = nullptr;  // retained
    CLCBase* adminRow = nullptr;   // retained
    bool readingMembers = false;
};
