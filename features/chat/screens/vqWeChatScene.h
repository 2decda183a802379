#pragma once

#include "features/chat/screens/vqChatHomeOrder.h"
#include "ui/widgets/vqRowSwipe.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <cstdint>
#include <set>
#include <string>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqIMSessionItemInfo;

// The chat tab's root screen: the user's chat sessions, those put on top first and then the newest,
// each with its avatar and unread badge, name, time and a one-line summary of the last message. A row
// opens its conversation; a sideways swipe reveals "mark read/unread" and "delete". While it lives it
// is the chat service's listener and keeps its rows in step with the session list.
class vqWeChatScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/WeChat/tolmo_chat.json";
    static constexpr int kBadgeTag = 4721;
    static constexpr float kSwipeThreshold = 50;
    static constexpr float kSlideSeconds = 0.2f;
    // Marking the last message unread puts the read time this far before it.
    static constexpr int64_t kUnreadShiftMs = 1000;

    CREATE_FUNC(vqWeChatScene);
    static cocos2d::CCScene* scene();
    ~vqWeChatScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    // The user is no longer in the group: the row of its first session goes; the session stays.
    void RemoveGroupSession(uint32_t zoneId);

    // Negative when the session a comes first: on top later first, then any on top, then the newer
    // "last_ts", then the key hashes and the keys.
    static int compareSessions(int64_t stickA, int64_t stickB, vqIMSessionItemInfo* a, vqIMSessionItemInfo* b);
    // When the session was put on top (0 when it is not), from the user's settings.
    static int64_t stickTime(const std::string& key);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;
    bool CanReleaseCell(vqListViewCellNodeData* data, cocos2d::CCNode* node) override;

    CLCListView* sessionList() const { return m_pList; }
    // The keys with a row, in list order.
    std::vector<std::string> shownKeys() const;
    // The row node of a session, null while it has none.
    CLCBase* rowOf(const std::string& key) const;

private:
    vqWeChatScene() = default;
    bool bindWidgets();
    void bindIconBar();
    void buildList();
    bool hasStoredRecords(vqIMSessionItemInfo* session) const;
    void addRow(const std::string& key);
    void removeRow(const std::string& key);
    vqListViewCellNodeData* dataOf(const std::string& key) const;
    void sortRows(bool reset);
    void fillRow(CLCBase* row, const std::string& key, bool fresh);
    void showSummary(CLCBase* row, vqIMSessionItemInfo* session);
    static void placeSummary(CLCBase* summary, CLCBase* mention, CLCBase* time, bool mentioned);
    void onSessionEvent(vqIMSessionItemInfo* session, int code, int userValue);
    void openConversation(const std::string& key);
    void slide(CLCBase* row, float x, bool animated);
    void toggleRead(const std::string& key);
    void onDeleteAnswer(int eventId, int buttonId, void* box, void* sender);
    // A zone's group data changed (p1 the zone id): its row shows the group's name again.
    void onMembersChanged(int id, void* p1, void* p2, void* userData);

    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    void onRowTouch(CLCBase* row, cocos2d::CCTouch* touch, int phase);
    bool OnRowButton(int id, void* p1, void* p2, void* userData);
    bool OnIcon(int id, void* p1, void* p2, void* userData);
    bool OnAdd(int id, void* p1, void* p2, void* userData);
    bool OnSearch(int id, void* p1, void* p2, void* userData);
    bool OnMenuItem(int id, void* p1, void* p2, void* userData);
    void OnMenuTouched(cocos2d::CCNode* node, int phase);
    void startGroupChat();
    void addFriend();
    void scan();
    void openNewGroup(int zoneId);

    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;  // retained
    CLCBase* m_pMenu = nullptr;
    vqListViewCellNodeData* m_pHeader = nullptr;  // retained
    vqListViewCellNodeData* m_pFooter = nullptr;  // retained
    // Filled for the length of one sort.
    vqChatHomeOrder m_order;
    vqListViewCellNodeData* m_pOpenRow = nullptr;
    CLCBase* m_pTouchedRow = nullptr;
    vqRowSwipe m_swipe{kSwipeThreshold, 0};
    bool m_bClosingTouch = false;
    float m_fHeaderHeight = 0;
    float m_fFooterHeight = 0;
    std::set<std::string> m_shown;
    std::string m_strDeleting;
};
