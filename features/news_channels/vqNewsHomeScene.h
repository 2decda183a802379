#pragma once

#include "features/news_channels/vqNewsChannelOrder.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqLiftedRow.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqNewsReadList;
struct vqAppEntry;

// The entry of the channel news (app 1065): the channels the user follows in the area order or the order
// the user dragged them into, placeholders for channels still being built, the all-news cell of a manager
// and the my-news and audit buttons. While it lives it is registered as "news_home_scene" and holds what
// the other channel-news screens share.
class vqNewsHomeScene : public CEasyScene {
public:
    static constexpr int kAppId = 1065;
    static constexpr const char* kLayout = "ui/NewsScene/zx_home.json";
    static constexpr const char* kRegisteredName = "news_home_scene";
    static constexpr const char* kOrderKey = "news_channel_sort";
    static constexpr const char* kHidePointParam = "NewsHidePointChannel";
    static constexpr const char* kAuditPointParam = "NewsAuditPoint";
    static constexpr size_t kLargestChannels = 500;
    static constexpr int kLiftedCopyZ = 200;
    static constexpr float kAreaListCheckSeconds = 1;
    // Kinds of list cells, which order the list before their positions.
    enum CellKind { kChannelCell = 1, kPlaceholderCell = 2, kFooterCell = 4 };

    // "newsid" makes a scene of only the article; otherwise a registered home, opening "channelid" at once.
    static cocos2d::CCScene* sceneFromApp(const vqAppEntry& entry);
    static vqNewsHomeScene* create();
    // The home while one is registered; null otherwise.
    static vqNewsHomeScene* Registered();
    ~vqNewsHomeScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void setChannel(int channelId, const std::string& title);
    void updateAppReminder();
    bool isNewsRead(const std::string& id) const;
    void markNewsRead(const std::string& id);

    // What the other screens share.
    bool IsManager() const { return m_bManager; }
    int GetManagedChannelId() const { return m_nManagedChannelId; }
    bool IsAuditPending() const { return m_bAuditPending; }
    std::vector<vqNewsChannelInfo>& Channels() { return m_channels; }
    // The channels a reply listed after a creation, the created one becoming the managed channel.
    void TakeChannels(std::vector<vqNewsChannelInfo> channels, int managedChannelId);
    const std::vector<vqNewsChannelInfo>& Recommended() const { return m_recommended; }
    std::vector<vqNewsItemInfo> collectList;
    std::vector<std::string> deletedIds;

    // The area whose articles the all-news cell lists; 0 without one.
    int GetAllNewsArea() const { return m_nAllNewsArea; }

private:
    vqNewsHomeScene() = default;
    struct Cell {
        CLCBase* node = nullptr;
        CellKind kind = kChannelCell;
        // The channel shown; the all-news cell and placeholders have none.
        int channelId = -1;
        bool allNews = false;
    };

    void StartUp();
    void ReEnter();
    bool Post(const char* path, SEL_HttpResponse handler, bool rebuild, bool waiting);
    void onLoginReply(int status, vqHttpResponse* response, void* userData);
    void onChannelRelationReply(int status, vqHttpResponse* response, void* userData);
    void onRecommendReply(int status, vqHttpResponse* response, void* userData);
    void AddEditorButton();
    void buildChannelCells();
    void buildRecommendCells();
    void WaitForAreas(float dt);
    CLCBase* MakeCell(CellKind kind, int position);
    void AddAllNewsCell(int position);
    std::vector<vqNewsChannelOrder::Slot> ChannelSlots() const;
    void ApplyStoredOrder();
    void OrderList();
    // Removes the cells of the kinds in the mask; the footer stays.
    void RemoveCells(int kinds);
    vqNewsChannelInfo* FindChannel(int channelId);
    void OpenColumnHome(int channelId, int mode, const std::string& title);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    // The drag of a channel cell: a long press lifts a copy, moving over another channel cell swaps their
    // places, the release stores the order.
    void ListenToTouches(CLCBase* cell);
    void onCellTouched(cocos2d::CCNode* node, int phase);
    void OpenCell(const Cell& cell);
    bool onListTouch(int id, void* p1, void* p2, void* userData);
    void StartDrag(const Cell& cell);
    void FollowFinger(const cocos2d::CCPoint& location);
    void EndDrag();
    Cell* LiftedCell();
    Cell* CellAtPoint(const cocos2d::CCPoint& location);
    void Leave();

    vqNewsReadList* m_pReadList = nullptr;
    bool m_bManager = false;
    int m_nManagedChannelId = 0;
    bool m_bAuditPending = false;
    std::vector<vqNewsChannelInfo> m_channels;
    std::vector<vqNewsChannelInfo> m_recommended;
    int m_nRequestedChannel = -1;
    std::string m_requestedTitle;
    bool m_bOpening = false;
    bool m_bEditorButtonMade = false;
    int m_nAllNewsArea = 0;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pCellTemplate = nullptr;
    CLCBase* m_pMyButton = nullptr;
    CLCBase* m_pAuditButton = nullptr;
    cocos2d::CCNode* m_pAuditDot = nullptr;
    std::vector<Cell> m_cells;
    // The lifted cell is named by its channel (or as the all-news cell): the cells are rebuilt from the
    // records, never kept across a rebuild.
    int m_nLiftedChannel = -1;
    bool m_bLiftedAllNews = false;
    vqLiftedRow m_lifted;
};
