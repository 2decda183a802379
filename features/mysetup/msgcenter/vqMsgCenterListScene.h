#pragma once

#include "features/mysetup/msgcenter/vqMsgCenterItem.h"
#include "features/mysetup/vqPoppingPage.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>

class CLCBase;
class CLCText;
class CListView;
class vqHttpResponse;

// One kind's messages of the message centre, page by page as the user scrolls, newest first, with a
// separator above the messages the user has read. Comment, like and prize messages show a preview of
// their content; taps open the sender, the content, an app link or the reply page of a comment.
class vqMsgCenterListScene : public vqPoppingPage {
public:
    class ReplyScene;

    static constexpr const char* kLayout = "ui/MsgCenter/review.json";
    static constexpr int kPageSize = 10;
    // App links longer than this are not run.
    static constexpr size_t kMostLinkBytes = 8 * 1024;

    static vqMsgCenterListScene* create();
    // The list of a kind in a new scene, the messages after lastReadTime marked new.
    static cocos2d::CCScene* scene(int kind, int64_t lastReadTime);
    ~vqMsgCenterListScene() override;

    bool init() override;
    void onEnter() override;
    void setKind(int kind) { m_nKind = kind; }
    void setLastReadTime(int64_t time) { m_lastReadTime = time; }

    bool onListEvent(int id, void* p1, void* p2, void* userData);
    void onMsgContentReply(int status, vqHttpResponse* response, void* userData);
    void onContentPreviewReply(int code, const std::string& message, const std::string& title,
                               const std::string& images, cocos2d::CCNode* view, int userData);
    void onCellClicked(cocos2d::CCNode* node, int phase);
    void onUserClicked(cocos2d::CCNode* node, int phase);
    void onTextClicked(cocos2d::CCNode* node, int phase);
    void onCommentTextClicked(cocos2d::CCNode* node, int phase);
    bool onReplyClicked(int id, void* p1, void* p2, void* userData);
    bool onPreviewClicked(int id, void* p1, void* p2, void* userData);

    const std::deque<vqMsgCenterItem>& GetRecords() const { return m_records; }
    bool IsPaging() const { return m_bPaging; }
    bool IsPageRequested() const { return m_bPageInFlight; }
    // The shown row of a record, null while it has none (or after its content went).
    CLCBase* CellOf(const vqMsgCenterItem& record) const;

private:
    vqMsgCenterListScene() = default;
    // A message's row and what of it a tap or an answer reaches.
    struct Cell {
        vqMsgCenterItem* record = nullptr;
        CLCBase* row = nullptr;
        CLCBase* preview = nullptr;
        CLCBase* reply = nullptr;
        CLCText* nickname = nullptr;
        bool contentKnown = false;
    };

    void requestNextPage();
    void endPaging();
    void addItem(const vqMsgCenterItem& item);
    void addSeparatorAfter(const vqMsgCenterItem& item);
    void buildCell(vqMsgCenterItem& record);
    void fillSystemCell(Cell& cell);
    void fillPersonCell(Cell& cell, const char* previewName);
    void fillPrizeCell(Cell& cell);
    void growForText(Cell& cell, CLCText* label, const char* const* grown, const char* const* moved);
    void requestContentPreview(size_t cellIndex);
    void showDeletedContent(size_t cellIndex);
    void bindTap(CLCBase* row, CLCBase* node, size_t cellIndex, void (vqMsgCenterListScene::*handler)(cocos2d::CCNode*, int));
    // The row's place in the order: newest first, then in arrival order.
    void setOrder(CLCBase* row, int64_t time, int sequence);
    void sortRows();
    Cell* cellOfNode(cocos2d::CCNode* node);
    Cell* cellAt(void* userData);

    int m_nKind = 2;
    int m_nPagesLoaded = 0;
    int64_t m_lastReadTime = 0;
    bool m_bSeparatorShown = false;
    bool m_bPaging = true;
    // One page request at a time; a "next page" while one flies asks nothing.
    bool m_bPageInFlight = false;
    int m_nTotalRows = 0;
    CListView* m_pList = nullptr;
    CLCBase* m_pEmpty = nullptr;
    std::map<std::string, CLCBase*> m_templates;  // retained
    std::deque<vqMsgCenterItem> m_records;
    std::deque<Cell> m_cells;
    std::unordered_map<cocos2d::CCNode*, size_t> m_tapTargets;
};
