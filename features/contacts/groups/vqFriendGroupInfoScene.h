#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CGroupInfo;
class vqHttpResponse;

// One zone of the user: its number, name, introduction, the join validation, its QR code, the user's own
// card name, the members muted in its chat, the class space and, for chat groups, the quit button; each row
// shown and active by the zone's form and the user's rights. Every entry reads the zone again, so that what
// the editors changed shows; a zone that left the user's list meanwhile closes the page.
class vqFriendGroupInfoScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/FriendList/groupdata.json";
    // The rows from the top, in the page's order.
    static constexpr const char* kRows[] = {"group_name_0",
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
                                            "delete"};
    // The switch rows: the pin and the prompt of this zone's own chat (its session key is the zone id), and
    // the zone's teacher information, which only zones that are no chat group have.
    static constexpr const char* kSwitchRows[] = {"top_chat", "message_prompt", "teacher_information"};

    static vqFriendGroupInfoScene* create();
    static cocos2d::CCScene* SceneFor(int zoneId);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // Whether a row is shown and whether a tap on it does something.
    bool IsRowShown(const char* name);
    bool IsRowActive(const char* name);
    int GetZoneId() const { return m_nZoneId; }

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

    int m_nZoneId = 0;
    bool m_bQuitting = false;
};
