#pragma once

#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class CLCText;
class vqIMRecordItemInfo;
class vqIMSessionItemInfo;
class vqSearchResultTouchDelegate;

// The found messages of one chat session, newest first, each with its time and a preview line in which
// the search text is highlighted. A tap opens the chat at the message, or hands the session to the
// search's opener.
class vqWeChatSearchResultScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/WeChat/related_chat_record.json";
    // Screens a hit in conversation mode closes: the search and its opener, and this screen above them.
    static constexpr int kSearchScreens = 2;
    static constexpr int kResultScreens = 3;

    CREATE_FUNC(vqWeChatSearchResultScene);
    // A new scene holding a new screen; null when none was made.
    static cocos2d::CCScene* scene();
    ~vqWeChatSearchResultScene() override;

    bool init() override;
    void keyBackClicked() override;

    // Nothing without a session or records; else holds them (copies of the list) and fills the list.
    void SetResults(const std::string& text, vqIMSessionItemInfo* session,
                    const std::vector<vqIMRecordItemInfo*>& records);
    void setResultDelegate(vqSearchResultTouchDelegate* delegate, cocos2d::CCObject* holder);
    void setInConversation(bool on) { m_bInConversation = on; }
    // A picked record: the delegate hears the session's peer; in conversation mode the conversation under
    // the popped screens shows the record; otherwise the session's chat opens at it.
    static void OpenRecord(vqIMRecordItemInfo* record, vqIMSessionItemInfo* session,
                           vqSearchResultTouchDelegate* delegate, bool inConversation, int popCount);
    // Takes the record of the list's row at that position (0: the newest).
    void TakeRecord(size_t row);

    const std::vector<vqIMRecordItemInfo*>& records() const { return m_records; }
    CLCListView* list() const { return m_pList; }
    CLCText* countLabel() const { return m_pCount; }

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

private:
    vqWeChatSearchResultScene() = default;
    void FillList();
    void releaseRecords();
    vqIMRecordItemInfo* recordOf(vqListViewCellNodeData* data) const;
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

    CLCListView* m_pList = nullptr;
    CLCBase* m_pRow = nullptr;  // retained
    CLCText* m_pTitle = nullptr;
    CLCText* m_pCount = nullptr;
    vqIMSessionItemInfo* m_pSession = nullptr;  // retained
    std::string m_strText;
    std::vector<vqIMRecordItemInfo*> m_records;  // retained, newest first
    vqSearchResultTouchDelegate* m_pDelegate = nullptr;
    cocos2d::CCObject* m_pDelegateHolder = nullptr;  // retained
    bool m_bInConversation = false;
};
