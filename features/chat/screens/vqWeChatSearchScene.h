#pragma once

#include "features/chat/screens/vqChatSearchBar.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCEdit;
class CLCListView;
class vqIMRecordItemInfo;
class vqSearchResultTouchDelegate;

// The chat search: as the user types, friends whose name holds the text, members of the user's zones
// whose name or card name holds it, and stored text messages holding it (one row per chat session). A
// hit opens its chat, or the conversation at the found message; an opener may take the hit instead
// (forward screen), or search only the records of the conversation it came from.
class vqWeChatSearchScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = vqChatSearchBar::kLayout;
    // Kinds of the list's rows.
    enum RowKind {
        kContactsHeader = 0,
        kContact = 1,
        kMembersHeader = 2,
        kMember = 3,
        kRecordsHeader = 4,
        kSession = 5
    };
    struct Row {
        RowKind kind = kContactsHeader;
        int userId = 0;
        int zoneId = 0;
        std::string sessionKey;
    };

    CREATE_FUNC(vqWeChatSearchScene);
    // A new scene holding the screen with its defaults; null when it cannot be made.
    static cocos2d::CCScene* scene();
    // The same searching only the records of the current session, for its conversation.
    static cocos2d::CCScene* sceneInConversation();
    ~vqWeChatSearchScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // Hits go to the delegate instead of opening chats; holder (retained) keeps it alive.
    void setResultDelegate(vqSearchResultTouchDelegate* delegate, cocos2d::CCObject* holder);
    void setSearchRecords(bool on) { m_bSearchRecords = on; }
    void setInConversation(bool on) { m_bInConversation = on; }

    void Search(const std::string& text);
    // The records of the last search by session key (ascending), each in the store's order.
    const std::map<std::string, std::vector<vqIMRecordItemInfo*>>& foundRecords() const { return m_found; }
    const std::vector<Row>& rows() const { return m_rows; }
    const std::string& searchText() const { return m_strText; }
    CLCEdit* searchField() const { return m_bar.field; }
    CLCListView* resultList() const { return m_bar.list; }
    cocos2d::CCNode* emptyLabel() const { return m_bar.empty; }
    // Takes the hit of the row as a tap on it does.
    void TakeHit(size_t row);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

private:
    vqWeChatSearchScene() = default;
    void clearResults();
    void addRow(const Row& row);
    void searchContacts(const std::string& upper);
    void searchMembers(const std::string& upper);
    void searchStore();
    CLCBase* templateOf(RowKind kind) const;
    cocos2d::CCNode* CreateContactRow(const Row& row);
    cocos2d::CCNode* CreateGroupMemberRow(const Row& row);
    cocos2d::CCNode* CreateSessionRow(const Row& row);
    void takeRecords(const Row& row);
    bool OnSearchEditEvent(int id, void* p1, void* p2, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

    vqChatSearchBar m_bar;
    CLCBase* m_templates[kSession + 1] = {};  // the bar's, by row kind
    vqSearchResultTouchDelegate* m_pDelegate = nullptr;
    cocos2d::CCObject* m_pDelegateHolder = nullptr;  // retained
    bool m_bSearchRecords = true;
    bool m_bSearchContacts = true;
    bool m_bSearchGroups = true;
    bool m_bInConversation = false;
    std::string m_strText;
    std::vector<Row> m_rows;
    std::map<std::string, std::vector<vqIMRecordItemInfo*>> m_found;  // retained
};
