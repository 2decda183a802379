#pragma once

#include "engine/core/CCGeometry.h"
#include "features/contacts/groups/vqMemberGridGeometry.h"
#include "features/contacts/picker/vqPickerRequest.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/vqChatBackgroundMenu.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CGroupInfo;
class vqAvatarChooser;
class vqChatServices;
class CGroupUserInfo;
class CLCBase;
class CLCScrollView;
class vqHttpResponse;

// One zone of the user: its number, name, introduction, the join validation, its QR code, the user's own
// card name, the members muted in its chat, the class space and, for chat groups, the quit button; each row
// shown and active by the zone's form and the user's rights, and a grid of its members with add and remove
// cells. Every entry reads the zone again, so that what
// the editors changed shows; a zone that left the user's list meanwhile closes the page.
class vqFriendGroupInfoScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/FriendList/groupdata.json";
    // The rows from the top, in the page's order.
    static constexpr const char* kRows[] = {"change_avatar",
                                            "group_name_0",
                                            "group_name_1",
                                            "group_introduction",
                                            "all_group_members",
                                            "join_validation",
                                            "group_name",
                                            "disk_0",
                                            "disk_0_1",
                                            "disk_0_0",
                                            "top_chat",
                                            "message_prompt",
                                            "teacher_information",
                                            "disk",
                                            "disk_1",
                                            "disk_4",
                                            "disk_2",
                                            "disk_3",
                                            "delete"};
    // The switch rows: the pin and the prompt of this zone's own chat (its session key is the zone id), and
    // the zone's teacher information, which only zones that are no chat group have.
    static constexpr const char* kSwitchRows[] = {"top_chat", "message_prompt", "teacher_information"};

    // The member grid below the introduction.
    static constexpr const char* kMemberPanel = "member_image";
    // What the pickers are told before they open, and at construction.
    static constexpr int kPickRemove = 7;
    static constexpr int kPickDefault = 6;

    class vqFriendGridView;
    class vqFriendGridUserCell;
    class vqFriendGridViewCellInfo;

    static vqFriendGroupInfoScene* create();
    ~vqFriendGroupInfoScene() override;
    static cocos2d::CCScene* SceneFor(int zoneId);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    // A picture picked for the group becomes its avatar, or the chat's background when picked through the
    // background menu.
    void OnReturnFile(const char* path, int width, int height) override;
    bool SaveReturnedImage(int result, void* picture, void* p2, void* p3) override;
    void GetClipSize(cocos2d::CCSize* out) override;
    float GetClipAspectRatio() override;
    void OnAvatarUploaded(int result, int id);

    // Whether a row is shown and whether a tap on it does something.
    bool IsRowShown(const char* name);
    bool IsRowActive(const char* name);
    int GetZoneId() const { return m_nZoneId; }

    int GetPickerKind() override { return m_nPickMode; }
    vqPickerRequest* GetPickerRequest(int index) override;
    // The templates of the member, add and remove cells (by cell kind).
    CLCBase* GridTemplate(int kind) const;
    vqFriendGridView* MemberGrid() const { return m_pGrid; }
    CLCBase* BackgroundMenu() const { return m_background.Shown(); }
    vqAvatarChooser* AvatarChooser() const { return m_pChooser; }
    CLCScrollView* PageView() const { return m_pPage; }

private:
    vqFriendGroupInfoScene() = default;

    void Refresh(CGroupInfo* zone);
    void ShowRow(const char* name, bool shown, bool active);
    void StackRows();
    void SetRowText(const char* row, const char* label, const std::string& text);
    // The muted members' row of a zone that is no chat group: their names, for managers a way in.
    void ShowMutedRow(CGroupInfo* zone, bool manager);
    bool OnRowClicked(int id, void* p1, void* p2, void* userData);
    bool OnSwitchTapped(int id, void* p1, void* p2, void* userData);
    void ShowSwitches(CGroupInfo* zone);
    bool OnReturnClicked(int id, void* p1, void* p2, void* userData);
    void OnGoneAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnQuitAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnQuitReply(int status, vqHttpResponse* response, void* userData);
    void OnZoneListAfterQuit(int result, int userData);
    void Open(cocos2d::CCScene* scene, const char* titleKey);
    // Saves the offset and runs the chat's opener, telling the user when it opened nothing.
    void OpenChatPage(bool (vqChatServices::*open)(int zoneId), const char* titleKey);
    void Report();
    bool MayChangeAvatar(CGroupInfo* zone, bool membersLoaded);
    void OpenAvatarChooser();
    void CloseAvatarChooser();
    void OnAvatarChoice(int choice);
    void SetBackground(const std::string& path);
    std::string SessionKey() const;
    bool ZonesChatShown() const;
    bool TakeGridTemplates();
    void MakeGrid();
    void FillGrid(CGroupInfo* zone, bool manager, bool membersLoaded);
    void AddGridCell(CGroupUserInfo* member, int kind);
    bool OnGridEvent(int id, void* p1, void* p2, void* userData);
    void OpenAddPicker();
    void OpenRemovePicker();
    void SaveOffset();
    void RestoreOffset();

    int m_nZoneId = 0;
    bool m_bQuitting = false;
    CLCScrollView* m_pPage = nullptr;
    CLCBase* m_pMemberPanel = nullptr;
    CLCBase* m_pTemplates[3] = {};
    vqFriendGridView* m_pGrid = nullptr;
    vqMemberGridGeometry m_geometry;
    float m_fPanelWidth = 0;
    int m_nPickMode = kPickDefault;
    std::vector<int> m_picked;
    vqChatBackgroundMenu m_background{this, [this](const std::string& path) { SetBackground(path); }};
    cocos2d::CCObject* m_pReportBox = nullptr;  // retained once shown
    vqAvatarChooser* m_pChooser = nullptr;      // retained while open
    // What a picked picture is for: false the group's avatar, true the chat's background.
    bool m_bBackgroundPick = false;
    vqPickerRequest m_request;
    cocos2d::CCPoint m_savedOffset{-1, -1};
};
