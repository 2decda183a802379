#pragma once

#include "features/bookmall/records/vqBookMallProductInfo.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CListView;
class CURI;
class vqHttpResponse;
class vqJson;
class vqJsonNode;

// One channel of the mall's shelves.
struct vqBookMallChannel {
    int Id = 0;
    std::string ChannelName;
    std::string ChannelSubName;
    int Index = 0;
    int ChannelType = 0;
    std::string ChannelContent;

    static constexpr int kBargainType = 2;
    void parse(vqJson* info);
};

// The book mall's home page, tab 0 of its tab set: an ad banner, then the mall's channels with their books
// two to a row, paging further channels as the user scrolls.
class vqBookMallHomeScene : public CEasyScene {
public:
    static constexpr int kAppId = 1165;
    static constexpr const char* kLayout = "ui/BookMall2/home.json";
    static constexpr int kBooksPerChannel = 4;
    static constexpr int kChannelsPerPage = 3;
    // Most channels and books one home page keeps, whatever the server sends.
    static constexpr size_t kMaxChannels = 300;
    static constexpr size_t kMaxBooks = 1200;

    CREATE_FUNC(vqBookMallHomeScene);
    ~vqBookMallHomeScene() override;
    // The entry of app 1165 and of the "bookstore" links: the screen the link's action names, the home page
    // without one; null when the link names nothing this client can open.
    static cocos2d::CCScene* scene(CURI* params);
    // Tab 0's page, the sharing user set to the value (null removes it).
    static cocos2d::CCScene* sceneForTab(const int* shareUser);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    CListView* list() const { return m_pList; }
    const std::vector<vqBookMallChannel>& channels() const { return m_channels; }
    const std::vector<vqBookMallProductInfo>& books() const { return m_books; }
    int lastPage() const { return m_nLastPage; }
    bool requestPage();
    void OnChannelPageReply(int status, vqHttpResponse* response, void* userData);

private:
    bool bindLayout();
    void showChannel(const vqBookMallChannel& channel, std::vector<vqJsonNode*>* products);
    CLCBase* makeBookCell(CLCBase* cell, const vqBookMallProductInfo& book);
    void addRow(CLCBase* row, CLCBase* left, CLCBase* right, int order, int rowNumber);
    void addAdBanner();
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool OnSearch(int id, void* p1, void* p2, void* userData);
    bool OnTabClicked(int id, void* p1, void* p2, void* userData);
    void OnBookTouch(cocos2d::CCNode* node, int phase);
    void OnChannelTouch(cocos2d::CCNode* node, int phase);

    bool m_bEntered = false;
    int m_nLastPage = 0;
    std::vector<vqBookMallChannel> m_channels;
    std::vector<vqBookMallProductInfo> m_books;
    CListView* m_pList = nullptr;
    CLCBase* m_pAdCell = nullptr;
    CLCBase* m_pHeader = nullptr;
    CLCBase* m_pRow = nullptr;
    CLCBase* m_pBookCell = nullptr;
    float m_fLeftMargin = 0;
    float m_fTopMargin = 0;
    float m_fPriceGap = 0;
};
