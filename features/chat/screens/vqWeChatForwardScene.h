#pragma once

#include "app/public/vqMembersWhenRead.h"
#include "features/chat/screens/vqSearchResultTouchDelegate.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CGroupInfo;
class CLCListView;
class vqJson;

// Sends chat messages, or a link shared from another feature, to a chat the user picks from the session
// list. It keeps copies of the records' bodies from its creation and sends a record only while it is still
// in its conversation; it never uploads, and a record naming a file of this computer is not forwarded.
class vqWeChatForwardScene : public CEasyScene,
                             public vqListViewCellDelegate,
                             public vqSearchResultTouchDelegate {
public:
    static constexpr const char* kLayout = "ui/WeChat/forward_chat.json";

    // Records from "relayrecs" (a vector of records) or else "relayrec" (one record); null without any.
    static cocos2d::CCScene* scene();
    // A shared link of type 0, 4, 5 or 6 with a URL; null for anything else.
    static cocos2d::CCScene* sceneWithShare(vqJson* share);
    ~vqWeChatForwardScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // The user picked this chat: confirm, check the mutes, send.
    void onSearchResultPicked(uint32_t id, bool isGroup) override;

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

    CLCListView* sessionList() const { return m_pList; }
    size_t heldBodies() const { return m_shareBody.empty() ? m_records.size() : 1; }

private:
    struct Held {
        std::string cbId;
        std::string body;
    };
    vqWeChatForwardScene() = default;
    static vqWeChatForwardScene* makeFor(std::vector<Held> records, std::string shareBody);
    void fillList();
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void OnConfirm(int eventId, int buttonId, void* box, void* sender);
    void OnDone(int eventId, int buttonId, void* box, void* sender);
    void readTargetMembers(CGroupInfo* zone);
    void OnTargetMembers(int result, int zoneId);
    void readTargetMuted(CGroupInfo* zone);
    void OnTargetMuted(int result, int zoneId);
    // False when nothing may be forwarded from here (the user is muted long in the group it came from).
    bool sendCheck(uint32_t target, bool group, bool last);
    void checkAndSend(uint32_t target, bool group, bool last);
    void openSearch();
    void openUserPicker();
    void onUsersPicked(const std::vector<uint32_t>& users, const std::vector<uint32_t>& groups);
    bool sendAll(uint32_t target, bool group);
    void close();

    std::vector<Held> m_records;
    std::string m_sourceKey;
    std::string m_shareBody;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pTemplate = nullptr;               // retained
    std::vector<vqListViewCellNodeData*> m_rows;  // retained
    uint32_t m_nTarget = 0;
    bool m_bTargetGroup = false;
    // The group whose send ends a pick once its members and mutes are read (0: none waiting).
    uint32_t m_nLastGroup = 0;
    std::map<int, std::unique_ptr<vqMembersWhenRead>> m_memberReads;
};
